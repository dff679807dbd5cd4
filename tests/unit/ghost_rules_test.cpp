// When a finished level's recording is kept as its ghost, and how a split reads in words and sign.
#include "core/GhostRules.h"

#include <gtest/gtest.h>

namespace {

// A finish is kept only if its time counts for the record and either it is a new best or no
// fitting ghost exists. Any fit other than Fits, including unreadable, other-version and
// other-level ghosts, is treated as no ghost.
TEST(GhostRulesTest, ABestOrAMissingGhostKeepsTheRecording) {
    const MeasuredTime timed{41.2, true};
    const MeasuredTime debugOrEdited{41.2, false};
    const MeasuredTime skipped{std::nullopt, false};
    struct Case {
        MeasuredTime time;
        bool newBest;
        GhostFit existing;
        bool kept;
    };
    for (const Case& finish : {
             Case{timed, true, GhostFit::Fits, true},
             Case{timed, false, GhostFit::Fits, false},
             Case{timed, false, GhostFit::Missing, true},
             Case{timed, false, GhostFit::Unreadable, true},
             Case{timed, false, GhostFit::OtherVersion, true},
             Case{timed, false, GhostFit::OtherLevel, true},
             Case{debugOrEdited, true, GhostFit::Missing, false},
             Case{skipped, false, GhostFit::Missing, false},
         }) {
        EXPECT_EQ(keepsAsGhost(finish.time, finish.newBest, finish.existing), finish.kept)
            << finish.time.countsForRecord << " " << finish.newBest << " "
            << static_cast<int>(finish.existing);
    }
}

// The split is the player's time minus the ghost's. It gets a minus sign and "ahead" when the
// player is faster, a plus sign and "behind" when slower, and "±" and "even" when it rounds to
// zero. For example, 11.249 − 11.241 = 0.008, which shows as 0:00.00. 75 − 10 gives 65 s, written
// as 1:05.00.
TEST(GhostRulesTest, ASplitSaysAheadOrBehindInSignAndWords) {
    struct Case {
        double player, ghost;
        SplitSide side;
        const char* text;
    };
    for (const Case& split : {Case{10.0, 11.24, SplitSide::Ahead, "−0:01.24 ahead"},
                              Case{12.05, 11.25, SplitSide::Behind, "+0:00.80 behind"},
                              Case{75.0, 10.0, SplitSide::Behind, "+1:05.00 behind"},
                              Case{11.249, 11.241, SplitSide::Even, "±0:00.00 even"}}) {
        const Split made = splitAgainstGhost(split.player, split.ghost);
        EXPECT_EQ(made.side, split.side) << split.text;
        EXPECT_EQ(made.text, split.text);
    }
}

}  // namespace
