// Preparing the current log for an automatic issue: the diagnostic dumps, the read of a
// 50 MB Player.log through its copy, the length check in UTF-16 units and the one-entry
// zip archive it goes up as. No request is sent. Log lines of the dumps are dropped.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/reports/LoggingClient.h"
#include "core/log/LogHandler.h"

namespace {

using namespace scrivora;

constexpr std::size_t kLogBytes = 50u * 1024u * 1024u;

// A log of ordinary lines: headers, ids and numbers that vary, as a long session writes.
std::filesystem::path MakeLog() {
    static const std::filesystem::path path = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("scrivora_bench_reports_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto file = folder / "Player.log";
        std::ofstream out(file, std::ios::binary);
        std::size_t written = 0;
        for (std::uint64_t i = 0; written < kLogBytes; ++i) {
            const std::string line = "[12:" + std::to_string(10 + i % 50) + ":" + std::to_string(10 + i % 49) + "." +
                                     std::to_string(100 + i % 900) + "][Zo][Player" + std::to_string(i % 7) +
                                     "][SkiffMatch.cpp][OnMatchData] Received " + std::to_string(i * 7919 % 65536) +
                                     " bytes from peer " + std::to_string(i % 16) + " in match " +
                                     std::to_string(4711 + i / 100000) + "\n";
            out << line;
            written += line.size();
        }
        return file;
    }();
    return path;
}

void BM_PrepareAndZip50MbLog(benchmark::State& state) {
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    const auto log = MakeLog();
    platform::MainThreadQueue queue;
    platform::HttpClient http(queue);
    DeepLBridge translator(http, {});
    JiraBridge jira(http, translator, {}, {});
    LoggingClientServices services;
    services.logPath = [&log](bool prev, std::string& path) {
        path = prev ? std::string() : log.string();
        return !prev;
    };
    LoggingClient client(jira, services);
    std::size_t zippedBytes = 0;
    for (auto _ : state) {
        const std::string text = client.GetLogData(ReportLogType::PlayerLog);
        const JiraAttachment file = jira.PackText(text, "log_MOBAUTO-1");
        zippedBytes = file.bytes.size();
        benchmark::DoNotOptimize(zippedBytes);
    }
    state.counters["zip_MB"] = static_cast<double>(zippedBytes) / (1024.0 * 1024.0);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kLogBytes));
    std::filesystem::remove_all(log.parent_path());
}
BENCHMARK(BM_PrepareAndZip50MbLog)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
