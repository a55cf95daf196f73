#pragma once
// Copies every log line into the log file in the app data folder, then passes it on to
// the handler that was current before (the console). At start the previous run's file
// becomes "<name>_prev.<ext>". The file is UTF-8, starts with a byte-order mark when
// new, and is flushed after every line; reopening, writing and flushing happen under
// one lock, so lines from different threads never interleave. File errors never reach
// the caller: the logger reports them on the console and keeps logging there.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/log/LogHandler.h"

namespace scrivora {

class TalvenFileLogger final : public LogHandler, public std::enable_shared_from_this<TalvenFileLogger> {
public:
    // Opens "<dataFolder>/<fileName>.<fileExtension>" with rotation and makes the logger
    // the current handler. A second call with the same name changes nothing; another
    // name closes the old file first. Returns false when the file could not be opened
    // (logging then goes to the console only).
    static bool Init(const std::filesystem::path& dataFolder, const std::string& fileName,
                     const std::string& fileExtension);
    // The same in the app data folder (created when missing): "Player", "log" at start-up.
    static bool Init(const std::string& fileName, const std::string& fileExtension);
    // Closes the file and gives the handler chain back to the default handler.
    static void Disable();
    // The current or the previous run's path; false with "" when no logger exists.
    static bool TryGetLogPath(bool prevLog, std::string& filePath);
    static std::shared_ptr<TalvenFileLogger> Instance();

    // Around application pauses: the file is closed, and the next line or Reopen opens
    // it again at its end.
    void Close();
    bool Reopen();
    bool IsOpen() const;

    const std::filesystem::path& FilePath() const { return filePath_; }
    const std::filesystem::path& FilePathPrev() const { return filePathPrev_; }
    const std::string& FileName() const { return fileName_; }

    void LogFormat(LogLevel level, std::string_view message) override;
    void LogException(const std::exception& error, std::string_view text) override;

    TalvenFileLogger(std::filesystem::path folder, std::string fileName, std::string fileExtension,
                     std::shared_ptr<LogHandler> next);
    ~TalvenFileLogger() override;

private:
    enum class FileState { Closed, Open, Failed };

    bool OpenLocked(bool clearPrevFile);
    void CloseLocked();
    void WriteLineLocked(std::string_view message);
    void ReportFailureLocked(const std::string& what);

    const std::string fileName_;
    const std::filesystem::path filePath_;
    const std::filesystem::path filePathPrev_;
    const std::shared_ptr<LogHandler> next_;

    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    FileState state_ = FileState::Closed;
};

}  // namespace scrivora
