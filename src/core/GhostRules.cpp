/*
 * Decides whether a recording becomes the level's ghost and words the split against it, with the
 * timer's formatting and translated text.
 */
#include "core/GhostRules.h"

#include "core/RunTimeText.h"
#include "core/Translation.h"

#include <cmath>
#include <cstdlib>

bool keepsAsGhost(const MeasuredTime& levelTime, bool newBest, GhostFit existing) {
    return levelTime.seconds && levelTime.countsForRecord && (newBest || existing != GhostFit::Fits);
}

Split splitAgainstGhost(double playerSeconds, double ghostSeconds) {
    // Each time is cut to the hundredth before they are weighed, so the split agrees with the timer.
    const long long difference =
        std::llround(playerSeconds * 1000.0) / 10 - std::llround(ghostSeconds * 1000.0) / 10;
    char time[32];
    formatRunTime(time, sizeof time, static_cast<double>(std::llabs(difference)) / 100.0);
    Split split;
    // A negative difference means the player was faster. For example, 12.349 s gives 12349 ms and
    // then 1234 hundredths, as does a ghost at 12.341 s, so that split is even.
    if (difference < 0) {
        split.side = SplitSide::Ahead;
        split.text = filledIn(translated("−%s ahead"), time);
    } else if (difference > 0) {
        split.side = SplitSide::Behind;
        split.text = filledIn(translated("+%s behind"), time);
    } else {
        split.text = filledIn(translated("±%s even"), time);
    }
    return split;
}
