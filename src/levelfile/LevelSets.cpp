/*
 * Builds the list of playable level sets. listSetFolders lists and orders the folders of one root,
 * readSet reads a folder's set.toml and then each level it names through readSetLevel, and
 * addLevelSets keeps only the sets whose ids are new. discoverLevelSets does this for the shipped
 * root before the player's, so on an id clash the shipped set wins. Each failure becomes an entry
 * in skipped or an error on its level.
 */
#include "levelfile/LevelSets.h"

#include "levelfile/LevelFile.h"
#include "levelfile/LevelSetFile.h"
#include "levelfile/LevelText.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char setFileName[] = "set.toml";
// The system's reason a folder cannot be listed, as a message shows it.
constexpr size_t maxReasonCharacters = 200;

// One folder to read. root points at the SetRoot given to listSetFolders, so that root must
// outlive the folders returned.
struct SetFolder {
    std::string name;
    bool shipped = false;
    const SetRoot* root = nullptr;
};

// A folder as a one-line message names it: a path may hold anything.
std::string shown(const std::string& folder) {
    constexpr size_t longestPath = 4096;
    return cleanForMessage(folder, longestPath);
}

std::string listingFailure(const SetRoot& root, const std::error_code& error) {
    return shown(root.shownName) + ": " + cleanForMessage(error.message(), maxReasonCharacters);
}

// With an empty folder the name stands alone, with no leading '/'.
std::string joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The folders under `root`, by name, hidden ones left out; a root that cannot be listed is skipped
// with its reason, one that is missing is nothing.
std::vector<SetFolder> listSetFolders(const SetRoot& root, bool shipped, LevelSetDiscovery& found) {
    std::vector<SetFolder> folders;
    if (root.path.empty()) {
        return folders;
    }
    std::error_code error;
    // The error_code overloads turn listing failures into values instead of exceptions.
    fs::directory_iterator entries(root.path, error);
    if (error) {
        // A missing root is not an error: a player with no levels folder gets no set and no
        // skipped entry.
        if (error != std::errc::no_such_file_or_directory) {
            found.skipped.push_back({root.shownName, listingFailure(root, error)});
        }
        return folders;
    }
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        std::error_code typeError;
        // Names that begin with '.' leave out hidden folders. An entry whose type cannot be read
        // is skipped quietly, because typeError is never reported.
        if (name.empty() || name.front() == '.' || !entries->is_directory(typeError)) {
            continue;
        }
        folders.push_back({name, shipped, &root});
    }
    if (error) {
        found.skipped.push_back({root.shownName, listingFailure(root, error)});
    }
    // The sort is by byte value, so "Zeta" comes before "alpha".
    std::sort(folders.begin(), folders.end(),
              [](const SetFolder& a, const SetFolder& b) { return a.name < b.name; });
    // The cap is applied after sorting, so the first maxSetFolders folders by name are kept and
    // each one dropped gets its own skipped entry.
    if (folders.size() > maxSetFolders) {
        for (size_t extra = maxSetFolders; extra < folders.size(); ++extra) {
            const std::string folder = joined(root.shownName, folders[extra].name);
            found.skipped.push_back(
                {folder, shown(folder) + ": more than " + std::to_string(maxSetFolders) + " set folders"});
        }
        folders.resize(maxSetFolders);
    }
    if (shipped) {
        const auto first = std::find_if(folders.begin(), folders.end(), [](const SetFolder& folder) {
            return folder.name == firstSetFolderName;
        });
        if (first != folders.end()) {
            // rotate brings only the first set's folder to the front and keeps the rest in name
            // order: [a, b, station, z] becomes [station, a, b, z].
            std::rotate(folders.begin(), first, first + 1);
        }
    }
    return folders;
}

void takeWarnings(std::vector<std::string> warnings, LevelSetDiscovery& found) {
    found.warnings.insert(found.warnings.end(), warnings.begin(), warnings.end());
}

SetLevel readSetLevel(const std::string& path, const std::string& shownFolder, const std::string& file,
                      const std::vector<SetLevel>& earlier, LevelSetDiscovery& found) {
    SetLevel level;
    level.file = file;
    const std::string shownName = joined(shownFolder, file);
    LevelFileReading reading = readLevelFile(path + "/" + file, shownName);
    // Warnings are taken whether or not the level reads.
    takeWarnings(std::move(reading.warnings), found);
    if (!reading.level) {
        level.error = reading.error;
        return level;
    }
    level.id = reading.level->id;
    level.name = reading.level->name;
    // A level's best time and ghost are kept under its id within the set.
    const auto same = std::find_if(earlier.begin(), earlier.end(),
                                   [&level](const SetLevel& other) { return other.id == level.id; });
    // A level is compared only with those before it, so the first file listed keeps the id. A
    // later file with the same id stays in the set with this error and no level.
    if (same != earlier.end()) {
        level.error =
            shown(shownName) + ": the level id \"" + level.id + "\" is " + shown(same->file) + "'s already";
        return level;
    }
    level.level = std::move(reading.level);
    return level;
}

// The set in `folder`, or why it is none.
std::optional<LevelSet> readSet(const SetFolder& folder, LevelSetDiscovery& found, std::string& whyNot) {
    const std::string path = folder.root->path + "/" + folder.name;
    const std::string shownFolder = joined(folder.root->shownName, folder.name);
    // set.toml is named in messages under the shown folder, such as levels/station/set.toml.
    LevelSetReading reading = readLevelSetFile(path + "/" + setFileName, joined(shownFolder, setFileName));
    takeWarnings(std::move(reading.warnings), found);
    if (!reading.set) {
        whyNot = reading.error;
        return std::nullopt;
    }
    LevelSet set;
    set.id = reading.set->id;
    set.name = reading.set->name;
    set.folder = shownFolder;
    set.shipped = folder.shipped;
    for (const std::string& file : reading.set->levelFiles) {
        // set.levels is passed as the earlier levels, so each level is checked against those
        // already added.
        set.levels.push_back(readSetLevel(path, shownFolder, file, set.levels, found));
    }
    // A set that reads lists at least one file, so front() exists. The first level has nothing
    // before it to clash with, so its error is why it did not read.
    if (set.playableLevels().empty()) {
        whyNot = shown(shownFolder) + ": no level of the set reads (" + set.levels.front().error + ")";
        return std::nullopt;
    }
    return set;
}

}  // namespace

// Copies each level that read, so callers get values rather than references into the set.
std::vector<LevelDescription> LevelSet::playableLevels() const {
    std::vector<LevelDescription> playable;
    for (const SetLevel& level : levels) {
        if (level.level) {
            playable.push_back(*level.level);
        }
    }
    return playable;
}

void addLevelSets(LevelSetDiscovery& found, const SetRoot& root, bool shipped) {
    for (const SetFolder& folder : listSetFolders(root, shipped, found)) {
        std::string whyNot;
        std::optional<LevelSet> set = readSet(folder, found, whyNot);
        if (!set) {
            found.skipped.push_back({joined(folder.root->shownName, folder.name), whyNot});
            continue;
        }
        // found.sets holds every set added before, from this root and from earlier calls alike, so
        // the set read first keeps the id.
        const auto same = std::find_if(found.sets.begin(), found.sets.end(),
                                       [&set](const LevelSet& other) { return other.id == set->id; });
        if (same != found.sets.end()) {
            found.skipped.push_back({set->folder, shown(set->folder) + ": the set id \"" + set->id +
                                                      "\" is " + shown(same->folder) + "'s already"});
            continue;
        }
        found.sets.push_back(std::move(*set));
    }
}

LevelSetDiscovery discoverLevelSets(const SetRoot& shipped, const SetRoot& player) {
    LevelSetDiscovery found;
    // The shipped root is read first, so its sets win any id clash with the player's.
    addLevelSets(found, shipped, true);
    addLevelSets(found, player, false);
    return found;
}
