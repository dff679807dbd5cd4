#include "app/game/GameFlow.h"

namespace {

FlowState fromPlaying(FlowEvent event, bool pauseOnFocusLoss) {
    switch (event) {
        case FlowEvent::QuitKey:
            return FlowState::Over;
        case FlowEvent::PauseKey:
        // A player whose pad went away is not playing on with it.
        case FlowEvent::GamepadLost:
            return FlowState::Paused;
        case FlowEvent::FocusLost:
            return pauseOnFocusLoss ? FlowState::Paused : FlowState::Playing;
        case FlowEvent::PlayerDied:
        case FlowEvent::LastLevelFinished:
            return FlowState::EndCard;
        case FlowEvent::Resume:
        case FlowEvent::MenuQuit:
        case FlowEvent::EndCardDone:
            return FlowState::Playing;
    }
    return FlowState::Playing;
}

FlowState fromPaused(FlowEvent event) {
    switch (event) {
        case FlowEvent::PauseKey:
        case FlowEvent::Resume:
            return FlowState::Playing;
        // Quitting from the menu ends the game the way Escape does while playing.
        case FlowEvent::MenuQuit:
            return FlowState::Over;
        // Nothing moves while paused, so nothing can die or reach the exit; Escape belongs to the menu.
        case FlowEvent::QuitKey:
        case FlowEvent::FocusLost:
        case FlowEvent::PlayerDied:
        case FlowEvent::LastLevelFinished:
        case FlowEvent::EndCardDone:
        case FlowEvent::GamepadLost:
            return FlowState::Paused;
    }
    return FlowState::Paused;
}

}  // namespace

FlowState nextFlowState(FlowState state, FlowEvent event, bool pauseOnFocusLoss) {
    switch (state) {
        case FlowState::Playing:
            return fromPlaying(event, pauseOnFocusLoss);
        case FlowState::Paused:
            return fromPaused(event);
        case FlowState::EndCard:
            return event == FlowEvent::EndCardDone ? FlowState::Over : FlowState::EndCard;
        case FlowState::Over:
            return FlowState::Over;
    }
    return state;
}
