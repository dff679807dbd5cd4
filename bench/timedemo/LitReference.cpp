/*
 * Builds one textured wall quad in front of an eye at the origin and draws it in two ways: through
 * the level's lighting shader with a flashlight following the eye, and through a small unlit
 * program that only samples the material's first texture. Both paths clear, draw the wall with
 * blending off, restore blending from frameState.transparency, then draw the HUD. The constructor
 * fills the mesh data, wraps it in a TexturedMesh with the corridor's material, and links the
 * plain program to the lit shader's attribute locations so both programs read the same vertex
 * array.
 */
#include "LitReference.h"

#include "app/overlay/Hud.h"
#include "camera/Camera.h"
#include "core/FrameState.h"
#include "import/ObjectLoader.h"
#include "level/Level.h"
#include "render/Flashlight.h"
#include "render/FrameRenderer.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "scene/SceneObject.h"

#include <GL/glew.h>

namespace {

// The eye at the origin looks down -z at a wall this far away, a little larger than the view.
constexpr float wallDistance = 4.0f;
// With the wall at z = -4 this puts its edges 2.0 above and below centre, just past the view's
// 1.88, so it covers the window top to bottom.
constexpr float wallHalfHeight = 0.5f * wallDistance;  // the view's half height is 0.47 of the distance
// That is 2.6 either side, past the view's 2.48, so no background shows at the sides.
constexpr float wallHalfWidth = 0.65f * wallDistance;  // and its half width 0.62
constexpr float panelTileLength = 10.0f;               // the corridor texture's repeat

void fillWall(MeshData& wall) {
    const glm::vec3 normal(0.0f, 0.0f, 1.0f);
    const glm::vec3 tangent(1.0f, 0.0f, 0.0f);
    const glm::vec3 bitangent(0.0f, 1.0f, 0.0f);
    const glm::vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    // Six vertices make the quad's two triangles, 0-1-2 and 0-2-3, both counter-clockwise as seen
    // from the eye.
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
        const glm::vec3 position(corners[corner].x * wallHalfWidth, corners[corner].y * wallHalfHeight,
                                 -wallDistance);
        // Texture coordinates are the position scaled down by the tile length: the corner at (2.6,
        // 2.0) gets (0.26, 0.2).
        wall.addVertex(corner, position, glm::vec2(position) / panelTileLength, normal, tangent, bitangent);
    }
    wall.finalize();
}

const char* const plainVertexSource = R"(#version 330 core
in vec3 position;
in vec2 uv;
uniform mat4 viewProjection;
out vec2 texCoord;
void main() {
    texCoord = uv;
    gl_Position = viewProjection * vec4(position, 1.0);
})";

const char* const plainFragmentSource = R"(#version 330 core
uniform sampler2D tex;
in vec2 texCoord;
out vec4 fragColor;
void main() { fragColor = vec4(texture(tex, texCoord).rgb, 1.0); })";

GLuint compiled(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Its attributes where the lighting shader has them, so it draws from the wall's own vertex array.
GLuint plainTexturedProgram(GLuint litProgram) {
    const GLuint program = glCreateProgram();
    const GLuint vertex = compiled(GL_VERTEX_SHADER, plainVertexSource);
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, plainFragmentSource);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // These bindings take effect only at the link below, so they must come before glLinkProgram.
    for (const char* attribute : {"position", "uv"}) {
        glBindAttribLocation(program, static_cast<GLuint>(glGetAttribLocation(litProgram, attribute)),
                             attribute);
    }
    glLinkProgram(program);
    // Deleting attached shaders only flags them, and GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

}  // namespace

LitReference::LitReference(Level& level) : level(level) {
    fillWall(wall);
    mesh = std::make_unique<TexturedMesh>("Lit Reference Wall", &wall, level.simpleShader.get(),
                                          level.corridorModel->material);
    plainProgram = plainTexturedProgram(level.simpleShader->program);
}

LitReference::~LitReference() { glDeleteProgram(plainProgram); }

void LitReference::drawPlainTexturedFrame(Hud& hud) {
    Camera eye;
    eye.position = glm::vec3(0.0f);
    eye.yaw = 0.0f;
    // Same eye as drawFrame, so the unlit wall covers the same pixels as the lit one.
    const glm::mat4 viewProjection = projectionMatrix(eye) * eye.viewMatrix();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glUseProgram(plainProgram);
    glUniformMatrix4fv(glGetUniformLocation(plainProgram, "viewProjection"), 1, GL_FALSE,
                       &viewProjection[0][0]);
    glUniform1i(glGetUniformLocation(plainProgram, "tex"), 0);
    const std::vector<Texture*>& textures = mesh->material->textures;
    glActiveTexture(GL_TEXTURE0);
    // Falls back to texture name 0 when the material has no first texture, so the draw still runs.
    glBindTexture(GL_TEXTURE_2D, textures.empty() || textures[0] == nullptr ? 0 : textures[0]->glName);
    glBindVertexArray(mesh->vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(wall.indexCount()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Blending stays off only for the wall and is put back as the game's transparency toggle has
    // it before the HUD draws.
    if (frameState.transparency) {
        glEnable(GL_BLEND);
    }
    hud.root->draw(0);
    hud.root->draw(0);
}

void LitReference::drawFrame(Hud& hud) {
    Camera eye;
    eye.position = glm::vec3(0.0f);
    eye.yaw = 0.0f;
    Flashlight light;
    // The flashlight is placed from this eye, so its beam points straight at the wall.
    followCamera(light, eye);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Sets the lighting shader's per-frame uniforms from this eye and light rather than from the
    // player's camera.
    setFrameUniforms(*level.simpleShader, *level.skyboxShader, light, eye);
    glDisable(GL_BLEND);
    mesh->draw(glm::mat4(1.0f));
    if (frameState.transparency) {
        glEnable(GL_BLEND);
    }
    hud.root->draw(0);
    hud.root->draw(0);
}
