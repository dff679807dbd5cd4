// Where the game is in its run, and every way it can move on: one state and one transition function,
// so a reader sees the whole flow in one table. The Game holds the state and carries out what a
// change of state means (cursor, sounds, clock); this part knows nothing of windows or GL.
#pragma once

enum class FlowState {
    Playing,  // the world moves and the player's keys act
    Paused,   // the world stands still under the pause menu
    EndCard,  // the game is won or lost; its card shows for a while
    Over,     // the loop prints "Game Over" and stops at the next frame
};

enum class FlowEvent {
    QuitKey,            // Escape while playing
    PauseKey,           // P or the Pause key
    FocusLost,          // the window lost the keyboard focus
    Resume,             // the pause menu's Resume, or the menu closed from its top page
    MenuQuit,           // the pause menu's Quit
    PlayerDied,         // air ran out
    LastLevelFinished,  // the exit of the last level was reached
    EndCardDone,        // the card's time ran out or a key ended it
    GamepadLost,        // the gamepad was unplugged or went quiet
};

// The state `event` leads to from `state`; an event that means nothing there leaves it as it is.
// Losing the focus pauses only when `pauseOnFocusLoss` is set.
FlowState nextFlowState(FlowState state, FlowEvent event, bool pauseOnFocusLoss);
