// Picks harmless replacement names for nicks by a fixed hash over a names file.
#include "match/safety/NameHasher.h"

#include <cstdint>
#include <unordered_set>

#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"
#include "net/client/HashedNames.h"
#include "platform/runtime/FileHelper.h"
#include "platform/text/Utf.h"

namespace scrivora {
namespace {

// Turns a text of names into a list and maps a nick to one position in it. LoadNames,
// LoadNamesFrom and CreateFile replace the one shared list, nicks_, which the lookups only read. A
// lookup hashes the nick, folds the hash into the list's range and returns the name found there,
// so the order and number of entries decide which replacement a nick gets.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Trimmed lines without blanks and duplicates, first occurrence kept.
std::vector<std::string> Lines(std::string_view text, bool unique) {
    std::vector<std::string> lines;
    std::unordered_set<std::string> seen;
    std::size_t start = 0;
    // A text ending in a line feed leaves one last empty piece at start == size, which substr
    // allows and the empty check drops. After the final piece start is size + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(Trim(text.substr(start, end - start)));
        if (!line.empty() && (!unique || seen.insert(line).second)) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Repeated names stay in, so each line with a name keeps its place in the list that IndexOf counts
// over.
void NameHasher::LoadNames(std::string_view preloaded) { nicks_ = Lines(preloaded, false); }

bool NameHasher::LoadNamesFrom(const std::filesystem::path& assetsFolder) {
    std::string text;
    const std::filesystem::path path = assetsFolder / "names" / std::string(kPreloadedFileName);
    if (!platform::FileHelper::ReadText(path, text).Ok()) {
        LogHelper::Error("Could not read the replacement names " + path.string());
        return false;
    }
    LoadNames(text);
    return true;
}

std::string NameHasher::GetHashedName(const std::string& origin) const {
    // Also keeps a count of 0 away from the modulo in IndexOf.
    if (nicks_.empty()) return HashedNames::NeutralName(origin);
    return nicks_[IndexOf(FixedStringHash(std::string_view(origin)), nicks_.size())];
}

std::size_t NameHasher::IndexOf(std::int32_t hash, std::size_t count) {
    // Negating in unsigned arithmetic avoids the signed overflow of the smallest value. A hash of
    // -7 becomes 7 and, with 5 names, gives position 2.
    const std::uint32_t magnitude = hash < 0 ? 0U - static_cast<std::uint32_t>(hash) : static_cast<std::uint32_t>(hash);
    return magnitude % count;
}

std::string NameHasher::HashNickIfNeeded(const std::string& nick, bool hidePlayerNames,
                                         const std::string& localUserName) const {
    if (!hidePlayerNames || nick == localUserName) return nick;
    return GetHashedName(nick);
}

std::vector<std::string> NameHasher::MakeNames(std::string_view fruit, std::string_view adjectives) {
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    const std::vector<std::string> adjectiveLines = Lines(adjectives, true);
    for (const std::string& f : Lines(fruit, true)) {
        for (const std::string& a : adjectiveLines) {
            std::string name = a + " " + f;
            // The limit counts UTF-16 units, the space included: "tiny badger" has 11 and stays,
            // "brave badger" has 12 and is skipped.
            if (platform::Utf16Length(name) > kMaxNameLength) continue;
            // Both inputs are already unique, yet different pairs can join to the same text: "a b"
            // with "c" and "a" with "b c".
            if (seen.insert(name).second) names.push_back(std::move(name));
        }
    }
    return names;
}

bool NameHasher::CreateFile(std::string_view fruit, std::string_view adjectives, const std::filesystem::path* output) {
    // The new names take effect before the write, so they stay in use even when it fails.
    nicks_ = MakeNames(fruit, adjectives);
    if (output == nullptr) return true;
    std::string text;
    for (const std::string& name : nicks_) text += name + "\n";
    const platform::FileStatus status = platform::FileHelper::WriteAtomic(*output, text);
    if (!status.Ok()) LogHelper::Error("Could not write the replacement names: " + status.message);
    return status.Ok();
}

}  // namespace scrivora
