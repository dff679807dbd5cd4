// The game's flow: every state with every event, as one table.
#include "app/game/GameFlow.h"

#include <gtest/gtest.h>

namespace {

// One row of the transition table: the starting state, the event, whether losing focus should
// pause, and the state expected after.
struct FlowCase {
    FlowState from;
    FlowEvent event;
    bool pauseOnFocusLoss;
    FlowState to;
};

TEST(GameFlow, EveryStateAnswersEveryEventAsTheTableSays) {
    using S = FlowState;
    using E = FlowEvent;
    // Rows are grouped by starting state and cover every event. pauseOnFocusLoss is true except in
    // the two FocusLost rows. Only from Playing does it matter: without it, losing focus leaves
    // play running. From Paused, QuitKey does nothing and only MenuQuit ends the game. From
    // EndCard, only EndCardDone moves on, to Over, and Over answers every event by staying Over.
    const FlowCase cases[] = {
        {S::Playing, E::QuitKey, true, S::Over},
        {S::Playing, E::PauseKey, true, S::Paused},
        {S::Playing, E::FocusLost, true, S::Paused},
        {S::Playing, E::FocusLost, false, S::Playing},
        {S::Playing, E::Resume, true, S::Playing},
        {S::Playing, E::MenuQuit, true, S::Playing},
        {S::Playing, E::PlayerDied, true, S::EndCard},
        {S::Playing, E::LastLevelFinished, true, S::EndCard},
        {S::Playing, E::EndCardDone, true, S::Playing},
        {S::Playing, E::GamepadLost, true, S::Paused},

        {S::Paused, E::QuitKey, true, S::Paused},
        {S::Paused, E::PauseKey, true, S::Playing},
        {S::Paused, E::FocusLost, true, S::Paused},
        {S::Paused, E::FocusLost, false, S::Paused},
        {S::Paused, E::Resume, true, S::Playing},
        {S::Paused, E::MenuQuit, true, S::Over},
        {S::Paused, E::PlayerDied, true, S::Paused},
        {S::Paused, E::LastLevelFinished, true, S::Paused},
        {S::Paused, E::EndCardDone, true, S::Paused},
        {S::Paused, E::GamepadLost, true, S::Paused},

        {S::EndCard, E::QuitKey, true, S::EndCard},
        {S::EndCard, E::PauseKey, true, S::EndCard},
        {S::EndCard, E::FocusLost, true, S::EndCard},
        {S::EndCard, E::Resume, true, S::EndCard},
        {S::EndCard, E::MenuQuit, true, S::EndCard},
        {S::EndCard, E::PlayerDied, true, S::EndCard},
        {S::EndCard, E::LastLevelFinished, true, S::EndCard},
        {S::EndCard, E::EndCardDone, true, S::Over},
        {S::EndCard, E::GamepadLost, true, S::EndCard},

        {S::Over, E::QuitKey, true, S::Over},
        {S::Over, E::PauseKey, true, S::Over},
        {S::Over, E::FocusLost, true, S::Over},
        {S::Over, E::Resume, true, S::Over},
        {S::Over, E::MenuQuit, true, S::Over},
        {S::Over, E::PlayerDied, true, S::Over},
        {S::Over, E::LastLevelFinished, true, S::Over},
        {S::Over, E::EndCardDone, true, S::Over},
        {S::Over, E::GamepadLost, true, S::Over},
    };
    for (const FlowCase& c : cases) {
        // The states and events are printed as their underlying integers, so a failing row is
        // named by number.
        EXPECT_EQ(nextFlowState(c.from, c.event, c.pauseOnFocusLoss), c.to)
            << "from " << static_cast<int>(c.from) << " on " << static_cast<int>(c.event)
            << (c.pauseOnFocusLoss ? "" : " without pausing on focus loss");
    }
}

}  // namespace
