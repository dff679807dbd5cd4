// The player's best times on disk: records.txt in the player's data folder. The Game loads it once at
// start-up and records each finished level into it on the main thread; when a best changed, the text
// to save is composed there and may be written on any thread (the Game's file worker writes it).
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

// The file's path, the store's times as they are now and the whole text for them, taken apart from
// the store so another thread can write it while the store goes on changing. None (an empty path)
// while records are off.
struct RecordsSave {
    std::string path;
    std::string text;
    BestTimes best;

    bool due() const { return !path.empty(); }
};

RecordsSave recordsSave(const RecordsStore& store);

// Writes `save` merged with the file as it is on disk now, so what another start of the game saved
// meanwhile stays: the file is read again, each key gets the better of its two times, every line of
// the file the save does not set stays as it is there, and the whole text is written at once
// (core/AtomicFile.h), or not at all when it would not change. No file there (any more): the save's
// own text, its folder made first if it has gone since. A file there that does not read as records
// is left as it is and the save fails, for the next start to move it aside. Returns "" when written
// or when no save is due, otherwise one line saying why not. Any thread.
std::string writeRecordsSave(const RecordsSave& save);

// Both at once.
std::string saveRecords(const RecordsStore& store);

// What the game calls when a level ends: takes `finish` into the store's bests and `news`
// (takeLevelFinish). Returns the save due when a best changed, none otherwise; a save that then
// fails leaves the new bests holding for this start all the same, and the next save tries again.
RecordsSave recordLevelFinish(RecordsStore& store, const LevelFinish& finish, const RunKeys& keys,
                              RunNews& news);

// The same for a level played alone: takes its time into the store's bests under `levelId` and
// `news` (takeSingleLevelFinish). Returns the save due when its best changed.
RecordsSave recordSingleLevelFinish(RecordsStore& store, const std::string& levelId,
                                    const MeasuredTime& measured, SingleLevelNews& news);

// The same for a set's level chosen and played alone, under its set's key (takeChosenLevelFinish).
RecordsSave recordChosenLevelFinish(RecordsStore& store, const std::string& key, const MeasuredTime& measured,
                                    SingleLevelNews& news);
