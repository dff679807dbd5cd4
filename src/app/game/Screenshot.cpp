#include "app/game/Screenshot.h"

#include "core/ScreenshotNames.h"
#include "render/FramePixels.h"
#include "render/PngFile.h"

#include <ctime>
#include <filesystem>

namespace {

// A dangling link counts: the write would follow it.
bool nameTaken(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

ScreenshotSave saveScreenshot(const std::string& folder, int width, int height) {
    ScreenshotSave save;
    if (folder.empty()) {
        save.failure = "there is no data folder to keep screenshots in";
        return save;
    }
    const std::time_t now = std::time(nullptr);
    std::tm localTime{};
    localtime_r(&now, &localTime);
    const std::string path = freeScreenshotPath(folder, localTime, nameTaken);
    if (path.empty()) {
        save.failure = "every name for this second is taken in '" + folder + "'";
        return save;
    }
    save.failure = writePngFile(path, width, height, readFramePixels(width, height));
    if (save.failure.empty()) {
        save.path = path;
    }
    return save;
}
