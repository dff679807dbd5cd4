/*
 * Collects Bullet's line segments into a MeshData keyed by a running end-point count; drawLines
 * finalises them, uploads them into new buffers and a vertex array, and draws them as GL_LINES
 * from the current camera, and clearLines or the destructor frees those GL objects. The free
 * functions manage the one global drawer: physicsDebugStep refills it after each physics step
 * while the mode is nonzero, and drawPhysicsDebugLines then draws it.
 */
#include "render/OpenGLDebugDrawer.h"

#include "camera/CameraList.h"
#include "render/Shader.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <glm/gtc/type_ptr.hpp>

#include <iostream>
#include <vector>

OpenGLDebugDrawer* debugDrawer = nullptr;

namespace {

// Mode 9: wireframe (1) plus contact points (8).
constexpr int physicsDebugMode = btIDebugDraw::DBG_DrawWireframe | btIDebugDraw::DBG_DrawContactPoints;

void say(const char* message) { std::cout << message << std::endl; }

template <typename Value>
GLuint filledBuffer(GLenum target, const std::vector<Value>& values) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(values.size() * sizeof(Value)), values.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

void pointAttribute(GLuint program, const char* name, GLuint buffer) {
    const GLint location = glGetAttribLocation(program, name);
    if (location < 0) {
        return;  // the shader does not use it
    }
    // The vertex array bound by the caller records this buffer as the attribute's source when the
    // pointer is set.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), 3, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void setMatrix(GLuint program, const char* name, const glm::mat4& matrix) {
    // A name missing from the program gives location -1, which the GL ignores for uniform uploads.
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(matrix));
}

}  // namespace

OpenGLDebugDrawer::OpenGLDebugDrawer()
    : shader(new Shader("Shader/physicDebug.vert", "Shader/physicDebug.frag")) {}

OpenGLDebugDrawer::~OpenGLDebugDrawer() {
    // The flat arrays are freed here; the records go with `lines` itself.
    vertexCount = 0;
    lines.releaseArrays();
    deleteGlObjects();
    delete shader;
}

void OpenGLDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3&) {
    // Every end point gets the next key, so the index list is 0 1, 2 3, ... and all lines are black.
    addEndPoint(from);
    addEndPoint(to);
}

void OpenGLDebugDrawer::drawLine(const btVector3&, const btVector3&, const btVector3&, const btVector3&) {
    // The two-colour form and the other shape calls below only print a message.
    say("drawing line");
}

void OpenGLDebugDrawer::drawSphere(const btVector3&, btScalar, const btVector3&) { say("drawing sphere"); }

void OpenGLDebugDrawer::drawTriangle(const btVector3&, const btVector3&, const btVector3&, const btVector3&,
                                     btScalar) {
    say("drawing triangle");
}

void OpenGLDebugDrawer::drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                                         const btVector3&) {
    say("drawing contact point");
}

void OpenGLDebugDrawer::reportErrorWarning(const char*) { say("reporting error"); }

void OpenGLDebugDrawer::draw3dText(const btVector3&, const char*) { say("drawing 3d Text"); }

void OpenGLDebugDrawer::setDebugMode(int mode) {
    std::cout << "setting debug mode" << mode << std::endl;
    debugDrawMode = mode;
}

int OpenGLDebugDrawer::getDebugMode() const { return debugDrawMode; }

void OpenGLDebugDrawer::clearLines() {
    // Restarting the key at 0 together with clearing `lines` gives the next frame's end points
    // fresh records 0, 1, 2, and so on.
    vertexCount = 0;
    lines.clear();
    deleteGlObjects();
}

void OpenGLDebugDrawer::drawLines() {
    // With keys 0, 1, 2 and onwards, the finalised index array is the same sequence, so each pair
    // of entries is one segment.
    lines.finalize();
    const GLuint program = shader->program;
    glUseProgram(program);
    positionBuffer = filledBuffer(GL_ARRAY_BUFFER, lines.positions);
    indexBuffer = filledBuffer(GL_ELEMENT_ARRAY_BUFFER, lines.indexArray);
    colorBuffer = filledBuffer(GL_ARRAY_BUFFER, lines.colors);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    pointAttribute(program, "position", positionBuffer);
    pointAttribute(program, "color", colorBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // The vertex array is unbound before the element buffer, so it keeps indexBuffer as its own;
    // the other order would leave it with none.
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const Camera& camera = currentCameraRef();
    // The matrices are set after glUseProgram, since glUniform writes to the program in use.
    setMatrix(program, "projectionMatrix", projectionMatrix(camera));
    setMatrix(program, "viewMatrix", camera.viewMatrix());

    glBindVertexArray(vertexArray);
    glDrawElements(GL_LINES, static_cast<GLsizei>(lines.indexArray.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void OpenGLDebugDrawer::addEndPoint(const btVector3& point) {
    const glm::vec3 zero3(0.0f);
    lines.addVertex(static_cast<uint32_t>(vertexCount), glm::vec3(point.x(), point.y(), point.z()),
                    glm::vec2(0.0f), zero3, zero3, zero3);
    vertexCount += 1;
}

void OpenGLDebugDrawer::deleteGlObjects() {
    // Names are reset to 0 after deletion so a second delete can never hit a name the GL reused.
    for (GLuint* buffer : {&colorBuffer, &positionBuffer, &indexBuffer}) {
        // The GL ignores deleting name 0, so this also runs before any drawLines has made buffers.
        glDeleteBuffers(1, buffer);
        *buffer = 0;
    }
    glDeleteVertexArrays(1, &vertexArray);
    vertexArray = 0;
}

void createDebugDrawer(btCollisionWorld& world) {
    debugDrawer = new OpenGLDebugDrawer();
    // The world only keeps the pointer; destroyDebugDrawer deletes the drawer.
    world.setDebugDrawer(debugDrawer);
}

void destroyDebugDrawer() {
    delete debugDrawer;
    debugDrawer = nullptr;
}

void toggleDebugMode() {
    // Any nonzero mode counts as on and is switched to 0; from 0 the mode becomes 9.
    if (debugDrawer->getDebugMode() != 0) {
        say("stopping Physics Debug Mode");
        debugDrawer->setDebugMode(0);
    } else {
        say("starting Physics Debug Mode");
        debugDrawer->setDebugMode(physicsDebugMode);
    }
}

void physicsDebugStep(btCollisionWorld& world) {
    if (debugDrawer == nullptr || debugDrawer->getDebugMode() == 0) {
        return;
    }
    // Clearing first leaves only this step's lines for drawLines.
    debugDrawer->clearLines();
    world.debugDrawWorld();
}

void drawPhysicsDebugLines() {
    if (debugDrawer != nullptr && debugDrawer->getDebugMode() != 0) {
        debugDrawer->drawLines();
    }
}
