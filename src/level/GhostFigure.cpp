#include "level/GhostFigure.h"

#include "camera/Camera.h"
#include "camera/ViewVolume.h"
#include "core/FrameState.h"
#include "import/ObjectLoader.h"
#include "render/Mesh.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// Nearer than this to the ghost's eye the player's eye would stand in its head, and its visor would
// veil the whole view.
constexpr float nearestEyeDistance = 1.0f;

}  // namespace

glm::mat4 ghostFigureTransform(const GhostSample& pose) {
    // The inverse of the view's turn (camera/Camera.h) without its pitch: roll, then yaw.
    glm::mat4 transform = glm::translate(glm::mat4(1.0f), {pose.eye[0], pose.eye[1], pose.eye[2]});
    transform = glm::rotate(transform, glm::radians(pose.rollDegrees), {0.0f, 0.0f, 1.0f});
    return glm::rotate(transform, glm::radians(-pose.yawDegrees), {0.0f, 1.0f, 0.0f});
}

GhostFigure::GhostFigure(Shader* levelShader)
    : body(std::make_unique<ObjectLoader>("Meshes/ghost/ghost_body.dae", levelShader, Plain, "Ghost")),
      visor(std::make_unique<ObjectLoader>("Meshes/ghost/ghost_visor.dae", levelShader, Plain,
                                           "Ghost Visor")) {}

GhostFigure::~GhostFigure() = default;

bool GhostFigure::draw(const GhostSample& pose, const Camera& camera, const glm::mat4& projection) {
    const glm::mat4 model = ghostFigureTransform(pose);
    const glm::vec3 eye(model[3]);
    if (glm::distance(camera.position, eye) < nearestEyeDistance) {
        return false;
    }
    const BoundingBox& bounds = body->mesh->data->bounds;
    const ViewVolume view(camera.position, projection * camera.viewMatrix());
    if (!camera.isVisible(bounds, model) ||
        (frameState.frustumCulling && !view.mayContain(bounds.transformed(model)))) {
        return false;
    }
    GLboolean blending = GL_FALSE;
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_BLEND, &blending);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Without depth the nearer part goes last: the visor seen from behind shows dimmed through the body.
    const glm::vec3 facing(model * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
    const bool seenFromTheFront = glm::dot(camera.position - eye, facing) > 0.0f;
    (seenFromTheFront ? body : visor)->mesh->draw(model);
    (seenFromTheFront ? visor : body)->mesh->draw(model);
    glDepthMask(depthWrites);
    if (blending == GL_FALSE) {
        glDisable(GL_BLEND);
    }
    return true;
}
