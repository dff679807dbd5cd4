/*
 * Decodes texture files on a worker thread ahead of the main thread's requests. The constructor
 * lists every file in the quality folder and both normal-map folder spellings, sorts the list and
 * starts the worker. The worker decodes in that order and, under the mutex, publishes each result
 * into ready and raises decodedCount. take finds a file's index by binary search, waits until
 * decodedCount passes it, then moves the image out. The destructor asks the worker to stop and
 * joins it.
 */
#include "render/TexturesAhead.h"

#include "core/StartupTimes.h"
#include "render/Texture.h"

#include <algorithm>
#include <filesystem>

namespace {

TexturesAhead* active = nullptr;

// Every regular file under `folder` (textureRoot and a subfolder), named as the loaders name them.
void addFilesUnder(const std::string& folder, std::vector<std::string>& fileNames) {
    namespace fs = std::filesystem;
    // On any filesystem error the walk stops and keeps the names gathered so far.
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->is_regular_file(error)) {
            fileNames.push_back(folder + fs::relative(entry->path(), folder, error).generic_string());
        }
    }
}

}  // namespace

TexturesAhead::TexturesAhead(const std::string& qualityFolder) {
    for (const std::string& folder :
         {qualityFolder, std::string("normalmaps/"), std::string("normalMaps/")}) {
        addFilesUnder(textureRoot + folder, fileNames);
    }
    // The worker decodes in this order, so index i is done once decodedCount exceeds i; take also
    // relies on the order for its binary search.
    std::sort(fileNames.begin(), fileNames.end());
    active = this;
    // fileNames is complete before the thread starts and never changes afterwards, so both threads
    // read it without the lock.
    worker = std::thread([this] { decodeAll(); });
}

TexturesAhead::~TexturesAhead() {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    worker.join();
    active = nullptr;
}

void TexturesAhead::decodeAll() {
    for (const std::string& fileName : fileNames) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // Stopping is checked only between files; a decode already under way runs to its end.
            if (stopping) {
                break;
            }
        }
        TextureImage made;
        {
            const StartupStep timed(&StartupTimes::texturesAheadMs);
            made.result = decodeImageFile(fileName, PixelLayout::RgbBottomRowFirst, made.image);
            if (made.result == DecodeResult::Decoded) {
                made.levelsBelow =
                    mipmapChainBelow(made.image.pixels.data(), made.image.width, made.image.height);
            }
        }
        const std::lock_guard<std::mutex> lock(mutex);
        // Failed decodes are stored too, so take returns them and the caller reports the failure
        // instead of decoding the file again.
        ready.emplace(fileName, std::move(made));
        ++decodedCount;
        decoded.notify_all();
    }
    const std::lock_guard<std::mutex> lock(mutex);
    // After a stop, the count jumps to the full list, so any waiting take wakes, finds nothing in
    // ready and lets its caller decode.
    decodedCount = fileNames.size();
    decoded.notify_all();
}

std::optional<TextureImage> TexturesAhead::take(const std::string& fileName) {
    // Names never listed return at once without waiting.
    const auto listed = std::lower_bound(fileNames.begin(), fileNames.end(), fileName);
    if (listed == fileNames.end() || *listed != fileName) {
        return std::nullopt;
    }
    const auto index = static_cast<size_t>(listed - fileNames.begin());
    std::unique_lock<std::mutex> lock(mutex);
    {
        const StartupStep timed(&StartupTimes::textureWaitMs);
        // For example, the file at index 3 waits until decodedCount reaches 4.
        decoded.wait(lock, [&] { return decodedCount > index; });
    }
    const auto found = ready.find(fileName);
    // Absent from ready means it was taken before or was skipped by a stop.
    if (found == ready.end()) {
        return std::nullopt;
    }
    std::optional<TextureImage> taken(std::move(found->second));
    ready.erase(found);
    return taken;
}

std::optional<TextureImage> takeTextureDecodedAhead(const std::string& fileName) {
    return active != nullptr ? active->take(fileName) : std::nullopt;
}
