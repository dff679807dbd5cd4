// The gamepad without a pad: which mapping lines are used and how the bad ones are said, the sticks'
// dead zone and look response, the press edges of the buttons, what each button stands for and is
// called, and which device the player touched last.
#include "app/gamepad/GamepadEdges.h"
#include "app/gamepad/GamepadMappings.h"
#include "app/gamepad/GamepadSticks.h"
#include "app/input/LastInputDevice.h"
#include "app/input/PadCommands.h"
#include "app/menu/Menu.h"
#include "app/overlay/OverlayTexts.h"
#include "settings_test_support.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A valid 32-hex-digit GUID; most cases append fields to it, so each case differs from a good line
// only where it is meant to.
const std::string guid = "030000005e0400008e02000010010000";

TEST(GamepadMappings, ALineNeedsAGuidANameAndElementsForItsControls) {
    struct Case {
        std::string line;
        std::string problem;  // "" when the line is usable
    };
    // The lengths count the whole line. The GUID, its comma, "Pad" and the next comma are 32 + 1 +
    // 3 + 1 = 37 characters, so 1023 - 37 commas make a 1023-character line that passes, and one
    // comma more is refused. A line with no elements is usable. A range sign after the colon
    // ("-a0", "+a2") or "~" after an axis is taken, but a sign before the key is not.
    const Case cases[] = {
        {guid + ",Xbox Pad,a:b0,b:b1,leftx:a0,lefty:a1,dpup:h0.1,platform:Linux,", ""},
        {guid + ",Pad,righttrigger:a5~,lefttrigger:+a2,leftx:-a0,", ""},
        {guid + ",Pad,platform:Mac OS X,misc1:anything,", ""},  // other keys may say anything
        {guid + ",Pad,", ""},
        {guid + ",Pad", "no comma after the name"},
        {guid + "," + std::string(127, 'n') + ",a:b0,", ""},
        {guid + "," + std::string(128, 'n') + ",a:b0,", "the name is longer than 127 characters"},
        {guid + ",Pad," + std::string(1023 - 37, ','), ""},
        {guid + ",Pad," + std::string(1024 - 37, ','), "the line is longer than 1023 characters"},
        {guid + ",Pad,+leftx:a0,", "'+leftx:a0' has a range before its key, which GLFW does not take"},
        {"030000005e0400008e0200001001000,Short,a:b0,", "the GUID is not 32 hexadecimal digits"},
        {"030000005e0400008e02000010010000X,Long,a:b0,", "the GUID is not 32 hexadecimal digits"},
        {"g30000005e0400008e02000010010000,Not hex,a:b0,", "the GUID is not 32 hexadecimal digits"},
        {"a:b0,b:b1", "the GUID is not 32 hexadecimal digits"},
        {guid, "the pad has no name"},
        {guid + ",,a:b0,", "the pad has no name"},
        {guid + ",Pad,a:b0,b1,", "'b1' is not a key:value pair"},
        {guid + ",Pad,:b1,", "':b1' is not a key:value pair"},
        {guid + ",Pad,a:x0,", "'a:x0' names no button, axis or hat such as b0, a1 or h0.4"},
        {guid + ",Pad,a:b,", "'a:b' names no button, axis or hat such as b0, a1 or h0.4"},
        {guid + ",Pad,dpup:h0,", "'dpup:h0' names no button, axis or hat such as b0, a1 or h0.4"},
        {guid + ",Pad,leftx:+b0,", "'leftx:+b0' names no button, axis or hat such as b0, a1 or h0.4"},
        {guid + ",Pad,start:,", "'start:' names no button, axis or hat such as b0, a1 or h0.4"},
    };
    for (const Case& c : cases) {
        // The problem text is compared word for word; an empty string means the line is usable.
        EXPECT_EQ(mappingLineProblem(c.line), c.problem) << c.line;
    }
}

TEST(GamepadMappings, EachBadLineIsSaidOnceWithItsSourceAndNumberAndTheRestAreAdded) {
    const std::string good = guid + ",Good Pad,a:b0,";
    const std::string refused = "03000000de280000ff11000001000000,Refused Pad,a:b0,";
    const std::string text =
        "# a comment\n"
        "\n" +
        good + "\r\n" + "0300,Bad,a:b0,\n" + "   \n" + refused + "\n" + guid + ",Other Pad,b:y7\n" + guid +
        ",Last Pad,b:b1,";
    std::vector<std::string> given;
    // Records each line handed on and reports failure only for the refused one; the errors text
    // shows such a failure as GLFW refusing the line.
    const auto add = [&given, &refused](const std::string& line) {
        given.push_back(line);
        return line != refused;
    };
    std::ostringstream errors;
    // Two lines were added, the good one and the last one. The refused line reached add but is not
    // counted.
    EXPECT_EQ(addMappingLines(text, "/home/p/.config/corvalen/gamecontrollerdb.txt", add, errors), 2);
    // Lines that fail the checks never reach add; only lines that pass are offered, in file order.
    EXPECT_EQ(given, (std::vector<std::string>{good, refused, guid + ",Last Pad,b:b1,"}));
    EXPECT_EQ(
        errors.str(),
        "Gamepad mapping skipped: /home/p/.config/corvalen/gamecontrollerdb.txt line 4: the GUID is not "
        "32 hexadecimal digits\n"
        "Gamepad mapping skipped: /home/p/.config/corvalen/gamecontrollerdb.txt line 6: GLFW refused it\n"
        "Gamepad mapping skipped: /home/p/.config/corvalen/gamecontrollerdb.txt line 7: 'b:y7' names no "
        "button, axis or hat such as b0, a1 or h0.4\n");
}

TEST(GamepadMappings, TheFileSitsBesideTheSettingsFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"settings.conf", "gamecontrollerdb.txt"},
        {"/home/p/.config/corvalen/settings.conf", "/home/p/.config/corvalen/gamecontrollerdb.txt"},
        {"", ""},
    };
    // The mapping file takes the settings file's folder: a bare name gives a bare name, and an
    // empty path gives an empty one.
    for (const auto& [settingsPath, expected] : cases) {
        EXPECT_EQ(gamepadMappingsPath(settingsPath), expected) << settingsPath;
    }
}

TEST(GamepadSticks, TheDeadZoneIsRoundAndTheLeanGrowsFromItsEdge) {
    struct Case {
        StickLean raw;
        StickLean expected;
    };
    const float diagonal = std::sqrt(0.5f);
    // The zone's radius is 0.2, measured on the stick's length rather than on each axis. Past it
    // the length is rescaled from the edge, e.g. 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and (0.15,
    // 0.15) is 0.2121 long, giving 0.01517 along the diagonal, or 0.010723 on each axis. The
    // length is capped at 1, so a corner reading of (1, 1) keeps its direction at full tilt.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.2f, 0.0f}, {0.0f, 0.0f}},                // on the edge
        {{0.14f, 0.14f}, {0.0f, 0.0f}},              // 0.198 long
        {{0.15f, 0.15f}, {0.0107233f, 0.0107233f}},  // 0.212 long: out, though each axis is inside
        {{0.0f, -0.6f}, {0.0f, -0.5f}},              // half way from the edge to full tilt
        {{0.0f, 1.0f}, {0.0f, 1.0f}},                // full tilt
        {{-1.0f, 0.0f}, {-1.0f, 0.0f}},
        {{1.0f, 1.0f}, {diagonal, diagonal}},  // a square pad's corner: no faster than full tilt
        {{0.6f * diagonal, 0.6f * diagonal}, {0.5f * diagonal, 0.5f * diagonal}},  // direction kept
        {{0.1f, -0.05f}, {0.0f, 0.0f}},                                            // noise at rest
    };
    for (const Case& c : cases) {
        const StickLean lean = outsideDeadZone(c.raw, walkDeadZone);
        EXPECT_NEAR(lean.x, c.expected.x, 1e-6f) << c.raw.x << ", " << c.raw.y;
        EXPECT_NEAR(lean.y, c.expected.y, 1e-6f) << c.raw.x << ", " << c.raw.y;
        // Whatever the reading, the result never leans further than full tilt.
        EXPECT_LE(std::hypot(lean.x, lean.y), 1.0f + 1e-6f);
    }
}

TEST(GamepadSticks, SmallLeansTurnSlowlyAndFullTiltTurnsAtTheFullRate) {
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.1f, 0.0208f}, {0.5f, 0.2f}, {-0.5f, -0.2f},
        {1.0f, 1.0f}, {-1.0f, -1.0f},  {1.5f, 1.0f},
    };
    // The response is odd-symmetric, reaches exactly 1 at full lean, and stays at 1 beyond it.
    for (const auto& [lean, share] : cases) {
        EXPECT_NEAR(lookResponse(lean), share, 1e-4f) << lean;
    }
    // Steeper as it leans further: fine aim near the middle, quick turns at the rim.
    for (float lean = 0.0f; lean < 0.99f; lean += 0.01f) {
        // It must rise at every step of 0.01 and never rise faster than over the last step before
        // full lean, so the curve is steepest at the rim.
        EXPECT_LT(lookResponse(lean), lookResponse(lean + 0.01f)) << lean;
        EXPECT_LE(lookResponse(lean + 0.01f) - lookResponse(lean), lookResponse(1.0f) - lookResponse(0.99f));
    }
}

TEST(GamepadSticks, TheRightStickTurnsAtTheChosenRateAndInvertFlipsPitchOnly) {
    struct Case {
        StickLean raw;
        double deltaT;
        float speed;
        bool inverted;
        float yawDegrees;
        float pitchDegrees;  // down
    };
    // At full tilt the turn is lean × speed × deltaT, e.g. 1 × 120 × 0.5 = 60 degrees of yaw.
    // Pitch counts downward, so pushing up gives -90, and inverting flips pitch but never yaw.
    // Pulling down for 0.1 s at 120 gives 12 degrees down.
    const Case cases[] = {
        {{1.0f, 0.0f}, 0.5, 120.0f, false, 60.0f, 0.0f},
        {{-1.0f, 0.0f}, 0.25, 200.0f, true, -50.0f, 0.0f},
        {{0.0f, 1.0f}, 1.0, 90.0f, false, 0.0f, -90.0f},  // pushed up looks up
        {{0.0f, 1.0f}, 1.0, 90.0f, true, 0.0f, 90.0f},    // inverted, it looks down
        {{0.0f, -1.0f}, 0.1, 120.0f, false, 0.0f, 12.0f},
        {{0.1f, -0.1f}, 1.0, 120.0f, false, 0.0f, 0.0f},  // inside the dead zone
        {{0.0f, 0.0f}, 1.0, 120.0f, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const LookTurn turn = padLookTurn(c.raw, c.deltaT, c.speed, c.inverted);
        EXPECT_NEAR(turn.yawDegrees, c.yawDegrees, 1e-4f) << c.raw.x << ", " << c.raw.y;
        EXPECT_NEAR(turn.pitchDegrees, c.pitchDegrees, 1e-4f) << c.raw.x << ", " << c.raw.y;
    }
    // A slight lean turns much slower than in proportion.
    const LookTurn slight = padLookTurn({0.0f, 0.15f + 0.85f * 0.25f}, 1.0, 120.0f, false);
    EXPECT_LT(-slight.pitchDegrees, 0.25f * 120.0f / 2.0f);
    EXPECT_GT(-slight.pitchDegrees, 0.0f);
}

// Builds a connected pad reading with only the listed buttons held down.
GamepadState padHolding(std::initializer_list<int> buttons) {
    GamepadState state;
    state.connected = true;
    state.name = "Test Pad";
    for (int button : buttons) {
        state.buttons[static_cast<size_t>(button)] = true;
    }
    return state;
}

// Lists the indices of the buttons whose press edge is set in this change.
std::vector<int> pressedButtons(const GamepadChange& change) {
    std::vector<int> pressed;
    for (size_t button = 0; button < change.pressed.size(); ++button) {
        if (change.pressed[button]) {
            pressed.push_back(static_cast<int>(button));
        }
    }
    return pressed;
}

TEST(GamepadEdges, AButtonActsOnItsPressAloneAndConnectionsAreSaidOnce) {
    constexpr int a = GLFW_GAMEPAD_BUTTON_A;
    constexpr int b = GLFW_GAMEPAD_BUTTON_B;
    const GamepadState none;
    struct Step {
        GamepadState reading;
        std::vector<int> pressed;
        bool connected;
        bool lost;
    };
    // Each step is one reading. A press counts only on the step a button goes down, and a button
    // that stays held counts no more. Connection and loss are each reported once. After a
    // reconnection, a button already held counts as a new press.
    const Step steps[] = {
        {none, {}, false, false},
        {padHolding({}), {}, true, false},
        {padHolding({a}), {a}, false, false},
        {padHolding({a}), {}, false, false},  // held: no second press
        {padHolding({a, b}), {b}, false, false},
        {padHolding({}), {}, false, false},
        {padHolding({a}), {a}, false, false},
        {none, {}, false, true},
        {none, {}, false, false},
        {padHolding({a}), {a}, true, false},  // held through the reconnection: a new press
    };
    GamepadEdges edges;
    int index = 0;
    for (const Step& step : steps) {
        // The same edges object carries its state from step to step, so the order of the steps
        // matters.
        const GamepadChange change = edges.next(step.reading);
        EXPECT_EQ(pressedButtons(change), step.pressed) << "step " << index;
        EXPECT_EQ(change.connected, step.connected) << "step " << index;
        EXPECT_EQ(change.lost, step.lost) << "step " << index;
        ++index;
    }
}

TEST(GamepadButtons, EachButtonStandsForItsKeyInPlayAndInTheMenu) {
    struct Case {
        int button;
        KeyCommand playing;
        std::optional<int> menuKey;
    };
    // LB and the left stick click both toggle running, while Y, RB, Guide and the right stick
    // click do nothing in play. Only A, B and the D-pad stand for menu keys.
    const Case cases[] = {
        {GLFW_GAMEPAD_BUTTON_A, KeyCommand::UseObject, GLFW_KEY_ENTER},
        {GLFW_GAMEPAD_BUTTON_B, KeyCommand::StartTurn, GLFW_KEY_ESCAPE},
        {GLFW_GAMEPAD_BUTTON_X, KeyCommand::ToggleFlashlight, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_Y, KeyCommand::Ignore, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, KeyCommand::ToggleRun, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER, KeyCommand::Ignore, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_BACK, KeyCommand::ToggleHelp, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_START, KeyCommand::Pause, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_GUIDE, KeyCommand::Ignore, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_LEFT_THUMB, KeyCommand::ToggleRun, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, KeyCommand::Ignore, std::nullopt},
        {GLFW_GAMEPAD_BUTTON_DPAD_UP, KeyCommand::Ignore, GLFW_KEY_UP},
        {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, KeyCommand::Ignore, GLFW_KEY_RIGHT},
        {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, KeyCommand::Ignore, GLFW_KEY_DOWN},
        {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, KeyCommand::Ignore, GLFW_KEY_LEFT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(playingCommandFor(c.button), c.playing) << c.button;
        EXPECT_EQ(menuKeyFor(c.button), c.menuKey) << c.button;
    }
}

// The D-pad and face buttons reach every item of every page and change what the keys change.
TEST(GamepadButtons, TheDpadAndFaceButtonsDriveTheMenu) {
    Settings edited;
    // The menu edits this Settings directly, so the test reads every change from it.
    Menu menu(edited);
    menu.open();
    const auto press = [&menu](int button) {
        // Each press lays the menu out at 800 by 600 and scale 1 first. The optional key is
        // dereferenced without a check, so only buttons that have a menu key may be passed.
        return menu.pressKey(layoutMenu(menu, 800, 600, 1.0f), *menuKeyFor(button), false);
    };
    press(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    press(GLFW_GAMEPAD_BUTTON_A);
    // One step down and A are expected to open the Settings page from the first page.
    ASSERT_EQ(menu.page(), MenuPage::Settings);
    // Up from the top wraps to Back; three more up, past the ghost, is the pad's look speed.
    for (int up = 0; up < 4; ++up) {
        press(GLFW_GAMEPAD_BUTTON_DPAD_UP);
    }
    ASSERT_STREQ(menu.items()[menu.focusedItem()].label, "Pad look speed");
    EXPECT_EQ(press(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT).changedKeys,
              std::vector<SettingId>{SettingId::PadLookSpeed});
    // One step right gives 130 and two steps left give 110, so a step is 10 degrees from a start
    // of 120.
    EXPECT_EQ(edited.padLookSpeedDegrees, 130.0f);
    press(GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    press(GLFW_GAMEPAD_BUTTON_DPAD_LEFT);
    EXPECT_EQ(edited.padLookSpeedDegrees, 110.0f);
    press(GLFW_GAMEPAD_BUTTON_DPAD_DOWN);
    EXPECT_EQ(press(GLFW_GAMEPAD_BUTTON_DPAD_RIGHT).changedKeys,
              std::vector<SettingId>{SettingId::InvertPadLook});
    EXPECT_TRUE(edited.invertPadLook);
    press(GLFW_GAMEPAD_BUTTON_A);
    // A flips the focused on/off setting just as right did, turning it back off.
    EXPECT_FALSE(edited.invertPadLook);
    press(GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(menu.page(), MenuPage::Pause);
    // B goes back one page, then on the Pause page asks to resume.
    EXPECT_EQ(press(GLFW_GAMEPAD_BUTTON_B).request, MenuRequest::Resume);
}

TEST(GamepadHelp, ThePanelNamesEveryButtonThatActs) {
    const std::string help = gamepadHelpText();
    // rfind at position 0 only matches at the start, so this checks that the text begins with the
    // title.
    EXPECT_EQ(help.rfind("Gamepad\n", 0), 0u) << help;
    for (const char* line :
         {"\nleft stick\twalk", "\nright stick\tlook around", "\nA\tuse the door", "\nB\troll 45°",
          "\nX\tflashlight", "\nLB, left stick click\trun",
          "\nStart\tpause: the menu (D-pad to pick, A to choose, B to go back)", "\nBack\thelp"}) {
        // Each entry starts with a newline and has a tab between the button and its action, so it
        // matches only as a whole line's start.
        EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;
    }
}

// The words for the buttons come from the button table itself: every command a button runs, and
// every menu key a button stands for, by the buttons' Xbox names.
TEST(GamepadButtons, TheirNamesComeFromTheTable) {
    const struct {
        KeyCommand command;
        const char* buttons;
    } commands[] = {
        {KeyCommand::UseObject, "A"},        {KeyCommand::StartTurn, "B"},
        {KeyCommand::ToggleFlashlight, "X"}, {KeyCommand::ToggleRun, "LB, left stick click"},
        {KeyCommand::Pause, "Start"},        {KeyCommand::ToggleHelp, "Back"},
        {KeyCommand::NextLevel, ""},
    };
    // A command that no button runs gets an empty string; one that several buttons run lists them
    // with commas.
    for (const auto& c : commands) {
        EXPECT_EQ(padButtonsFor(c.command), c.buttons) << static_cast<int>(c.command);
    }
    EXPECT_EQ(padButtonsForMenuKey(GLFW_KEY_ENTER), "A");
    EXPECT_EQ(padButtonsForMenuKey(GLFW_KEY_ESCAPE), "B");
    EXPECT_EQ(padButtonsForMenuKey(GLFW_KEY_UP), "D-pad up");
    EXPECT_EQ(padButtonsForMenuKey(GLFW_KEY_SPACE), "");
    EXPECT_STREQ(padButtonName(GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER), "RB");
    EXPECT_STREQ(padButtonName(GLFW_GAMEPAD_BUTTON_Y), "Y");
    // Indices below zero or at the button count both give "?".
    EXPECT_STREQ(padButtonName(-1), "?");
    EXPECT_STREQ(padButtonName(static_cast<int>(gamepadButtonCount)), "?");
}

// The hints' device: what the player touched last, a press of a key, a mouse button or the wheel,
// a pad button or a stick past its dead zone. Releases, the cursor, the focus and a stick drifting
// inside its zone leave it as it was.
TEST(LastInputDevice, IsTheDeviceTouchedLast) {
    InputEvent mouseButton;
    mouseButton.kind = InputKind::MouseButton;
    mouseButton.action = GLFW_PRESS;
    InputEvent mouseRelease = mouseButton;
    mouseRelease.action = GLFW_RELEASE;
    InputEvent wheel;
    wheel.kind = InputKind::Wheel;
    wheel.wheelNotches = 1.0;
    InputEvent cursor;
    cursor.kind = InputKind::CursorMove;
    cursor.x = 300.0;
    const struct {
        const char* name;
        InputEvent event;
        // Each event is heard after a key press and, separately, after a pad button. The two
        // results differ only where the event leaves the device as it was.
        InputDevice afterKeys;  // heard after a key press
        InputDevice afterPad;   // heard after a pad button
    } cases[] = {
        {"key press", keyEvent(GLFW_KEY_K, GLFW_PRESS), InputDevice::KeyboardAndMouse,
         InputDevice::KeyboardAndMouse},
        {"key repeat", keyEvent(GLFW_KEY_W, GLFW_REPEAT), InputDevice::KeyboardAndMouse,
         InputDevice::KeyboardAndMouse},
        {"key release", keyEvent(GLFW_KEY_W, GLFW_RELEASE), InputDevice::KeyboardAndMouse,
         InputDevice::Gamepad},
        {"mouse button", mouseButton, InputDevice::KeyboardAndMouse, InputDevice::KeyboardAndMouse},
        {"mouse button let go", mouseRelease, InputDevice::KeyboardAndMouse, InputDevice::Gamepad},
        {"wheel", wheel, InputDevice::KeyboardAndMouse, InputDevice::KeyboardAndMouse},
        {"cursor move", cursor, InputDevice::KeyboardAndMouse, InputDevice::Gamepad},
        {"focus", focusEvent(false), InputDevice::KeyboardAndMouse, InputDevice::Gamepad},
        {"pad button", padButtonEvent(GLFW_GAMEPAD_BUTTON_Y), InputDevice::Gamepad, InputDevice::Gamepad},
    };
    for (const auto& c : cases) {
        LastInputDevice afterKeys;
        afterKeys.hear(keyEvent(GLFW_KEY_K, GLFW_PRESS));
        afterKeys.hear(c.event);
        EXPECT_EQ(afterKeys.device(), c.afterKeys) << c.name;
        LastInputDevice afterPad;
        afterPad.hear(padButtonEvent(GLFW_GAMEPAD_BUTTON_A));
        afterPad.hear(c.event);
        EXPECT_EQ(afterPad.device(), c.afterPad) << c.name;
    }

    const struct {
        const char* name;
        int axis;
        float lean;
        bool connected;
        InputDevice device;
    } sticks[] = {
        {"left stick past its zone", GLFW_GAMEPAD_AXIS_LEFT_Y, -0.25f, true, InputDevice::Gamepad},
        {"left stick drifting", GLFW_GAMEPAD_AXIS_LEFT_X, 0.19f, true, InputDevice::KeyboardAndMouse},
        {"right stick past its zone", GLFW_GAMEPAD_AXIS_RIGHT_X, 0.2f, true, InputDevice::Gamepad},
        {"right stick drifting", GLFW_GAMEPAD_AXIS_RIGHT_Y, 0.14f, true, InputDevice::KeyboardAndMouse},
        {"a trigger", GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 1.0f, true, InputDevice::KeyboardAndMouse},
        {"a pad that is gone", GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f, false, InputDevice::KeyboardAndMouse},
    };
    for (const auto& c : sticks) {
        GamepadState pad;
        pad.connected = c.connected;
        // A trigger at rest reads -1.
        pad.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] = -1.0f;
        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] = -1.0f;
        pad.axes[static_cast<size_t>(c.axis)] = c.lean;
        LastInputDevice device;
        device.read(pad);
        EXPECT_EQ(device.device(), c.device) << c.name;
    }
    LastInputDevice mouse;
    mouse.hear(padButtonEvent(GLFW_GAMEPAD_BUTTON_A));
    // Unlike a cursor-move event, which leaves the device as it was, mouseMoved switches back to
    // keyboard and mouse.
    mouse.mouseMoved();
    EXPECT_EQ(mouse.device(), InputDevice::KeyboardAndMouse);
}

}  // namespace
