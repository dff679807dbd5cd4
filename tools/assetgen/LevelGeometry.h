// Dimensions of the level that the generated models are built to fit, in world units.
// The corridor runs along +z; every model is built in the local frame its placement expects.
// Shared by the model builders and the self-check.
#pragma once

#include <glm/glm.hpp>

#include <cmath>

namespace assetgen::level {

// Octagonal tube: inner faces every 45 degrees, floor at y = -kWallApothem.
constexpr float kWallApothem = 9.75f;
constexpr float kWallHalfWidth = kWallApothem * 0.41421356f;  // apothem * tan(22.5 degrees)
constexpr float kSectionHalfLength = 10.0f;
constexpr float kPanelTileLength = 10.0f;  // corridor texture repeats every this many units along z

// Outward direction of octagon face k (0 = floor, counting counter-clockwise seen from +z).
inline glm::vec3 octagonFaceOutward(int k) {
    float angle = static_cast<float>(k) * 0.78539816f;
    return {std::sin(angle), -std::cos(angle), 0.0f};
}

// Direction along face k that is "right" for someone standing inside and looking at it with +z up.
inline glm::vec3 octagonFaceRight(int k) {
    glm::vec3 outward = octagonFaceOutward(k);
    return {outward.y, -outward.x, 0.0f};
}

// Window section: openings in the two upper diagonal faces, glass set back into the wall.
constexpr int kWindowFaces[2] = {3, 5};
constexpr float kWindowHalfWidth = 3.0f;   // across the face
constexpr float kWindowHalfLength = 8.0f;  // along z
constexpr float kWindowRevealDepth = 0.6f;
constexpr float kGlassApothem = kWallApothem + 0.3f;
// Ledges on both side walls: x from 9.5 to 10.5 (only the part in front of the wall is drawn).
constexpr float kLedgeInnerX = 9.5f;
constexpr float kLedgeHalfHeight = 1.5f;
constexpr float kLedgeStartZ = 2.5f;
constexpr float kLedgeEndZ = 17.5f;

// Separation (bulkhead): solid wall with a tunnel at the bottom; its front faces +z.
constexpr float kSeparationFrontZ = -0.5f;
constexpr float kSeparationBackZ = -14.5f;
constexpr float kTunnelHalfWidth = 1.5f;
constexpr float kTunnelFloorY = -9.55f;
constexpr float kTunnelCeilingY = -6.0f;
// Door frame posts in the tunnel, either side of the door panel.
constexpr float kDoorPostInnerX = 1.02f;
constexpr float kDoorPostFrontZ = -0.75f;
constexpr float kDoorPostBackZ = -1.25f;

// Door panel, centred on its own origin.
constexpr float kDoorHalfWidth = 1.0f;
constexpr float kDoorHalfHeight = 2.0f;
constexpr float kDoorHalfThickness = 0.08f;

constexpr float kCubeHalfSize = 2.0f;
constexpr glm::vec3 kBarHalfExtents{6.5f, 1.0f, 1.0f};

// Fan: two crossed blades 4 x 40 x 1 and a hub around the air tube.
constexpr glm::vec3 kFanBladeHalfExtents{2.0f, 20.0f, 0.5f};
constexpr float kFanHubRadius = 2.6f;
constexpr float kFanHubHalfDepth = 0.75f;

constexpr float kAirTubeRadius = 2.0f;
constexpr float kAirTubeHalfLength = 20.0f;

// Air station column and its parts (the column spins about z, the tori about y).
constexpr glm::vec3 kStationHalfExtents{1.0f, 20.0f, 2.0f};
constexpr float kTorusCentreY = 4.5f;
constexpr float kTorusRingRadius = 3.0f;
constexpr float kTorusTubeRadius = 0.5f;
constexpr float kDisplayHalfWidth = 0.8f;
constexpr float kDisplayBottomY = -7.3f;
constexpr float kDisplayTopY = -5.7f;
constexpr float kDisplayDepth = 0.08f;  // in front of the column's +z face

// Skybox cube, centred on its own origin; placed at z = 30 it holds the level within the far plane.
constexpr float kSkyboxHalfSize = 140.0f;

// The ghost, about the player's eye: its feet just above the floor 2.2 below, its visor across the
// front of its head at eye height.
constexpr glm::vec3 kGhostHeadLow{-0.28f, -0.45f, -0.28f};
constexpr glm::vec3 kGhostHeadHigh{0.28f, 0.2f, 0.28f};
constexpr float kGhostFeetY = -2.15f;
constexpr glm::vec3 kGhostVisorLow{-0.22f, -0.12f, -0.31f};
constexpr glm::vec3 kGhostVisorHigh{0.22f, 0.06f, -0.27f};

}  // namespace assetgen::level
