// Where a recorded ghost is at a moment of the level's clock: between the two samples around it,
// positions straight between them and angles turned the short way round (so yaw 350 to 10 and a
// roll turn from 315 onto the floor at 360 pass through 0, not back through 180). Plain functions
// and a small cursor; main thread, once a frame while a ghost races.
#pragma once

#include "core/GhostRun.h"

#include <cstddef>
#include <optional>
#include <vector>

// `from` turned towards `to` by `fraction` the short way round, in degrees; not wrapped into a range.
float angleBetween(float fromDegrees, float toDegrees, float fraction);

// The ghost's pose at `levelSeconds` of `samples` (level time never falling): the first sample before
// it starts, none once the last one's time has passed (it has left the level). The flashlight is the
// earlier sample's. `cursor` remembers where the last call found its pair, so a clock running forward
// costs a step or two per call; any value is safe.
std::optional<GhostSample> ghostPoseAt(const std::vector<GhostSample>& samples, double levelSeconds,
                                       size_t& cursor);
