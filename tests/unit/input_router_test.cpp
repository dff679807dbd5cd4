// Where each input goes in each mode of the game, as one table, and how a held key's repeats and
// release stay behind when the mode changes under them.
#include "app/input/InputRouter.h"
#include "core/Settings.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a mouse-button, cursor or wheel event: code carries the mouse button and action the GLFW
// action, both left 0 for moves and the wheel.
InputEvent pointer(InputKind kind, int button = 0, int action = 0) {
    InputEvent event;
    event.kind = kind;
    event.code = button;
    event.action = action;
    return event;
}

// A route with only its target set and the rest at InputRoute's defaults, which is how the table
// writes routes that carry no command or key.
InputRoute to(InputTarget target) {
    InputRoute route;
    route.target = target;
    return route;
}

// Expected route for a key command. pressed is false for the release of a key whose command acts
// on both edges, such as walking or Escape.
InputRoute run(KeyCommand command, bool pressed = true) {
    InputRoute route = to(InputTarget::Command);
    route.command = command;
    route.pressed = pressed;
    return route;
}

// Expected route handing a key to the menu; repeated marks an auto-repeat rather than a new press.
InputRoute menuKey(int key, bool repeated = false) {
    InputRoute route = to(InputTarget::MenuKey);
    route.menuKey = key;
    route.repeated = repeated;
    return route;
}

// A default-built route, the expected result for any input that goes nowhere in its mode.
const InputRoute nowhere{};

// Spells out every field as numbers in a failure message, so a mismatch shows which field differs.
std::string describe(const InputRoute& route) {
    return "target " + std::to_string(static_cast<int>(route.target)) + " command " +
           std::to_string(static_cast<int>(route.command)) + " pressed " + std::to_string(route.pressed) +
           " key " + std::to_string(route.menuKey) + " repeated " + std::to_string(route.repeated);
}

TEST(InputRouter, EachModeSendsEachInputWhereItBelongs) {
    // Settings are reset to their defaults so the default bindings decide the key rows; the copy
    // is assigned back at the end.
    const Settings kept = settings;
    settings = Settings{};
    struct Case {
        const char* name;
        InputMode mode;
        InputEvent event;
        InputRoute expected;
    };
    const InputEvent leftPress = pointer(InputKind::MouseButton, GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    const InputEvent leftRelease = pointer(InputKind::MouseButton, GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    const InputEvent rightPress = pointer(InputKind::MouseButton, GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    const InputEvent move = pointer(InputKind::CursorMove);
    const InputEvent wheel = pointer(InputKind::Wheel);
    // In play, repeats, clicks, the pointer and the wheel go nowhere. In the menu, a press or
    // repeat reaches it as a key and a release goes nowhere. Shift and Num Lock are let through
    // there, while Ctrl, Super and Alt drop the key, except that Alt+Enter still toggles full
    // screen. P, Pause and pad Start resume instead of reaching the menu, but F12 does reach it.
    // While waiting for a key, P is passed on so it can be bound; repeats, chords and pad A are
    // dropped, and pad B acts as Escape.
    const Case cases[] = {
        {"walk", InputMode::Playing, keyEvent(GLFW_KEY_W, GLFW_PRESS), run(KeyCommand::WalkForward)},
        {"walk ends", InputMode::Playing, keyEvent(GLFW_KEY_S, GLFW_RELEASE),
         run(KeyCommand::WalkBackward, false)},
        {"a repeat of a walk", InputMode::Playing, keyEvent(GLFW_KEY_W, GLFW_REPEAT), nowhere},
        {"Escape never seen pressed", InputMode::Playing, keyEvent(GLFW_KEY_ESCAPE, GLFW_RELEASE),
         run(KeyCommand::Quit, false)},
        {"Alt+Enter in play", InputMode::Playing, keyEvent(GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT),
         run(KeyCommand::ToggleFullscreen)},
        {"a debug key", InputMode::Playing, keyEvent(GLFW_KEY_F8, GLFW_PRESS),
         run(KeyCommand::ToggleFrustumCulling)},
        {"a click in play", InputMode::Playing, leftPress, nowhere},
        {"the pointer in play", InputMode::Playing, move, nowhere},
        {"the wheel in play", InputMode::Playing, wheel, nowhere},
        {"pad A in play", InputMode::Playing, padButtonEvent(GLFW_GAMEPAD_BUTTON_A),
         run(KeyCommand::UseObject)},
        {"pad Start in play", InputMode::Playing, padButtonEvent(GLFW_GAMEPAD_BUTTON_START),
         run(KeyCommand::Pause)},
        {"pad D-pad in play", InputMode::Playing, padButtonEvent(GLFW_GAMEPAD_BUTTON_DPAD_UP), nowhere},
        {"focus in play", InputMode::Playing, focusEvent(false), to(InputTarget::Focus)},

        {"Down in the menu", InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_PRESS), menuKey(GLFW_KEY_DOWN)},
        {"Down held", InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_REPEAT), menuKey(GLFW_KEY_DOWN, true)},
        {"Down let go", InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_RELEASE), nowhere},
        {"Shift+Down", InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_PRESS, GLFW_MOD_SHIFT),
         menuKey(GLFW_KEY_DOWN)},
        {"Enter with Num Lock", InputMode::Menu, keyEvent(GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_NUM_LOCK),
         menuKey(GLFW_KEY_ENTER)},
        {"Alt+Enter in the menu", InputMode::Menu, keyEvent(GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_ALT),
         run(KeyCommand::ToggleFullscreen)},
        {"Ctrl+Enter", InputMode::Menu, keyEvent(GLFW_KEY_ENTER, GLFW_PRESS, GLFW_MOD_CONTROL), nowhere},
        {"Super+Down", InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_PRESS, GLFW_MOD_SUPER), nowhere},
        {"Alt+Escape", InputMode::Menu, keyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS, GLFW_MOD_ALT), nowhere},
        {"P resumes", InputMode::Menu, keyEvent(GLFW_KEY_P, GLFW_PRESS), run(KeyCommand::Pause)},
        {"Pause resumes", InputMode::Menu, keyEvent(GLFW_KEY_PAUSE, GLFW_PRESS), run(KeyCommand::Pause)},
        {"F12 is the menu's", InputMode::Menu, keyEvent(GLFW_KEY_F12, GLFW_PRESS), menuKey(GLFW_KEY_F12)},
        {"a click in the menu", InputMode::Menu, leftPress, to(InputTarget::MenuPointerPress)},
        {"a click let go", InputMode::Menu, leftRelease, to(InputTarget::MenuPointerRelease)},
        {"the right button", InputMode::Menu, rightPress, nowhere},
        {"the pointer in the menu", InputMode::Menu, move, to(InputTarget::MenuPointerMove)},
        {"the wheel in the menu", InputMode::Menu, wheel, to(InputTarget::MenuWheel)},
        {"pad Start resumes", InputMode::Menu, padButtonEvent(GLFW_GAMEPAD_BUTTON_START),
         run(KeyCommand::Pause)},
        {"pad D-pad", InputMode::Menu, padButtonEvent(GLFW_GAMEPAD_BUTTON_DPAD_DOWN), menuKey(GLFW_KEY_DOWN)},
        {"pad A chooses", InputMode::Menu, padButtonEvent(GLFW_GAMEPAD_BUTTON_A), menuKey(GLFW_KEY_ENTER)},
        {"pad X in the menu", InputMode::Menu, padButtonEvent(GLFW_GAMEPAD_BUTTON_X), nowhere},

        {"the pause key is bound", InputMode::MenuWaitingForKey, keyEvent(GLFW_KEY_P, GLFW_PRESS),
         menuKey(GLFW_KEY_P)},
        {"a repeat while waiting", InputMode::MenuWaitingForKey, keyEvent(GLFW_KEY_W, GLFW_REPEAT), nowhere},
        {"a chord while waiting", InputMode::MenuWaitingForKey,
         keyEvent(GLFW_KEY_W, GLFW_PRESS, GLFW_MOD_CONTROL), nowhere},
        {"pad A while waiting", InputMode::MenuWaitingForKey, padButtonEvent(GLFW_GAMEPAD_BUTTON_A), nowhere},
        {"pad B cancels", InputMode::MenuWaitingForKey, padButtonEvent(GLFW_GAMEPAD_BUTTON_B),
         menuKey(GLFW_KEY_ESCAPE)},

        {"a key ends the card", InputMode::EndCard, keyEvent(GLFW_KEY_Q, GLFW_PRESS),
         to(InputTarget::EndCard)},
        {"a release on the card", InputMode::EndCard, keyEvent(GLFW_KEY_Q, GLFW_RELEASE), nowhere},
        {"a pad button ends the card", InputMode::EndCard, padButtonEvent(GLFW_GAMEPAD_BUTTON_X),
         to(InputTarget::EndCard)},
        {"a click on the card", InputMode::EndCard, leftPress, nowhere},
        {"over", InputMode::Closed, keyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS), nowhere},
        {"a pad when over", InputMode::Closed, padButtonEvent(GLFW_GAMEPAD_BUTTON_START), nowhere},
    };
    for (const Case& c : cases) {
        // A fresh router for each row, since a router remembers the mode each key went down in and
        // could otherwise drop a row's repeat or release as left over from an earlier row.
        InputRouter router;
        const InputRoute route = router.route(c.event, c.mode);
        EXPECT_EQ(route, c.expected) << c.name << ": " << describe(route);
    }
    settings = kept;
}

// One router for all steps, since what it remembers between them is the point. A key pressed in
// one mode has its repeats and release dropped when they arrive in another mode, and routing
// resumes at that key's next press.
TEST(InputRouter, AKeysRepeatsAndReleaseStayInTheModeItWasPressedIn) {
    struct Step {
        InputMode mode;
        InputEvent event;
        InputRoute expected;
    };
    const Step steps[] = {
        // Escape closes the menu; held past the key repeat, it must not quit the game it resumed.
        {InputMode::Menu, keyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS), menuKey(GLFW_KEY_ESCAPE)},
        {InputMode::Playing, keyEvent(GLFW_KEY_ESCAPE, GLFW_REPEAT), nowhere},
        {InputMode::Playing, keyEvent(GLFW_KEY_ESCAPE, GLFW_REPEAT), nowhere},
        {InputMode::Playing, keyEvent(GLFW_KEY_ESCAPE, GLFW_RELEASE), nowhere},
        {InputMode::Playing, keyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS), run(KeyCommand::Quit)},
        // P pauses; its repeats do not reach the menu.
        {InputMode::Playing, keyEvent(GLFW_KEY_P, GLFW_PRESS), run(KeyCommand::Pause)},
        {InputMode::Menu, keyEvent(GLFW_KEY_P, GLFW_REPEAT), nowhere},
        {InputMode::Menu, keyEvent(GLFW_KEY_P, GLFW_RELEASE), nowhere},
        // The key just bound does not go on to move the focus.
        {InputMode::MenuWaitingForKey, keyEvent(GLFW_KEY_DOWN, GLFW_PRESS), menuKey(GLFW_KEY_DOWN)},
        {InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_REPEAT), nowhere},
        {InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_RELEASE), nowhere},
        {InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_PRESS), menuKey(GLFW_KEY_DOWN)},
        {InputMode::Menu, keyEvent(GLFW_KEY_DOWN, GLFW_REPEAT), menuKey(GLFW_KEY_DOWN, true)},
        // A walking key held through a pause and back: its release still ends the walk.
        {InputMode::Playing, keyEvent(GLFW_KEY_W, GLFW_PRESS), run(KeyCommand::WalkForward)},
        {InputMode::Playing, keyEvent(GLFW_KEY_W, GLFW_RELEASE), run(KeyCommand::WalkForward, false)},
    };
    InputRouter router;
    int index = 0;
    for (const Step& step : steps) {
        // The mode comes with each step, as the caller passes the current mode with every event;
        // the router compares it with the mode the key went down in.
        const InputRoute route = router.route(step.event, step.mode);
        EXPECT_EQ(route, step.expected) << "step " << index << ": " << describe(route);
        ++index;
    }
}

}  // namespace
