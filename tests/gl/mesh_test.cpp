#include "render/Mesh.h"

#include "core/FrameState.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Shader.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TextureAnimation, AdvancesAtMostOneFramePerDraw) {
    int32_t frameIndex = 0;
    double frameTimer = 0.0;
    // The frame time is 0.15 s: each 0.2 s draw passes it once and the timer keeps the 0.05 s
    // surplus, so the timer grows by 0.05 per draw while the index wraps after frame 2 instead of
    // catching up.
    const int expectedFrames[] = {1, 2, 0, 1, 2};
    for (int draw = 0; draw < 5; ++draw) {
        advanceTextureAnimation(frameIndex, frameTimer, 3, 0.2);
        EXPECT_EQ(frameIndex, expectedFrames[draw]);
        EXPECT_NEAR(frameTimer, 0.05 * (draw + 1), 1e-9);
    }
}

TEST(TextureAnimation, NeedsMoreThanOneFrameAndMoreThanTheFrameTime) {
    int32_t frameIndex = 0;
    double frameTimer = 0.0;
    // With a single frame nothing moves, not even the timer.
    advanceTextureAnimation(frameIndex, frameTimer, 1, 0.5);
    EXPECT_EQ(frameIndex, 0);
    EXPECT_EQ(frameTimer, 0.0);

    advanceTextureAnimation(frameIndex, frameTimer, 2, 0.15);
    EXPECT_EQ(frameIndex, 0);  // the timer must pass 0.15 s, not reach it
    // 0.15 + 0.01 = 0.16 passes the frame time, leaving 0.01 on the timer.
    advanceTextureAnimation(frameIndex, frameTimer, 2, 0.01);
    EXPECT_EQ(frameIndex, 1);
    EXPECT_NEAR(frameTimer, 0.01, 1e-9);
}

TEST(Mesh, InstanceNamesCountUpAndAMeshWithoutShaderOwnsNoGlObjects) {
    MeshData data;
    data.finalize();
    Material material;
    BasicMesh mesh("Air Fan", &data, nullptr, &material);
    // Each call names a new instance, numbered from 1.
    EXPECT_EQ(mesh.instanceName(), "Air Fan 1");
    EXPECT_EQ(mesh.instanceName(), "Air Fan 2");
    EXPECT_EQ(mesh.instanceName(), "Air Fan 3");
    // Without a shader no GL buffers or vertex array are made, so every name stays zero.
    EXPECT_EQ(mesh.positionBuffer, 0u);
    EXPECT_EQ(mesh.indexBuffer, 0u);
    EXPECT_EQ(mesh.vertexArray, 0u);
}

class TexturedMeshTest : public testing::Test {
protected:
    TexturedMeshTest() : shader("Shader/simple.vert", "Shader/simple.frag") {
        const glm::vec3 normal(0, 0, 1), tangent(1, 0, 0), bitangent(0, 1, 0);
        data.addVertex(0, {-1, -1, 0}, {0, 0}, normal, tangent, bitangent);
        data.addVertex(1, {1, -1, 0}, {1, 0}, normal, tangent, bitangent);
        data.addVertex(2, {0, 1, 0}, {0.5f, 1}, normal, tangent, bitangent);
        data.finalize();
    }
    ~TexturedMeshTest() override {
        releaseTextures();
        resetFrameState();
    }

    static GLint boundTexture(GLenum unit) {
        GLint name = 0;
        // Leaves the given unit active, so a caller reading several units ends with the last one
        // active.
        glActiveTexture(unit);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    }

    Shader shader;
    MeshData data;
    Material material;
};

TEST_F(TexturedMeshTest, BuildsSixBuffersWithEveryAttributeFoundAndReleasesThem) {
    // Clears any error left by earlier GL calls, so the check below covers only the constructor.
    glGetError();
    // Kept outside the mesh's scope so the names can be checked after its destructor has run.
    GLuint names[7];
    {
        TexturedMesh mesh("Panel", &data, &shader, &material);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const GLuint buffers[] = {mesh.positionBuffer, mesh.indexBuffer,   mesh.normalBuffer,
                                  mesh.uvBuffer,       mesh.tangentBuffer, mesh.bitangentBuffer};
        // Three vertices: 3×3 floats = 36 bytes for positions, normals, tangents and bitangents,
        // 3×2 floats = 24 for uvs, and 12 bytes for three 4-byte indices.
        const GLint bytes[] = {36, 12, 36, 24, 36, 36};
        for (int i = 0; i < 6; ++i) {
            names[i] = buffers[i];
            GLint size = 0;
            // The copy-read target lets a buffer be inspected without touching a vertex array's
            // element binding.
            glBindBuffer(GL_COPY_READ_BUFFER, buffers[i]);
            glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
            EXPECT_EQ(size, bytes[i]) << i;
        }
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        names[6] = mesh.vertexArray;
        glBindVertexArray(mesh.vertexArray);
        // An attribute missing from the program gives location -1, which ASSERT_NE stops on before
        // it is queried.
        for (const char* attribute : {"position", "normal", "uv", "tangents", "bitangents"}) {
            const GLint location = glGetAttribLocation(shader.program, attribute);
            ASSERT_NE(location, -1) << attribute;
            GLint enabled = 0;
            glGetVertexAttribiv(static_cast<GLuint>(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            EXPECT_TRUE(enabled) << attribute;
        }
        glBindVertexArray(0);
    }
    // Once the mesh leaves its scope, none of its seven GL names is a live object.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(glIsBuffer(names[i])) << i;
    }
    EXPECT_FALSE(glIsVertexArray(names[6]));
}

TEST_F(TexturedMeshTest, DrawsWithStandInsWhenTheMaterialHasNoUsableTexture) {
    TexturedMesh mesh("Panel", &data, &shader, &material);
    // Clears errors from construction, so the check inside the loop covers only draw.
    glGetError();
    // An empty list and a list holding only nullptr both count as no usable texture.
    for (const std::vector<Texture*>& textures : {std::vector<Texture*>{}, std::vector<Texture*>{nullptr}}) {
        material.textures = textures;
        mesh.draw(glm::mat4(1.0f));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(fallbackDiffuseTexture().glName));
        EXPECT_EQ(boundTexture(GL_TEXTURE1), static_cast<GLint>(fallbackNormalMap().glName));
    }
}

// The air tube is drawn right after textured meshes with the same program; it must not take their ambient.
TEST_F(TexturedMeshTest, UntexturedMeshDrawsWithItsOwnAmbientNotTheOneBeforeIt) {
    material.ambient = glm::vec3(0.9f, 0.0f, 0.0f);
    TexturedMesh textured("Panel", &data, &shader, &material);
    struct Case {
        glm::vec3 ambient;
        glm::vec3 drawn;
    };
    const Case cases[] = {
        {{0.3f, 0.4f, 0.5f}, {0.3f, 0.4f, 0.5f}},
        {{0.05f, 0.5f, 0.5f}, glm::vec3(ambientFloor)},  // red at or below the floor takes the floor
    };
    for (const Case& c : cases) {
        Material plainMaterial;
        plainMaterial.ambient = c.ambient;
        BasicMesh plain("Air Tube", &data, &shader, &plainMaterial);
        // The textured draw runs first, so the uniform already holds its 0.9 red, which the plain
        // draw must overwrite.
        textured.draw(glm::mat4(1.0f));
        plain.draw(glm::mat4(1.0f));
        // Starts at -1 so a uniform that was never read back cannot pass as a match.
        glm::vec3 drawn(-1.0f);
        glGetUniformfv(shader.program, glGetUniformLocation(shader.program, "material.ambientColor"),
                       &drawn[0]);
        EXPECT_EQ(drawn, c.drawn) << c.ambient.r;
    }
}

TEST_F(TexturedMeshTest, AnimatedMaterialBindsOneFrameFurtherPerDraw) {
    const unsigned char pixel[3] = {0, 255, 0};
    Texture frames[3];
    for (Texture& frame : frames) {
        frame.upload(pixel, 1, 1);
        material.textures.push_back(&frame);
    }
    TexturedMesh mesh("Display", &data, &shader, &material);
    // 0.2 s per draw passes the 0.15 s frame time once, so the frames go 1, 2, 0, 1 as in the
    // TextureAnimation test.
    frameState.deltaT = 0.2;
    for (const int expected : {1, 2, 0, 1}) {
        mesh.draw(glm::mat4(1.0f));
        EXPECT_EQ(mesh.frameIndex, expected);
        // Unit 0 holds the texture of the frame index just reached.
        EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(frames[expected].glName));
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
