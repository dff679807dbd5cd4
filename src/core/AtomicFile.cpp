#include "core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

constexpr int maxLinkHops = 40;  // as the kernel allows, so a loop of links ends
constexpr int maxNameAttempts = 100;

std::string failure(const char* step, const std::string& path, int error) {
    return std::string("cannot ") + step + " '" + path + "': " + std::strerror(error);
}

// The file a write to `path` lands in: links are followed, so a linked file stays linked.
std::filesystem::path finalTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < maxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error)) {
            break;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) {
            break;
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

// Creates a hidden file beside `target` under a name no file has yet, with 0666 less the umask.
// Returns its descriptor, or -1 with errno set.
int createTemporaryBeside(const std::filesystem::path& target, std::string& temporaryPath) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<size_t> letter(0, sizeof letters - 2);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < maxNameAttempts; ++attempt) {
        std::string name = "." + target.filename().string() + ".";
        for (int i = 0; i < 6; ++i) {
            name += letters[letter(random)];
        }
        temporaryPath = (folder / name).string();
        const int descriptor = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

// Writes every byte, however many calls it takes; false with errno set when one fails.
bool writeAll(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::string writeFileAtomically(const std::string& path, std::string_view contents) {
    const std::filesystem::path target = finalTarget(path);
    std::string temporaryPath;
    const int descriptor = createTemporaryBeside(target, temporaryPath);
    if (descriptor < 0) {
        return failure("create", path, errno);
    }
    std::string why;
    struct stat existing {};
    if (stat(target.c_str(), &existing) == 0 && fchmod(descriptor, existing.st_mode & 07777) != 0) {
        why = failure("keep the mode of", path, errno);
    } else if (!writeAll(descriptor, contents)) {
        why = failure("write", path, errno);
    } else if (fsync(descriptor) != 0) {
        why = failure("write", path, errno);
    }
    // A failing close can be the first report of a write that did not reach the disk.
    if (close(descriptor) != 0 && why.empty()) {
        why = failure("write", path, errno);
    }
    if (why.empty() && rename(temporaryPath.c_str(), target.c_str()) != 0) {
        why = failure("replace", path, errno);
    }
    if (!why.empty()) {
        unlink(temporaryPath.c_str());
    }
    return why;
}

std::string createFoldersFor(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    return error ? "cannot create '" + folder.string() + "': " + error.message() : "";
}
