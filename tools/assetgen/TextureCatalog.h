// The game's texture files: still textures in both quality folders, their normal maps, the
// stand-by normal map and the display's numbered frames. Used by the generator and the self-check.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

inline const std::string kHighQualityFolder = "Textures/highq/";
inline const std::string kLowQualityFolder = "Textures/lowq/";
inline const std::string kNormalMapFolder = "Textures/normalmaps/";
inline const std::string kStandByNormalMap = "Textures/normalMaps/noNormalMap.png";

// The display's frames: Textures/<quality>/display/anim1.png .. anim<kDisplayFrameCount>.png.
inline const std::string kDisplayFrameStem = "display/anim";
constexpr int kDisplayFrameCount = 6;

struct TextureFileInfo {
    std::string stem;  // path below the quality folder without ".png", e.g. "crate" or "display/anim3"
    int widthPx;       // high quality size; low quality is half of it
    int heightPx;
    bool hasNormalMap;
};

// Every diffuse texture the models reference, frames included.
std::vector<TextureFileInfo> textureFiles();

// Paints and writes every texture into gameDir. Returns false and sets error on the first failure.
bool writeTextures(const std::filesystem::path& gameDir, std::string& error);

// Reads every texture file back and checks its size (low quality half the high quality size,
// normal maps the high quality size) and the stand-by normal map's flat colour.
std::vector<std::string> checkTextures(const std::filesystem::path& gameDir);

}  // namespace assetgen
