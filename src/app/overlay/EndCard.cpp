/*
 * Holds which end card is up, the text it shows and how long it has left; advance counts it down
 * each frame until it lapses.
 */
#include "app/overlay/EndCard.h"

#include "app/overlay/OverlayTexts.h"

void EndCard::show(Kind shown, double played, const RunNews& runTimes) {
    kind = shown;
    timesText = shown == Kind::Congratulations ? endCardTimesText(runTimes) : std::string();
    levelName.clear();
    secondsLeft = endCardSeconds;
    playedSeconds = played;
}

void EndCard::showLevelFinished(const std::string& name, const TimeNews& time) {
    // show clears levelName and puts the Congratulations-only times text aside, so the level's
    // time and name are set after it.
    show(Kind::LevelFinished, 0.0);
    timesText = singleLevelTimesText(time);
    levelName = name;
}

void EndCard::advance(double frameSeconds) {
    secondsLeft -= frameSeconds;
    if (secondsLeft <= 0.0) {
        kind = Kind::None;
    }
}
