// Logging into Player.log: every line is formatted, written and flushed under the
// logger's lock. The console handler behind the file is replaced by a handler that
// drops lines, so the figures are those of the file logger itself.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/log/LogHandler.h"
#include "core/log/LogHelper.h"
#include "core/log/TalvenFileLogger.h"

namespace {

using namespace scrivora;

class DropLines final : public LogHandler {
public:
    void LogFormat(LogLevel, std::string_view) override {}
    void LogException(const std::exception&, std::string_view) override {}
};

// One log file for the whole run, in a folder of its own under the temp folder.
void EnsureLogger() {
    static const bool ready = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("scrivora_bench_log_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        EngineLog::SetHandler(std::make_shared<DropLines>());
        LogHelper::SetAccountUserName("BenchPlayer");
        return TalvenFileLogger::Init(folder, "Player", "log");
    }();
    if (!ready) std::abort();
}

const std::string kText = "[Connection] Received 37 bytes from relay 127.0.0.1:27002, reliable id 4711";

void BM_LogLines(benchmark::State& state) {
    EnsureLogger();
    for (auto _ : state) LogHelper::Debug(kText);
    state.SetItemsProcessed(state.iterations());
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LogLines)->Threads(1)->Threads(8)->UseRealTime();

// The main thread's cost of one Warn while 7 other threads log as fast as they can.
void BM_MainThreadLogCallUnderLoad(benchmark::State& state) {
    EnsureLogger();
    std::atomic<bool> stop{false};
    std::vector<std::thread> others;
    for (int i = 0; i < 7; ++i) {
        others.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed)) LogHelper::Debug(kText);
        });
    }
    for (auto _ : state) LogHelper::Warn(kText);
    stop = true;
    for (auto& thread : others) thread.join();
}
BENCHMARK(BM_MainThreadLogCallUnderLoad)->UseRealTime();

// Formatting alone, without a write.
void BM_FormatLine(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LogHelper::GetFormattedLogMsg(kText, false, "Debug"));
}
BENCHMARK(BM_FormatLine);

}  // namespace
