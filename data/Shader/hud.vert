#version 330 core
// Head-up display bars: the model matrix places the quad straight in normalised device coordinates.
in vec3 position;

uniform mat4 modelMatrix;

void main() { gl_Position = modelMatrix * vec4(position, 1.0); }
