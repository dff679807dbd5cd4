#version 330 core
// Text, its panels and solid rectangles: positions come in framebuffer pixels with y down, atlas
// coordinates in atlas pixels. Every quad has one colour, so it is not interpolated.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 atlasPixel;
layout(location = 2) in vec4 color;

uniform vec2 framebufferSize;

noperspective out vec2 fragmentAtlasPixel;
flat out vec4 fragmentColor;

void main() {
    vec2 normalised = position / framebufferSize * 2.0 - 1.0;
    gl_Position = vec4(normalised.x, -normalised.y, 0.0, 1.0);
    fragmentAtlasPixel = atlasPixel;
    fragmentColor = color;
}
