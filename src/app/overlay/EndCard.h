// The end of the game shown in the window: which card, for how much longer, and the run's times
// for the Congratulations card, or a level's name and time when it was played alone. Held by the
// game; the text overlay draws it. Main thread only.
#pragma once

#include "core/BestTimes.h"

#include <string>

class EndCard {
public:
    enum class Kind { None, Congratulations, OutOfAir, LevelFinished };

    // `times` goes with the Congratulations card: what the run made of the best times.
    void show(Kind shown, double playedSeconds, const RunNews& times = {});
    // The LevelFinished card of a level played alone: its name and what its time made of its best.
    void showLevelFinished(const std::string& name, const TimeNews& time);
    // Counts down by a frame; the card is gone when its time is up.
    void advance(double frameSeconds);
    // Any key ends the card early.
    void dismiss() { kind = Kind::None; }
    bool showing() const { return kind != Kind::None; }

    Kind kind = Kind::None;
    double secondsLeft = 0.0;
    double playedSeconds = 0.0;
    std::string timesText;  // endCardTimesText of the run, or singleLevelTimesText of a level played alone
    std::string levelName;  // the level played alone, for the LevelFinished card
};
