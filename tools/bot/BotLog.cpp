// Writes the bot's step lines with seconds since start and its name, to a file when one is given.
#include "tools/bot/BotLog.h"

#include <cstdio>

namespace scrivora::bot {

BotLog::BotLog(const std::string& file, std::string name) : wantFile_(!file.empty()), name_(std::move(name)) {
    if (wantFile_) out_.open(file, std::ios::out | std::ios::trunc);
}

void BotLog::Line(const std::string& text) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%8.2f", seconds);
    const std::string line = std::string(stamp) + " [" + name_ + "] " + text + "\n";
    std::fputs(line.c_str(), stderr);
    if (out_.is_open()) out_ << line << std::flush;
}

}  // namespace scrivora::bot
