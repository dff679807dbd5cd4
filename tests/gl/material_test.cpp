/*
 * Uploads Material values into a small program whose fragment stage reads all ten material
 * uniforms, then reads them back. The tests check field placement, the ambient floor rule, the
 * defaults and texture attachment. SetUp writes the shader sources as files while the fixture's
 * ScratchDirectory exists, compiles them and makes the program current. TearDown resets the global
 * ambientFloor, which one test changes, to 0.1.
 */
#include "render/Material.h"

#include "render/Shader.h"
#include "render/Texture.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

namespace {

// A program that reads all ten material uniforms, so none of them is optimised away.
const char* const vertexSource =
    "#version 330 core\nin vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n";
const char* const fragmentSource = R"(#version 330 core
struct Material {
    vec3 ambientColor; vec3 diffuseColor; vec3 specularColor; vec3 emissiveColor;
    vec3 transparentColor; vec3 reflectiveColor;
    float shininess; float shininessStrength; float reflectivity; float opacity;
};
uniform Material material;
out vec4 color;
void main() {
    vec3 sum = material.ambientColor + material.diffuseColor + material.specularColor +
               material.emissiveColor + material.transparentColor + material.reflectiveColor;
    color = vec4(sum, material.shininess + material.shininessStrength + material.reflectivity + material.opacity);
}
)";

class MaterialTest : public testing::Test {
protected:
    void SetUp() override {
        writeFile("all.vert", vertexSource);
        writeFile("all.frag", fragmentSource);
        shader = std::make_unique<Shader>("all.vert", "all.frag");
        glUseProgram(shader->program);
    }
    void TearDown() override { ambientFloor = 0.1f; }

    // Starts from −1 so an unread component stays visible. A float uniform fills only x, which is
    // what uniform1 returns.
    glm::vec3 uniform3(const char* name) const {
        glm::vec3 value(-1.0f);
        const GLint location = glGetUniformLocation(shader->program, name);
        EXPECT_NE(location, -1) << name;
        glGetUniformfv(shader->program, location, &value[0]);
        return value;
    }
    float uniform1(const char* name) const { return uniform3(name).x; }

    ScratchDirectory scratch;
    std::unique_ptr<Shader> shader;
};

// The upload test shows where the trailing floats land: shininess 32, reflectivity 0.2, opacity
// 0.75 and shininess strength 1.5. Only the ambient colour varies.
Material materialWithAmbient(glm::vec3 ambient) {
    return Material("test", 2, 1, ambient, {0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f},
                    {0.15f, 0.25f, 0.35f}, {0.45f, 0.55f, 0.65f}, 32.0f, 0.2f, 0.75f, 1.5f);
}

TEST_F(MaterialTest, UploadSetsAllTenUniformsInTheirFields) {
    materialWithAmbient({0.5f, 0.6f, 0.7f}).upload(*shader);
    EXPECT_EQ(uniform3("material.ambientColor"), glm::vec3(0.5f, 0.6f, 0.7f));
    EXPECT_EQ(uniform3("material.diffuseColor"), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(uniform3("material.specularColor"), glm::vec3(0.4f, 0.5f, 0.6f));
    EXPECT_EQ(uniform3("material.emissiveColor"), glm::vec3(0.7f, 0.8f, 0.9f));
    EXPECT_EQ(uniform3("material.transparentColor"), glm::vec3(0.15f, 0.25f, 0.35f));
    EXPECT_EQ(uniform3("material.reflectiveColor"), glm::vec3(0.45f, 0.55f, 0.65f));
    EXPECT_EQ(uniform1("material.shininess"), 32.0f);
    EXPECT_EQ(uniform1("material.reflectivity"), 0.2f);
    EXPECT_EQ(uniform1("material.opacity"), 0.75f);
    EXPECT_EQ(uniform1("material.shininessStrength"), 1.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MaterialTest, AmbientFloorComparesTheRedComponentStrictly) {
    struct Case {
        float floor;
        glm::vec3 ambient;
        bool keepsOwn;
    };
    // The red component alone decides. A red of 0.05 below 0.1 sends all three channels to the
    // floor despite green 0.5. A red of 0.1 against 0.1 is not strictly above, so it also gets the
    // floor. A red of 0 above −0.1 keeps black.
    const Case cases[] = {
        {0.1f, {0.05f, 0.5f, 0.5f}, false}, {0.1f, {0.2f, 0.0f, 0.0f}, true},
        {0.3f, {0.2f, 0.0f, 0.0f}, false},  {0.1f, {0.1f, 0.1f, 0.1f}, false},
        {-0.1f, {0.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        ambientFloor = c.floor;
        materialWithAmbient(c.ambient).upload(*shader);
        EXPECT_EQ(uniform3("material.ambientColor"), c.keepsOwn ? c.ambient : glm::vec3(c.floor))
            << c.floor << " " << c.ambient.r;
    }
}

TEST_F(MaterialTest, DefaultMaterialIsOpaqueBlack) {
    const Material material;
    EXPECT_EQ(material.name, "simpleMaterial");
    EXPECT_EQ(material.shadingModel, 0);
    EXPECT_FALSE(material.twoSided);
    EXPECT_TRUE(material.textures.empty());
    EXPECT_EQ(material.normalMap, nullptr);
    material.upload(*shader);
    EXPECT_EQ(uniform3("material.diffuseColor"), glm::vec3(0.0f));
    // The default ambient colour does not exceed the floor, so the floor is what gets uploaded.
    EXPECT_EQ(uniform3("material.ambientColor"), glm::vec3(ambientFloor));
    EXPECT_EQ(uniform1("material.opacity"), 1.0f);
}

TEST_F(MaterialTest, AttachedTexturesComeFromTheCache) {
    writePng("Textures/highq/floor.png", 2, 2, 0x808080);
    writePng("Textures/normalMaps/noNormalMap.png", 1, 1, 0x8080ff);
    for (int frame = 1; frame <= 2; ++frame) {
        writePng("Textures/highq/screen/anim" + std::to_string(frame) + ".png", 1, 1, 0x00ff00);
    }

    Material still = materialWithAmbient(glm::vec3(0.0f));
    still.attachTexture("floor.png", "floor", "png");
    ASSERT_EQ(still.textures.size(), 1u);
    // The diffuse texture is cached under its file name, and the normal map under the file name
    // plus "normal".
    EXPECT_EQ(still.textures[0], textureCache.at("floor.png").get());
    EXPECT_EQ(still.normalMap, textureCache.at("floor.pngnormal").get());

    // A failed diffuse load still takes its place in the list.
    Material missing = materialWithAmbient(glm::vec3(0.0f));
    capturedStdout([&] { missing.attachTexture("gone.png", "gone", "png"); });
    EXPECT_EQ(missing.textures, std::vector<Texture*>{nullptr});
    // Even when the diffuse file is missing, a normal map is still set.
    EXPECT_NE(missing.normalMap, nullptr);

    Material animated = materialWithAmbient(glm::vec3(0.0f));
    animated.textures.push_back(nullptr);
    animated.attachAnimatedTexture("screen.anim.png", "screen/anim", "png");
    // The nullptr placed first is gone afterwards. The animated attach leaves exactly the two
    // frames, keyed by name plus frame number, in order.
    EXPECT_EQ(animated.textures, (std::vector<Texture*>{textureCache.at("screen.anim.png1").get(),
                                                        textureCache.at("screen.anim.png2").get()}));
    EXPECT_EQ(animated.normalMap, textureCache.at("screen.anim.pngnormal").get());
}

}  // namespace
