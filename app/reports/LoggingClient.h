#pragma once
// The automatic log upload. Code anywhere records a short reason when it meets a state
// that should not happen (MarkShouldSendLogs); at chosen moments (the splash screen's
// loading failure, the quit) MaybeSendLogs files one automatic issue carrying every reason
// recorded since start in its topic and description, with the current and the previous
// log file attached. Before the current log is read, diagnostic dumps are written into it.
//
// Nothing is cleared after a send: a later call files a further issue with the same
// reasons and the logs of that moment. Main thread only (the relay client posts its
// reasons to the main thread). One per client.
#include "core/RequiredHook.h"
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/reports/JiraBridge.h"
#include "app/reports/NetAdapterInfo.h"
#include "app/reports/ReportLogType.h"
#include "core/collections/MultiValueDictionary.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class SkiffPresence;

// What the upload reads of other subsystems.
struct LoggingClientServices {
    // The game id: the battle-royale match id in that scene, else the relay match id.
    RequiredHook<bool()> isInBattleRoyaleScene{"LoggingClientServices", "isInBattleRoyaleScene"};
    RequiredHook<std::string()> battleRoyaleMatchId{"LoggingClientServices", "battleRoyaleMatchId"};
    RequiredHook<std::int32_t()> relayMatchId{"LoggingClientServices", "relayMatchId"};  // -1: no match
    // Required: the own identity record's text form; empty before login.
    RequiredHook<std::string()> identityText{"LoggingClientServices", "identityText"};

    // Dumps written into the log before it is read, in this order. dumpMatchState returns
    // false when no round manager is active. A dump that throws ends the dumps.
    RequiredHook<bool()> dumpMatchState{"LoggingClientServices", "dumpMatchState"};
    RequiredHook<void()> dumpDrawing{"LoggingClientServices", "dumpDrawing"};
    RequiredHook<void()> dumpPerformance{"LoggingClientServices", "dumpPerformance"};  // the frame-rate monitor
    NetAdapterInfo::Lister listAdapters;                                               // empty: the system's adapters

    // Where the log files are: the file logger's current or previous file (false when none;
    // empty hook: TalvenFileLogger), else the engine's console log path.
    // Optional: the file logger answers when empty; only tests and tools point elsewhere.
    OptionalHook<bool(bool prevLog, std::string& path)> logPath;
    std::string consoleLogPath;
    // Optional: the system clock answers when empty; only tests fix the time.
    OptionalHook<std::chrono::system_clock::time_point()> utcNow;
};

class LoggingClient {
public:
    using LogType = ReportLogType;

    LoggingClient(JiraBridge& jira, LoggingClientServices services);

    void MarkShouldSendLogs(const std::string& reason, const SkiffPresence* requester = nullptr);

    // Files the automatic issue when a reason was recorded; ends at once otherwise (the
    // callback then does not run). Without `async` every request blocks within the
    // tracker client's quit deadline, so running the step in place finishes it.
    platform::TimedStep MaybeSendLogs(bool async = false, JiraBridge::OutcomeCallback onDone = {});

    // The whole text of that log file read through a copy, or empty text.
    std::string GetLogData(LogType logType);
    void LogCurrentNetworkType() const { adapters_.LogCurrentNetworkType(); }

    std::string GenerateTopic() const;
    std::string GenerateDescription() const;
    // Every recorded line in the order of the game ids, each distinct line once.
    std::vector<std::string> DistinctReasons() const;

    bool ShouldSendLogs() const { return shouldSendLogs_; }
    bool ContainsRequestFromOtherUser() const { return containsRequestFromOtherUser_; }
    static constexpr std::size_t kMaxTopicUnits = 254;

    // For the composition root, which connects the match's id and dumps.
    LoggingClientServices& Services() { return services_; }
    const LoggingClientServices& Services() const { return services_; }

private:
    std::string CurrentGameId() const;
    void WriteDumps();
    std::string ReadThroughCopy(const std::string& path) const;

    JiraBridge& jira_;
    LoggingClientServices services_;
    NetAdapterInfo adapters_;
    MultiValueDictionary<std::string, std::string> autoLogReasons_;
    bool shouldSendLogs_ = false;
    bool containsRequestFromOtherUser_ = false;
};

}  // namespace scrivora
