// Bullet's debug-drawing interface for the physics world: while the debug mode is on, the
// physics step collects the collision shapes as world-space line segments and the main loop
// draws them over the scene. One drawer (`debugDrawer`) lives from initPhysics to the end of
// exitPhysics; it is built and destroyed with the game's GL context current. Main thread only.
#pragma once

#include "render/MeshData.h"

#include <GL/glew.h>
#include <LinearMath/btIDebugDraw.h>

#include <cstdint>

class btCollisionWorld;
class Shader;

class OpenGLDebugDrawer : public btIDebugDraw {
public:
    OpenGLDebugDrawer();  // builds "Shader/physicDebug.vert" and "Shader/physicDebug.frag"
    ~OpenGLDebugDrawer() override;
    OpenGLDebugDrawer(const OpenGLDebugDrawer&) = delete;
    OpenGLDebugDrawer& operator=(const OpenGLDebugDrawer&) = delete;

    // Bullet's other shape helpers draw through this one, so they are collected as well.
    using btIDebugDraw::drawSphere;
    using btIDebugDraw::drawTriangle;

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& fromColor,
                  const btVector3& toColor) override;
    void drawSphere(const btVector3& centre, btScalar radius, const btVector3& color) override;
    void drawTriangle(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& color,
                      btScalar alpha) override;
    void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance,
                          int lifeTime, const btVector3& color) override;
    void reportErrorWarning(const char* warning) override;
    void draw3dText(const btVector3& location, const char* text) override;
    void setDebugMode(int mode) override;
    int getDebugMode() const override;

    // Forgets the previous frame's lines and GL objects; run before Bullet draws the world.
    void clearLines() override;
    // Uploads the collected lines into fresh buffers and draws them from the current camera.
    void drawLines();

    int32_t debugDrawMode = 0;
    Shader* shader = nullptr;
    GLuint colorBuffer = 0;
    GLuint positionBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint vertexArray = 0;
    MeshData lines;
    int32_t vertexCount = 0;  // end points since the last clearLines; the key of the next one

private:
    void addEndPoint(const btVector3& point);
    void deleteGlObjects();
};

// The world's drawer; null before createDebugDrawer and after destroyDebugDrawer.
extern OpenGLDebugDrawer* debugDrawer;

// The last step of building the physics world: a new drawer, registered as the world's.
void createDebugDrawer(btCollisionWorld& world);
// The very last step of tearing the physics world down.
void destroyDebugDrawer();

// Key '1': switches the drawer between off (0) and wireframe plus contact points (9).
void toggleDebugMode();

// The debug step at the end of each physics step: with the mode on, clears the last frame's
// lines and lets Bullet draw `world` into the drawer.
void physicsDebugStep(btCollisionWorld& world);

// The main loop's call after the level and HUD passes: draws the lines when the mode is on.
void drawPhysicsDebugLines();
