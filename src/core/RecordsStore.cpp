/*
 * Loads, updates and saves the best-times file. loadRecords decides once whether records are on
 * and fills the store. The record functions fold a finished level into the store's bests and hand
 * back a RecordsSave snapshot only when a best changed. writeRecordsSave then rereads the file,
 * merges it with that snapshot, and writes only when the text differs. An empty store path means
 * records are off, and every step checks it first. An unreadable file is moved aside at load and
 * left untouched at save.
 */
#include "core/RecordsStore.h"

#include "core/AtomicFile.h"
#include "core/MoveAside.h"
#include "core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

std::string quoted(const std::string& path) { return "'" + path + "'"; }

// Reads and parses the file at `path`. Returns "" or why it is no records file.
std::string readRecords(const std::string& path, std::string& text, BestTimes& best) {
    // The type and permission check comes before any open, so a FIFO or directory at the path
    // yields a reason instead of a blocking or failing read.
    const std::string unreadable = whyNotReadableRegularFile(path);
    if (!unreadable.empty()) {
        return unreadable;
    }
    // A read that fails part way reports the text for EIO.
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
    // Write and search rights on the folder are checked up front, since every save writes into it.
    // Without them, records are turned off with one message instead of failing at each save.
    if (access(dataFolder.c_str(), W_OK | X_OK) != 0) {
        load.message =
            "Best times are off: cannot write in " + quoted(dataFolder) + ": " + std::strerror(errno);
        return load;
    }
    struct stat status {};
    // Only a missing file means a fresh start. Any other lstat failure falls through to
    // readRecords, whose reason then reaches the message.
    if (lstat(path.c_str(), &status) != 0 && errno == ENOENT) {
        load.store.path = path;
        return load;
    }
    const std::string broken = readRecords(path, load.store.text, load.store.best);
    if (broken.empty()) {
        load.store.path = path;
        return load;
    }
    // Partial text from the broken file is dropped, so later saves do not carry its lines.
    load.store.text.clear();
    const std::string movedTo = moveAsideAsBroken(path, now);
    if (movedTo.empty()) {
        load.message = "Best times are off: " + quoted(path) + " is unreadable (" + broken +
                       ") and cannot be moved aside: " + std::strerror(errno);
        return load;
    }
    // After a successful move records stay on, and the next save creates a new file at the
    // original path.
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
    // The file has vanished since it was loaded. Its folder may have gone too, so the folder is
    // made again before the save's own text is written.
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
    // Each key gets the better of the disk's time and the save's time, and the rewrite starts from
    // the disk's text so its other lines stay. When another start has already saved equal or
    // better times, the merged text equals the disk text and nothing is written.
    const std::string merged = bestTimesText(onDisk, betterOfEach(diskBest, save.best));
    return merged == onDisk ? "" : writeFileAtomically(save.path, merged);
}

std::string saveRecords(const RecordsStore& store) { return writeRecordsSave(recordsSave(store)); }

RecordsSave recordLevelFinish(RecordsStore& store, const LevelFinish& finish, const RunKeys& keys,
                              RunNews& news) {
    // A save is due only when takeLevelFinish reports a changed best; otherwise an empty save,
    // whose due() is false, is returned.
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
