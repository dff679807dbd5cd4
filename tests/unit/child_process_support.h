// Runs a piece of a test in a forked copy of the test process, for what must not touch the test
// itself: lowered resource limits, another user, a crash. Call from the test's own thread while no
// other thread runs.
#pragma once

#include <functional>
#include <string>

struct ChildOutcome {
    bool exited = false;  // ended by returning from its work, rather than by a signal
    int signal = 0;       // the signal that ended it, when it did not exit
    std::string report;   // what the work returned
};

ChildOutcome runInChild(const std::function<std::string()>& work);

// For work inside a child: become an ordinary user when the tests run as root, so that file modes
// bind. Returns an empty string, or why it could not.
std::string dropRootPrivileges();
