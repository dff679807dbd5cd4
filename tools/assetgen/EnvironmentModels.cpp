// The air tube, the air station with its tori and displays, and the skybox.
#include "LevelGeometry.h"
#include "ModelBuilders.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace level;

constexpr float kTwoPi = 6.2831853f;
constexpr int kTubeSegments = 16;
constexpr int kTorusRingSegments = 48;
constexpr int kTorusTubeSegments = 12;

}  // namespace

// Drawn in one flat colour, so only positions and normals matter.
MeshBuilder buildAirTube() {
    MeshBuilder mesh;
    mesh.addSurface(kTubeSegments, 1, [](float s, float t) {
        float angle = kTwoPi * s;
        glm::vec3 outward(std::cos(angle), std::sin(angle), 0.0f);
        Vertex vertex;
        vertex.position =
            kAirTubeRadius * outward + glm::vec3(0.0f, 0.0f, (2.0f * t - 1.0f) * kAirTubeHalfLength);
        vertex.normal = outward;
        return vertex;
    });
    for (float side : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> rim;
        for (int i = 0; i < kTubeSegments; ++i) {
            float angle = kTwoPi * static_cast<float>(i) / kTubeSegments;
            rim.push_back({kAirTubeRadius * std::cos(angle), kAirTubeRadius * std::sin(angle),
                           side * kAirTubeHalfLength});
        }
        mesh.addPolygon(rim, {0.0f, 0.0f, side}, [](glm::vec3) { return glm::vec2(0.0f); });
    }
    return mesh;
}

// The column: its texture repeats every 10 units up; the narrow faces show the middle half of it.
MeshBuilder buildAirStation() {
    MeshBuilder mesh;
    const float repeats = kStationHalfExtents.y / 10.0f;
    mesh.addBox(-kStationHalfExtents, kStationHalfExtents, false, [&](BoxFace face) {
        switch (face) {
            case BoxFace::PosX:
            case BoxFace::NegX:
                return UvRect{{0.0f, -repeats}, {1.0f, repeats}};
            case BoxFace::PosZ:
            case BoxFace::NegZ:
                return UvRect{{0.25f, -repeats}, {0.75f, repeats}};
            default:
                return UvRect{{0.02f, 0.02f}, {0.1f, 0.1f}};
        }
    });
    return mesh;
}

// A screen on the column's +z face, below the middle; the layout turns copies of it onto the
// other faces and upside down for the ceiling side.
MeshBuilder buildAirStationDisplay() {
    MeshBuilder mesh;
    const float front = kStationHalfExtents.z;
    mesh.addBox(
        glm::vec3(-kDisplayHalfWidth, kDisplayBottomY, front),
        glm::vec3(kDisplayHalfWidth, kDisplayTopY, front + kDisplayDepth), false,
        [](BoxFace face) {
            return face == BoxFace::PosZ ? UvRect{} : UvRect{{0.005f, 0.005f}, {0.02f, 0.02f}};
        },
        [](BoxFace face) { return face != BoxFace::NegZ; });
    return mesh;
}

// Ring round the column above its middle; the second torus is this one turned 180 degrees about z.
MeshBuilder buildAirTorus() {
    MeshBuilder mesh;
    mesh.addSurface(kTorusRingSegments, kTorusTubeSegments, [](float s, float t) {
        float ringAngle = kTwoPi * s;
        float tubeAngle = kTwoPi * t;
        glm::vec3 radial(std::cos(ringAngle), 0.0f, std::sin(ringAngle));
        glm::vec3 normal = std::cos(tubeAngle) * radial + std::sin(tubeAngle) * glm::vec3(0.0f, 1.0f, 0.0f);
        Vertex vertex;
        vertex.position =
            glm::vec3(0.0f, kTorusCentreY, 0.0f) + kTorusRingRadius * radial + kTorusTubeRadius * normal;
        vertex.normal = normal;
        vertex.uv = {4.0f * s, t};
        return vertex;
    });
    return mesh;
}

// Seen from inside; the starfield repeats twice across each face.
MeshBuilder buildSkybox() {
    MeshBuilder mesh;
    mesh.addBox(glm::vec3(-kSkyboxHalfSize), glm::vec3(kSkyboxHalfSize), true, [](BoxFace) {
        return UvRect{{0.0f, 0.0f}, {2.0f, 2.0f}};
    });
    return mesh;
}

}  // namespace assetgen
