// The rasteriser's worker threads: every task runs exactly once per job, jobs follow each
// other without a task of one leaking into the next, and a second caller while the workers
// are busy does its tasks itself.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/render/detail/RowBandWorkers.h"

namespace scrivora::platform::detail {
namespace {

TEST(RowBandWorkers, EveryTaskRunsOnceInEveryJob) {
    RowBandWorkers workers(3);
    for (int job = 0; job < 200; ++job) {
        const int tasks = 1 + job % 37;
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(tasks));
        workers.RunTasks(tasks, [&](int i) { runs[std::size_t(i)].fetch_add(1); });
        for (int i = 0; i < tasks; ++i) ASSERT_EQ(runs[std::size_t(i)].load(), 1) << "job " << job << " task " << i;
    }
    std::atomic<int> bands{0};
    workers.Run([&](int, int count) {
        EXPECT_EQ(count, 4);
        ++bands;
    });
    EXPECT_EQ(bands.load(), 4);
}

TEST(RowBandWorkers, CallersAtTheSameTimeEachGetAllTheirTasks) {
    RowBandWorkers workers(2);
    std::atomic<long> total{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 3; ++c)
        callers.emplace_back([&] {
            for (int job = 0; job < 100; ++job) workers.RunTasks(8, [&](int i) { total += i + 1; });
        });
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(total.load(), 3L * 100 * 36);
}

}  // namespace
}  // namespace scrivora::platform::detail
