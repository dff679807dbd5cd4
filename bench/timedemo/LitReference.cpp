#include "LitReference.h"

#include "app/overlay/Hud.h"
#include "camera/Camera.h"
#include "core/FrameState.h"
#include "import/ObjectLoader.h"
#include "level/Level.h"
#include "render/Flashlight.h"
#include "render/FrameRenderer.h"
#include "render/Mesh.h"
#include "scene/SceneObject.h"

#include <GL/glew.h>

namespace {

// The eye at the origin looks down -z at a wall this far away, a little larger than the view.
constexpr float wallDistance = 4.0f;
constexpr float wallHalfHeight = 0.5f * wallDistance;  // the view's half height is 0.47 of the distance
constexpr float wallHalfWidth = 0.65f * wallDistance;  // and its half width 0.62
constexpr float panelTileLength = 10.0f;               // the corridor texture's repeat

void fillWall(MeshData& wall) {
    const glm::vec3 normal(0.0f, 0.0f, 1.0f);
    const glm::vec3 tangent(1.0f, 0.0f, 0.0f);
    const glm::vec3 bitangent(0.0f, 1.0f, 0.0f);
    const glm::vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
        const glm::vec3 position(corners[corner].x * wallHalfWidth, corners[corner].y * wallHalfHeight,
                                 -wallDistance);
        wall.addVertex(corner, position, glm::vec2(position) / panelTileLength, normal, tangent, bitangent);
    }
    wall.finalize();
}

}  // namespace

LitReference::LitReference(Level& level) : level(level) {
    fillWall(wall);
    mesh = std::make_unique<TexturedMesh>("Lit Reference Wall", &wall, level.simpleShader.get(),
                                          level.corridorModel->material);
}

LitReference::~LitReference() = default;

void LitReference::drawFrame(Hud& hud) {
    Camera eye;
    eye.position = glm::vec3(0.0f);
    eye.yaw = 0.0f;
    Flashlight light;
    followCamera(light, eye);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setFrameUniforms(*level.simpleShader, *level.skyboxShader, light, eye);
    glDisable(GL_BLEND);
    mesh->draw(glm::mat4(1.0f));
    if (frameState.transparency) {
        glEnable(GL_BLEND);
    }
    hud.root->draw(0);
    hud.root->draw(0);
}
