/*
 * Runs an animation's steps once per frame. apply passes the matrix through each unfinished step
 * in order; each step adds rate times deltaT to its progress and clips its last amount at its
 * limit. When no step is left active, repeating steps are reset and the animation waits for its
 * next trigger.
 */
#include "scene/Animation.h"

AnimationStep::AnimationStep(StepFunction function, double ratePerSecond, double limit, bool waitForTrigger,
                             bool limited, bool repeat)
    : waitForTrigger(waitForTrigger),
      limited(limited),
      repeat(repeat),
      function(function),
      limit(limit),
      rate(ratePerSecond) {}

Animation::Animation(const AnimationStep& step) { steps.push_back(std::make_unique<AnimationStep>(step)); }

Animation::Animation(const Animation& source) {
    for (const auto& step : source.steps) {
        auto copy = std::make_unique<AnimationStep>(*step);
        copy->done = false;
        copy->progress = 0.0;
        steps.push_back(std::move(copy));
    }
}

Animation::~Animation() = default;

glm::mat4 Animation::apply(glm::mat4 matrix, double deltaT) {
    int active = 0;
    for (const auto& step : steps) {
        if (step->done) {
            continue;
        }
        ++active;
        // A step waiting for its trigger still counts as active, so the animation cannot finish
        // before that step has run.
        if (step->waitForTrigger && !running) {
            continue;
        }
        double amount = step->rate * deltaT;
        step->progress += amount;
        // For example, with rate 90, limit 90, progress 80 and deltaT 0.2: the amount is 18 and
        // progress becomes 98, so the overshoot of 8 is removed and 10 is applied.
        if (step->limited && step->progress > step->limit) {
            // Only the part up to the limit is applied; progress keeps the overshoot.
            amount -= step->progress - step->limit;
            step->done = true;
        }
        matrix = step->function(amount, matrix);
    }
    finished = active == 0;
    if (finished) {
        bool restarted = false;
        for (const auto& step : steps) {
            if (step->repeat) {
                step->done = false;
                step->progress = 0.0;
                restarted = true;
            }
        }
        // running is cleared so trigger-waiting steps wait again. If no step repeats, finished
        // stays true and every step stays done.
        if (restarted) {
            finished = false;
            running = false;
        }
    }
    return matrix;
}
