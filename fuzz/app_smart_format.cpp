// Fuzzes the smart formatter and the smart-text lookup with hostile patterns and
// arguments, and the text-table file decoder. The input is split at zero bytes: the
// first part is the pattern, the rest name/value pairs. Besides crashes it checks the
// promise peers' text relies on: an argument is copied as it is (braces and markup in a
// nickname stay literal), and a pattern without braces comes back unchanged.
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/text/Localisation.h"
#include "app/text/SmartFormatter.h"
#include "app/text/StringTableDatabase.h"
#include "core/log/LogHandler.h"
#include "platform/runtime/MemoryKeyValueStore.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    static const bool setUp = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)setUp;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t zero = input.find('\0', start);
        parts.push_back(input.substr(start, zero == std::string_view::npos ? std::string_view::npos : zero - start));
        if (zero == std::string_view::npos) break;
        start = zero + 1;
    }
    const std::string_view pattern = parts[0];
    SmartArgs args;
    for (std::size_t i = 1; i + 1 < parts.size(); i += 2) args[std::string(parts[i])] = std::string(parts[i + 1]);

    const SmartFormatResult result = SmartFormatter::Format(pattern, args);
    Require(result.ok == result.error.empty());
    if (pattern.find_first_of("{}") == std::string_view::npos) Require(result.ok && result.text == pattern);
    for (const auto& [name, value] : args) {
        bool plainName = !name.empty();
        for (char c : name) plainName = plainName && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (!plainName) continue;
        std::string probe("<{");
        probe.append(name).append("}>");
        std::string expected("<");
        expected.append(value).append(">");
        const auto single = SmartFormatter::Format(probe, args);
        Require(single.ok && single.text == expected);
    }

    // The same pattern as the shipped text of a smart key, through the lookup.
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables(Localisation::LocaleCodes());
    tables.SetTable("en", "Smart", {{"Smart.KickNick", std::string(pattern)}});
    Localisation loc(store, tables);
    const std::string text = loc.GetLoc(SmartTLKey::KickNick, args);
    if (result.ok && !result.text.empty()) Require(text == result.text);

    // The whole input as a text-table file.
    std::map<std::string, StringTable, std::less<>> parsed;
    std::string error;
    std::vector<std::string> problems;
    StringTableDatabase::ParseLocaleText(input, parsed, error, problems);
    return 0;
}
