/*
 * Checks the texture cache against real files and a live GL context. Loads are keyed by their
 * first argument and later requests are served from textureCache without reading the disk again.
 * Still images come from Textures/lowq or Textures/highq depending on settings.debugMode, and
 * normal maps come from Textures/normalmaps, with a shared fallback image copied for each key that
 * has none. Sequences stop at the first frame that cannot load, and failures print one line naming
 * the path and leave nothing cached. releaseTextures and applyTextureFilter act on every cached
 * texture, and uploads are checked for row order and odd row lengths.
 */
#include "render/Texture.h"

#include "core/FrameState.h"
#include "core/Settings.h"
#include "render_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

class TextureCacheTest : public testing::Test {
protected:
    // Settings and frame state are globals the tests change, so they go back to their defaults
    // here, even when an assertion ends a test early.
    void TearDown() override {
        settings.debugMode = false;
        resetFrameState();
    }
    // Each test gets its own ScratchDirectory, which the language destroys after TearDown has run.
    ScratchDirectory scratch;
};

TEST_F(TextureCacheTest, StillTextureIsSharedByKeyAndReadOnce) {
    writePng("Textures/highq/floor.png", 4, 2, 0x808080);
    // Debug mode is off, so the file read is the highq one, and the cache key is the first
    // argument.
    Texture* first = loadTexture("floor.png", "floor", "png", false);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->loaded);
    EXPECT_EQ(first->width, 4);
    EXPECT_EQ(first->height, 2);
    EXPECT_TRUE(glIsTexture(first->glName));

    std::filesystem::remove("Textures/highq/floor.png");
    // With the file gone, the same pointer can only come from the cache, so the file was read
    // once.
    EXPECT_EQ(loadTexture("floor.png", "floor", "png", false), first);
    // One entry, keyed by the name alone, not by the folder path.
    ASSERT_EQ(textureCache.size(), 1u);
    EXPECT_EQ(textureCache.begin()->first, "floor.png");
}

TEST_F(TextureCacheTest, QualityFolderFollowsDebugModeAtEachRequest) {
    writePng("Textures/highq/floor.png", 8, 8, 0x808080);
    writePng("Textures/lowq/floor.png", 2, 2, 0x808080);
    // Going true, false, true checks that the folder choice switches both ways: debug mode takes
    // lowq (2 wide), otherwise highq (8 wide).
    for (const bool debugMode : {true, false, true}) {
        settings.debugMode = debugMode;
        Texture* texture = loadTexture("floor.png", "floor", "png", false);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, debugMode ? 2 : 8);
        // Emptying the cache forces the next request to read a file again; without it the first
        // texture would come back and the folder would never be chosen anew.
        releaseTextures();
    }
}

TEST_F(TextureCacheTest, NormalMapsComeFromNormalmapsOrAStandByCopyPerKey) {
    writePng("Textures/normalmaps/wall.png", 4, 4, 0x8080ff);
    writePng("Textures/normalMaps/noNormalMap.png", 2, 2, 0x8080ff);
    settings.debugMode = true;  // normal maps ignore the quality folder

    Texture* wall = loadTexture("wall.png", "wall", "png", true);
    // a and b have no normal map of their own, so both get the 2-wide fallback, yet as separate
    // textures with separate GL names.
    Texture* a = loadTexture("a.png", "a", "png", true);
    Texture* b = loadTexture("b.png", "b", "png", true);
    ASSERT_TRUE(wall && a && b);
    EXPECT_EQ(wall->width, 4);
    EXPECT_EQ(a->width, 2);
    EXPECT_EQ(b->width, 2);
    EXPECT_NE(a, b);
    EXPECT_NE(a->glName, b->glName);
    std::vector<std::string> keys;
    for (const auto& entry : textureCache) {
        keys.push_back(entry.first);
    }
    // Keys carry a "normal" suffix, and iteration runs in key order: wall was loaded first but is
    // listed last.
    EXPECT_EQ(keys, (std::vector<std::string>{"a.pngnormal", "b.pngnormal", "wall.pngnormal"}));
}

TEST_F(TextureCacheTest, UnreadableImagesReportTheFileAndReturnNothing) {
    writePng("Textures/highq/good.png", 4, 4, 0x808080);
    // Reads back the valid PNG so that its first half can become a truncated file.
    const std::string png = [] {
        std::ifstream file("Textures/highq/good.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    writeFile("Textures/highq/random.png", "\x13\x37 not an image at all \xff\x00\x01");
    writeFile("Textures/highq/truncated.png", png.substr(0, png.size() / 2));
    writeFile("Textures/highq/empty.png", "");

    // A missing file, bytes that are no image, half a PNG and an empty file all take the same
    // failure path.
    for (const std::string base : {"missing", "random", "truncated", "empty"}) {
        Texture* texture = nullptr;
        const std::string output =
            capturedStdout([&] { texture = loadTexture(base + ".png", base, "png", false); });
        EXPECT_EQ(texture, nullptr) << base;
        EXPECT_NE(output.find("couldnt load texture: Textures/highq/" + base + ".png\n"), std::string::npos)
            << base << ": " << output;
    }
    Texture* normalMap = nullptr;
    // No fallback image is written in this test, so a missing normal map fails too, and the
    // message names the normalmaps path in exactly one line.
    const std::string output = capturedStdout([&] { normalMap = loadTexture("x.png", "x", "png", true); });
    EXPECT_EQ(normalMap, nullptr);
    EXPECT_EQ(output, "couldnt load texture: Textures/normalmaps/x.png\n");
    // Failed loads leave no cache entry behind.
    EXPECT_TRUE(textureCache.empty());
}

TEST_F(TextureCacheTest, PathsThatAreNoRegularFilesTakeTheMissingFilePath) {
    writePng("Textures/normalMaps/noNormalMap.png", 2, 2, 0x8080ff);
    // Folders with image names: one stands for a still, and one sits in place of the second frame
    // of a sequence.
    std::filesystem::create_directories("Textures/highq/folder.png");
    std::filesystem::create_directories("Textures/normalmaps/folder.png");
    std::filesystem::create_directories("Textures/highq/screen/frames2.png");
    writePng("Textures/highq/screen/frames1.png", 2, 2, 0x00ff00);
    writePng("Textures/highq/screen/frames3.png", 2, 2, 0x00ff00);

    Texture* still = nullptr;
    const std::string output =
        capturedStdout([&] { still = loadTexture("folder.png", "folder", "png", false); });
    EXPECT_EQ(still, nullptr);
    EXPECT_EQ(output, "couldnt load texture: Textures/highq/folder.png\n");
    // A normal map whose path is a folder falls back as if the file were missing.
    Texture* normalMap = loadTexture("folder.png", "folder", "png", true);
    ASSERT_NE(normalMap, nullptr);
    EXPECT_EQ(normalMap->width, 2);  // the stand-by image
    // frames2.png is a folder, so the sequence stops after frame 1 even though frames3.png exists.
    EXPECT_EQ(loadTextureSequence("screen.frames.png", "screen/frames", "png").size(), 1u);
}

TEST_F(TextureCacheTest, SequenceEndsAtTheFirstMissingFrameAndIsServedFromTheCache) {
    // Frame 4 is left out, so frame 5 must never be read.
    for (const int frame : {1, 2, 3, 5}) {
        writePng("Textures/highq/screen/frames" + std::to_string(frame) + ".png", 2, 2, 0x00ff00);
    }
    const std::vector<Texture*> frames = loadTextureSequence("screen.frames.png", "screen/frames", "png");
    ASSERT_EQ(frames.size(), 3u);
    for (int frame = 1; frame <= 3; ++frame) {
        // Frame n is cached under the sequence key with n appended, e.g. screen.frames.png2.
        EXPECT_EQ(textureCache.at("screen.frames.png" + std::to_string(frame)).get(), frames[frame - 1]);
    }
    EXPECT_EQ(textureCache.count("screen.frames.png5"), 0u);

    std::filesystem::remove_all("Textures");
    // With every file gone, the same key returns the same pointers from the cache, while an unseen
    // key with no files yields an empty list.
    EXPECT_EQ(loadTextureSequence("screen.frames.png", "screen/frames", "png"), frames);
    EXPECT_TRUE(loadTextureSequence("other.frames.png", "other/frames", "png").empty());
}

TEST_F(TextureCacheTest, ReleaseDeletesEveryTextureAndTheStandIns) {
    writePng("Textures/highq/floor.png", 2, 2, 0x808080);
    const GLuint floor = loadTexture("floor.png", "floor", "png", false)->glName;
    // Asking for the fallback diffuse texture creates it, so release has to delete it as well.
    const GLuint standIn = fallbackDiffuseTexture().glName;
    EXPECT_TRUE(glIsTexture(floor));
    EXPECT_TRUE(glIsTexture(standIn));
    releaseTextures();
    EXPECT_TRUE(textureCache.empty());
    EXPECT_FALSE(glIsTexture(floor));
    EXPECT_FALSE(glIsTexture(standIn));
}

// The first delivered row is the bottom row of the file, also for rows of 9 bytes.
TEST_F(TextureCacheTest, UploadPutsTheBottomRowFirstWhateverTheRowLength) {
    // A 3×2 binary PPM: each row holds 9 bytes, which is not a multiple of GL's default 4-byte row
    // alignment. The file's top row is all 255 and its bottom row is 1 through 9.
    writeFile("Textures/highq/rows.ppm", std::string("P6\n3 2\n255\n") + std::string(9, '\xff') +
                                             std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9));
    Texture* texture = loadTexture("rows.ppm", "rows", "ppm", false);
    ASSERT_NE(texture, nullptr);
    std::vector<unsigned char> pixels(18);
    glBindTexture(GL_TEXTURE_2D, texture->glName);
    // Alignment 1 reads the 9-byte rows back without padding, 18 bytes in all.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // The file's bottom row comes first, so GL's first row is 1 through 9.
    EXPECT_EQ(std::vector<unsigned char>(pixels.begin(), pixels.begin() + 9),
              (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(std::vector<unsigned char>(pixels.begin() + 9, pixels.end()),
              std::vector<unsigned char>(9, 255));
}

// Reads one integer parameter of a texture, then unbinds so that later GL calls start with no
// texture bound.
GLint parameter(GLuint texture, GLenum name) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

TEST_F(TextureCacheTest, FilterToggleCombinationsReachEveryCachedTexture) {
    struct Row {
        bool nearestFiltering;
        int mipmapMode;
        GLint minification;
        GLint magnification;
    };
    // mipmapMode 0 blends linearly between mipmap levels, 1 takes the nearest level and 2 uses no
    // mipmaps; nearestFiltering switches the in-level sampling and the magnification filter to
    // GL_NEAREST.
    const Row table[] = {
        {false, 0, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
        {false, 1, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {false, 2, GL_LINEAR, GL_LINEAR},
        {true, 0, GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
        {true, 1, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {true, 2, GL_NEAREST, GL_NEAREST},
    };
    writePng("Textures/highq/a.png", 2, 2, 0x808080);
    writePng("Textures/highq/b.png", 4, 4, 0x808080);
    const GLuint textures[] = {loadTexture("a.png", "a", "png", false)->glName,
                               loadTexture("b.png", "b", "png", false)->glName};
    // Freshly loaded textures start with the filters of the table's first row.
    for (const GLuint texture : textures) {
        EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(parameter(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    }
    for (const Row& row : table) {
        frameState.nearestFiltering = row.nearestFiltering;
        frameState.mipmapMode = row.mipmapMode;
        // One call must reach both cached textures, not only the last one bound, and the wrap
        // modes stay mirrored repeat whatever the filter.
        applyTextureFilter();
        for (const GLuint texture : textures) {
            SCOPED_TRACE(testing::Message() << row.nearestFiltering << " " << row.mipmapMode);
            EXPECT_EQ(parameter(texture, GL_TEXTURE_MIN_FILTER), row.minification);
            EXPECT_EQ(parameter(texture, GL_TEXTURE_MAG_FILTER), row.magnification);
            EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_S), GL_MIRRORED_REPEAT);
            EXPECT_EQ(parameter(texture, GL_TEXTURE_WRAP_T), GL_MIRRORED_REPEAT);
        }
    }
    // Any invalid enum or value passed along the way would show up here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
