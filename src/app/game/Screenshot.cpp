/*
 * Reads the drawn frame's pixels with the time it was taken and writes them as a PNG under the
 * first free name that the screenshot naming gives for that second in the folder. Failures come
 * back as text in the save and are never thrown.
 */
#include "app/game/Screenshot.h"

#include "core/ScreenshotNames.h"
#include "render/FramePixels.h"
#include "render/PngFile.h"

#include <filesystem>

namespace {

// A dangling link counts: the write would follow it.
bool nameTaken(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow the link, and with an error code it does not throw; an error
    // leaves a status that exists reports as false.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

ScreenshotPicture takeScreenshotPicture(int32_t width, int32_t height) {
    ScreenshotPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgbBottomRowFirst = readFramePixels(width, height);
    picture.takenAt = std::time(nullptr);
    return picture;
}

ScreenshotSave saveScreenshotPicture(const std::string& folder, const ScreenshotPicture& picture) {
    ScreenshotSave save;
    if (folder.empty()) {
        save.failure = "there is no data folder to keep screenshots in";
        return save;
    }
    std::tm localTime{};
    // The file is named by the local time at which the picture was taken, not the time it is
    // saved.
    localtime_r(&picture.takenAt, &localTime);
    const std::string path = freeScreenshotPath(folder, localTime, nameTaken);
    if (path.empty()) {
        save.failure = "every name for this second is taken in '" + folder + "'";
        return save;
    }
    // writePngFile gives "" on success, and only then is the path set.
    save.failure = writePngFile(path, picture.width, picture.height, picture.rgbBottomRowFirst);
    if (save.failure.empty()) {
        save.path = path;
    }
    return save;
}
