#version 330 core
// Level meshes. Textured meshes feed the whole tangent frame; untextured ones only "position",
// which leaves the other attributes at (0, 0, 0) and tells the fragment shader to light a flat colour.
in vec3 position;
in vec3 normal;
in vec2 uv;
in vec3 tangents;
in vec3 bitangents;

uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projectionMatrix;

out vec3 worldPosition;
out vec3 worldNormal;
out vec3 worldTangent;
out vec3 worldBitangent;
out vec2 texCoord;

void main() {
    vec4 world = modelMatrix * vec4(position, 1.0);
    mat3 linear = mat3(modelMatrix);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(linear)) * normal;
    worldTangent = linear * tangents;
    worldBitangent = linear * bitangents;
    texCoord = uv;
    gl_Position = projectionMatrix * viewMatrix * world;
}
