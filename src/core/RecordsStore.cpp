#include "core/RecordsStore.h"

#include "core/AtomicFile.h"
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr int maxBrokenNameAttempts = 1000;

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// Renames `from` to `to` unless `to` exists; errno set when it fails. On a file system without the
// kernel's no-replace rename the name is looked at first, leaving a moment for another to take it.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    struct stat existing {};
    if (lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

// Moves the file at `path` to a name of its own beside it. Returns the new path, or "" with errno set.
std::string moveAside(const std::string& path, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".broken-" + stamp;
    for (int attempt = 1; attempt <= maxBrokenNameAttempts; ++attempt) {
        const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (renameWithoutReplacing(path, name)) {
            return name;
        }
        if (errno != EEXIST) {
            return "";
        }
    }
    return "";
}

// Reads and parses the file at `path`. Returns "" or why it is no records file.
std::string readRecords(const std::string& path, std::string& text, BestTimes& best) {
    const std::string unreadable = whyNotReadableRegularFile(path);
    if (!unreadable.empty()) {
        return unreadable;
    }
    return readRegularFile(path, text) ? parseBestTimes(text, best) : std::strerror(EIO);
}

}  // namespace

RecordsLoad loadRecords(const std::string& dataFolder, std::time_t now) {
    RecordsLoad load;
    if (dataFolder.empty()) {
        load.message = "Best times are off: neither XDG_DATA_HOME nor HOME names an absolute folder";
        return load;
    }
    const std::string path = (std::filesystem::path(dataFolder) / "records.txt").string();
    const std::string notMade = createFoldersFor(path);
    if (!notMade.empty()) {
        load.message = "Best times are off: " + notMade;
        return load;
    }
    if (access(dataFolder.c_str(), W_OK | X_OK) != 0) {
        load.message =
            "Best times are off: cannot write in " + quoted(dataFolder) + ": " + std::strerror(errno);
        return load;
    }
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 && errno == ENOENT) {
        load.store.path = path;
        return load;
    }
    const std::string broken = readRecords(path, load.store.text, load.store.best);
    if (broken.empty()) {
        load.store.path = path;
        return load;
    }
    load.store.text.clear();
    const std::string movedTo = moveAside(path, now);
    if (movedTo.empty()) {
        load.message = "Best times are off: " + quoted(path) + " is unreadable (" + broken +
                       ") and cannot be moved aside: " + std::strerror(errno);
        return load;
    }
    load.store.path = path;
    load.message = "Best times unreadable (" + broken + "), kept as " + quoted(movedTo) + "; starting afresh";
    return load;
}

RecordsSave recordsSave(const RecordsStore& store) {
    if (!store.on()) {
        return {};
    }
    return {store.path, bestTimesText(store.text, store.best), store.best};
}

std::string writeRecordsSave(const RecordsSave& save) {
    if (!save.due()) {
        return "";
    }
    struct stat status {};
    if (lstat(save.path.c_str(), &status) != 0 && errno == ENOENT) {
        const std::string notMade = createFoldersFor(save.path);
        return notMade.empty() ? writeFileAtomically(save.path, save.text) : notMade;
    }
    std::string onDisk;
    BestTimes diskBest;
    const std::string broken = readRecords(save.path, onDisk, diskBest);
    if (!broken.empty()) {
        // Another start may have written it half, or a person edited it: theirs to look at.
        return quoted(save.path) + " changed on disk and is unreadable (" + broken + "); left as it is";
    }
    const std::string merged = bestTimesText(onDisk, betterOfEach(diskBest, save.best));
    return merged == onDisk ? "" : writeFileAtomically(save.path, merged);
}

std::string saveRecords(const RecordsStore& store) { return writeRecordsSave(recordsSave(store)); }

RecordsSave recordLevelFinish(RecordsStore& store, const LevelFinish& finish, const RunKeys& keys,
                              RunNews& news) {
    return takeLevelFinish(store.best, store.on(), finish, keys, news) ? recordsSave(store) : RecordsSave{};
}

RecordsSave recordSingleLevelFinish(RecordsStore& store, const std::string& levelId,
                                    const MeasuredTime& measured, SingleLevelNews& news) {
    news = takeSingleLevelFinish(store.best, store.on(), levelId, measured);
    return news.time.newBest ? recordsSave(store) : RecordsSave{};
}

RecordsSave recordChosenLevelFinish(RecordsStore& store, const std::string& key, const MeasuredTime& measured,
                                    SingleLevelNews& news) {
    news = takeChosenLevelFinish(store.best, store.on(), key, measured);
    return news.time.newBest ? recordsSave(store) : RecordsSave{};
}
