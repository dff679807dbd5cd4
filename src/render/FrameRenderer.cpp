/*
 * Sets the uniforms each pass needs on the level's two programs. `location` looks each uniform up
 * by name on every call and counts the lookup in drawCounts. `setCameraMatrices` uploads the
 * camera's projection and view. `setFrameUniforms` makes the simple program current and gives it
 * the flashlight and the camera, then does the same for the skybox program with the matrices
 * alone. glUniform calls act on the current program, so each upload has to follow the glUseProgram
 * of its own program.
 */
#include "render/FrameRenderer.h"

#include "camera/Camera.h"
#include "render/DrawCounts.h"
#include "render/Flashlight.h"
#include "render/Shader.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

namespace {

GLint location(const Shader& shader, const char* name) {
    drawCounts.uniformUploads += 1;
    return glGetUniformLocation(shader.program, name);
}

void setCameraMatrices(const Shader& shader, const Camera& camera) {
    const glm::mat4 projection = projectionMatrix(camera);
    glUniformMatrix4fv(location(shader, "projectionMatrix"), 1, GL_FALSE, glm::value_ptr(projection));
    const glm::mat4 view = camera.viewMatrix();
    glUniformMatrix4fv(location(shader, "viewMatrix"), 1, GL_FALSE, glm::value_ptr(view));
}

}  // namespace

void setFrameUniforms(const Shader& simpleShader, const Shader& skyboxShader, const Flashlight& flashlight,
                      const Camera& camera) {
    glUseProgram(simpleShader.program);
    // Counts this call's two program binds at once, the skybox one included.
    drawCounts.programBinds += 2;
    glUniform1i(location(simpleShader, "bOn"), flashlight.on);
    // A w of 1 makes the light position a point, which the view matrix moves along with the scene.
    const glm::vec4 lightPosition(flashlight.position, 1.0f);
    glUniform4fv(location(simpleShader, "lightpos"), 1, glm::value_ptr(lightPosition));
    glUniform3fv(location(simpleShader, "lightdir"), 1, glm::value_ptr(flashlight.direction));
    glUniform3fv(location(simpleShader, "camPosition"), 1, glm::value_ptr(camera.position));
    setCameraMatrices(simpleShader, camera);

    // From here on the uniforms go to the skybox program, and it stays current once the call
    // returns.
    glUseProgram(skyboxShader.program);
    setCameraMatrices(skyboxShader, camera);
}
