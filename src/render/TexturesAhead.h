// The game's texture files decoded, with their mipmap chains, on a thread of their own while the
// window and the GL context open, so the level build only uploads them. The program's entry creates
// one before the window and keeps it until the game ends; while one exists, Texture::loadFromFile
// takes its files from it. DevIL calls are serialized in ImageFile.cpp, so this thread and the main
// thread may both decode.
#pragma once

#include "render/ImageFile.h"
#include "render/MipmapChain.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A decoded texture file: what the decode said, the image, and the levels below it when decoded.
struct TextureImage {
    DecodeResult result = DecodeResult::Unreadable;
    DecodedImage image;
    std::vector<RgbImage> levelsBelow;
};

class TexturesAhead {
public:
    // Starts decoding every file under textureRoot's `qualityFolder` ("highq/" or "lowq/") and its
    // normal-map folders, in name order. At most one exists at a time.
    explicit TexturesAhead(const std::string& qualityFolder);
    // Stops after the file being decoded and waits for the thread; what was not taken is dropped.
    ~TexturesAhead();
    TexturesAhead(const TexturesAhead&) = delete;
    TexturesAhead& operator=(const TexturesAhead&) = delete;

    // The file's image, waiting for it while it is not decoded yet; none when it is not one of the
    // files or was taken before.
    std::optional<TextureImage> take(const std::string& fileName);

private:
    void decodeAll();

    std::vector<std::string> fileNames;
    std::mutex mutex;
    std::condition_variable decoded;
    size_t decodedCount = 0;  // fileNames before this one are done (or skipped when stopping)
    std::map<std::string, TextureImage> ready;
    bool stopping = false;
    std::thread worker;
};

// The image decoded ahead for `fileName` by the TexturesAhead that exists, if any; none when there
// is none or it does not hold the file, and the caller decodes it itself. Main thread.
std::optional<TextureImage> takeTextureDecodedAhead(const std::string& fileName);
