// The menu's Levels page as the game fills it: every set with its levels and their best times, and
// what cannot be played greyed with why.
#include "app/game/Game.h"

#include "core/BestTimes.h"
#include "core/RunTimeText.h"

namespace {

// "" when there is no best yet: the menu then says so in the player's language.
std::string bestTimeText(const BestTimes& best, const std::string& key) {
    const std::optional<double> seconds = bestSecondsFor(best, key);
    // No recorded best gives "", which the menu then words itself.
    if (!seconds) {
        return "";
    }
    char text[32];
    // formatRunTime is given the buffer's size of 32 and writes the time into it.
    formatRunTime(text, sizeof text, *seconds);
    return text;
}

}  // namespace

std::vector<LevelsPageRow> Game::levelsPageRows() const {
    std::vector<LevelsPageRow> rows;
    for (size_t setIndex = 0; setIndex < levelSets.size(); ++setIndex) {
        const LevelSet& set = levelSets[setIndex];
        // Whether the set comes first goes into every key built below, so its records are looked
        // up under the keys made for it.
        const bool firstSet = setIndex == 0;
        LevelsPageRow heading;
        heading.kind = LevelsRowKind::Set;
        heading.name = set.name;
        heading.bestTime = bestTimeText(records.best, setRunKey(firstSet, set.id));
        heading.setIndex = setIndex;
        rows.push_back(std::move(heading));
        for (size_t levelIndex = 0; levelIndex < set.levels.size(); ++levelIndex) {
            const SetLevel& listed = set.levels[levelIndex];
            LevelsPageRow row;
            row.setIndex = setIndex;
            row.levelIndex = levelIndex;
            // A level that failed to load shows its file name and why, with no best time.
            if (listed.level) {
                row.name = listed.name;
                row.bestTime =
                    bestTimeText(records.best, setLevelKey(firstSet, set.id, levelIndex, listed.id));
            } else {
                row.name = listed.file;
                row.brokenReason = listed.error;
            }
            rows.push_back(std::move(row));
        }
    }
    // Skipped sets come after all loaded sets and carry only their folder and reason, with no set
    // index.
    for (const SkippedSet& skipped : skippedLevelSets) {
        LevelsPageRow row;
        row.kind = LevelsRowKind::Set;
        row.name = skipped.folder;
        row.brokenReason = skipped.reason;
        rows.push_back(std::move(row));
    }
    return rows;
}

void Game::refreshLevelsPage() {
    // The player's sets are looked at again only when there is a player data folder to look in.
    if (!playerDataFolder.empty()) {
        lookAtPlayerLevelSets();
    }
    menu.setLevelRows(levelsPageRows());
}

void Game::showLevelsPage() {
    // This goes through the flow: from Playing it pauses, but when already Paused it resumes play,
    // and EndCard or Over stay as they are, so the page opens only when the game was playing.
    handle(FlowEvent::PauseKey);
    if (flow != FlowState::Paused) {
        return;
    }
    menu.open(MenuPage::Levels);
    refreshLevelsPage();
    // Marked as shown so that answerMenu does not fill the page a second time on the next menu
    // outcome.
    levelsPageShown = true;
}
