// The corridor architecture: octagonal sections (one with windows), the window glass,
// the separation wall with its tunnel, and the door panel.
#include "LevelGeometry.h"
#include "ModelBuilders.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

using namespace level;

constexpr glm::vec3 kAlongZ{0.0f, 0.0f, 1.0f};

// Cuts across and along every face; they include the window edges so faces meet without T-joints.
const std::vector<float>& faceCutsAcross() {
    static const std::vector<float> cuts = {-kWallHalfWidth,  -kWindowHalfWidth, -1.0f, 1.0f,
                                            kWindowHalfWidth, kWallHalfWidth};
    return cuts;
}

std::vector<float> faceCutsAlong() {
    std::vector<float> cuts;
    for (float z = -kSectionHalfLength; z <= kSectionHalfLength + 0.001f; z += 2.0f) {
        cuts.push_back(z);
    }
    return cuts;
}

bool isWindowFace(int face) { return face == kWindowFaces[0] || face == kWindowFaces[1]; }

// Point on the plane of octagon face `face` at distance `apothem` from the axis.
glm::vec3 onFace(int face, float apothem, float across, float z) {
    return apothem * octagonFaceOutward(face) + across * octagonFaceRight(face) + z * kAlongZ;
}

glm::vec2 panelUv(float across, float z) {
    return {(across + kWallHalfWidth) / (2.0f * kWallHalfWidth), (z + kSectionHalfLength) / kPanelTileLength};
}

void addTube(MeshBuilder& mesh, bool withWindows) {
    const std::vector<float>& across = faceCutsAcross();
    const std::vector<float> along = faceCutsAlong();
    for (int face = 0; face < 8; ++face) {
        for (size_t j = 0; j + 1 < along.size(); ++j) {
            for (size_t i = 0; i + 1 < across.size(); ++i) {
                float s0 = across[i], s1 = across[i + 1], z0 = along[j], z1 = along[j + 1];
                bool inOpening = s0 >= -kWindowHalfWidth && s1 <= kWindowHalfWidth &&
                                 z0 >= -kWindowHalfLength && z1 <= kWindowHalfLength;
                if (withWindows && isWindowFace(face) && inOpening) {
                    continue;
                }
                glm::vec3 centre = onFace(face, kWallApothem, 0.5f * (s0 + s1), 0.5f * (z0 + z1));
                UvRect uv{panelUv(s0, z0), panelUv(s1, z1)};
                mesh.addRect(centre, 0.5f * (s1 - s0) * octagonFaceRight(face), 0.5f * (z1 - z0) * kAlongZ,
                             uv);
            }
        }
    }
}

// The sides of a window opening, from the wall surface out to the back of the reveal.
void addWindowReveal(MeshBuilder& mesh, int face) {
    const float inner = kWallApothem;
    const float outer = kWallApothem + kWindowRevealDepth;
    const glm::vec3 right = octagonFaceRight(face);
    for (float side : {-1.0f, 1.0f}) {
        float s = side * kWindowHalfWidth;
        mesh.addPolygon(
            {onFace(face, inner, s, -kWindowHalfLength), onFace(face, outer, s, -kWindowHalfLength),
             onFace(face, outer, s, kWindowHalfLength), onFace(face, inner, s, kWindowHalfLength)},
            -side * right, [&](glm::vec3 p) {
                float depth = glm::dot(p, octagonFaceOutward(face)) - inner;
                return glm::vec2(0.02f + depth * 0.1f, (p.z + kSectionHalfLength) / kPanelTileLength);
            });
        float z = side * kWindowHalfLength;
        mesh.addPolygon({onFace(face, inner, -kWindowHalfWidth, z), onFace(face, outer, -kWindowHalfWidth, z),
                         onFace(face, outer, kWindowHalfWidth, z), onFace(face, inner, kWindowHalfWidth, z)},
                        -side * kAlongZ, [&](glm::vec3 p) {
                            float depth = glm::dot(p, octagonFaceOutward(face)) - inner;
                            return glm::vec2(panelUv(glm::dot(p, right), z).x, 0.5f + depth * 0.1f);
                        });
    }
}

// Ledges along both side walls; the face against the wall is never seen and left out.
void addLedges(MeshBuilder& mesh) {
    const UvRect ledgeUv{{0.02f, 0.0f}, {0.14f, 1.5f}};
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 low(kLedgeInnerX, -kLedgeHalfHeight, kLedgeStartZ);
        glm::vec3 high(kWallApothem, kLedgeHalfHeight, kLedgeEndZ);
        if (side < 0.0f) {
            low.x = -kWallApothem;
            high.x = -kLedgeInnerX;
        }
        BoxFace againstWall = side > 0.0f ? BoxFace::PosX : BoxFace::NegX;
        mesh.addBox(
            low, high, false, [&](BoxFace) { return ledgeUv; },
            [&](BoxFace face) { return face != againstWall; });
    }
}

// Half width of the octagon at height y.
float octagonHalfWidthAt(float y) {
    float fromMiddle = std::abs(y);
    return fromMiddle <= kWallHalfWidth ? kWallApothem : kWallApothem + kWallHalfWidth - fromMiddle;
}

// Heights at which the separation's faces are cut: octagon corners and the tunnel's floor and ceiling.
const std::vector<float>& separationBands() {
    static const std::vector<float> bands = {-kWallApothem,   kTunnelFloorY,  kTunnelCeilingY,
                                             -kWallHalfWidth, kWallHalfWidth, kWallApothem};
    return bands;
}

glm::vec2 bulkheadUv(float x, float y) { return {(x + 10.0f) / 20.0f, (y + 10.0f) / 20.0f}; }

// The octagonal face of the separation at depth z, with the tunnel opening cut out, facing +z or -z.
void addSeparationFace(MeshBuilder& mesh, float z, bool facingPositiveZ) {
    const std::vector<float>& bands = separationBands();
    glm::vec3 normal(0.0f, 0.0f, facingPositiveZ ? 1.0f : -1.0f);
    // Seen from behind, x runs the other way; mirror u so the painting reads the same.
    auto uvAt = [facingPositiveZ](glm::vec3 p) { return bulkheadUv(facingPositiveZ ? p.x : -p.x, p.y); };
    for (size_t b = 0; b + 1 < bands.size(); ++b) {
        float y0 = bands[b], y1 = bands[b + 1];
        bool tunnelBand = y0 >= kTunnelFloorY && y1 <= kTunnelCeilingY;
        float w0 = octagonHalfWidthAt(y0), w1 = octagonHalfWidthAt(y1);
        // Left, middle and right piece of the band; edges of each piece as (x at y0, x at y1).
        const float pieceEdges[4][2] = {{-w0, -w1},
                                        {-kTunnelHalfWidth, -kTunnelHalfWidth},
                                        {kTunnelHalfWidth, kTunnelHalfWidth},
                                        {w0, w1}};
        for (int piece = 0; piece < 3; ++piece) {
            if (piece == 1 && tunnelBand) {
                continue;
            }
            const float* left = pieceEdges[piece];
            const float* right = pieceEdges[piece + 1];
            mesh.addPolygon({{left[0], y0, z}, {right[0], y0, z}, {right[1], y1, z}, {left[1], y1, z}},
                            normal, uvAt);
        }
    }
}

// Outline of the separation's face, counter-clockwise seen from +z, through every band cut.
std::vector<glm::vec2> separationOutline() {
    const std::vector<float>& bands = separationBands();
    std::vector<glm::vec2> outline;
    for (float y : bands) {
        outline.push_back({octagonHalfWidthAt(y), y});
    }
    for (auto y = bands.rbegin(); y != bands.rend(); ++y) {
        outline.push_back({-octagonHalfWidthAt(*y), *y});
    }
    return outline;
}

// Short stretch of octagonal wall between the separation's face and the first corridor section.
void addSeparationCollar(MeshBuilder& mesh) {
    std::vector<glm::vec2> outline = separationOutline();
    float travelled = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i];
        glm::vec2 b = outline[(i + 1) % outline.size()];
        glm::vec2 edge = b - a;
        float length = glm::length(edge);
        if (length < 1e-4f) {
            continue;
        }
        glm::vec3 inward = glm::normalize(glm::vec3(-edge.y, edge.x, 0.0f));
        float uStart = travelled / 20.0f;
        float uEnd = (travelled + length) / 20.0f;
        mesh.addPolygon(
            {{a, kSeparationFrontZ}, {b, kSeparationFrontZ}, {b, 0.0f}, {a, 0.0f}}, inward, [&](glm::vec3 p) {
                float along = glm::dot(glm::vec2(p) - a, edge) / (length * length);
                return glm::vec2(glm::mix(uStart, uEnd, along), 0.9f + (p.z - kSeparationFrontZ) / 20.0f);
            });
        travelled += length;
    }
}

// Cuts along the tunnel, including the door posts.
const std::vector<float>& tunnelCuts() {
    static const std::vector<float> cuts = {
        kSeparationBackZ, -12.0f,           -9.5f, -7.0f, -4.5f, -2.0f, kDoorPostBackZ,
        kDoorPostFrontZ,  kSeparationFrontZ};
    return cuts;
}

// Tunnel walls map onto plain plates of the bulkhead texture: z onto x = z + 7.5, across onto y from -4.5.
glm::vec2 tunnelUv(float z, float across) { return bulkheadUv(z + 7.5f, -4.5f + across); }

void addTunnel(MeshBuilder& mesh) {
    const std::vector<float>& cuts = tunnelCuts();
    const float height = kTunnelCeilingY - kTunnelFloorY;
    const float width = 2.0f * kTunnelHalfWidth;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        float z0 = cuts[i], z1 = cuts[i + 1];
        float zMid = 0.5f * (z0 + z1), zHalf = 0.5f * (z1 - z0);
        // Floor (normal +y) and ceiling (normal -y): right along z, up across x.
        mesh.addRect({0.0f, kTunnelFloorY, zMid}, {0.0f, 0.0f, zHalf}, {kTunnelHalfWidth, 0.0f, 0.0f},
                     {tunnelUv(z0, 0.0f), tunnelUv(z1, width)});
        mesh.addRect({0.0f, kTunnelCeilingY, zMid}, {0.0f, 0.0f, -zHalf}, {kTunnelHalfWidth, 0.0f, 0.0f},
                     {tunnelUv(z1, 0.0f), tunnelUv(z0, width)});
        // Side walls, normals towards the tunnel's middle.
        float yMid = 0.5f * (kTunnelFloorY + kTunnelCeilingY);
        glm::vec3 halfUp(0.0f, 0.5f * height, 0.0f);
        mesh.addRect({-kTunnelHalfWidth, yMid, zMid}, {0.0f, 0.0f, -zHalf}, halfUp,
                     {tunnelUv(z1, 0.0f), tunnelUv(z0, height)});
        mesh.addRect({kTunnelHalfWidth, yMid, zMid}, {0.0f, 0.0f, zHalf}, halfUp,
                     {tunnelUv(z0, 0.0f), tunnelUv(z1, height)});
    }
}

// Posts either side of the door panel, so no gap shows beside it.
void addDoorPosts(MeshBuilder& mesh) {
    for (float side : {-1.0f, 1.0f}) {
        glm::vec3 low(kDoorPostInnerX, kTunnelFloorY, kDoorPostBackZ);
        glm::vec3 high(kTunnelHalfWidth, kTunnelCeilingY, kDoorPostFrontZ);
        if (side < 0.0f) {
            low.x = -kTunnelHalfWidth;
            high.x = -kDoorPostInnerX;
        }
        BoxFace againstWall = side > 0.0f ? BoxFace::PosX : BoxFace::NegX;
        mesh.addBox(
            low, high, false,
            [&](BoxFace) {
                return UvRect{tunnelUv(-1.2f, 0.0f), tunnelUv(-0.8f, 0.5f)};
            },
            [&](BoxFace face) {
                return face != againstWall && face != BoxFace::PosY && face != BoxFace::NegY;
            });
    }
}

}  // namespace

MeshBuilder buildCorridor() {
    MeshBuilder mesh;
    addTube(mesh, false);
    return mesh;
}

MeshBuilder buildCorridorWithWindow() {
    MeshBuilder mesh;
    addTube(mesh, true);
    for (int face : kWindowFaces) {
        addWindowReveal(mesh, face);
    }
    addLedges(mesh);
    return mesh;
}

MeshBuilder buildCorridorWindow() {
    MeshBuilder mesh;
    for (int face : kWindowFaces) {
        glm::vec3 right = octagonFaceRight(face);
        mesh.addRect(onFace(face, kGlassApothem, 0.0f, 0.0f), kWindowHalfWidth * right,
                     kWindowHalfLength * kAlongZ, UvRect{});
    }
    return mesh;
}

MeshBuilder buildSeparation() {
    MeshBuilder mesh;
    addSeparationFace(mesh, kSeparationFrontZ, true);
    addSeparationFace(mesh, kSeparationBackZ, false);
    addSeparationCollar(mesh);
    addTunnel(mesh);
    addDoorPosts(mesh);
    return mesh;
}

MeshBuilder buildSeparationDoor() {
    MeshBuilder mesh;
    const UvRect edgeUv{{0.0f, 0.0f}, {0.02f, 1.0f}};
    mesh.addBox(glm::vec3(-kDoorHalfWidth, -kDoorHalfHeight, -kDoorHalfThickness),
                glm::vec3(kDoorHalfWidth, kDoorHalfHeight, kDoorHalfThickness), false, [&](BoxFace face) {
                    bool broadSide = face == BoxFace::PosZ || face == BoxFace::NegZ;
                    return broadSide ? UvRect{} : edgeUv;
                });
    return mesh;
}

}  // namespace assetgen
