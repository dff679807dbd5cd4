// Incremental animations: each step turns a frame's time into an amount (rate times seconds) and
// applies it through its step function to an object's animation matrix or the player's counters.
// A scene object owns its animations, an animation its steps. Main thread only.
#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <vector>

// Applies `amount` to `matrix` (or to the player's counters) and returns the new matrix.
using StepFunction = glm::mat4 (*)(double amount, glm::mat4 matrix);

struct AnimationStep {
    AnimationStep(StepFunction function, double ratePerSecond, double limit, bool waitForTrigger,
                  bool limited, bool repeat);

    bool done = false;
    bool waitForTrigger;
    bool limited;
    bool repeat;
    StepFunction function;
    double limit;  // total amount of a limited step
    double progress = 0.0;
    double rate;  // amount per second
};

class Animation {
public:
    explicit Animation(const AnimationStep& step);
    // The copy starts afresh: not running, every step undone with no progress.
    Animation(const Animation& source);
    Animation& operator=(const Animation&) = delete;
    ~Animation();

    // Advances every unfinished step by `deltaT` seconds, each on the result of the one before.
    glm::mat4 apply(glm::mat4 matrix, double deltaT);

    bool running = false;
    bool finished = false;
    std::vector<std::unique_ptr<AnimationStep>> steps;
};
