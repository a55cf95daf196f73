// One word list: its file and hub forms, sortable date texts from ticks, and the checks before
// saving.
#include "match/wordlist/ZoWordlist.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "platform/codec/JsonText.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {
namespace {

// The result is a view into the caller's text, not a copy, so that text must outlive it.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // Blank or empty text has to leave here: substr with npos as its start would throw.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The ticks as "yyyy-MM-dd HH:mm:ssZ", formatted as they are.
std::string Sortable(std::int64_t ticks) {
    // Negative ticks would give negative remainders below, so they print as tick 0, "0001-01-01
    // 00:00:00Z".
    if (ticks < 0) ticks = 0;
    std::int64_t seconds = ticks / 10000000;
    const std::int64_t secs = seconds % 60;
    const std::int64_t mins = seconds / 60 % 60;
    const std::int64_t hours = seconds / 3600 % 24;
    std::int64_t days = seconds / 86400;  // since 0001-01-01 (proleptic Gregorian)
    // Civil date from days since 0001-01-01: shift to days since 0000-03-01.
    std::int64_t z = days + 306;
    // The Gregorian calendar repeats every 400 years, which is 146097 days; doe is the day within
    // that block, 0 to 146096.
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    // The corrections take out leap days before dividing by 365, which keeps yoe within 0 to 399.
    // For doe 1460, the 29 February closing the fourth year, (1460 - 1) / 365 gives year 3, while
    // a plain division would give 4.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t year = yoe + era * 400;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March (mp 0), which puts the leap day at the end of the year; five months
    // from March take 153 days. For doy 306, mp is 1532 / 153 = 10, so the month is 1 and the day
    // is 306 - 306 + 1 = 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February still belong to the March-based year that began in the previous
    // calendar year. Tick 0 has z = 306 and year 0 up to here, and becomes 0001-01-01 by this
    // step.
    if (month <= 2) ++year;
    // Even the largest 64-bit tick count gives a five-digit year, 21 characters in all, so the
    // text fits.
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lldZ", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(hours),
                  static_cast<long long>(mins), static_cast<long long>(secs));
    return text;
}

}  // namespace

bool ZoWordlist::IsInternal(std::string_view id) {
    std::string_view digits = Trim(id);
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is taken off by
    // hand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up and fit 32 bits: "7" and " +7 " pass, while "12ab", "20" and
    // "2147483648" do not. There is no lower bound, so "-3" passes too.
    return error == std::errc() && end == digits.data() + digits.size() && value < kInternalIdLimit;
}

// The first match wins. "#" is compared untrimmed and comes first, so a deleted list is never
// reported as published by its creator; the creator matters only for ids that are neither blank
// nor built-in.
WordlistStatus ZoWordlist::Status(std::string_view localPlayerId) const {
    if (Id == "#") return WordlistStatus::RemoteDeleted;
    if (Trim(Id).empty()) return WordlistStatus::OwnOnlyLocal;
    if (IsInternal(Id)) return WordlistStatus::Internal;
    if (CreatedById == localPlayerId) return WordlistStatus::OwnPublished;
    return WordlistStatus::Remote;
}

bool ZoWordlist::Own(std::string_view localPlayerId) const {
    const WordlistStatus status = Status(localPlayerId);
    return status == WordlistStatus::OwnOnlyLocal || status == WordlistStatus::OwnPublished;
}

// Without a player id, as in the log calls of Save and AssignTemp, a hub list with a creator
// prints "Own: False" even for the player who made it.
std::string ZoWordlist::ToString(std::string_view localPlayerId) const {
    return "[ID '" + Id + "' / SaveId '" + SaveId + "' / Owner '" + CreatedById +
           "' (Own: " + (Own(localPlayerId) ? "True" : "False") + ") / WordlistName '" + Name + "' / WordCount " +
           std::to_string(Words.size()) + " / Created '" + Sortable(CreatedAt) + "' / Updated '" + Sortable(UpdatedAt) +
           "']";
}

// AbsentWordCount is not written, so null entries of a loaded file are gone once the list is saved
// again.
std::string ZoWordlist::ToJson() const {
    platform::Json json = platform::Json::object();
    json["Id"] = Id;
    json["Name"] = Name;
    json["Description"] = Description;
    json["CreatedById"] = CreatedById;
    json["CreatedByNick"] = CreatedByNick;
    json["CreatedAt"] = CreatedAt;
    json["UpdatedAt"] = UpdatedAt;
    json["Lang"] = static_cast<std::int32_t>(Lang);
    json["Words"] = Words;
    json["Popularity"] = Popularity;
    json["Flag"] = static_cast<std::int32_t>(Flag);
    return platform::DumpJson(json);
}

// Scalar keys that fail clear ok and reading goes on to the final check, while a bad "Words"
// returns at once. Pass error in empty: a number that fails keeps any text already there.
std::optional<ZoWordlist> ZoWordlist::FromJson(std::string_view text, std::string& error) {
    std::optional<platform::Json> json = platform::ParseJson(text, &error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "a word list is a JSON object";
        return std::nullopt;
    }
    ZoWordlist list;
    bool ok = true;
    auto text_ = [&](const char* key, std::string& target) {
        const auto found = json->find(key);
        // A null value counts as a missing key, so the target keeps its default.
        if (found == json->end() || found->is_null()) return;
        if (!found->is_string()) {
            error = std::string("\"") + key + "\" is not a text";
            ok = false;
            return;
        }
        target = found->get<std::string>();
    };
    auto number = [&](const char* key, auto& target) {
        using T = std::remove_reference_t<decltype(target)>;
        const auto found = json->find(key);
        if (found == json->end() || found->is_null()) return;
        // Enums go through the 32-bit number that ToJson writes for them.
        if constexpr (std::is_enum_v<T>) {
            const auto value = platform::JsonGet<std::int32_t>(*json, key);
            if (value) target = static_cast<T>(*value);
            else
                ok = false;
        } else {
            const auto value = platform::JsonGet<T>(*json, key);
            if (value) target = *value;
            else
                ok = false;
        }
        // A reason recorded by an earlier key stays; it is not replaced by that of a later number.
        if (!ok && error.empty()) error = std::string("\"") + key + "\" is not a fitting number";
    };
    text_("Id", list.Id);
    text_("Name", list.Name);
    text_("Description", list.Description);
    text_("CreatedById", list.CreatedById);
    text_("CreatedByNick", list.CreatedByNick);
    number("CreatedAt", list.CreatedAt);
    number("UpdatedAt", list.UpdatedAt);
    number("Lang", list.Lang);
    number("Popularity", list.Popularity);
    number("Flag", list.Flag);
    // After a failed scalar the words are not read, since the result is dropped below anyway.
    if (const auto words = json->find("Words"); ok && words != json->end() && !words->is_null()) {
        if (!words->is_array()) {
            error = "\"Words\" is not a list";
            return std::nullopt;
        }
        for (const platform::Json& word : *words) {
            if (word.is_null()) {
                // ["cat", null, "dog"] gives two Words and an AbsentWordCount of 1, and the list
                // still loads.
                ++list.AbsentWordCount;
            } else if (word.is_string()) {
                list.Words.push_back(word.get<std::string>());
            } else {
                error = "\"Words\" holds a value that is not a text";
                return std::nullopt;
            }
        }
    }
    if (!ok) return std::nullopt;
    return list;
}

std::optional<ZoWordlist> ZoWordlist::FromFile(const std::filesystem::path& path, std::string& error) {
    std::string text;
    if (const platform::FileStatus status = platform::FileHelper::ReadText(path, text); !status.Ok()) {
        error = status.message;
        return std::nullopt;
    }
    std::optional<ZoWordlist> list = FromJson(text, error);
    // Id comes from the JSON and SaveId from the path, so the two may differ; "abc.zowl" gives
    // SaveId "abc".
    if (list) list->SaveId = path.stem().string();
    return list;
}

void ZoWordlist::AssignTemp() {
    std::string error;
    if (std::optional<std::string> guid = platform::RandomGuidText(&error)) {
        SaveId = std::move(*guid);
        return;
    }
    // Without one the list cannot be saved: Save reports it.
    LogHelper::Error("No save id for wordlist " + ToString() + ": " + error);
}

// Picks the target path by SaveId or, when cached, by Id, then writes the JSON there. A missing
// SaveId is filled in before that choice, so a cached save can change the list's SaveId as well.
platform::FileStatus ZoWordlist::Save(ZoIO& files, bool cached) {
    if (SaveId.empty()) {
        LogHelper::Debug("Wordlist " + ToString() + " does not have proper saveID, creating temporary one");
        AssignTemp();
    }
    LogHelper::Debug("Saving wordlist " + ToString());
    std::optional<std::filesystem::path> path;
    if (cached) {
        path = files.GetCachedWordlistPath(Id);
    } else {
        bool exists = false;
        // The exists result is not used: a file already there does not stop the save.
        path = files.WordlistPath(SaveId, exists);
    }
    if (!path)
        return platform::FileStatus{platform::FileError::IoError,
                                    "not a word list file name: " + (cached ? Id : SaveId)};
    return ZoIO::WriteAtomic(*path, ToJson());
}

}  // namespace scrivora
