// The automatic log upload: collects the reasons marked during the run and, at the chosen moments,
// files one ticket with a copy of the log (the logger keeps its file open).
#include "app/reports/LoggingClient.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/log/LogHelper.h"
#include "core/log/TalvenFileLogger.h"
#include "core/VersionData.h"
#include "core/text/StringExtensions.h"
#include "net/party/SkiffPresence.h"

namespace scrivora {

namespace {

// 100-nanosecond units from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000;

std::int64_t TicksSinceYearOne(std::chrono::system_clock::time_point at) {
    // The clock's duration is brought to nanoseconds first, as its own unit differs between
    // platforms; 100 of them make one tick. One second after the Unix epoch gives
    // 621355968000000000 + 10000000.
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch());
    return kTicksAtUnixEpoch + sinceEpoch.count() / 100;
}

std::optional<std::int32_t> ReadInt32(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number. from_chars stops at the first character that does not
    // fit, so "12ab" would otherwise read as 12; a value beyond 32 bits comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The adapters' lister is read from the member services_, since the parameter has already been
// moved from. This relies on services_ being declared before adapters_ in the class.
LoggingClient::LoggingClient(JiraBridge& jira, LoggingClientServices services)
    : jira_(jira), services_(std::move(services)), adapters_(services_.listAdapters) {}

std::string LoggingClient::CurrentGameId() const {
    // The battle-royale scene goes first; the relay id, or -1 without that hook, counts only
    // outside it.
    if (services_.isInBattleRoyaleScene && services_.isInBattleRoyaleScene()) return services_.battleRoyaleMatchId();
    return std::to_string(services_.relayMatchId ? services_.relayMatchId() : -1);
}

void LoggingClient::MarkShouldSendLogs(const std::string& reason, const SkiffPresence* requester) {
    std::string line = "Auto-submitting logs: '" + reason + "'";
    const std::string gameId = CurrentGameId();
    if (requester != nullptr) {
        // Nothing resets this flag, so one remote request tags the topic of every later ticket.
        // The requester also becomes part of the line, which makes the same reason from a peer and
        // from this client two distinct reasons.
        containsRequestFromOtherUser_ = true;
        line += " (Requested by " + requester->ToStringShort() + ")";
    }
    LogHelper::Debug("Tracking reason for auto-submit: [GameID " + gameId + "] " + line);
    autoLogReasons_.Add(gameId, line);
    shouldSendLogs_ = true;
}

std::vector<std::string> LoggingClient::DistinctReasons() const {
    std::vector<std::string> lines;
    std::set<std::string> seen;
    for (const auto& entry : autoLogReasons_) {
        for (const std::string& line : entry.second) {
            // The set only answers whether a line is new; the vector keeps the order of first
            // appearance, which the set would sort away. A line recorded under two games stays at
            // its first place.
            if (seen.insert(line).second) lines.push_back(line);
        }
    }
    return lines;
}

std::string LoggingClient::GenerateTopic() const {
    std::string topic = "[autosubmission] ";
    if (autoLogReasons_.Count() == 1) {
        const std::string& id = autoLogReasons_.begin()->first;
        // Ids are texts, and only one that reads fully as a number can mean "no match": "-1" and
        // "0" give "n/a", "4711" gives "[GameID: 4711]". Other text is shown as it is.
        if (const auto number = ReadInt32(id)) {
            topic += (*number == 0 || *number == -1) ? std::string("[GameID: n/a] ")
                                                     : "[GameID: " + std::to_string(*number) + "] ";
        } else {
            topic += "[GameID: " + id + "] ";
        }
    } else if (autoLogReasons_.Count() > 1) {
        topic += "[GameIDs: ";
        bool first = true;
        for (const auto& entry : autoLogReasons_) {
            if (!first) topic += ",";
            topic += entry.first;
            first = false;
        }
        topic += "] ";
    }
    if (containsRequestFromOtherUser_) topic += "[RequestedByRemote] ";
    const auto reasons = DistinctReasons();
    // One distinct reason is quoted in the topic even if it was marked many times. With several,
    // the topic only says so and GenerateDescription lists them.
    topic += reasons.size() == 1 ? reasons.front() : std::string("Multiple reasons!");
    return StringExtensions::Truncate(topic, static_cast<int>(kMaxTopicUnits));
}

std::string LoggingClient::GenerateDescription() const {
    const auto reasons = DistinctReasons();
    std::string description;
    for (std::size_t i = 0; i < reasons.size(); ++i) {
        if (i > 0) description += "\n";
        description += reasons[i];
    }
    if (reasons.empty()) description = "<no reason available for log submission>";
    description += "\n\nVersion: " + VersionData::CurrentVersion().ToString() + "\n" +
                   (services_.identityText ? services_.identityText() : std::string());
    return description;
}

platform::TimedStep LoggingClient::MaybeSendLogs(bool async, JiraBridge::OutcomeCallback onDone) {
    // The flag is set by the first mark and not cleared here, so each later call sends again.
    if (!shouldSendLogs_) co_return;
    LogHelper::Debug("[LoggingClient] - SENDING LOGS!");
    JiraSendSettings settings;
    settings.SendAsync = async;
    settings.Translate = false;
    settings.AttachPlayerLogs = true;
    settings.AttachScreenshot = false;
    settings.AttachChatlog = false;
    JiraTicketAutoIssue ticket;
    // Topic and description are fixed before the send starts. A reason marked while an
    // asynchronous send is waiting is missing from this ticket and appears in the next one.
    ticket.Summary = GenerateTopic();
    ticket.Description = GenerateDescription();
    ticket.TicketType = static_cast<std::int32_t>(JiraIssueTypeName::GameplayBug);
    // SendIssue takes the base JiraTicket by value. The project chosen by JiraTicketAutoIssue is
    // stored in that base, so it survives the copy.
    co_await jira_.SendIssue(ticket, settings, std::move(onDone));
}

void LoggingClient::WriteDumps() {
    try {
        // A missing hook and one that returns false lead to the same log line, and the remaining
        // dumps still run.
        if (!services_.dumpMatchState || !services_.dumpMatchState())
            LogHelper::Debug("Not dumping match state: no active RoundManager");
        if (services_.dumpDrawing) services_.dumpDrawing();
        adapters_.LogCurrentNetworkType();
        adapters_.DumpAdaptersToConsole();
        services_.dumpPerformance();
    } catch (...) {
        // A failing dump ends the dumps; the upload goes on without the rest.
    }
}

std::string LoggingClient::GetLogData(LogType logType) {
    const auto pathOf = [this](bool prev, std::string& path) {
        return services_.logPath ? services_.logPath(prev, path) : TalvenFileLogger::TryGetLogPath(prev, path);
    };
    std::string path;
    if (logType == LogType::PlayerLog) {
        // The dumps have to be written before the file is copied, or the returned text would lack
        // them. The previous log belongs to an earlier run and gets none.
        WriteDumps();
        if (!pathOf(false, path) || path.empty()) path = services_.consoleLogPath;
    } else if (!pathOf(true, path) || path.empty()) {
        path = services_.consoleLogPath;
        // The 10 is the length of "Player.log", so "logs/Player.log" becomes
        // "logs/Player-prev.log".
        if (const auto at = path.find("Player.log"); at != std::string::npos) path.replace(at, 10, "Player-prev.log");
    }
    if (path.empty()) return {};
    return ReadThroughCopy(path);
}

std::string LoggingClient::ReadThroughCopy(const std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    const auto now = services_.utcNow ? services_.utcNow() : std::chrono::system_clock::now();
    // The tick count gives copies made at different moments different names next to the original;
    // should a name exist already, the copy overwrites it.
    const fs::path copy = path + "_" + std::to_string(TicksSinceYearOne(now));
    std::string text;
    // The logger keeps its file open; the copy is read instead, so a line written meanwhile
    // cannot tear the read.
    if (fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec) && !ec) {
        // The size is taken from the copy, because the original may have grown since.
        const auto size = fs::file_size(copy, ec);
        std::ifstream in(copy, std::ios::binary);
        if (!ec && in) {
            text.resize(size);
            in.read(text.data(), static_cast<std::streamsize>(size));
            // A short read returns no text at all, not a log padded with zero bytes.
            if (!in) text.clear();
        }
    }
    // The stream's scope has ended by now, so the copy is closed, which Windows needs before it
    // can delete a file. This also runs after a failed copy, and its own error does not affect the
    // result.
    fs::remove(copy, ec);
    return text;
}

}  // namespace scrivora
