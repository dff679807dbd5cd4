#include "app/GlLoader.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

GlEntryPoint knowsNothing(const char*) { return nullptr; }

// The four pointers initGl fetches again, put back after each test whatever it did to them.
class GlLoaderTest : public testing::Test {
protected:
    void TearDown() override {
        glGenVertexArrays = genVertexArrays;
        glBindVertexArray = bindVertexArray;
        glDeleteVertexArrays = deleteVertexArrays;
        glGenerateMipmap = generateMipmap;
    }

    const PFNGLGENVERTEXARRAYSPROC genVertexArrays = glGenVertexArrays;
    const PFNGLBINDVERTEXARRAYPROC bindVertexArray = glBindVertexArray;
    const PFNGLDELETEVERTEXARRAYSPROC deleteVertexArrays = glDeleteVertexArrays;
    const PFNGLGENERATEMIPMAPPROC generateMipmap = glGenerateMipmap;
};

TEST_F(GlLoaderTest, NamesTheWindowSystemDoesNotKnowKeepWhatGlewFound) {
    ASSERT_TRUE(genVertexArrays && bindVertexArray && deleteVertexArrays && generateMipmap);
    refetchCoreEntryPoints(knowsNothing);
    EXPECT_EQ(glGenVertexArrays, genVertexArrays);
    EXPECT_EQ(glBindVertexArray, bindVertexArray);
    EXPECT_EQ(glDeleteVertexArrays, deleteVertexArrays);
    EXPECT_EQ(glGenerateMipmap, generateMipmap);
}

TEST_F(GlLoaderTest, NamesTheWindowSystemKnowsTakeItsEntryPoints) {
    refetchCoreEntryPoints(glfwGetProcAddress);
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glGenVertexArrays), glfwGetProcAddress("glGenVertexArrays"));
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glBindVertexArray), glfwGetProcAddress("glBindVertexArray"));
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glDeleteVertexArrays),
              glfwGetProcAddress("glDeleteVertexArrays"));
    EXPECT_EQ(reinterpret_cast<GlEntryPoint>(glGenerateMipmap), glfwGetProcAddress("glGenerateMipmap"));
}

}  // namespace
