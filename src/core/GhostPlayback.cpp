/*
 * Interpolates a ghost's pose from its samples: positions and pitch along a straight line, yaw and
 * roll through angleBetween, with a cursor carried between calls so a clock running forward
 * resumes where the last call stopped.
 */
#include "core/GhostPlayback.h"

#include <cmath>

float angleBetween(float fromDegrees, float toDegrees, float fraction) {
    // fmod keeps the sign of the difference, and folding it into -180..180 picks the short way:
    // 350 to 10 gives -340, plus 360 is 20, so halfway is 360.
    float turn = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    return fromDegrees + turn * fraction;
}

std::optional<GhostSample> ghostPoseAt(const std::vector<GhostSample>& samples, double levelSeconds,
                                       size_t& cursor) {
    // Written negated so that a NaN time also yields no pose.
    if (samples.empty() || !(levelSeconds <= samples.back().levelSeconds)) {
        return std::nullopt;
    }
    if (levelSeconds <= samples.front().levelSeconds) {
        cursor = 0;
        return samples.front();
    }
    // samples[cursor] is the last sample at or before the time.
    if (cursor >= samples.size() || samples[cursor].levelSeconds > levelSeconds) {
        // A cursor past the end or ahead of the time, as after the clock went back, restarts the
        // search from the first sample.
        cursor = 0;
    }
    while (cursor + 1 < samples.size() && samples[cursor + 1].levelSeconds <= levelSeconds) {
        ++cursor;
    }
    const GhostSample& before = samples[cursor];
    if (cursor + 1 == samples.size()) {
        return before;
    }
    const GhostSample& after = samples[cursor + 1];
    const double span = after.levelSeconds - before.levelSeconds;
    const float fraction =
        span > 0.0 ? static_cast<float>((levelSeconds - before.levelSeconds) / span) : 0.0f;
    GhostSample pose = before;
    pose.levelSeconds = static_cast<float>(levelSeconds);
    for (size_t axis = 0; axis < pose.eye.size(); ++axis) {
        pose.eye[axis] = before.eye[axis] + (after.eye[axis] - before.eye[axis]) * fraction;
    }
    pose.yawDegrees = angleBetween(before.yawDegrees, after.yawDegrees, fraction);
    pose.pitchDegrees = before.pitchDegrees + (after.pitchDegrees - before.pitchDegrees) * fraction;
    pose.rollDegrees = angleBetween(before.rollDegrees, after.rollDegrees, fraction);
    return pose;
}
