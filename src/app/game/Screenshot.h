// Saving the frame just drawn as a PNG file under a fresh name, and what to tell the player. The
// game calls it once a frame is drawn and before the swap; main thread, GL context current.
#pragma once

#include <string>

struct ScreenshotSave {
    std::string path;     // where it went; "" when it was not saved
    std::string failure;  // why not, one line; "" when saved
};

// The drawn framebuffer of `width` × `height` pixels as a PNG in `folder` ("" when there is
// nowhere to keep screenshots), under the first free name for the present local time.
ScreenshotSave saveScreenshot(const std::string& folder, int width, int height);
