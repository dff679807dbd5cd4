/*
 * Debug keys sent through playKey change GL state in the hidden test window: F3 switches polygon
 * mode between lines and fill, F9 switches blending off and back on with the source-alpha blend
 * function, and F4 and F5 change the filters of every texture in the texture cache. Each test
 * starts from a reset frame state, and TearDown resets it again and restores fill mode, disabled
 * blending and an empty cache, so one test's toggles never reach the next.
 */
#include "PlayKeys.h"
#include "core/FrameState.h"
#include "render/Texture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Sends a whole key stroke and returns everything printed meanwhile, so each test can compare the
// toggle's announcement word for word.
std::string pressAndRelease(int key) {
    testing::internal::CaptureStdout();
    playKey(key, GLFW_PRESS);
    playKey(key, GLFW_RELEASE);
    return testing::internal::GetCapturedStdout();
}

// Some queries, such as GL_POLYGON_MODE in older contexts, write two values, so the array has room
// for two and only the first is returned.
GLint integerState(GLenum name) {
    GLint values[2] = {0, 0};
    glGetIntegerv(name, values);
    return values[0];
}

class DebugTogglesGlTest : public ::testing::Test {
protected:
    void SetUp() override { resetFrameState(); }
    void TearDown() override {
        resetFrameState();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_BLEND);
        textureCache.clear();
    }
};

TEST_F(DebugTogglesGlTest, F3SwitchesBetweenLinesAndFilledPolygons) {
    EXPECT_EQ(pressAndRelease(GLFW_KEY_F3), "enabling Wire Frame\n");
    EXPECT_EQ(integerState(GL_POLYGON_MODE), GL_LINE);
    EXPECT_EQ(pressAndRelease(GLFW_KEY_F3), "disabling Wire Frame\n");
    EXPECT_EQ(integerState(GL_POLYGON_MODE), GL_FILL);
}

TEST_F(DebugTogglesGlTest, F9SwitchesBlendingOffAndBackWithTheStartUpFunction) {
    glEnable(GL_BLEND);
    EXPECT_EQ(pressAndRelease(GLFW_KEY_F9), "disabling transparency\n");
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // A different blend function is set first, so the check below shows the second F9 sets source
    // alpha / one minus source alpha itself rather than leaving whatever was there.
    glBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_EQ(pressAndRelease(GLFW_KEY_F9), "enabling transparency\n");
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integerState(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(integerState(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(DebugTogglesGlTest, F4AndF5FilterEveryCachedTextureAgain) {
    const unsigned char pixel[3] = {10, 20, 30};
    auto texture = std::make_unique<Texture>();
    texture->upload(pixel, 1, 1);
    const GLuint name = texture->glName;
    // Only a texture held in the cache is reached by the filter keys; its GL name is kept to read
    // its parameters back.
    textureCache["floor.png"] = std::move(texture);
    const auto filters = [name] {
        GLint minification = 0;
        GLint magnification = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
        glBindTexture(GL_TEXTURE_2D, 0);
        return std::make_pair(minification, magnification);
    };

    // F4 gives different filters on its first and second press, so each key moves the filters on
    // from their current setting; after every press the texture is bound and read back.
    pressAndRelease(GLFW_KEY_F4);
    EXPECT_EQ(filters(), std::make_pair(GLint{GL_NEAREST_MIPMAP_LINEAR}, GLint{GL_NEAREST}));
    pressAndRelease(GLFW_KEY_F5);
    EXPECT_EQ(filters(), std::make_pair(GLint{GL_NEAREST_MIPMAP_NEAREST}, GLint{GL_NEAREST}));
    pressAndRelease(GLFW_KEY_F4);
    EXPECT_EQ(filters(), std::make_pair(GLint{GL_LINEAR_MIPMAP_NEAREST}, GLint{GL_LINEAR}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
