// Notices that a file has been saved again: polls the path's status now and then and compares it
// with the last one seen, so an editor that writes in place and one that writes a new file and
// renames it over the old both count. Held by whoever plays the file; main thread; no threads or
// kernel watches, just stat() a few times a second.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>

class FileWatch {
public:
    // Takes the file's present state as the one already seen.
    explicit FileWatch(std::string watchedPath, double pollSeconds = 0.25);

    // Moves the watch on by `elapsedSeconds`; at each poll, true when the file differs from the last
    // state seen (changed, replaced, gone or back).
    bool changed(double elapsedSeconds);

    const std::string& path() const { return watchedPath; }

private:
    struct FileState {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const FileState& other) const;
    };
    FileState read() const;

    std::string watchedPath;
    double pollSeconds;
    double sinceLastPoll = 0.0;
    FileState seen;
};
