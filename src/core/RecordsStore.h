// The player's best times on disk: records.txt in the player's data folder. The Game loads it once at
// start-up, records each finished level into it and saves it when a best changed; main thread.
// A file it cannot read is never overwritten or deleted but moved aside, so a player's times are
// never lost to the game's own mistake.
#pragma once

#include "core/BestTimes.h"
#include "core/RunClock.h"

#include <ctime>
#include <string>

struct RecordsStore {
    std::string path;  // the records file; "" while records are off
    std::string text;  // the file as read at the start ("" when new), so a rewrite keeps its other lines
    BestTimes best;

    bool on() const { return !path.empty(); }
};

struct RecordsLoad {
    RecordsStore store;
    std::string message;  // one line for the window and standard error, or ""
};

// Makes the data folder when missing and reads `<dataFolder>/records.txt`. No file yet: no times,
// no message. A file that cannot be read or is no records file is moved aside as
// records.txt.broken-YYYYMMDD-HHMMSS (`now` in local time; -2, -3... when that name is taken), the
// message says so and the times start afresh. No data folder (""), or one that cannot be made or
// written: records are off and the message says why.
RecordsLoad loadRecords(const std::string& dataFolder, std::time_t now);

// Writes the store's times whole (core/AtomicFile.h), its folder made first if it has gone since.
// Returns "" when written or records are off, otherwise one line saying why not.
std::string saveRecords(const RecordsStore& store);

// What the game calls when a level ends: takes `finish` into the store's bests and `news`
// (takeLevelFinish), and saves when a best changed. Returns "" or why the save failed; the new bests
// hold for this start all the same and the next save tries again.
std::string recordLevelFinish(RecordsStore& store, const LevelFinish& finish, RunNews& news);

// The same for a level played alone: takes its time into the store's bests under `levelId` and
// `news` (takeSingleLevelFinish), and saves when its best changed. Returns "" or why the save failed.
std::string recordSingleLevelFinish(RecordsStore& store, const std::string& levelId,
                                    const MeasuredTime& measured, SingleLevelNews& news);
