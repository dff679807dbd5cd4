// Texture files decoded ahead on their own thread: each listed file is taken once, decoded with its
// mipmap chain or with the decoder's refusal; a file outside the texture folders, one taken before,
// or any file while none is decoding ahead is left to the caller.
#include "ScratchFolder.h"

#include "render/PngFile.h"
#include "render/TexturesAhead.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game reads its textures relative to its folder, so the test works inside a scratch one.
class TexturesAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(scratch.path());
        writePng("Textures/highq/door.png", 8, 4);
        writePng("Textures/highq/display/anim1.png", 2, 2);
        writePng("Textures/lowq/door.png", 4, 2);
        writePng("Textures/normalmaps/door.png", 8, 4);
        fs::create_directories("Textures/normalMaps");
        writeWholeFile("Textures/normalMaps/noNormalMap.png", "not a picture");
    }
    void TearDown() override { fs::current_path(previous); }

    static void writePng(const std::string& path, int width, int height) {
        const std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3, 128);
        ASSERT_EQ(writePngFile(path, width, height, pixels), "");
    }

    ScratchFolder scratch{"textures-ahead"};
    fs::path previous;
};

TEST_F(TexturesAheadTest, EachFileOfTheTextureFoldersIsTakenOnceDecoded) {
    EXPECT_FALSE(takeTextureDecodedAhead("Textures/highq/door.png"));
    {
        TexturesAhead ahead("highq/");
        const auto door = takeTextureDecodedAhead("Textures/highq/door.png");
        ASSERT_TRUE(door);
        EXPECT_EQ(door->result, DecodeResult::Decoded);
        EXPECT_EQ(door->image.width, 8);
        EXPECT_EQ(door->image.height, 4);
        EXPECT_EQ(door->levelsBelow.size(), 3u);                           // 4x2, 2x1, 1x1
        EXPECT_FALSE(takeTextureDecodedAhead("Textures/highq/door.png"));  // taken already

        const auto frame = takeTextureDecodedAhead("Textures/highq/display/anim1.png");
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->image.width, 2);
        const auto normal = takeTextureDecodedAhead("Textures/normalmaps/door.png");
        ASSERT_TRUE(normal);
        EXPECT_EQ(normal->result, DecodeResult::Decoded);
        const auto broken = takeTextureDecodedAhead("Textures/normalMaps/noNormalMap.png");
        ASSERT_TRUE(broken);
        EXPECT_EQ(broken->result, DecodeResult::Unreadable);

        EXPECT_FALSE(takeTextureDecodedAhead("Textures/lowq/door.png"));  // the other quality
        EXPECT_FALSE(takeTextureDecodedAhead("Textures/highq/missing.png"));
    }
    EXPECT_FALSE(takeTextureDecodedAhead("Textures/highq/display/anim1.png"));
}

// Ended before anything is taken, it stops and lets go of what it decoded.
TEST_F(TexturesAheadTest, EndingBeforeAnythingIsTakenIsFine) {
    { const TexturesAhead ahead("lowq/"); }
    const TexturesAhead again("lowq/");
    const auto door = takeTextureDecodedAhead("Textures/lowq/door.png");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->image.width, 4);
}

}  // namespace
