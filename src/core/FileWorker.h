// The game's one thread for file work that would stall a frame: screenshots, best times, ghosts,
// settings.
// Jobs run one at a time in the order posted, so two saves of one file land in that order and the
// last wins. A finished job's result goes back to the thread that posted it, which runs the job's
// report when it calls takeFinished (the Game does once a frame). The Game owns one; post, wait and
// takeFinished are for its thread, the jobs run on the worker's.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

class FileWorker {
public:
    // Does the work; returns "" or why it failed, in one line. Runs on the worker's thread.
    using Job = std::function<std::string()>;
    // What to tell the player of a finished job, given what it returned. Runs in takeFinished.
    using Report = std::function<void(const std::string& failure)>;

    // Starts the thread.
    FileWorker();
    // Joins the thread. One still busy with a job that a wait gave up on is left to end by itself:
    // the job in hand finishes, the ones queued behind it are dropped and no report runs.
    ~FileWorker();
    FileWorker(const FileWorker&) = delete;
    FileWorker& operator=(const FileWorker&) = delete;

    void post(Job job, Report report);
    // Runs the reports of the jobs finished since the last call, oldest first. Allocates nothing
    // when none has finished.
    void takeFinished();
    // Waits until every job posted so far has finished, `limitSeconds` at most. Returns how many
    // were left unfinished (0: all done). Their reports wait for takeFinished.
    size_t waitUntilDone(double limitSeconds);
    // The same, and when it gives up says so in one line on `warnings`, naming how many were left.
    size_t finishPending(double limitSeconds, std::ostream& warnings);

private:
    struct Finished {
        std::string failure;
        Report report;
    };
    struct Queued {
        Job job;
        Report report;
    };
    // Shared with the thread, so a thread left to end by itself never reads a freed worker.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Queued> queued;
        std::vector<Finished> finished;
        size_t unfinished = 0;  // queued, or being done
        bool stopping = false;
    };

    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state;
    std::vector<Finished> taken;  // kept for its capacity
    std::thread thread;
};
