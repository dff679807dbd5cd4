// Records the player's path through one level for its ghost: a sample whenever the level's clock
// has moved on by a sample's interval, and the level time of each door opened. Time that does not
// move the level's clock (a paused game) records nothing. The Game owns one, starts it at each
// level's first frame and drops the recording when the level cannot count (a skip, a death, debug
// mode, a reload of the level file). Main thread. Samples are kept in room reserved up front and
// kept between levels, so recording allocates nothing from frame to frame.
#pragma once

#include "core/GhostRun.h"

#include <cstdint>
#include <optional>
#include <string>

class GhostRecorder {
public:
    GhostRecorder();

    // A level's first playing frame: the recording starts empty.
    void start();
    // Nothing of this level is kept; recording stays off until the next start.
    void drop();
    // The player as they are at `levelSeconds` of the level's clock; kept when a sample's interval
    // has passed since the last one kept (the first always is).
    void sample(double levelSeconds, const GhostSample& pose);
    // A door the player opened at `levelSeconds`.
    void doorOpened(double levelSeconds);

    bool recording() const { return on; }
    // The doors opened so far in this recording.
    size_t doorsOpened() const { return run.doorSeconds.size(); }
    const GhostRun& recorded() const { return run; }

    // The finished level's recording, named for the level and its time; recording stops. None when
    // it was dropped or never started.
    std::optional<GhostRun> finish(const std::string& levelId, uint64_t levelHash, double levelSeconds);

private:
    GhostRun run;
    double nextSampleSeconds = 0.0;
    bool on = false;
};
