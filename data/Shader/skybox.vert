#version 330 core
// The starfield box. Only the rotations of model and view are applied, so the box stays centred
// on the viewer, and its depth is pushed to the far end so the level always draws in front of it.
in vec3 position;
in vec3 normal;
in vec2 uv;
in vec3 tangents;
in vec3 bitangents;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;

out vec2 texCoord;
out vec3 skyDirection;
out vec3 skyNormal;
out vec3 skyTangent;
out vec3 skyBitangent;

void main() {
    mat3 rotation = mat3(modelMatrix);
    skyDirection = rotation * position;
    skyNormal = rotation * normal;
    skyTangent = rotation * tangents;
    skyBitangent = rotation * bitangents;
    texCoord = uv;
    vec4 clip = projectionMatrix * vec4(mat3(viewMatrix) * skyDirection, 1.0);
    gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
}
