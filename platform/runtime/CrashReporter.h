#pragma once
// Named entries attached to crash reports (an account id, a device id). A stand-in for a
// crash-reporting service: it keeps the entries and writes them only into the report it
// writes (WriteReport), never into the log, because they identify the player. One per
// client; main thread only.
#include <map>
#include <ostream>
#include <string>

namespace scrivora::platform {

class CrashReporter {
public:
    // An empty value keeps the entry, empty.
    void SetMetadata(const std::string& name, const std::string& value) { entries_[name] = value; }
    // The entry's value; empty when it was never set.
    std::string Metadata(const std::string& name) const {
        const auto it = entries_.find(name);
        return it == entries_.end() ? std::string() : it->second;
    }
    const std::map<std::string, std::string>& Entries() const { return entries_; }
    // The report's metadata section, one "name: value" line per entry.
    void WriteReport(std::ostream& out) const {
        out << "[metadata]\n";
        for (const auto& [name, value] : entries_) out << name << ": " << value << '\n';
    }

private:
    std::map<std::string, std::string> entries_;
};

}  // namespace scrivora::platform
