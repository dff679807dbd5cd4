// The ghost file: one level's GhostRun in a few little-endian binary fields.
//     magic "CVGHOST\n", format version (u32), level id (u16 length, bytes), level hash (u64),
//     level time (f64 seconds), door count (u32) and times (f32 each), sample count (u32) and
//     samples of ghostSampleBytes: level time, eye x y z, yaw, pitch, roll (f32 each), flags (u8).
// Plain functions; any thread (the Game's file worker writes, the main thread reads at a level's start).
#pragma once

#include "core/GhostRun.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

constexpr uint32_t ghostFormatVersion = 1;
constexpr size_t ghostSampleBytes = 29;

// The file's bytes for `run`.
std::string ghostFileBytes(const GhostRun& run);
// Reads `bytes` into `run`. Strict: the magic word, a version up to ghostFormatVersion, a level id,
// counts within maxGhostDoors and maxGhostSamples that the bytes really hold, finite values, times
// from zero never falling, no flag this version does not know, and nothing after the last sample:
// what it takes, ghostFileBytes writes back byte for byte. Returns "" with `run` set, or why the
// bytes are no ghost file ("cut short", "written by a newer game (version 2)") with `run` untouched.
std::string parseGhostFile(std::string_view bytes, GhostRun& run);

// `<dataFolder>/ghosts`, and `<dataFolder>/ghosts/<key>.ghost` in it; "" when there is no data folder.
std::string ghostFolder(const std::string& dataFolder);
std::string ghostFilePath(const std::string& dataFolder, const std::string& levelKey);

enum class GhostFit {
    Fits,
    Missing,
    Unreadable,    // moved aside; `message` says where
    OtherLevel,    // the file holds another level's ghost
    OtherVersion,  // recorded on the level before it was changed
};

struct GhostLoad {
    GhostFit fit = GhostFit::Missing;
    GhostRun run;         // set when it fits
    std::string message;  // one line for standard error, or ""
};

// Reads the ghost at `path` and weighs it against the level it is for. A file that cannot be read
// is moved aside as a broken records file is (core/MoveAside.h, `now`).
GhostLoad loadGhost(const std::string& path, const std::string& levelId, uint64_t levelHash, std::time_t now);

// Writes `run` to `path` whole (core/AtomicFile.h), its folder made first. Returns "" or why not.
std::string writeGhost(const std::string& path, const GhostRun& run);

// Removes the temporary files a write left in `folder` when the game was killed part way: those of
// ghost files older than `olderThanSeconds` by `now`, so a write another copy of the game has in
// hand is left alone. Returns how many went.
int removeStaleGhostTemporaries(const std::string& folder, std::time_t now, double olderThanSeconds = 60.0);
