// The ghost's figure: the see-through body and lit visor the asset generator makes, drawn where a
// ghost's pose puts it, after the opaque world and without writing depth, and left out when outside
// the view like any object. It has no physics body, no use target and no sound. The Game owns one,
// made after the level's shaders are loaded (it draws with the level's shader, whose frame uniforms
// the level's opaque pass has set) and freed before them. GL context current; main thread.
#pragma once

#include "core/GhostRun.h"

#include <glm/glm.hpp>

#include <memory>

class Camera;
class ObjectLoader;
class Shader;

// The figure's model matrix for `pose`: at its eye, turned by its yaw and stood on its side by its
// roll as the player's view was; the pitch only tilts the view, not the body.
glm::mat4 ghostFigureTransform(const GhostSample& pose);

class GhostFigure {
public:
    explicit GhostFigure(Shader* levelShader);
    ~GhostFigure();
    GhostFigure(const GhostFigure&) = delete;
    GhostFigure& operator=(const GhostFigure&) = delete;

    // Draws the figure at `pose` as `camera` sees it through `projection`; returns whether it was
    // in view and drawn. Not drawn while the camera's eye is within a unit of the ghost's, where the
    // player walking in step with it would look out through its visor. Blending, depth writes and
    // face culling are left as they were found.
    bool draw(const GhostSample& pose, const Camera& camera, const glm::mat4& projection);

private:
    std::unique_ptr<ObjectLoader> body;
    std::unique_ptr<ObjectLoader> visor;
};
