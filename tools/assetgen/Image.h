// RGB images and height maps painted by the texture generators, and their PNG output.
// Created and owned by whoever paints them; savePng uses DevIL and must run on one thread.
// Pixels are stored top row first, as in the file; painters work in texture space (v = 0 at the bottom).
#pragma once

#include <glm/glm.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Image {
    Image(int widthPx, int heightPx);

    glm::vec3& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const glm::vec3& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    int width;
    int height;
    std::vector<glm::vec3> pixels;  // linear 0..1 per channel, clamped when saved
};

// What a surface painter returns for one point: colour and relief (0 = deepest, 1 = highest).
struct Texel {
    glm::vec3 color{0.0f};
    float height = 0.5f;
};

struct Surface {
    Image color;
    std::vector<float> height;  // same layout as color.pixels
};

using SurfacePainter = std::function<Texel(glm::vec2 uv)>;
using ImagePainter = std::function<glm::vec3(glm::vec2 uv)>;

// Evaluates the painter at 2x2 points per pixel (uv in [0, 1], v up) and averages them.
Surface paintSurface(int widthPx, int heightPx, const SurfacePainter& painter);
Image paintImage(int widthPx, int heightPx, const ImagePainter& painter);

// Box-filtered half-size copy (the low-quality texture).
Image halfSize(const Image& image);

// Tangent-space normal map of the relief: red along +u, green along +v, blue out of the surface.
// bumpPerPixel scales the height difference between neighbouring pixels.
Image normalMapFromHeight(const Surface& surface, float bumpPerPixel);

// Writes an 8-bit RGB PNG, creating the folder if needed.
bool savePng(const std::filesystem::path& file, const Image& image, std::string& error);

}  // namespace assetgen
