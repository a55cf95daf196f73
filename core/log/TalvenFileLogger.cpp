// Writes log lines into the log file and passes them on to the previous handler; the previous run's
// file is kept, and Init and Disable restore the chain.
#include "core/log/TalvenFileLogger.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/runtime/AppFolders.h"
#include "platform/runtime/ServiceSlot.h"

namespace scrivora {
namespace {

constexpr unsigned char kUtf8Bom[] = {0xEF, 0xBB, 0xBF};

// Per process on purpose: one log file, which every client of the process writes into.
// The mutex makes Init and Disable whole steps; the slot alone serves Instance.
struct LoggerSlot {
    std::mutex mutex;
    platform::ServiceSlot<TalvenFileLogger> instance;
    std::shared_ptr<LogHandler> defaultHandler;
};

LoggerSlot& Slot() {
    static LoggerSlot slot;
    return slot;
}

}  // namespace

TalvenFileLogger::TalvenFileLogger(std::filesystem::path folder, std::string fileName, std::string fileExtension,
                                   std::shared_ptr<LogHandler> next)
    : fileName_(fileName),
      filePath_(folder / (fileName + "." + fileExtension)),
      filePathPrev_(folder / (fileName + "_prev." + fileExtension)),
      next_(std::move(next)) {}

TalvenFileLogger::~TalvenFileLogger() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

bool TalvenFileLogger::Init(const std::filesystem::path& dataFolder, const std::string& fileName,
                            const std::string& fileExtension) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.defaultHandler) slot.defaultHandler = EngineLog::Handler();
    if (const auto current = slot.instance.Get()) {
        if (current->fileName_ == fileName) return current->IsOpen();
        current->Close();
    }
    auto logger = std::make_shared<TalvenFileLogger>(dataFolder, fileName, fileExtension, slot.defaultHandler);
    bool opened;
    {
        std::lock_guard fileLock(logger->mutex_);
        opened = logger->OpenLocked(true);
    }
    slot.instance.Install(logger);
    EngineLog::SetHandler(logger);
    return opened;
}

bool TalvenFileLogger::Init(const std::string& fileName, const std::string& fileExtension) {
    const auto folder = platform::AppFolders::AppDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file is opened
    return Init(folder, fileName, fileExtension);
}

void TalvenFileLogger::Disable() {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (const auto current = slot.instance.Install(nullptr)) current->Close();
    // The handler chain is back to what it was before Init; a later Init saves it anew.
    if (slot.defaultHandler) EngineLog::SetHandler(std::move(slot.defaultHandler));
    slot.defaultHandler.reset();
}

bool TalvenFileLogger::TryGetLogPath(bool prevLog, std::string& filePath) {
    auto& slot = Slot();
    std::lock_guard lock(slot.mutex);
    const auto current = slot.instance.Get();
    if (!current) {
        filePath.clear();
        return false;
    }
    filePath = (prevLog ? current->filePathPrev_ : current->filePath_).string();
    return true;
}

std::shared_ptr<TalvenFileLogger> TalvenFileLogger::Instance() { return Slot().instance.Get(); }

void TalvenFileLogger::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

bool TalvenFileLogger::Reopen() {
    std::lock_guard lock(mutex_);
    return OpenLocked(false);
}

bool TalvenFileLogger::IsOpen() const {
    std::lock_guard lock(mutex_);
    return state_ == FileState::Open;
}

void TalvenFileLogger::LogFormat(LogLevel level, std::string_view message) {
    {
        std::lock_guard lock(mutex_);
        WriteLineLocked(message);
    }
    // The line is flushed before the console sees it, so a crash right after loses nothing.
    if (next_) next_->LogFormat(level, message);
}

void TalvenFileLogger::LogException(const std::exception& error, std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        WriteLineLocked(text);
    }
    if (next_) next_->LogException(error, text);
}

bool TalvenFileLogger::OpenLocked(bool clearPrevFile) {
    CloseLocked();
    std::error_code ec;
    if (clearPrevFile) {
        if (std::filesystem::exists(filePathPrev_, ec)) std::filesystem::remove(filePathPrev_, ec);
        if (ec) {
            ReportFailureLocked("could not delete " + filePathPrev_.string() + ": " + ec.message());
            ec.clear();
        }
        if (std::filesystem::exists(filePath_, ec)) std::filesystem::rename(filePath_, filePathPrev_, ec);
        if (ec) {
            ReportFailureLocked("could not move " + filePath_.string() + " aside: " + ec.message());
            ec.clear();
        }
    }
    const bool isNew = !std::filesystem::exists(filePath_, ec) || std::filesystem::file_size(filePath_, ec) == 0;
    file_ = std::fopen(filePath_.c_str(), "ab");
    if (!file_) {
        state_ = FileState::Failed;
        ReportFailureLocked("could not open " + filePath_.string() + ": " + std::strerror(errno));
        return false;
    }
    if (isNew && (std::fwrite(kUtf8Bom, 1, sizeof kUtf8Bom, file_) != sizeof kUtf8Bom || std::fflush(file_) != 0)) {
        std::fclose(file_);
        file_ = nullptr;
        state_ = FileState::Failed;
        ReportFailureLocked("could not write " + filePath_.string());
        return false;
    }
    state_ = FileState::Open;
    return true;
}

void TalvenFileLogger::CloseLocked() {
    if (file_) {
        std::fflush(file_);
        std::fclose(file_);
        file_ = nullptr;
    }
    if (state_ == FileState::Open) state_ = FileState::Closed;
}

void TalvenFileLogger::WriteLineLocked(std::string_view message) {
    // A file closed for a pause reopens on the next line; a failed one stays on the
    // console until Reopen, so a broken disk costs one report, not one per line.
    if (state_ == FileState::Closed && !OpenLocked(false)) return;
    if (state_ != FileState::Open) return;
    const bool ok = std::fwrite(message.data(), 1, message.size(), file_) == message.size() &&
                    std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (!ok) {
        std::fclose(file_);
        file_ = nullptr;
        state_ = FileState::Failed;
        ReportFailureLocked("could not write to " + filePath_.string() + "; logging to the console only");
    }
}

void TalvenFileLogger::ReportFailureLocked(const std::string& what) {
    if (next_) next_->LogFormat(LogLevel::Error, "[TalvenFileLogger] " + what);
}

}  // namespace scrivora
