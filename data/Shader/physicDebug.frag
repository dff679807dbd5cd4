#version 330 core
in vec3 lineColor;

out vec4 fragColor;

// The collector stores every line black, which would vanish in the dark corridor: show those bright green.
void main() {
    vec3 visible = any(greaterThan(lineColor, vec3(0.0))) ? lineColor : vec3(0.2, 1.0, 0.3);
    fragColor = vec4(visible, 1.0);
}
