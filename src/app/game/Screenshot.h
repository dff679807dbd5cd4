// A screenshot in two halves: the frame just drawn read back on the main thread (GL context
// current, once the frame is drawn and before the swap), then named, encoded as a PNG and written
// on any thread, so the game's file worker can take the slow half off the frame.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct ScreenshotSave {
    std::string path;     // where it went; "" when it was not saved
    std::string failure;  // why not, one line; "" when saved
};

// The drawn picture and the moment it was taken, which names the file.
struct ScreenshotPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<unsigned char> rgbBottomRowFirst;
    std::time_t takenAt = 0;
};

// The drawn framebuffer of `width` × `height` pixels, taken now.
ScreenshotPicture takeScreenshotPicture(int32_t width, int32_t height);

// `picture` as a PNG in `folder` ("" when there is nowhere to keep screenshots), under the first
// free name for the local time it was taken. No GL.
ScreenshotSave saveScreenshotPicture(const std::string& folder, const ScreenshotPicture& picture);
