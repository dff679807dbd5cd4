/*
 * Paints images by sampling a painter function over a pixel grid, derives half-size copies and
 * normal maps from the results, and writes them out as PNG through DevIL. paintSurface is the one
 * sampling loop: paintImage wraps it for colour-only painters, and halfSize and
 * normalMapFromHeight read what it produces. savePng initialises DevIL on first use and leaves no
 * image bound when it returns.
 */
#include "Image.h"

#include <IL/il.h>

#include <algorithm>
#include <cstdint>

namespace assetgen {

namespace {

// Subsamples per pixel along each axis, so each pixel averages 2 x 2 = 4 painter calls, each
// weighted 0.25.
constexpr int kSamplesPerAxis = 2;

// Subsample (sx, sy) sits at the centre of its quarter of pixel (x, y); for x = 0, sx = 0 and
// width 64, u = 0.25 / 64. Rows count from the top, so v is flipped to run upwards.
glm::vec2 sampleUv(int x, int y, int sx, int sy, int width, int height) {
    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamplesPerAxis) / width;
    float rowFromTop = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamplesPerAxis) / height;
    return {u, 1.0f - rowFromTop};
}

// Clamps to 0..1, then rounds to nearest: 0.5 gives 128, and anything above 1 gives 255.
uint8_t toByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

void initImageLibraryOnce() {
    static bool initialised = false;
    if (!initialised) {
        ilInit();
        // Lets ilSave replace a PNG that is already on disk.
        ilEnable(IL_FILE_OVERWRITE);
        initialised = true;
    }
}

}  // namespace

Image::Image(int widthPx, int heightPx)
    : width(widthPx), height(heightPx), pixels(static_cast<size_t>(widthPx) * heightPx, glm::vec3(0.0f)) {}

Surface paintSurface(int widthPx, int heightPx, const SurfacePainter& painter) {
    Surface surface{Image(widthPx, heightPx), std::vector<float>(static_cast<size_t>(widthPx) * heightPx)};
    constexpr float kWeight = 1.0f / (kSamplesPerAxis * kSamplesPerAxis);
    for (int y = 0; y < heightPx; ++y) {
        for (int x = 0; x < widthPx; ++x) {
            glm::vec3 color(0.0f);
            float height = 0.0f;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    Texel texel = painter(sampleUv(x, y, sx, sy, widthPx, heightPx));
                    color += texel.color;
                    height += texel.height;
                }
            }
            surface.color.at(x, y) = color * kWeight;
            // Height is stored row-major like the colour pixels, at the same index y * width + x.
            surface.height[static_cast<size_t>(y) * widthPx + x] = height * kWeight;
        }
    }
    return surface;
}

Image paintImage(int widthPx, int heightPx, const ImagePainter& painter) {
    // The painter's height is fixed at 0.5 and discarded; only the averaged colour is kept.
    return paintSurface(widthPx, heightPx, [&](glm::vec2 uv) { return Texel{painter(uv), 0.5f}; }).color;
}

Image halfSize(const Image& image) {
    // Each output pixel averages a 2 x 2 block; the clamps reuse the last column or row when the
    // source has only one, so a 1-pixel-wide image stays 1 wide.
    Image half(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            int x0 = std::min(2 * x, image.width - 1);
            int y0 = std::min(2 * y, image.height - 1);
            int x1 = std::min(x0 + 1, image.width - 1);
            int y1 = std::min(y0 + 1, image.height - 1);
            half.at(x, y) =
                0.25f * (image.at(x0, y0) + image.at(x1, y0) + image.at(x0, y1) + image.at(x1, y1));
        }
    }
    return half;
}

Image normalMapFromHeight(const Surface& surface, float bumpPerPixel) {
    const int width = surface.color.width;
    const int height = surface.color.height;
    auto heightAt = [&](int x, int y) {
        // Edges repeat their outermost height, so the central difference there uses the pixel
        // itself on one side.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return surface.height[static_cast<size_t>(y) * width + x];
    };
    Image normals(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float slopeU = 0.5f * (heightAt(x + 1, y) - heightAt(x - 1, y));
            // Rows run downwards while v runs upwards.
            float slopeV = 0.5f * (heightAt(x, y - 1) - heightAt(x, y + 1));
            // A flat region gives (0, 0, 1), stored as (0.5, 0.5, 1) once -1..1 is mapped to 0..1
            // below; steeper relief or a larger bumpPerPixel tilts it further.
            glm::vec3 normal =
                glm::normalize(glm::vec3(-slopeU * bumpPerPixel, -slopeV * bumpPerPixel, 1.0f));
            normals.at(x, y) = normal * 0.5f + 0.5f;
        }
    }
    return normals;
}

bool savePng(const std::filesystem::path& file, const Image& image, std::string& error) {
    initImageLibraryOnce();
    std::error_code folderError;
    // A folder that already exists is not an error; only a real failure sets the error_code.
    std::filesystem::create_directories(file.parent_path(), folderError);
    if (folderError) {
        error = "cannot create " + file.parent_path().string() + ": " + folderError.message();
        return false;
    }
    // DevIL takes freshly created images as bottom row first.
    std::vector<uint8_t> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec3& pixel = image.at(x, y);
            bytes.push_back(toByte(pixel.r));
            bytes.push_back(toByte(pixel.g));
            bytes.push_back(toByte(pixel.b));
        }
    }
    ILuint name = ilGenImage();
    ilBindImage(name);
    bool ok = ilTexImage(static_cast<ILuint>(image.width), static_cast<ILuint>(image.height), 1, 3, IL_RGB,
                         IL_UNSIGNED_BYTE, bytes.data()) == IL_TRUE;
    std::string path = file.string();
    ok = ok && ilSave(IL_PNG, path.c_str()) == IL_TRUE;
    if (!ok) {
        error = "cannot write " + path + " (DevIL error " + std::to_string(ilGetError()) + ")";
    }
    // Runs on success and failure alike, so no DevIL image is left bound or allocated.
    ilBindImage(0);
    ilDeleteImage(name);
    return ok;
}

}  // namespace assetgen
