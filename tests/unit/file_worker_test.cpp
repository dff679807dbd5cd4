// The file worker: jobs run one at a time in the order posted, their reports come back only when
// the posting thread takes them, a wait gives up at its bound and says how many were left, and a
// worker ended behind a stuck job drops the jobs queued after it.
#include "ScratchFolder.h"

#include "core/AtomicFile.h"
#include "core/FileWorker.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double longWaitSeconds = 60.0;  // never reached: every job here ends
constexpr double shortWaitSeconds = 0.01;

// A job that holds the worker until the test lets it go.
class Gate {
public:
    void wait() {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [&] { return open; });
    }
    void release() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        opened.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

TEST(FileWorker, JobsRunInOrderAndTheirReportsComeBackWhenTaken) {
    FileWorker worker;
    std::vector<int> ran;  // touched by the jobs only, one at a time
    std::vector<std::string> reported;
    for (int job = 0; job < 6; ++job) {
        worker.post(
            [&ran, job] {
                ran.push_back(job);
                return job % 3 == 2 ? "job " + std::to_string(job) + " failed" : std::string();
            },
            [&reported, job](const std::string& failure) {
                reported.push_back(std::to_string(job) + ":" + failure);
            });
    }
    EXPECT_EQ(worker.waitUntilDone(longWaitSeconds), 0u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(reported.empty());
    worker.takeFinished();
    EXPECT_EQ(reported,
              (std::vector<std::string>{"0:", "1:", "2:job 2 failed", "3:", "4:", "5:job 5 failed"}));
    worker.takeFinished();
    EXPECT_EQ(reported.size(), 6u);
}

TEST(FileWorker, TwoSavesOfOneFileLandInTheOrderPostedAndTheLastWins) {
    const ScratchFolder folder("file-worker");
    const std::string path = (folder.path() / "records.txt").string();
    FileWorker worker;
    for (const char* text : {"first\n", "second\n", "third\n"}) {
        worker.post([path, contents = std::string(text)] { return writeFileAtomically(path, contents); },
                    [](const std::string& failure) { EXPECT_EQ(failure, ""); });
    }
    ASSERT_EQ(worker.waitUntilDone(longWaitSeconds), 0u);
    worker.takeFinished();
    EXPECT_EQ(readWholeFile(path), "third\n");
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"records.txt"});
}

struct GiveUpCase {
    int jobs;
    const char* said;
};

TEST(FileWorker, AWaitGivesUpAtItsBoundAndSaysHowManyWritesWereLeft) {
    const GiveUpCase cases[] = {
        {1, "corvalen: gave up waiting for 1 file write after 0.01 s; quitting without it\n"},
        {3, "corvalen: gave up waiting for 3 file writes after 0.01 s; quitting without them\n"},
    };
    for (const GiveUpCase& c : cases) {
        FileWorker worker;
        Gate gate;
        int reports = 0;
        worker.post(
            [&gate] {
                gate.wait();
                return std::string();
            },
            [&reports](const std::string&) { ++reports; });
        for (int job = 1; job < c.jobs; ++job) {
            worker.post([] { return std::string(); }, [&reports](const std::string&) { ++reports; });
        }
        std::ostringstream warnings;
        EXPECT_EQ(worker.finishPending(shortWaitSeconds, warnings), static_cast<size_t>(c.jobs));
        EXPECT_EQ(warnings.str(), c.said);
        worker.takeFinished();
        EXPECT_EQ(reports, 0);

        gate.release();
        std::ostringstream quiet;
        EXPECT_EQ(worker.finishPending(longWaitSeconds, quiet), 0u);
        EXPECT_EQ(quiet.str(), "");
        worker.takeFinished();
        EXPECT_EQ(reports, c.jobs);
    }
}

TEST(FileWorker, AWorkerEndedBehindAStuckJobDropsTheJobsQueuedAfterIt) {
    Gate gate;
    std::promise<void> stuckJobGone;
    // Marks when the stuck job is destroyed: the thread has finished with it.
    auto gone = std::shared_ptr<void>(nullptr, [&stuckJobGone](void*) { stuckJobGone.set_value(); });
    bool queuedRan = false;
    int reports = 0;
    auto queuedToken = std::make_shared<int>(0);
    const std::weak_ptr<int> queuedJob = queuedToken;
    {
        FileWorker worker;
        worker.post(
            [&gate, gone = std::move(gone)] {
                gate.wait();
                return std::string();
            },
            [&reports](const std::string&) { ++reports; });
        worker.post(
            [&queuedRan, token = std::move(queuedToken)] {
                queuedRan = true;
                return std::string();
            },
            [&reports](const std::string&) { ++reports; });
        std::ostringstream warnings;
        ASSERT_EQ(worker.finishPending(shortWaitSeconds, warnings), 2u);
    }
    // The queued job went with the worker, before the stuck one was let go.
    EXPECT_TRUE(queuedJob.expired());
    gate.release();
    stuckJobGone.get_future().wait();
    EXPECT_FALSE(queuedRan);
    EXPECT_EQ(reports, 0);
}

}  // namespace
