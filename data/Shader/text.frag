#version 330 core
// The atlas holds coverage in its red channel; panels sample its white corner.
in vec2 fragmentAtlasCoordinate;
in vec4 fragmentColor;

uniform sampler2D atlas;

out vec4 fragColor;

void main() {
    float coverage = texture(atlas, fragmentAtlasCoordinate).r;
    fragColor = vec4(fragmentColor.rgb, fragmentColor.a * coverage);
}
