#include "render_test_support.h"

#include "render/Texture.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

ScratchDirectory::ScratchDirectory() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvalen-render-XXXXXX").string();
    scratch = mkdtemp(pattern.data());
    std::filesystem::current_path(scratch);
}

ScratchDirectory::~ScratchDirectory() {
    releaseTextures();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(scratch);
}

void writePng(const std::string& path, int width, int height, uint32_t rgb) {
    static bool initialised = false;
    if (!initialised) {
        ilInit();
        initialised = true;
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                                     static_cast<unsigned char>(rgb)});
    }
    const ILuint image = ilGenImage();
    ilBindImage(image);
    ilTexImage(width, height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, pixels.data());
    ilEnable(IL_FILE_OVERWRITE);
    ASSERT_TRUE(ilSaveImage(path.c_str())) << path;
    ilBindImage(0);
    ilDeleteImage(image);
}

void writeFile(const std::string& path, const std::string& content) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::ofstream(path, std::ios::binary) << content;
}

std::string capturedStdout(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

const GeneratedModel generatedModels[13] = {
    {"Separation", "Meshes/corridor/separation.dae", 0, false},
    {"Separation Door", "Meshes/corridor/separation_door.dae", 0, false},
    {"Corridor With Window", "Meshes/corridor/corridor_w_window.dae", 0, false},
    {"Corridor Window", "Meshes/corridor/corridor_window.dae", 0, false},
    {"Corridor", "Meshes/corridor/corridor.dae", 0, false},
    {"Cube Obstacle", "Meshes/obstacles/cube.dae", 0, false},
    {"Bar Obstacle", "Meshes/obstacles/barObstacle.dae", 0, false},
    {"Air Fan", "Meshes/obstacles/bigFan.dae", 0, false},
    {"Air Tube", "Meshes/environment/airTube.dae", 1, false},
    {"Air Station", "Meshes/environment/airStation.dae", 0, false},
    {"Air Station Display", "Meshes/environment/airStationDisplay.dae", 3, false},
    {"Air Station Torus", "Meshes/environment/airTorus.dae", 0, false},
    {"Skybox", "Meshes/environment/skybox.dae", 0, true},
};
