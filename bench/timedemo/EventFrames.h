// The timedemo's event frames: the frames in which the game does something besides playing (a
// screenshot at two window sizes, a best time saved, the menu's settings saved, a pause and a
// resume, a level change), each fired several times among plain frames at the start of level 1, on
// scratch data and settings folders made for the run under /tmp and removed after it. The
// timedemo's main runs it once on a running Game and prints what it collected.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

class Game;
class Window;

// One kind of event. Its event frame is the frame in which the game takes the event; its next
// frame the one after, where work the event leaves behind spills over. Around are the plain frames
// just before and after each time it is fired, wall times in ms.
struct EventFrames {
    explicit EventFrames(std::string eventName, bool isHeldToAim = true)
        : name(std::move(eventName)), heldToAim(isHeldToAim) {}

    std::string name;
    bool heldToAim;  // the level change is shown beside the others, not held to the aim
    std::vector<double> eventMs;
    std::vector<double> nextMs;
    std::vector<double> aroundMs;
};

struct EventRun {
    std::vector<EventFrames> events;
    std::vector<std::string> problems;  // what did not happen as it should; none when all did
};

// Fires every event on `running`, which must be playing at the start of level 1 with the window at
// 800x600, and leaves it with its records, screenshots and settings saves off, the window at 800x600.
EventRun fireEvents(Game& running, Window& window);

void printEventFrames(std::ostream& out, const EventRun& run);
