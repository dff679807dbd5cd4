// The ghost: a see-through figure of the player, head, body and legs, and the lit visor across its
// face that lets it read in the dark corridor. Built about the player's eye, up +y, facing -z.
#include "LevelGeometry.h"
#include "ModelBuilders.h"

#include <algorithm>

namespace assetgen {

using namespace level;

MeshBuilder buildGhostBody() {
    MeshBuilder mesh;
    const auto plain = [](BoxFace) { return UvRect{}; };
    mesh.addBox(kGhostHeadLow, kGhostHeadHigh, false, plain);
    mesh.addBox({-0.45f, -1.35f, -0.25f}, {0.45f, -0.5f, 0.25f}, false, plain);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = 0.08f * side;
        const float outer = 0.4f * side;
        mesh.addBox({std::min(inner, outer), kGhostFeetY, -0.2f}, {std::max(inner, outer), -1.35f, 0.2f},
                    false, plain);
    }
    return mesh;
}

MeshBuilder buildGhostVisor() {
    MeshBuilder mesh;
    mesh.addBox(kGhostVisorLow, kGhostVisorHigh, false, [](BoxFace) { return UvRect{}; });
    return mesh;
}

}  // namespace assetgen
