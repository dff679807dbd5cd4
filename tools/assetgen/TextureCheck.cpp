/*
 * Reads the written textures back through DevIL and collects one text line per file that is
 * missing, unreadable or of the wrong size, plus one if the stand-by normal map is not flat. The
 * expected files and sizes come from textureFiles, so the check follows the same table
 * writeTextures paints from. loadImage binds a fresh DevIL image, converts it to 8-bit RGB, keeps
 * only its size and first pixel, then unbinds and deletes it. checkTextures initialises DevIL once
 * before its first load.
 */
#include "TextureCatalog.h"

#include <IL/il.h>

#include <array>

namespace assetgen {

namespace {

// loaded stays false when loading or conversion fails, and the size and pixel fields then stay
// zero.
struct LoadedImage {
    bool loaded = false;
    int widthPx = 0;
    int heightPx = 0;
    std::array<ILubyte, 3> firstPixel{};
};

LoadedImage loadImage(const std::filesystem::path& file) {
    LoadedImage result;
    ILuint name = ilGenImage();
    ilBindImage(name);
    std::string path = file.string();
    // Converting to IL_RGB unsigned bytes makes the first three data bytes the first pixel's red,
    // green and blue, whatever the file's own format.
    if (ilLoadImage(path.c_str()) == IL_TRUE && ilConvertImage(IL_RGB, IL_UNSIGNED_BYTE) == IL_TRUE) {
        result.loaded = true;
        result.widthPx = ilGetInteger(IL_IMAGE_WIDTH);
        result.heightPx = ilGetInteger(IL_IMAGE_HEIGHT);
        const ILubyte* data = ilGetData();
        result.firstPixel = {data[0], data[1], data[2]};
    }
    ilBindImage(0);
    ilDeleteImage(name);
    return result;
}

void expectSize(const std::filesystem::path& gameDir, const std::string& relative, int widthPx, int heightPx,
                std::vector<std::string>& problems) {
    LoadedImage image = loadImage(gameDir / relative);
    if (!image.loaded) {
        problems.push_back(relative + ": missing or unreadable");
    } else if (image.widthPx != widthPx || image.heightPx != heightPx) {
        problems.push_back(relative + ": " + std::to_string(image.widthPx) + "x" +
                           std::to_string(image.heightPx) + " instead of " + std::to_string(widthPx) + "x" +
                           std::to_string(heightPx));
    }
}

}  // namespace

std::vector<std::string> checkTextures(const std::filesystem::path& gameDir) {
    // ilInit runs only on the first call in the process.
    static bool initialised = false;
    if (!initialised) {
        ilInit();
        initialised = true;
    }
    std::vector<std::string> problems;
    for (const TextureFileInfo& texture : textureFiles()) {
        const std::string file = texture.stem + ".png";
        expectSize(gameDir, kHighQualityFolder + file, texture.widthPx, texture.heightPx, problems);
        // Integer halving: the 128x1024 fan expects 64x512 in the low quality folder.
        expectSize(gameDir, kLowQualityFolder + file, texture.widthPx / 2, texture.heightPx / 2, problems);
        if (texture.hasNormalMap) {
            expectSize(gameDir, kNormalMapFolder + file, texture.widthPx, texture.heightPx, problems);
        }
    }
    LoadedImage flat = loadImage(gameDir / kStandByNormalMap);
    // Only the first pixel is compared, and a load failure gives the same message as a wrong
    // colour.
    if (!flat.loaded || flat.firstPixel != std::array<ILubyte, 3>{128, 128, 255}) {
        problems.push_back(kStandByNormalMap + ": missing or not the flat normal (128, 128, 255)");
    }
    return problems;
}

}  // namespace assetgen
