#version 330 core
// Text and its panels: positions come in framebuffer pixels with y down.
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 atlasCoordinate;
layout(location = 2) in vec4 color;

uniform vec2 framebufferSize;

out vec2 fragmentAtlasCoordinate;
out vec4 fragmentColor;

void main() {
    vec2 normalised = position / framebufferSize * 2.0 - 1.0;
    gl_Position = vec4(normalised.x, -normalised.y, 0.0, 1.0);
    fragmentAtlasCoordinate = atlasCoordinate;
    fragmentColor = color;
}
