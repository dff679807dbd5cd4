#version 330 core
// Physics debug lines, already in world coordinates.
in vec3 position;
in vec3 color;

uniform mat4 projectionMatrix;
uniform mat4 viewMatrix;

out vec3 lineColor;

void main() {
    lineColor = color;
    gl_Position = projectionMatrix * viewMatrix * vec4(position, 1.0);
}
