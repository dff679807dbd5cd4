#include "render/PngFile.h"

#include "core/AtomicFile.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

namespace {

// libpng reports an error by calling this and expects it not to return: the message is kept and
// control jumps back to the setjmp in encodePng.
void failEncoding(png_structp writer, png_const_charp message) {
    auto* kept = static_cast<std::string*>(png_get_error_ptr(writer));
    kept->assign(message);
    png_longjmp(writer, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp writer, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// Writes the file into `png`. Everything with a destructor lives in the caller, so the jump back
// from an error skips none.
bool encodeRows(png_structp writer, png_infop info, int32_t width, int32_t height, png_bytepp rows,
                std::string& png) {
    if (setjmp(png_jmpbuf(writer)) != 0) {
        return false;
    }
    png_set_write_fn(writer, &png, appendBytes, flushNothing);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Fast rather than smallest, as the picture is saved between two frames of play: one filter for
    // every row instead of libpng's trial of all five, and zlib's quickest level. A game frame comes
    // out a few times faster and a few percent larger.
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(writer, Z_BEST_SPEED);
    png_write_info(writer, info);
    png_write_image(writer, rows);
    png_write_end(writer, info);
    return true;
}

}  // namespace

std::string encodePng(int32_t width, int32_t height, const std::vector<unsigned char>& rgbBottomRowFirst,
                      std::string& png) {
    png.clear();
    if (width <= 0 || height <= 0) {
        return "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is empty";
    }
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    if (rgbBottomRowFirst.size() != rowBytes * static_cast<size_t>(height)) {
        return "the pixels do not fill a picture of " + std::to_string(width) + "x" + std::to_string(height);
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (size_t row = 0; row < rows.size(); ++row) {
        // libpng only reads the rows it is given.
        rows[row] = const_cast<png_bytep>(rgbBottomRowFirst.data() + (rows.size() - 1 - row) * rowBytes);
    }
    std::string why;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, &why, failEncoding, ignoreWarning);
    png_infop info = writer != nullptr ? png_create_info_struct(writer) : nullptr;
    if (info == nullptr) {
        why = "out of memory";
    } else if (!encodeRows(writer, info, width, height, rows.data(), png)) {
        png.clear();
        why = "cannot encode the PNG: " + why;
    }
    png_destroy_write_struct(&writer, &info);
    return why;
}

std::string writePngFile(const std::string& path, int32_t width, int32_t height,
                         const std::vector<unsigned char>& rgbBottomRowFirst) {
    std::string png;
    std::string why = encodePng(width, height, rgbBottomRowFirst, png);
    if (why.empty()) {
        why = createFoldersFor(path);
    }
    if (why.empty()) {
        why = writeFileAtomically(path, png);
    }
    return why;
}
