#pragma once
// The bot's own log: one line per step (phase reached, action taken, exit reason) with the
// seconds since start and the bot's name, to a file and to stderr. Tickets, passwords and
// device ids never go in: callers pass names, phases and widget names only.
#include <chrono>
#include <fstream>
#include <string>

namespace scrivora::bot {

class BotLog {
public:
    BotLog(const std::string& file, std::string name);
    bool Opened() const { return !wantFile_ || out_.is_open(); }
    void Line(const std::string& text);

private:
    bool wantFile_;
    std::ofstream out_;
    std::string name_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace scrivora::bot
