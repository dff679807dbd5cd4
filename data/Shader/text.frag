#version 330 core
// Glyphs: the atlas holds coverage in its red channel. Quads sit on whole pixels at the size of
// their bitmaps, so each pixel centre falls on one texel's centre and is read without filtering.
noperspective in vec2 fragmentAtlasPixel;
flat in vec4 fragmentColor;

uniform sampler2D atlas;

out vec4 fragColor;

void main() {
    float coverage = texelFetch(atlas, ivec2(fragmentAtlasPixel), 0).r;
    fragColor = vec4(fragmentColor.rgb, fragmentColor.a * coverage);
}
