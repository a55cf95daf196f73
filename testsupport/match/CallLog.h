#pragma once
// The record a mode test's screen fakes write their calls into ("Draw.SetActive word
// clear=1"), one line a call, and the questions the tests ask of it. A fake either
// shares one log with the others (a screen set's order of calls) or is a log itself.
#include <algorithm>
#include <string>
#include <vector>

namespace scrivora::testsupport {

struct CallLog {
    std::vector<std::string> calls;

    void Add(std::string call) { calls.push_back(std::move(call)); }
    void Clear() { calls.clear(); }
    // The calls starting with prefix.
    long Count(const std::string& prefix) const {
        return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    // A call starting with prefix and containing part.
    bool Has(const std::string& prefix, const std::string& part) const {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
            return c.rfind(prefix, 0) == 0 && c.find(part) != std::string::npos;
        });
    }
    // A call that is exactly this line.
    bool Logged(const std::string& line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
};

// A fake that writes into the log it shares with the other fakes of its screen set:
// `struct FakeHide final : IHide, WritesToLog { using WritesToLog::WritesToLog; ... };`.
struct WritesToLog {
    explicit WritesToLog(CallLog& shared) : log(shared) {}
    CallLog& log;
};

}  // namespace scrivora::testsupport
