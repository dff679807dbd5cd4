/*
 * Builds test fixtures by hand, with no image library: a scratch working directory, PNG files,
 * captured standard output and the table of generated level models. writePng expands one colour
 * into a pixel buffer for writePngPixels. writePngPixels prefixes each row with a filter byte,
 * wraps the rows in a zlib stream of stored blocks, and frames the signature with IHDR, IDAT and
 * IEND chunks, each carrying a length and a CRC. writeFile then saves the bytes, creating parent
 * folders first.
 */
#include "render_test_support.h"

#include "render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

ScratchDirectory::ScratchDirectory() : previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvalen-render-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so it needs the writable buffer from
    // pattern.data(); scratch keeps the name it created.
    scratch = mkdtemp(pattern.data());
    std::filesystem::current_path(scratch);
}

ScratchDirectory::~ScratchDirectory() {
    // Textures are released while the scratch folder is still the working directory and still
    // exists; only then is the old directory restored and the folder removed.
    releaseTextures();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(scratch);
}

namespace {

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // reflected CRC-32 polynomial is XORed in only after shifting out a 1 bit, with no
            // branch.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void appendBigEndian(std::string& out, uint32_t value) {
    // Most significant byte first, as PNG lengths, CRCs and sizes require: 0x00000102 becomes the
    // bytes 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>(value >> shift));
    }
}

void appendChunk(std::string& png, const char* type, const std::string& data) {
    appendBigEndian(png, static_cast<uint32_t>(data.size()));
    // The CRC covers the chunk type and data but not the length written before them.
    const std::string typed = type + data;
    png += typed;
    appendBigEndian(png, crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks: all a test image needs.
std::string storedZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t at = 0;
    do {
        // A stored block holds at most 65535 bytes. The do-while still emits one final empty block
        // when raw is empty.
        const size_t length = std::min<size_t>(65535, raw.size() - at);
        // This header byte sets BFINAL only on the last block; block type 00 (stored) shares the
        // same byte.
        out.push_back(at + length == raw.size() ? 1 : 0);
        // LEN and its ones' complement NLEN, each little-endian, unlike the rest of the PNG.
        for (const uint16_t half : {static_cast<uint16_t>(length), static_cast<uint16_t>(~length)}) {
            out.push_back(static_cast<char>(half & 0xff));
            out.push_back(static_cast<char>(half >> 8));
        }
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which the zlib trailer stores big-endian as (b << 16) |
    // a.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    appendBigEndian(out, (b << 16) | a);
    return out;
}

}  // namespace

void writePngPixels(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(width));
    appendBigEndian(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string raw;
    for (int row = 0; row < height; ++row) {
        raw.push_back(0);  // filter: none
        // rgb must hold at least 3 * width * height bytes. Row r starts at byte 3 * width * r, so
        // row 2 of a width-4 image starts at byte 24.
        raw.append(reinterpret_cast<const char*>(&rgb[3 * width * row]), 3 * width);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", storedZlib(raw));
    appendChunk(png, "IEND", "");
    writeFile(path, png);
}

void writePng(const std::string& path, int width, int height, uint32_t rgb) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) {
        // Each shift is truncated to its low byte by the cast: 0x336699 gives 0x33, 0x66, 0x99.
        pixels.insert(pixels.end(), {static_cast<unsigned char>(rgb >> 16),
                                     static_cast<unsigned char>(rgb >> 8), static_cast<unsigned char>(rgb)});
    }
    writePngPixels(path, width, height, pixels);
}

void writeFile(const std::string& path, const std::string& content) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder);
    }
    // Binary mode avoids newline translation. The temporary stream flushes and closes at the end
    // of this statement.
    std::ofstream(path, std::ios::binary) << content;
}

std::string capturedStdout(const std::function<void()>& action) {
    // Capture ends only when action returns; if action throws, GetCapturedStdout is never called.
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

// Only the last entry has the skybox flag set.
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
