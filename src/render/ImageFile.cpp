#include "render/ImageFile.h"

#include "core/RegularFile.h"

#include <IL/il.h>

#include <mutex>

namespace {

// DevIL keeps its state, the bound image among it, process-wide.
std::mutex libraryMutex;
bool libraryStarted = false;

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// DevIL's PNG reader spins forever on a file that ends inside its chunk list, so a PNG must hold
// every chunk it announces, up to IEND, before DevIL sees it. Other data is left to DevIL to judge.
bool pngChunksComplete(const std::string& bytes) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || bytes.compare(0, 8, signature, 8) != 0) {
        return true;
    }
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint64_t chunkEnd = at + 12 + static_cast<uint64_t>(bigEndian32(bytes, at));
        if (chunkEnd > bytes.size()) {
            return false;
        }
        if (bytes.compare(at + 4, 4, "IEND") == 0) {
            return true;
        }
        at = static_cast<size_t>(chunkEnd);
    }
    return false;
}

}  // namespace

DecodeResult decodeImageFile(const std::string& fileName, PixelLayout layout, DecodedImage& image) {
    std::string bytes;
    if (!readRegularFile(fileName, bytes) || !pngChunksComplete(bytes)) {
        return DecodeResult::Unreadable;
    }
    const std::lock_guard<std::mutex> lock(libraryMutex);
    if (!libraryStarted) {
        ilInit();
        libraryStarted = true;
    }
    const bool rgba = layout == PixelLayout::RgbaTopRowFirst;
    ilOriginFunc(rgba ? IL_ORIGIN_UPPER_LEFT : IL_ORIGIN_LOWER_LEFT);
    ilEnable(IL_ORIGIN_SET);
    const ILuint name = ilGenImage();
    ilBindImage(name);
    DecodeResult result = DecodeResult::Unreadable;
    if (ilLoadL(ilTypeFromExt(fileName.c_str()), bytes.data(), static_cast<ILuint>(bytes.size()))) {
        result = DecodeResult::Unconvertible;
        if (ilConvertImage(rgba ? IL_RGBA : IL_RGB, IL_UNSIGNED_BYTE)) {
            image.width = ilGetInteger(IL_IMAGE_WIDTH);
            image.height = ilGetInteger(IL_IMAGE_HEIGHT);
            const ILubyte* data = ilGetData();
            image.pixels.assign(data,
                                data + static_cast<size_t>(image.width) * image.height * (rgba ? 4 : 3));
            result = DecodeResult::Decoded;
        }
    }
    ilBindImage(0);
    ilDeleteImage(name);
    return result;
}

void releaseImageLibrary() {
    const std::lock_guard<std::mutex> lock(libraryMutex);
    if (libraryStarted) {
        ilShutDown();
        libraryStarted = false;
    }
}
