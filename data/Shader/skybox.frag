#version 330 core
// Stars from the sky texture over a faint violet haze that thickens towards the galactic band.
uniform sampler2D tex;
uniform sampler2D normalMap;

in vec2 texCoord;
in vec3 skyDirection;
in vec3 skyNormal;
in vec3 skyTangent;
in vec3 skyBitangent;

out vec4 fragColor;

void main() {
    vec3 stars = texture(tex, texCoord).rgb;
    // The normal map can emboss the sky image; a flat map leaves the stars at full brightness.
    vec3 tangentSpaceNormal = texture(normalMap, texCoord).rgb * 2.0 - 1.0;
    float relief = 1.0;
    if (dot(skyNormal, skyNormal) > 1e-8 && dot(skyTangent, skyTangent) > 1e-12 &&
        dot(skyBitangent, skyBitangent) > 1e-12) {
        vec3 n = normalize(skyNormal);
        mat3 frame = mat3(normalize(skyTangent), normalize(skyBitangent), n);
        relief = clamp(dot(normalize(frame * (tangentSpaceNormal)), n), 0.0, 1.0);
    }
    vec3 direction = normalize(skyDirection);
    float band = exp(-8.0 * direction.y * direction.y);
    vec3 haze = vec3(0.025, 0.018, 0.05) * (0.4 + band);
    fragColor = vec4(stars * relief + haze, 1.0);
}
