// The one place that decides what an input means: by the game's input mode, each event goes to the
// player's commands, the menu, the end card, the focus record, or nowhere. It keeps only which
// mode each held key was pressed in, so a key's repeats and release never cross a change of mode.
// Owned by the game; it carries out the routes. Main thread only.
#pragma once

#include "app/input/InputEvent.h"
#include "app/input/KeyCommands.h"

#include <array>
#include <optional>

// What the game is doing, as far as input cares.
enum class InputMode {
    Playing,            // keys run their commands
    Menu,               // the pause menu takes keys and the mouse
    MenuWaitingForKey,  // a Controls row waits for the key to bind
    EndCard,            // a key press ends the card
    Closed,             // the game is over: nothing is heard
};

enum class InputTarget {
    Nowhere,
    Command,             // run `command` (`pressed` for a press, false for a release)
    MenuKey,             // the menu's key `menuKey`, `repeated` when a key repeat
    MenuPointerMove,     // the pointer at the event's (x, y)
    MenuPointerPress,    // the primary button pressed at (x, y)
    MenuPointerRelease,  // the primary button let go
    MenuWheel,           // the wheel turned at (x, y)
    EndCard,             // the end card is dismissed
    Focus,               // the window's focus changed
};

struct InputRoute {
    InputTarget target = InputTarget::Nowhere;
    KeyCommand command = KeyCommand::Ignore;
    bool pressed = false;
    int menuKey = 0;
    bool repeated = false;

    bool operator==(const InputRoute& other) const {
        return target == other.target && command == other.command && pressed == other.pressed &&
               menuKey == other.menuKey && repeated == other.repeated;
    }
};

class InputRouter {
public:
    // Where `event` goes while the game is in `mode`. A key press is remembered with the mode it
    // was pressed in; its repeats and its release go nowhere once the mode has changed, so the
    // Escape that closed the menu cannot quit the game it resumed. A key never seen pressed (held
    // before the window had the focus) goes where the mode sends it.
    InputRoute route(const InputEvent& event, InputMode mode);

private:
    InputRoute routeKey(const InputEvent& event, InputMode mode) const;

    // Indexed by GLFW key code: the mode the key was pressed in while it is held.
    static constexpr int keyCodeCount = 512;
    std::array<std::optional<InputMode>, keyCodeCount> pressedIn{};
};
