// The obstacles: the loose cube, the bars and the fan with its two crossed blades.
#include "LevelGeometry.h"
#include "ModelBuilders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace assetgen {

namespace {

using namespace level;

constexpr float kTwoPi = 6.2831853f;
constexpr int kHubSegments = 24;

// One blade along y; its broad faces carry the whole texture, its edges a strip of it.
MeshBuilder buildBlade() {
    MeshBuilder blade;
    const glm::vec3 half = kFanBladeHalfExtents;
    // The edge faces take a u width equal to blade thickness over blade width, so the strip keeps
    // the same texel scale as the broad faces.
    const float edgeU = 2.0f * half.z / (2.0f * half.x);
    blade.addBox(-half, half, false, [&](BoxFace face) {
        switch (face) {
            case BoxFace::PosZ:
            case BoxFace::NegZ:
                return UvRect{};
            case BoxFace::PosX:
            case BoxFace::NegX:
                return UvRect{{0.0f, 0.0f}, {edgeU, 1.0f}};
            // Every other face of the box samples a thin band near the top of the texture.
            default:
                return UvRect{{0.0f, 0.985f}, {1.0f, 0.995f}};
        }
    });
    return blade;
}

// Hub ring round the air tube, mapped onto the dark middle of the blade texture.
void addHub(MeshBuilder& mesh) {
    const float depth = 2.0f * kFanHubHalfDepth;
    // One row of kHubSegments quads, with s going once around the circle and t running through the
    // hub depth; v stays within 0.47..0.53, the dark middle band of the blade texture.
    mesh.addSurface(kHubSegments, 1, [&](float s, float t) {
        float angle = kTwoPi * s;
        glm::vec3 outward(std::cos(angle), std::sin(angle), 0.0f);
        Vertex vertex;
        vertex.position = kFanHubRadius * outward + glm::vec3(0.0f, 0.0f, -kFanHubHalfDepth + depth * t);
        vertex.normal = outward;
        vertex.uv = {s, 0.47f + 0.06f * t};
        return vertex;
    });
    for (float side : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> rim;
        for (int i = 0; i < kHubSegments; ++i) {
            float angle = kTwoPi * static_cast<float>(i) / kHubSegments;
            rim.push_back(
                {kFanHubRadius * std::cos(angle), kFanHubRadius * std::sin(angle), side * kFanHubHalfDepth});
        }
        // Each cap is a flat polygon facing plus or minus z, with UVs that project x and y
        // linearly around the texture centre (0.5, 0.5).
        mesh.addPolygon(rim, {0.0f, 0.0f, side}, [](glm::vec3 p) {
            return glm::vec2(0.5f + p.x / (4.0f * kFanBladeHalfExtents.x),
                             0.5f + p.y / (2.0f * kFanBladeHalfExtents.y));
        });
    }
}

}  // namespace

MeshBuilder buildCube() {
    MeshBuilder mesh;
    mesh.addBox(glm::vec3(-kCubeHalfSize), glm::vec3(kCubeHalfSize), false, [](BoxFace) { return UvRect{}; });
    return mesh;
}

MeshBuilder buildBar() {
    MeshBuilder mesh;
    mesh.addBox(-kBarHalfExtents, kBarHalfExtents, false, [](BoxFace face) {
        bool end = face == BoxFace::PosX || face == BoxFace::NegX;
        return end ? UvRect{{0.005f, 0.05f}, {0.04f, 0.95f}} : UvRect{};
    });
    return mesh;
}

MeshBuilder buildFan() {
    MeshBuilder blade = buildBlade();
    MeshBuilder mesh;
    mesh.append(blade, glm::mat4(1.0f));
    // The second copy is rotated a quarter turn about z, so the two blades cross at right angles.
    mesh.append(blade, glm::rotate(glm::mat4(1.0f), kTwoPi / 4.0f, glm::vec3(0.0f, 0.0f, 1.0f)));
    addHub(mesh);
    return mesh;
}

}  // namespace assetgen
