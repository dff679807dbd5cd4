/*
 * Reads a level file's bytes through a descriptor that never blocks and is always closed. The
 * checks apply to the opened file itself: it must be a regular file no larger than the bound.
 * Reading then stops one chunk past the bound, so a file that grew after the check is still
 * refused.
 */
#include "levelfile/LevelFileBytes.h"

#include "levelfile/LevelFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        : descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int descriptor;
};

}  // namespace

std::string tooLargeReason() { return "larger than " + std::to_string(maxLevelFileBytes) + " bytes"; }

std::string readLevelBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    const OpenFile file(path);
    if (file.descriptor < 0) {
        return std::strerror(errno);
    }
    struct stat status {};
    // fstat checks the descriptor that was opened, not the path, so the file checked is the one
    // read even if the path is replaced.
    if (fstat(file.descriptor, &status) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    if (static_cast<unsigned long long>(status.st_size) > maxLevelFileBytes) {
        return tooLargeReason();
    }
    // One byte more than allowed shows a file that grew since fstat.
    char chunk[16 * 1024];
    // A file of exactly 262144 bytes reaches that size, and the next read returns 0, so it is
    // accepted. A file that grew past it goes over the bound after one more chunk, and the loop
    // ends with the too-large reason.
    while (bytes.size() <= maxLevelFileBytes) {
        const ssize_t got = read(file.descriptor, chunk, sizeof chunk);
        // A read interrupted by a signal is retried rather than reported.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::strerror(errno);
        }
        if (got == 0) {
            return "";
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return tooLargeReason();
}
