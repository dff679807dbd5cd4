/*
 * Paints the game's textures and writes them as PNG files under a game folder, and lists the same
 * files with their sizes for the self-check. One table of still textures drives both textureFiles
 * and writeTextures, so both walk the still textures, the starfield and the numbered display
 * frames in the same order with the same sizes. Each relief texture yields a colour image in both
 * quality folders plus a normal map built from its height, while a flat texture yields only the
 * two colour images. writeTextures stops at the first failed save, leaving error as savePng set
 * it.
 */
#include "TextureCatalog.h"

#include "Image.h"
#include "Painters.h"

#include <functional>

namespace assetgen {

namespace {

// In every entry exactly one of painter and flatPainter is set, and writeTextures takes the relief
// path whenever painter is non-null.
struct StillTexture {
    TextureFileInfo info;
    SurfacePainter painter;    // relief textures
    ImagePainter flatPainter;  // textures without relief
    // Bump strength handed to normalMapFromHeight; flat textures carry 0 and never use it.
    float bumpPerPixel;
};

// Rebuilt on each call; adding an entry here adds its files to both writing and checking, and
// hasNormalMap is true exactly in the entries that give a relief painter.
std::vector<StillTexture> stillTextures() {
    return {
        {{"corridor_panel", 512, 512, true}, paintCorridorPanel, nullptr, 6.0f},
        {{"bulkhead", 512, 512, true}, paintBulkhead, nullptr, 6.0f},
        {{"door", 256, 512, true}, paintDoor, nullptr, 5.0f},
        {{"crate", 256, 256, true}, paintCrate, nullptr, 5.0f},
        {{"bar", 512, 128, true}, paintBar, nullptr, 5.0f},
        {{"fan", 128, 1024, true}, paintFanBlade, nullptr, 5.0f},
        {{"station", 256, 512, true}, paintStationHull, nullptr, 5.0f},
        {{"torus", 256, 64, true}, paintTorus, nullptr, 3.0f},
        {{"glass", 128, 128, false}, nullptr, paintGlass, 0.0f},
    };
}

constexpr int kStarfieldSizePx = 1024;
constexpr int kDisplaySizePx = 128;

// Frames are numbered from 1, so frame 3 gives "display/anim3".
std::string frameStem(int frameNumber) { return kDisplayFrameStem + std::to_string(frameNumber); }

// Saves the image at full size into the high quality folder, then a halved copy into the low
// quality folder; the && skips the second save if the first fails.
bool writeBothQualities(const std::filesystem::path& gameDir, const std::string& stem, const Image& image,
                        std::string& error) {
    return savePng(gameDir / (kHighQualityFolder + stem + ".png"), image, error) &&
           savePng(gameDir / (kLowQualityFolder + stem + ".png"), halfSize(image), error);
}

}  // namespace

std::vector<TextureFileInfo> textureFiles() {
    std::vector<TextureFileInfo> files;
    for (const StillTexture& texture : stillTextures()) {
        files.push_back(texture.info);
    }
    // The starfield is square and has no normal map.
    files.push_back({"starfield", kStarfieldSizePx, kStarfieldSizePx, false});
    for (int frame = 1; frame <= kDisplayFrameCount; ++frame) {
        files.push_back({frameStem(frame), kDisplaySizePx, kDisplaySizePx, false});
    }
    return files;
}

bool writeTextures(const std::filesystem::path& gameDir, std::string& error) {
    for (const StillTexture& texture : stillTextures()) {
        const TextureFileInfo& info = texture.info;
        if (texture.painter) {
            Surface surface = paintSurface(info.widthPx, info.heightPx, texture.painter);
            if (!writeBothQualities(gameDir, info.stem, surface.color, error) ||
                !savePng(gameDir / (kNormalMapFolder + info.stem + ".png"),
                         normalMapFromHeight(surface, texture.bumpPerPixel), error)) {
                return false;
            }
        } else if (!writeBothQualities(gameDir, info.stem,
                                       paintImage(info.widthPx, info.heightPx, texture.flatPainter), error)) {
            return false;
        }
    }
    if (!writeBothQualities(gameDir, "starfield", paintStarfield(kStarfieldSizePx), error)) {
        return false;
    }
    for (int frame = 1; frame <= kDisplayFrameCount; ++frame) {
        // paintDisplayFrame takes a zero-based index, so anim1 is painted as frame 0 and anim6 as
        // frame 5 of kDisplayFrameCount.
        Image image = paintImage(kDisplaySizePx, kDisplaySizePx, [frame](glm::vec2 uv) {
            return paintDisplayFrame(uv, frame - 1, kDisplayFrameCount);
        });
        if (!writeBothQualities(gameDir, frameStem(frame), image, error)) {
            return false;
        }
    }
    // A 4x4 image of (128, 128, 255) scaled to 0..1, the normal map for surfaces without relief;
    // checkTextures compares its first pixel against 128, 128, 255.
    Image flat(4, 4);
    for (glm::vec3& pixel : flat.pixels) {
        pixel = glm::vec3(128.0f, 128.0f, 255.0f) / 255.0f;
    }
    return savePng(gameDir / kStandByNormalMap, flat, error);
}

}  // namespace assetgen
