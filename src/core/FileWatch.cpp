/*
 * Polls a file's stat data at a fixed interval and reports when it differs from the last state
 * seen. The constructor reads the starting state, so the file as it already stands counts as
 * unchanged. changed must be called with each elapsed time to advance the poll timer.
 */
#include "core/FileWatch.h"

#include <sys/stat.h>

#include <utility>

FileWatch::FileWatch(std::string watchedPath, double pollSeconds)
    : watchedPath(std::move(watchedPath)), pollSeconds(pollSeconds), seen(read()) {}

bool FileWatch::FileState::operator==(const FileState& other) const {
    // Device and inode catch a file replaced by another, while size and nanosecond modification
    // time catch writes in place.
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

FileWatch::FileState FileWatch::read() const {
    FileState state;
    struct stat status {};
    if (stat(watchedPath.c_str(), &status) == 0) {
        state.exists = true;
        state.device = status.st_dev;
        state.inode = status.st_ino;
        state.size = status.st_size;
        state.modified = status.st_mtim;
    }
    return state;
}

bool FileWatch::changed(double elapsedSeconds) {
    sinceLastPoll += elapsedSeconds;
    if (sinceLastPoll < pollSeconds) {
        return false;
    }
    // Any time past pollSeconds is dropped, not carried into the next wait.
    sinceLastPoll = 0.0;
    const FileState now = read();
    if (now == seen) {
        return false;
    }
    seen = now;
    return true;
}
