/*
 * Builds the level's animations from two shapes of single-step Animation: a limited step whose
 * rate, limit and repeat flag the caller picks, and an endless step with no limit that always
 * repeats. Each factory returns a new Animation.
 */
#include "level/LevelAnimations.h"

#include "scene/Animation.h"
#include "scene/AnimationSteps.h"

namespace {

// An unlimited step never finishes, so its limit is never read.
constexpr double noLimit = 0.0;

Animation* limitedOnTrigger(StepFunction function, double ratePerSecond, double limit, bool repeat) {
    return new Animation(AnimationStep(function, ratePerSecond, limit, true, true, repeat));
}

Animation* endless(StepFunction function, double ratePerSecond) {
    return new Animation(AnimationStep(function, ratePerSecond, noLimit, false, false, true));
}

}  // namespace

// Rate 4/3 per second against a limit of 4 gives 4 / (4/3) = 3 s of rise, with repeat off.
Animation* makeDoorAnimation() { return limitedOnTrigger(moveUp, 4.0 / 3.0, 4.0, false); }
Animation* makeFanDrainAnimation() { return limitedOnTrigger(drainAir, 10.0, 10.0, true); }
Animation* makeFanSpinAnimation() { return endless(rotateZ, 10.0); }
Animation* makeStationSpinAnimation() { return endless(rotateZ, 2.0); }
Animation* makeAirRefillAnimation() { return limitedOnTrigger(refillAir, 10.0, 30.0, true); }
Animation* makeEnergyRefillAnimation() { return limitedOnTrigger(refillEnergy, 20.0, 40.0, true); }
Animation* makeTorusSpinAnimation() { return endless(rotateYBackwards, 20.0 / 3.0); }
// 250 / (250/3) = 3 s, the same time the spin above takes for its 20 degrees at 20/3 per second.
Animation* makeTorusBoostAnimation() { return limitedOnTrigger(rotateYBackwards, 250.0 / 3.0, 250.0, true); }
