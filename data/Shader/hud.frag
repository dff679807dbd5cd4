#version 330 core
struct Material {
    vec3 diffuseColor;
    float opacity;
};

uniform Material material;

out vec4 fragColor;

void main() { fragColor = vec4(material.diffuseColor, material.opacity); }
