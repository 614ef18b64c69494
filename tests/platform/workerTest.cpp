/*
 * Checks how named jobs are queued on another thread and how the functions they return come back
 * to the posting thread. Promises hold the first job in place, so the outcome does not hang on
 * timing.
 */
#include "platform/worker.hpp"

#include <gtest/gtest.h>

#include <future>

namespace k7 {
namespace {

TEST(Worker, AWaitingJobGivesWayToANewerOneAndWhatJobsHandBackComesInOrder) {
    if (!hasThreads) GTEST_SKIP() << "a build without threads does each job at once";
    Worker worker;
    std::promise<std::thread::id> started;
    std::promise<void> go;
    std::string handedBack;
    // A shared future can be copied along with the job; a plain one could not.
    worker.post("slow", [&, ready = go.get_future().share()] {
        started.set_value(std::this_thread::get_id());
        ready.wait();
        return [&] { handedBack += 's'; };
    });
    // Waits until the slow job is running, so that the saves queue up behind it and 3 replaces 1
    // and 2.
    EXPECT_NE(started.get_future().get(), std::this_thread::get_id());
    for (const char job : {'1', '2', '3'}) {
        worker.post("save", [&, job] { return [&, job] { handedBack += job; }; });
    }
    worker.post("other", [&] { return [&] { handedBack += 'o'; }; });
    go.set_value();
    worker.wait();
    // Waiting finishes the jobs but runs nothing they returned; that is left to deliver.
    EXPECT_EQ(handedBack, "");
    worker.deliver();
    EXPECT_EQ(handedBack, "s3o");
}

TEST(Worker, WithoutAThreadAJobIsDoneAtOnce) {
    Worker worker(false);
    std::thread::id ranOn;
    bool isHandedBack = false;
    worker.post("save", [&] {
        ranOn = std::this_thread::get_id();
        return [&] { isHandedBack = true; };
    });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(isHandedBack);
}

}  // namespace
}  // namespace k7
