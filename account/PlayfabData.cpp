// Builds the identity record from the login answer, reading every field as outside input; times
// past 2262 are refused rather than overflowed.
#include "account/PlayfabData.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "account/PlayfabHasAgeChecker.h"
#include "core/log/LogHelper.h"
#include "core/log/LogRedaction.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

namespace {

using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;
// Kept as a duration so it compares directly with differences of clock times; the count uses 64
// bits.
constexpr auto kNameChangeSpan = Days(PlayfabData::NAME_CHANGE_TIMESPAN_DAYS);

// An empty text is blank too, since the search then finds no character outside the list.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

// Treats a missing key, a JSON null and a parent that is no object alike, as nullptr. As nullptr
// is also accepted as input, calls can be nested to walk a path without checks between the steps.
// The result points into the parent document and is valid only as long as that document is.
const platform::Json* Member(const platform::Json* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) return nullptr;
    const auto it = object->find(key);
    return it == object->end() || it->is_null() ? nullptr : &*it;
}

// Gives an empty string where the object is absent or JsonGet yields no value, so callers test for
// blank text and not for a missing field.
std::string Text(const platform::Json* object, std::string_view key) {
    return object != nullptr && object->is_object() ? platform::JsonGet<std::string>(*object, key).value_or("") : "";
}

// The value of a user-data record {"Value":…,"LastUpdated":…}.
std::string RecordValue(const platform::Json* data, std::string_view key) { return Text(Member(data, key), "Value"); }

std::string FormatUtc(PlayfabData::TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    // The format fills 19 characters plus the terminator for a four-digit year, well within the
    // buffer.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

std::optional<PlayfabData::TimePoint> PlayfabData::ParseTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // All six numbers must be read. Whatever follows the seconds, such as ".000Z", is not looked
    // at, and the time is taken as UTC. The field widths keep long digit runs from overflowing an
    // int.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second) != 6) {
        return std::nullopt;
    }
    // The clock counts nanoseconds in 64 bits, so it cannot hold dates past 2262: a later
    // year from the backend is refused rather than overflowing the conversion.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 60 || year < 1970 || year > 2261) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // The range check above lets through days that the month does not have, such as 31 April or 29
    // February 2027; the calendar check refuses them.
    if (!date.ok()) return std::nullopt;
    // A second of 60 passes the check and simply rolls over into the next minute.
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

// The ticket has to be set and registered before ReadPayload runs, because that step writes log
// lines and may hand the ticket to refreshMailAddress. The ids come from the login answer itself,
// so they are filled even when the payload is missing.
PlayfabData PlayfabData::FromLoginResult(const platform::Json& login, const Context& context) {
    PlayfabData record;
    record.SessionTicket = Text(&login, "SessionTicket");
    if (!record.SessionTicket.empty()) LogRedaction::RegisterSecret(record.SessionTicket);
    record.PlayfabTitleUserId = Text(Member(Member(&login, "EntityToken"), "Entity"), "Id");
    record.MasterPlayerUserId = Text(&login, "PlayFabId");
    record.ReadPayload(Member(&login, "InfoResultPayload"), context);
    return record;
}

// Works like FromLoginResult, but a bare payload has no entity token, so the title player id is
// taken from the account's TitlePlayerAccount and the master id from the account.
PlayfabData PlayfabData::FromPayload(const platform::Json& payload, std::string sessionTicket, const Context& context) {
    PlayfabData record;
    record.SessionTicket = std::move(sessionTicket);
    if (!record.SessionTicket.empty()) LogRedaction::RegisterSecret(record.SessionTicket);
    const platform::Json* account = Member(&payload, "AccountInfo");
    record.PlayfabTitleUserId = Text(Member(Member(account, "TitleInfo"), "TitlePlayerAccount"), "Id");
    record.MasterPlayerUserId = Text(account, "PlayFabId");
    record.ReadPayload(&payload, context);
    return record;
}

void PlayfabData::ReadPayload(const platform::Json* payload, const Context& context) {
    // The record stays usable with its ticket and ids, and the other fields keep their defaults.
    // Preferences are not touched and queued writes are not sent in this case.
    if (payload == nullptr || !payload->is_object()) {
        LogHelper::Warn("Unable to parse player data: null");
        return;
    }
    // Read once, so that all name changes below are measured against the same moment.
    const TimePoint now = context.now ? context.now() : std::chrono::system_clock::now();
    const platform::Json* account = Member(payload, "AccountInfo");
    const platform::Json* titleInfo = Member(account, "TitleInfo");
    const platform::Json* profile = Member(payload, "PlayerProfile");
    const platform::Json* userData = Member(payload, "UserData");
    const platform::Json* readOnly = Member(payload, "UserReadOnlyData");

    // 1. Name.
    if (const platform::Json* name = Member(titleInfo, "DisplayName"); name != nullptr && name->is_string()) {
        // The record is still being built here, so no listener is attached yet and the change hook
        // has nobody to tell.
        SetName(name->get<std::string>());
    }
    // 2. Creation date.
    if (titleInfo != nullptr) {
        // A creation time that cannot be parsed leaves the date unset, and TryGetCreationDate then
        // returns false.
        if (auto created = ParseTime(Text(titleInfo, "Created"))) accountCreationDate_ = created;
    }
    // 3. Login location.
    if (const platform::Json* locations = Member(profile, "Locations");
        locations != nullptr && locations->is_array() && !locations->empty()) {
        // Only the first location is read. Without a country code LoginLocation keeps "Unknown".
        const std::string country = Text(&(*locations)[0], "CountryCode");
        if (!country.empty()) LoginLocation = country;
    }
    // 4. Mail state: an account mail without a usable contact address is repaired, the two
    // ways alternating from run to run.
    const std::string mail = Text(Member(account, "PrivateInfo"), "Email");
    if (IsBlank(mail)) {
        // An account without a mail address has nothing to confirm, so it counts as verified.
        EmailVerified = true;
    } else {
        const platform::Json* contacts = Member(profile, "ContactEmailAddresses");
        bool anyAddress = false;
        bool anyConfirmed = false;
        const bool listed = contacts != nullptr && contacts->is_array() && !contacts->empty();
        if (listed) {
            for (const auto& contact : *contacts) {
                // The two flags are collected independently over the whole list: one filled
                // address is enough to skip the repair, and one confirmed entry is enough to count
                // as verified.
                if (!IsBlank(Text(&contact, "EmailAddress"))) anyAddress = true;
                if (Text(&contact, "VerificationStatus") == "Confirmed") anyConfirmed = true;
            }
        }
        if (anyAddress) {
            EmailVerified = anyConfirmed;
        } else {
            LogHelper::Debug(listed ? "User only has empty contact mail address, trying to add it again"
                                    : "User has no linked contact mail addresses, trying to add it again");
            EmailVerified = false;
            // The count picks the way: 0 re-registers the contact mail, 1 asks the mail service, 2
            // re-registers again. Without preferences it is 0 on each login, so the first way is
            // used each time.
            const int retries = context.preferences ? context.preferences->GetInt(kRetriesToSetMailKey).value_or(0) : 0;
            if (retries % 2 != 0) {
                if (context.refreshMailAddress) context.refreshMailAddress(SessionTicket);
            } else if (context.updateContactMail) {
                context.updateContactMail(mail);
            }
            if (context.preferences) {
                // Raised even if the chosen hook is unset, so the next login that needs the repair
                // takes the other way.
                context.preferences->SetInt(kRetriesToSetMailKey, retries + 1);
                context.preferences->Save();
            }
        }
    }
    // 5. Age, terms and consent; a queued write counts as given.
    PlayfabHasAgeChecker* queued = context.ageChecker;
    // Outside mobile the birth year counts as available without looking at the stored data, so it
    // is not missing there.
    BirthYearAvailable =
        !context.isMobile || (queued && queued->HasCachedAge()) || !IsBlank(RecordValue(userData, "A_YR"));
    AcceptedToS = (queued && queued->HasCachedToS()) || !IsBlank(RecordValue(userData, "A_TOS"));
    const std::string consent = RecordValue(userData, "A_DATA");
    // A stored "-1" counts as no consent, just like a blank value. A queued consent wins over
    // both, since it has yet to reach the backend.
    const bool allowData = (queued && queued->HasCachedDataAcc()) || (!IsBlank(consent) && consent != "-1");
    if (context.preferences) {
        // Written on each login with a payload, so a preference left by another account on this
        // device is replaced by this player's answer.
        context.preferences->SetInt(kDataCollectionKey, allowData ? 1 : 0);
        context.preferences->Save();
    }
    // Comes after the HasCached checks, so the flags above rest on the queue as it stood when the
    // answer was read.
    if (queued) queued->WriteCached();
    // 6. Starter pack.
    StartingCharsAssigned = Member(readOnly, HAS_RECEIVED_STARTERPACK_VARIABLE) != nullptr;
    // 7. Nickname changes of the last 29 days; an entry untouched for longer is not read.
    if (const platform::Json* changes = Member(readOnly, NAME_CHANGE_TIMESTAMPS_VARIABLE)) {
        const auto updated = ParseTime(Text(changes, "LastUpdated"));
        // The record's own update time saves parsing a list in which nothing changed lately. If
        // that time is missing or malformed, the list is read anyway and each entry is judged by
        // itself.
        if (updated && now - *updated > kNameChangeSpan) {
            LogHelper::Debug("No nick change requests occurred in the last " +
                             std::to_string(NAME_CHANGE_TIMESPAN_DAYS) + " days.");
        } else {
            // The value is itself JSON in text form: an array of strings, each holding
            // milliseconds since 1970. Text that is no array adds no changes.
            const auto list = platform::ParseJson(Text(changes, "Value"));
            if (list && list->is_array()) {
                for (const auto& element : *list) {
                    if (!element.is_string()) continue;
                    const std::string digits = element.get<std::string>();
                    std::int64_t ms = 0;
                    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
                    // The whole string must be a number: "123x" stops at the x and is skipped, as
                    // is a value too large for 64 bits. One bad entry does not discard the others.
                    if (error != std::errc() || end != digits.data() + digits.size()) continue;
                    // Times the clock cannot hold are skipped, not wrapped.
                    // The clock counts nanoseconds in 64 bits: about ±292 years around 1970.
                    constexpr std::int64_t kLimitMs = 9'000'000'000'000;
                    if (ms > kLimitMs || ms < -kLimitMs) continue;
                    // The limit checked above is 9e12 ms, which is 9e18 ns and fits below the
                    // 64-bit maximum of about 9.22e18, so this conversion does not overflow.
                    const TimePoint at{std::chrono::milliseconds(ms)};
                    // A change 30 days old is dropped, one 28 days old is kept and holds back the
                    // next change.
                    if (now - at > kNameChangeSpan) continue;
                    LogHelper::Debug("Last nick change was on " + FormatUtc(at) + " (UTC)");
                    recentNameChanges_.push_back(at);
                }
            }
        }
    }
    // 8. Gift history.
    if (userData != nullptr && context.checkUserdataForNewGifts) context.checkUserdataForNewGifts(*userData);
}

// The name is cleaned before it is tested, so one that has nothing left after cleaning counts as
// no name. Text and flag change together, and the hook runs last so that a listener reads the new
// state. It is raised even when the name stays the same.
void PlayfabData::SetName(std::string_view name) {
    const std::string clean = TalvenStringExt::SanitizeNick(name);
    if (IsBlank(clean)) {
        PlayfabUserName.clear();
        PlayfabUserNameAvailable = false;
    } else {
        PlayfabUserName = clean;
        PlayfabUserNameAvailable = true;
    }
    if (OnPlayfabUserNameChanged) OnPlayfabUserNameChanged();
}

void PlayfabData::TrackSuccessfulNameChange(TimePoint now) {
    // Records the time only; the name itself is set through SetName. The entry makes IsRateLimited
    // return true from now on, until it has aged out.
    recentNameChanges_.push_back(now);
    if (OnPlayfabUserNameChanged) OnPlayfabUserNameChanged();
}

bool PlayfabData::IsRateLimited(std::chrono::system_clock::duration& timeLeft, TimePoint now) {
    // Drops aged-out changes first, which is why the method is not const. Whatever remains blocks
    // a new change.
    std::erase_if(recentNameChanges_, [now](TimePoint change) { return now - change > kNameChangeSpan; });
    if (recentNameChanges_.empty()) {
        timeLeft = {};
        return false;
    }
    // With a single change made 10 days ago this gives 19 days. At exactly 29 days the entry is
    // still kept, so the result is true with zero time left.
    timeLeft = recentNameChanges_.front() + kNameChangeSpan - now;
    return true;
}

bool PlayfabData::TryGetCreationDate(TimePoint& date) const {
    // The output is left untouched when there is no date, so callers must check the return value
    // before reading it.
    if (!accountCreationDate_) return false;
    date = *accountCreationDate_;
    return true;
}

std::string PlayfabData::ToString() const {
    return "PlayfabData [AccountId: " + MasterPlayerUserId + ", TitleId: " + PlayfabTitleUserId + ", Name: '" +
           PlayfabUserName + "']";
}

}  // namespace scrivora
