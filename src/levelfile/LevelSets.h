// Finds the level sets a start can play: each folder holding a set.toml under the game's shipped
// levels/ folder and under the player's own, read with their level files. Plain values the Levels
// page lists and the Game plays; no GL. What is broken is listed with its reason and left out, never
// fatal here (the caller decides about the shipped first set). Pure but for reading the files; any
// thread.
#pragma once

#include "levelfile/LevelDescription.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The folder of the shipped set a normal run plays, always the first set.
constexpr char firstSetFolderName[] = "station";
// Folders looked at under one levels/ folder; a player's further ones are listed as skipped.
constexpr size_t maxSetFolders = 256;

struct SetLevel {
    std::string file;  // as set.toml names it
    std::string id;    // the level's, once it reads
    std::string name;
    std::optional<LevelDescription> level;  // none when the file does not read
    std::string error;                      // why not, one line
};

struct LevelSet {
    std::string id;
    std::string name;
    std::string folder;  // as messages name it, "levels/station"
    bool shipped = false;
    std::vector<SetLevel> levels;  // in play order, the broken ones too

    // The levels that read, in play order.
    std::vector<LevelDescription> playableLevels() const;
};

// A folder that is no set, a set whose id another took, or one with no level that reads.
struct SkippedSet {
    std::string folder;
    std::string reason;  // one line
};

struct LevelSetDiscovery {
    std::vector<LevelSet> sets;  // the shipped first set first when it reads
    std::vector<SkippedSet> skipped;
    std::vector<std::string> warnings;  // unknown keys in the files, one line each
};

// Where one levels/ folder is and how messages name it; an empty path is no folder.
struct SetRoot {
    std::string path;
    std::string shownName;
};

// Looks at `shipped` (firstSetFolderName first, then the others by folder name) and then `player`
// (by folder name). A set whose id an earlier one has is skipped as a clash; so is a set none of
// whose levels reads, and a folder that cannot be listed. A missing levels/ folder is no set and no
// reason. A level listed by its set that does not read, or whose id an earlier level of its set
// has, stays in the set with its reason and is played by no one.
LevelSetDiscovery discoverLevelSets(const SetRoot& shipped, const SetRoot& player);

// The sets under `root` added after those `found` holds, by the same rules: an id `found` has
// already is a clash. A discovery of the shipped sets grows by the player's this way without its
// files being read again.
void addLevelSets(LevelSetDiscovery& found, const SetRoot& root, bool shipped);
