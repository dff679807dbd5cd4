// The top-level owner of the running game: player state, cameras, level, head-up display and
// sound. Created by the program's entry after the window and GL loader, destroyed before the
// window. `game` points to the one instance while it exists. Main thread only.
#pragma once

#include <optional>

class Window;
struct PlayerState;

class Game {
public:
    explicit Game(Window* window);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void mainLoop();
    // One pass of the main loop. With `fixedDeltaT` the frame time is taken as given (seconds)
    // instead of measured, so tests can drive whole frames. Returns false when the loop must stop.
    bool runFrame(std::optional<double> fixedDeltaT = std::nullopt);
    void update();

    PlayerState* player;
    bool ended = false;
    Window* window;
    bool running = false;

private:
    int framePasses = 0;  // the first two passes keep frameState.deltaT as it was
};

extern Game* game;

// Everything the program's entry does between opening the window and running the loop.
Game* startGame(Window& window);
