/*
 * Checks that a path names a regular file this process may read, then reads it whole in binary
 * chunks. readRegularFile runs the check first, so a FIFO, directory or device is never opened.
 */
#include "core/RegularFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

bool isReadableRegularFile(const std::string& path) { return whyNotReadableRegularFile(path).empty(); }

std::string whyNotReadableRegularFile(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a readable regular file passes.
    if (stat(path.c_str(), &status) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    return access(path.c_str(), R_OK) == 0 ? "" : std::strerror(errno);
}

bool readRegularFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (!isReadableRegularFile(path)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    // Unformatted reads turn a failing read into the bad state instead of an exception.
    char chunk[16 * 1024];
    // The last chunk is shorter than the buffer: read() fails on it, yet gcount() still counts its
    // bytes, hence the second condition.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.append(chunk, static_cast<size_t>(file.gcount()));
    }
    return !file.bad();
}
