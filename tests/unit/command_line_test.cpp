// The command line and the settings keys it shares with settings.conf, as one table: what each
// argument list asks for and the settings it leaves, starting from the defaults.
#include "core/CommandLine.h"
#include "core/Settings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

// One row of the table: the arguments, the action parsing must choose, the settings that applying
// them must leave when started from defaults, and the argument the result names. The last two
// fields default to no level and no Levels page, so most rows give only four values.
struct ArgumentsCase {
    std::vector<std::string> arguments;
    Action action;
    Settings expected;
    // Holds the offending argument for Unknown and the option missing its value for MissingValue,
    // as [--level] gives "--level".
    std::string unknownArgument;
    std::string levelPath = "";
    bool openLevelsPage = false;
};

// Brackets each argument so that empty ones and blanks show in failure messages: {"width =1280",
// ""} gives "[width =1280][]".
std::string joined(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) {
        text += "[" + argument + "]";
    }
    return text;
}

TEST(CommandLine, ArgumentsAndNewKeysFollowTheFileRules) {
    const Settings defaults;
    // Integer keys take whatever atoi makes of the text, so height=abc sets 0. Decimal keys keep
    // their value on bad or out-of-range text. mouseSensitivity=3e-1 shows the exponent ignored,
    // giving 3.
    const ArgumentsCase cases[] = {
        {{}, Action::Run, defaults, ""},
        {{"width=1280", "height=720"},
         Action::Run,
         defaultsWith([](Settings& s) {
             s.width = 1280;
             s.height = 720;
         }),
         ""},
        // The file's rules: nothing trimmed, unknown keys ignored, integers by atoi, the last wins.
        {{"widht=1280"}, Action::Run, defaults, ""},
        {{"width =1280"}, Action::Run, defaults, ""},
        {{"height=abc"}, Action::Run, defaultsWith([](Settings& s) { s.height = 0; }), ""},
        {{"music=yes"}, Action::Run, defaultsWith([](Settings& s) { s.music = false; }), ""},
        {{"framerate=30", "framerate=0"},
         Action::Run,
         defaultsWith([](Settings& s) { s.framerate = 0; }),
         ""},
        // Booleans: exactly "true".
        {{"vsync=true"}, Action::Run, defaultsWith([](Settings& s) { s.vsync = true; }), ""},
        {{"vsync=1"}, Action::Run, defaults, ""},
        {{"invertMouse=true"}, Action::Run, defaultsWith([](Settings& s) { s.invertMouse = true; }), ""},
        {{"invertMouse=true", "invertMouse=True"}, Action::Run, defaults, ""},
        // Decimals: leading blanks and sign, digits with a point, the rest ignored.
        {{"fieldOfView=70"},
         Action::Run,
         defaultsWith([](Settings& s) { s.fieldOfViewDegrees = 70.0f; }),
         ""},
        {{"fieldOfView= +72.5deg"},
         Action::Run,
         defaultsWith([](Settings& s) { s.fieldOfViewDegrees = 72.5f; }),
         ""},
        {{"mouseSensitivity=.25"},
         Action::Run,
         defaultsWith([](Settings& s) { s.mouseSensitivity = 0.25f; }),
         ""},
        {{"mouseSensitivity=2."},
         Action::Run,
         defaultsWith([](Settings& s) { s.mouseSensitivity = 2.0f; }),
         ""},
        {{"mouseSensitivity=3e-1"},
         Action::Run,
         defaultsWith([](Settings& s) { s.mouseSensitivity = 3.0f; }),
         ""},
        // Not a number, or outside the key's range: the value stays.
        {{"fieldOfView=abc"}, Action::Run, defaults, ""},
        {{"fieldOfView="}, Action::Run, defaults, ""},
        {{"fieldOfView=."}, Action::Run, defaults, ""},
        {{"fieldOfView=+-60"}, Action::Run, defaults, ""},
        {{"fieldOfView=nan"}, Action::Run, defaults, ""},
        {{"fieldOfView=0"}, Action::Run, defaults, ""},
        {{"fieldOfView=180"}, Action::Run, defaults, ""},
        {{"fieldOfView=-30"}, Action::Run, defaults, ""},
        {{"mouseSensitivity=inf"}, Action::Run, defaults, ""},
        {{"mouseSensitivity=0x10"}, Action::Run, defaults, ""},
        {{"mouseSensitivity=-1"}, Action::Run, defaults, ""},
        {{"mouseSensitivity=" + std::string(50, '9')}, Action::Run, defaults, ""},
        {{"fieldOfView=70", "fieldOfView=wide"},
         Action::Run,
         defaultsWith([](Settings& s) { s.fieldOfViewDegrees = 70.0f; }),
         ""},
        // Options: the first of --help, --version or an unknown argument decides; no settings then.
        {{"--help"}, Action::ShowHelp, defaults, ""},
        {{"-h"}, Action::ShowHelp, defaults, ""},
        {{"--version"}, Action::ShowVersion, defaults, ""},
        {{"width=1280", "--help", "--bogus"}, Action::ShowHelp, defaults, ""},
        {{"--bogus", "--help"}, Action::Unknown, defaults, "--bogus"},
        {{"--width=1280"}, Action::Unknown, defaults, "--width=1280"},
        {{"fullscreen"}, Action::Unknown, defaults, "fullscreen"},
        {{"width=1280", ""}, Action::Unknown, defaults, ""},
        {{"-"}, Action::Unknown, defaults, "-"},
        // The level file: its path as given, next to settings; as getopt does, the argument after
        // --level is the path whatever it looks like; the last --level wins.
        {{"--level", "deep.toml"}, Action::Run, defaults, "", "deep.toml"},
        {{"width=1280", "--level=../levels/deep.toml"},
         Action::Run,
         defaultsWith([](Settings& s) { s.width = 1280; }),
         "",
         "../levels/deep.toml"},
        {{"--level", "a.toml", "--level=b=c.toml"}, Action::Run, defaults, "", "b=c.toml"},
        {{"--level", "width=1280"}, Action::Run, defaults, "", "width=1280"},
        {{"--level", "--help"}, Action::Run, defaults, "", "--help"},
        {{"--level"}, Action::MissingValue, defaults, "--level"},
        {{"--level="}, Action::MissingValue, defaults, "--level"},
        {{"--level", "", "--help"}, Action::MissingValue, defaults, "--level"},
        {{"--help", "--level"}, Action::ShowHelp, defaults, ""},
        {{"--level", "deep.toml", "--bogus"}, Action::Unknown, defaults, "--bogus", "deep.toml"},
        {{"--levels=deep.toml"}, Action::Unknown, defaults, "--levels=deep.toml"},
        // The Levels page at start, over the normal run's first level or a level file.
        {{"--levels"}, Action::Run, defaults, "", "", true},
        {{"--levels", "--level", "deep.toml"}, Action::Run, defaults, "", "deep.toml", true},
        {{"--levels", "--bogus"}, Action::Unknown, defaults, "--bogus", "", true},
    };
    for (const ArgumentsCase& c : cases) {
        const std::string context = joined(c.arguments);
        const CommandLine commandLine = parseCommandLine(c.arguments);
        // Every parse field is compared on every row, so a row that leaves out levelPath or
        // openLevelsPage asserts that they stay empty and false.
        EXPECT_EQ(commandLine.action, c.action) << context;
        EXPECT_EQ(commandLine.unknownArgument, c.unknownArgument) << context;
        EXPECT_EQ(commandLine.levelPath, c.levelPath) << context;
        EXPECT_EQ(commandLine.openLevelsPage, c.openLevelsPage) << context;
        // Fresh Settings per row, so no row sees what an earlier one applied.
        Settings actual;
        std::ostringstream refusals;
        // Only a Run result has its settings applied, so [width=1280][--help][--bogus] leaves the
        // defaults even though width came first.
        if (commandLine.action == Action::Run) {
            applyCommandLineSettings(commandLine, actual, refusals);
        }
        expectSameSettings(actual, c.expected, context);
        // None of these rows may print a refusal; binding clashes are the next test's subject.
        EXPECT_EQ(refusals.str(), "") << context;
    }
}

// The arguments come after the file, whose bindings were checked already: they are checked as one
// batch of their own, and a refused one keeps the key the file gave it.
TEST(CommandLine, ClashingBindingsAreRefusedAfterTheFile) {
    // Every case starts from Use bound to E, standing for what the file set, so the arguments meet
    // bindings already in place.
    const Settings fromFile =
        defaultsWith([](Settings& s) { s.keyBindings[size_t(PlayerAction::Use)] = GLFW_KEY_E; });
    struct Case {
        std::vector<std::string> arguments;
        Settings expected;
        std::string refusals;
    };
    // Each refusal is one line naming the argument and the key's holder. The third row swaps Use
    // and Walk forward within one batch and is accepted whole. The fourth shows width still
    // applied beside a refused keyPause.
    const Case cases[] = {
        {{"keyFlashlight=E"}, fromFile, "command line: keyFlashlight=E refused: E is taken by Use\n"},
        {{"keyUse=W"}, fromFile, "command line: keyUse=W refused: W is taken by Walk forward\n"},
        {{"keyUse=W", "keyWalkForward=E"},
         defaultsWith([](Settings& s) {
             s.keyBindings[size_t(PlayerAction::Use)] = GLFW_KEY_W;
             s.keyBindings[size_t(PlayerAction::WalkForward)] = GLFW_KEY_E;
         }),
         ""},
        {{"width=1280", "keyPause=Space"},
         defaultsWith([](Settings& s) {
             s.width = 1280;
             s.keyBindings[size_t(PlayerAction::Use)] = GLFW_KEY_E;
         }),
         "command line: keyPause=Space refused: Space is a menu key\n"},
    };
    for (const Case& c : cases) {
        const std::string context = joined(c.arguments);
        // Copied per case so a refused key keeps the file's binding and the next case starts from
        // fromFile again.
        Settings actual = fromFile;
        std::ostringstream refusals;
        applyCommandLineSettings(parseCommandLine(c.arguments), actual, refusals);
        expectSameSettings(actual, c.expected, context);
        EXPECT_EQ(refusals.str(), c.refusals) << context;
    }
}

TEST(CommandLine, UsageNamesEveryKeyWithItsDefaultAndMeaning) {
    const std::string usage = usageText();
    const Settings defaults;
    for (const SettingsKey& key : settingsKeys()) {
        // Each key must appear at a line start, two spaces in, as name=default followed by a
        // space, such as "\n  width=800 ".
        const std::string assignment =
            std::string("\n  ") + key.name + "=" + settingValueText(key, defaults) + " ";
        const size_t at = usage.find(assignment);
        ASSERT_NE(at, std::string::npos) << key.name;
        // Searching from at + 1 skips the newline that opens the match, so lineEnd ends that same
        // line and the meaning must be found on it, not on a later key's line.
        const size_t lineEnd = usage.find('\n', at + 1);
        EXPECT_NE(usage.substr(at, lineEnd - at).find(key.meaning), std::string::npos) << key.name;
    }
    // The defaults are the game's behaviour before these keys existed.
    for (const char* line : {"  vsync=false ", "  mouseSensitivity=1 ", "  invertMouse=false ",
                             "  fieldOfView=50 ", "  width=800 ", "  fullscreen=false "}) {
        // Written out literally so that a changed default in Settings fails here, where the loop
        // above, reading the defaults, would still pass.
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
    EXPECT_NE(usage.find("[--level PATH]"), std::string::npos);
    EXPECT_NE(usage.find("\n  --level PATH play the level file PATH alone\n"), std::string::npos);
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, UnknownArgumentIsOneLineNamingItAndTheHelp) {
    const std::string text = unknownArgumentText("--bogus");
    // npos means no newline anywhere, trailing one included.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("'--bogus'"), std::string::npos);
    EXPECT_NE(text.find("--help"), std::string::npos);
}

TEST(CommandLine, MissingValueIsOneLineNamingTheOptionAndTheHelp) {
    const std::string text = missingValueText("--level");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.find("'--level'"), std::string::npos);
    EXPECT_NE(text.find("--help"), std::string::npos);
}

// The level file's path is the player's, from where the game was started, before the start-up may
// move into the shipped files' folder.
TEST(CommandLine, ALevelPathIsTakenFromTheStartFolder) {
    struct Case {
        std::string startFolder;
        std::string path;
        std::string expected;
    };
    // Folder and path join with one slash whether or not the folder ends in one. A .. stays
    // unresolved and an absolute path is kept as given. An empty folder leaves the path as it is,
    // and an empty path stays empty rather than naming the folder.
    const Case cases[] = {
        {"/home/ann", "deep.toml", "/home/ann/deep.toml"},
        {"/home/ann/", "levels/deep.toml", "/home/ann/levels/deep.toml"},
        {"/home/ann", "../bob/deep.toml", "/home/ann/../bob/deep.toml"},
        {"/home/ann", "/srv/levels/deep.toml", "/srv/levels/deep.toml"},
        {"/", "deep.toml", "/deep.toml"},
        {"", "deep.toml", "deep.toml"},
        {"/home/ann", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pathFromFolder(c.startFolder, c.path), c.expected) << c.startFolder << " + " << c.path;
    }
}

}  // namespace
