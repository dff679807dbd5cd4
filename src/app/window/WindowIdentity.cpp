/*
 * Sets the window's X11 class hints, and its icon list from the PNGs of a folder, decoded by the
 * game's image reader.
 */
#include "app/window/WindowIdentity.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

void hintWindowClass() {
    // WM_CLASS is "corvalen", "Corvalen": the class is what dist/org.corvalen.corvalen.desktop names.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "Corvalen");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "corvalen");
}

std::vector<DecodedImage> readWindowIcons(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Errors end the listing instead of throwing, so a missing folder yields no files and no
    // icons.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".png") {
            files.push_back(entry->path());
        }
    }
    // Directory order is unspecified; sorting makes the icon order follow the file names.
    std::sort(files.begin(), files.end());
    std::vector<DecodedImage> icons;
    for (const std::filesystem::path& file : files) {
        DecodedImage icon;
        if (decodeImageFile(file.string(), PixelLayout::RgbaTopRowFirst, icon) == DecodeResult::Decoded) {
            icons.push_back(std::move(icon));
        }
    }
    // The level's textures start the library again when they load.
    releaseImageLibrary();
    return icons;
}

void setWindowIcon(GLFWwindow* window) {
    std::vector<DecodedImage> icons = readWindowIcons("icons");
    std::vector<GLFWimage> images;
    for (DecodedImage& icon : icons) {
        // Each GLFWimage points into an icon's pixel buffer, so icons must stay alive until
        // glfwSetWindowIcon returns, as it does to the end of this function.
        images.push_back(GLFWimage{icon.width, icon.height, icon.pixels.data()});
    }
    if (!images.empty()) {
        glfwSetWindowIcon(window, static_cast<int>(images.size()), images.data());
    }
}
