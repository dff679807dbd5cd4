#version 330 core
// Panels and solid rectangles: their colour alone, with no texture to read.
flat in vec4 fragmentColor;

out vec4 fragColor;

void main() { fragColor = fragmentColor; }
