// The window's input callbacks and the queue they fill. A callback only records its event; the
// game takes them all at the top of its next frame, so nothing acts inside GLFW's event poll.
// Owned by the game; attached to the game window at start-up and detached before the window goes.
// Main thread only.
#pragma once

#include "app/input/InputEvent.h"

#include <vector>

struct GLFWwindow;

class InputQueue {
public:
    InputQueue() = default;
    ~InputQueue();
    InputQueue(const InputQueue&) = delete;
    InputQueue& operator=(const InputQueue&) = delete;

    // Installs the key, mouse, wheel and focus callbacks on `window`, each filling this queue.
    void attach(GLFWwindow* window);
    // Removes them again; the destructor does it too.
    void detach();

    void push(const InputEvent& event) { events.push_back(event); }
    // Moves every queued event into `taken` (emptied first), oldest first. Events queued while the
    // taken ones are handled wait for the next take. Both vectors keep their capacity.
    void takeAll(std::vector<InputEvent>& taken);

private:
    std::vector<InputEvent> events;
    GLFWwindow* attached = nullptr;
};
