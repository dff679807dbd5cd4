/*
 * Times the frames that take a game event against plain frames around them, at the start of level
 * 1 with the player standing still. Best times, screenshots and the settings file are redirected
 * into a fresh folder under /tmp. Each event is fired `firings` times: plain frames first, then
 * the event's frame timed by a steady clock over the setup callback plus runFrame, the frame after
 * it timed apart, then plain frames again. Afterwards the files the events should have written are
 * checked, with each shortfall recorded as a problem rather than a failure, and the redirected
 * paths are cleared. printEventFrames holds the larger of the event and next medians against
 * eventAim times the median of the frames around.
 */
#include "EventFrames.h"

#include "FrameStats.h"
#include "RouteReplay.h"
#include "playthrough_route.h"

#include "app/game/Game.h"
#include "app/input/InputEvent.h"
#include "app/window/Window.h"
#include "level/Level.h"

#include <GLFW/glfw3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int firings = 10;       // of each event
constexpr int aroundFrames = 10;  // plain frames before and after each firing
constexpr double eventAim = 1.5;  // an event's frame at most this many times the frames around it
// Each firing saves 100 + 10 - firing seconds, so 110 down to 101: every time beats the one
// before, and the last, 101.000, is what the records check looks for.
constexpr double fastestLevelSeconds = 100.0;

double median(const std::vector<double>& values) { return summarizeFrames(values).medianMs; }

// The scratch folders the run's files go to, removed with whatever is in them.
class ScratchFolders {
public:
    // mkdtemp creates the folder and writes its name into `pattern` in place; on failure root
    // stays empty, made() is false and the destructor removes nothing.
    ScratchFolders() {
        char pattern[] = "/tmp/corvalen-timedemo-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            root = pattern;
        }
    }
    ~ScratchFolders() {
        if (!root.empty()) {
            std::error_code error;
            // The error_code overload keeps a failed removal from throwing out of the destructor.
            fs::remove_all(root, error);
        }
    }
    ScratchFolders(const ScratchFolders&) = delete;
    ScratchFolders& operator=(const ScratchFolders&) = delete;

    bool made() const { return !root.empty(); }
    fs::path data() const { return root / "data"; }
    fs::path screenshots() const { return root / "data" / "screenshots"; }
    fs::path settingsFile() const { return root / "config" / "corvalen" / "settings.conf"; }

private:
    fs::path root;
};

// The callback runs inside the timing, so queuing a key or calling finishLevelTime directly is
// counted in the event's frame.
double timedFrameMs(Game& running, const std::function<void()>& beforeFrame) {
    const auto start = Clock::now();
    beforeFrame();
    running.runFrame(routeFrameSeconds);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void plainFrames(Game& running, std::vector<double>& into) {
    for (int frame = 0; frame < aroundFrames; ++frame) {
        into.push_back(timedFrameMs(running, [] {}));
    }
}

// The input as the window would queue it, taken by the next frame.
void queueKey(Game& running, int key) { running.input.push(keyEvent(key, GLFW_PRESS)); }

// Plain frames, then the event in a frame of its own (`fire` runs inside its timing, before the
// frame), the next frame and plain frames again.
void fireAmongPlainFrames(Game& running, EventFrames& event, const std::function<void()>& fire) {
    // Around frames from before and after every firing go into one list, so the around median
    // spans 2 x aroundFrames x firings frames.
    plainFrames(running, event.aroundMs);
    event.eventMs.push_back(timedFrameMs(running, fire));
    event.nextMs.push_back(timedFrameMs(running, [] {}));
    plainFrames(running, event.aroundMs);
}

size_t filesIn(const fs::path& folder) {
    std::error_code error;
    size_t count = 0;
    // Counting stops at the first error, so a missing folder counts 0.
    for (fs::directory_iterator file(folder, error), end; !error && file != end; file.increment(error)) {
        ++count;
    }
    return count;
}

}  // namespace

EventRun fireEvents(Game& running, Window& window) {
    EventRun run;
    // The folder lives until fireEvents returns, after the checks below have read its files.
    const ScratchFolders scratch;
    if (!scratch.made()) {
        run.problems.push_back("no scratch folder could be made under /tmp");
        return run;
    }
    // Never the player's folders nor the game folder the timedemo runs in.
    running.loadBestTimes(scratch.data().string());
    running.screenshotFolder = scratch.screenshots().string();
    running.settingsPath = scratch.settingsFile().string();

    EventFrames smallShot{"screenshot (F12) 800x600"};
    EventFrames bestTime{"best time saved"};
    EventFrames settingsSave{"settings saved (menu closed)"};
    EventFrames pause{"pause (P)"};
    EventFrames resume{"resume (P), nothing changed"};
    for (int firing = 0; firing < firings; ++firing) {
        fireAmongPlainFrames(running, smallShot, [&] { queueKey(running, GLFW_KEY_F12); });
        // The level's time as a finished level gives it, better each time, as the exit would end it.
        fireAmongPlainFrames(running, bestTime, [&] {
            running.runClock = RunClock(running.level->levelCount);
            // Firing 0 gives 110 seconds of play and firing 9 gives 101.
            running.runClock.addPlayingTime(fastestLevelSeconds + firings - firing, false);
            running.finishLevelTime(LevelEnd::ExitReached);
        });
        // The master volume down and up again in turns on the Settings page; the resume saves it.
        plainFrames(running, settingsSave.aroundMs);
        // P is pressed and one untimed frame run to open the menu before the Settings keys are
        // sent.
        pressKey(running, GLFW_KEY_P, GLFW_PRESS);
        running.runFrame(routeFrameSeconds);
        for (const int key :
             {GLFW_KEY_DOWN, GLFW_KEY_ENTER, firing % 2 == 0 ? GLFW_KEY_LEFT : GLFW_KEY_RIGHT}) {
            pressKey(running, key, GLFW_PRESS);
        }
        settingsSave.eventMs.push_back(timedFrameMs(running, [&] { queueKey(running, GLFW_KEY_P); }));
        settingsSave.nextMs.push_back(timedFrameMs(running, [] {}));
        plainFrames(running, settingsSave.aroundMs);
        // The pause's frame draws the world once to keep it; the next shows the copy.
        plainFrames(running, pause.aroundMs);
        // Pause and resume follow each other directly, each with its own next frame, sharing one
        // set of around frames.
        pause.eventMs.push_back(timedFrameMs(running, [&] { queueKey(running, GLFW_KEY_P); }));
        pause.nextMs.push_back(timedFrameMs(running, [] {}));
        resume.eventMs.push_back(timedFrameMs(running, [&] { queueKey(running, GLFW_KEY_P); }));
        resume.nextMs.push_back(timedFrameMs(running, [] {}));
        plainFrames(running, pause.aroundMs);
    }
    // Resume has no plain frames of its own, so it is set against the pause's.
    resume.aroundMs = pause.aroundMs;

    // resizeWindow returns the framebuffer size actually obtained, which names the event and may
    // differ from 1920x1080.
    const FramebufferSize large = resizeWindow(window, {1920, 1080});
    EventFrames largeShot{"screenshot (F12) " + std::to_string(large.width) + "x" +
                          std::to_string(large.height)};
    for (int firing = 0; firing < firings; ++firing) {
        fireAmongPlainFrames(running, largeShot, [&] { queueKey(running, GLFW_KEY_F12); });
    }
    resizeWindow(window, windowSizes[0]);

    // Enter builds level 2 in one step; back at level 1 by its number, the next Enter builds it again.
    EventFrames levelChange{"level change (Enter)", false};
    for (int firing = 0; firing < firings; ++firing) {
        // Each firing starts from level 1 on a fresh run clock; if Enter fails to build level 2
        // the loop stops, leaving fewer samples.
        running.level->currentLevel = 1;
        running.runClock = RunClock(running.level->levelCount);
        fireAmongPlainFrames(running, levelChange, [&] { queueKey(running, GLFW_KEY_ENTER); });
        if (running.level->currentLevel != 2) {
            run.problems.push_back("Enter did not build level 2");
            break;
        }
    }

    // The checks below read files the events wrote, so pending writes are awaited first.
    running.waitForFileWrites();
    const size_t shots = filesIn(scratch.screenshots());
    // Expected: one screenshot for every firing at each of the two sizes, 20 in all.
    if (shots != 2 * firings) {
        run.problems.push_back(std::to_string(shots) + " screenshots saved of " +
                               std::to_string(2 * firings));
    }
    std::ifstream recordsFile(scratch.data() / "records.txt");
    std::stringstream records;
    records << recordsFile.rdbuf();
    char fastest[40];
    // The line looked for is "level1=101.000", the last and best time saved.
    std::snprintf(fastest, sizeof fastest, "level1=%.3f\n", fastestLevelSeconds + 1);
    if (records.str().find(fastest) == std::string::npos) {
        run.problems.push_back("records.txt does not hold the last best time");
    }
    std::ifstream settingsFile(scratch.settingsFile());
    std::stringstream settingsText;
    settingsText << settingsFile.rdbuf();
    // Only the key's presence is checked, not its value.
    if (settingsText.str().find("masterVolume=") == std::string::npos) {
        run.problems.push_back("the settings file does not hold the master volume");
    }
    // The paths are cleared so nothing later writes into the scratch folder, which is removed on
    // return.
    running.records = RecordsStore{};
    running.screenshotFolder.clear();
    running.settingsPath.clear();
    // The order here is the order the rows are printed in.
    run.events = {smallShot, largeShot, bestTime, settingsSave, pause, resume, levelChange};
    return run;
}

// For example, an event median of 12 ms, a next median of 9 ms and an around median of 8 ms give
// 12 / 8 = 1.50x, which meets the 1.5x aim.
void printEventFrames(std::ostream& out, const EventRun& run) {
    out << "\nevent frames at the start of level 1, standing still: each event fired " << firings
        << " times, each time\n"
        << "between " << aroundFrames << " plain frames before and " << aroundFrames
        << " after it (around); event: the frame in which the game takes it,\n"
        << "next: the frame after it; the figure held to the aim is the larger of the two medians\n"
        << "event                            event ms  next ms  around ms   ratio\n";
    char line[200];
    for (const EventFrames& event : run.events) {
        const double aroundMs = median(event.aroundMs);
        const double worstMs = std::max(median(event.eventMs), median(event.nextMs));
        std::snprintf(line, sizeof line, "%-32s %8.2f %8.2f %10.2f %6.2fx\n", event.name.c_str(),
                      median(event.eventMs), median(event.nextMs), aroundMs, worstMs / aroundMs);
        out << line;
    }
    for (const EventFrames& event : run.events) {
        const double ratio = std::max(median(event.eventMs), median(event.nextMs)) / median(event.aroundMs);
        if (event.heldToAim) {
            std::snprintf(line, sizeof line, "%-34s %6.2fx aim <= %.1fx   %s\n", event.name.c_str(), ratio,
                          eventAim, ratio <= eventAim ? "met" : "MISSED");
        } else {
            std::snprintf(line, sizeof line, "%-34s %6.2fx (beside the aim, not held to it)\n",
                          event.name.c_str(), ratio);
        }
        out << line;
    }
    out << "each event's median frame at most " << eventAim << "x the median of the frames around it\n";
    for (const std::string& problem : run.problems) {
        out << "event frames: " << problem << '\n';
    }
}
