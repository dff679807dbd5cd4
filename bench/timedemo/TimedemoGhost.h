// A ghost for the timedemo's route to race, so its frames carry the ghost's cost as a player's second
// play does: a walk down the middle of level 1 from the start to the exit, written as the level's
// ghost into a scratch data folder the Game then keeps its best times and ghosts in. Made on a
// running Game at the start of level 1; its end waits for the Game's file writes and removes the
// folder. Main thread.
#pragma once

#include <string>

class Game;

class TimedemoGhost {
public:
    explicit TimedemoGhost(Game& running);
    ~TimedemoGhost();
    TimedemoGhost(const TimedemoGhost&) = delete;
    TimedemoGhost& operator=(const TimedemoGhost&) = delete;

    // "" when the folder or the ghost could not be made; why otherwise.
    const std::string& failure() const { return why; }

private:
    Game& game;
    std::string folder;
    std::string why;
};
