#include "core/FileWorker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <utility>

FileWorker::FileWorker() : state(std::make_shared<State>()), thread(run, state) {}

FileWorker::~FileWorker() {
    bool idle = false;
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->stopping = true;
        // A job in hand cannot be stopped; the queued ones are not started.
        state->unfinished -= state->queued.size();
        state->queued.clear();
        idle = state->unfinished == 0;
    }
    state->changed.notify_all();
    if (idle) {
        thread.join();
    } else {
        thread.detach();
    }
}

void FileWorker::post(Job job, Report report) {
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->queued.push_back({std::move(job), std::move(report)});
        ++state->unfinished;
    }
    state->changed.notify_all();
}

void FileWorker::takeFinished() {
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        if (state->finished.empty()) {
            return;
        }
        taken.swap(state->finished);
    }
    // Outside the lock: a report may post another job.
    for (Finished& done : taken) {
        done.report(done.failure);
    }
    taken.clear();
}

size_t FileWorker::waitUntilDone(double limitSeconds) {
    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait_for(lock, std::chrono::duration<double>(limitSeconds),
                            [&] { return state->unfinished == 0; });
    return state->unfinished;
}

size_t FileWorker::finishPending(double limitSeconds, std::ostream& warnings) {
    const size_t left = waitUntilDone(limitSeconds);
    if (left != 0) {
        warnings << "corvalen: gave up waiting for " << left << (left == 1 ? " file write" : " file writes")
                 << " after " << limitSeconds << " s; quitting without " << (left == 1 ? "it" : "them")
                 << std::endl;
    }
    return left;
}

namespace {

constexpr int workerNiceness = 10;

}  // namespace

void FileWorker::run(const std::shared_ptr<State>& state) {
    // Yields to the frame: a software GL driver spreads each frame over every core and waits for
    // its slowest thread, so an encoder taking an equal share of one core would stretch the frame.
    // A niced thread still gets its turn on a busy machine, so quitting never waits long for it.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), workerNiceness);
    std::unique_lock<std::mutex> lock(state->mutex);
    while (true) {
        state->changed.wait(lock, [&] { return state->stopping || !state->queued.empty(); });
        if (state->queued.empty()) {
            return;
        }
        Queued next = std::move(state->queued.front());
        state->queued.pop_front();
        lock.unlock();
        std::string failure = next.job();
        lock.lock();
        --state->unfinished;
        if (!state->stopping) {
            state->finished.push_back({std::move(failure), std::move(next.report)});
        }
        state->changed.notify_all();
    }
}
