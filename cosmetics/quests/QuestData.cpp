// Reads quest events, quests, conditions and rewards from the data file; a bad entry is refused
// with its reason.
#include "cosmetics/quests/QuestData.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterObject.h"
#include "platform/codec/JsonText.h"

namespace scrivora {
namespace {

using platform::Json;

// Gives an empty string for a missing key and for a value that is not a string, so callers can't
// tell these from an empty text and refuse all three with one empty() check.
std::string Text(const Json& json, const char* key) {
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Has three outcomes: a missing or empty text gives the default key, a known name gives its key,
// and an unknown name gives nullopt. Only the last makes the caller refuse the entry, so a quest
// may leave out its title but not misspell it.
std::optional<RewardsLocKey> LocKey(const Json& json, const char* key) {
    const std::string text = Text(json, key);
    return text.empty() ? std::optional<RewardsLocKey>(RewardsLocKey{}) : ParseEnum<RewardsLocKey>(text);
}

// Builds the subclass that "Kind" names, then fills the fields all rewards share. Each null return
// sets `why` first, because the callers log that text as the reason.
std::unique_ptr<QuestReward> ReadReward(const Json& json, const QuestDataServices& s, std::string& why) {
    const std::string kind = Text(json, "Kind");
    std::unique_ptr<QuestReward> reward;
    if (kind == "Badge") {
        auto badge = std::make_unique<BadgeReward>(*s.rewards);
        const auto type = ParseEnum<BadgeType>(Text(json, "Badge"));
        // A text that parses is not enough: None and values outside the defined set are refused
        // too, since BadgeReward::Grant hands out nothing for None.
        if (!type || *type == BadgeType::None || !IsDefinedEnumValue(*type)) {
            why = "a badge reward names no badge";
            return nullptr;
        }
        badge->rewardBadge = *type;
        reward = std::move(badge);
    } else if (kind == "Character") {
        auto character = std::make_unique<CharacterReward>(*s.rewards);
        character->RewardChar = s.findCharacter ? s.findCharacter(Text(json, "Character")) : nullptr;
        if (character->RewardChar == nullptr) {
            why = "a character reward names no catalogue character";
            return nullptr;
        }
        // BaseChar stays null when the hook is not set or finds no base. CharacterReward::WithBase
        // then answers false and only the character itself is granted, even if the file asks for
        // the base as well.
        if (s.baseOf) character->BaseChar = s.baseOf(character->RewardChar);
        const auto withBase = json.find("GrantBaseCharacterAsWell");
        character->GrantBaseCharacterAsWell = withBase != json.end() && withBase->is_boolean() && withBase->get<bool>();
        reward = std::move(character);
    } else {
        why = "a reward of unknown kind '" + kind + "'";
        return nullptr;
    }
    reward->RewardId = Text(json, "RewardId");
    reward->rewardNameLocKey = Text(json, "Name");
    reward->RewardIcon = Text(json, "Icon");
    // The id becomes part of the preference key under which QuestReward::Initialize stores the
    // registered flag. Two rewards of one kind in one quest with the same id would share that
    // flag, and changing an id in the data file makes the reward look under a different key.
    if (reward->RewardId.empty()) {
        why = "a reward without a RewardId";
        return nullptr;
    }
    return reward;
}

// A quest without "Rewards" is valid and gets none. On failure `out` may already hold the rewards
// read before the bad one, so the caller has to discard the quest that owns the list.
bool ReadRewards(const Json& json, std::vector<std::unique_ptr<QuestReward>>& out, const QuestDataServices& s,
                 std::string& why) {
    const auto rewards = json.find("Rewards");
    if (rewards == json.end()) return true;
    if (!rewards->is_array()) {
        why = "Rewards is not a list";
        return false;
    }
    for (const Json& entry : *rewards) {
        if (!entry.is_object()) {
            why = "a reward is not an object";
            return false;
        }
        auto reward = ReadReward(entry, s, why);
        if (!reward) return false;
        out.push_back(std::move(reward));
    }
    return true;
}

// An all-conditions quest may name quests that come later in the list, so its ids are kept here
// until the whole event is read. The pointer does not own the condition; it stays valid when the
// quest's unique_ptr is moved, because the condition itself does not move.
struct PendingAll {
    AllConditionMatchQuestCondition* condition;
    std::vector<std::string> questIds;
};

// Returns null with `why` set when any part is bad. An entry may already have been added to
// `pending` by then, pointing at a condition that is destroyed with the quest, so after a null
// result the caller must drop `pending` without following it.
std::unique_ptr<Quest> ReadQuest(const Json& json, const QuestDataServices& s, std::vector<PendingAll>& pending,
                                 std::string& why) {
    auto quest = std::make_unique<Quest>(*s.quests);
    quest->QuestId = Text(json, "QuestId");
    const auto title = LocKey(json, "Title"), description = LocKey(json, "Description");
    if (quest->QuestId.empty() || !title || !description) {
        why = "a quest without an id or with unknown texts";
        return nullptr;
    }
    quest->TitleLocKey = *title;
    quest->DescriptionLocKey = *description;
    const auto skip = json.find("SkipCheckRewardForProgress");
    quest->SkipCheckRewardForProgress = skip != json.end() && skip->is_boolean() && skip->get<bool>();
    const auto condition = json.find("Condition");
    if (condition == json.end() || !condition->is_object()) {
        why = "quest " + quest->QuestId + " has no condition";
        return nullptr;
    }
    const std::string kind = Text(*condition, "Kind");
    // A missing or unreadable goal counts as 1, so a "GameWon" condition without "Required" is met
    // by a single win. Zero is accepted; negative goals are refused below, whatever the kind of
    // condition.
    const auto required = platform::JsonGet<std::int32_t>(*condition, "Required").value_or(1);
    if (kind == "GamePlayed") {
        const auto type = ParseEnum<GamePlayedQuestType>(Text(*condition, "Type"));
        if (!type) {
            why = "quest " + quest->QuestId + " counts games of an unknown mode";
            return nullptr;
        }
        auto played = std::make_unique<GamePlayedQuestCondition>(*s.quests->preferences, *s.games);
        played->gamePlayedQuestType = *type;
        played->requiredAmount = required;
        quest->Condition = std::move(played);
    } else if (kind == "GameWon") {
        auto won = std::make_unique<GameWonQuestCondition>(*s.quests->preferences, *s.games);
        won->requiredAmount = required;
        quest->Condition = std::move(won);
    } else if (kind == "AllConditions") {
        auto all = std::make_unique<AllConditionMatchQuestCondition>(*s.quests->preferences);
        // The pointer is taken before `all` is moved into the quest, since get() would give null
        // afterwards. Ids that are not strings are skipped without refusing the quest.
        PendingAll link{all.get(), {}};
        const auto quests = condition->find("Quests");
        if (quests != condition->end() && quests->is_array())
            for (const Json& id : *quests)
                if (id.is_string()) link.questIds.push_back(id.get<std::string>());
        pending.push_back(std::move(link));
        quest->Condition = std::move(all);
    } else {
        why = "quest " + quest->QuestId + " has a condition of unknown kind '" + kind + "'";
        return nullptr;
    }
    if (required < 0) {
        why = "quest " + quest->QuestId + " has a negative goal";
        return nullptr;
    }
    if (!ReadRewards(json, quest->Rewards, s, why)) return nullptr;
    return quest;
}

// Both times are parsed before either is stored, so a failure leaves `start` and `end` untouched.
// The order of the two times is not checked.
bool ReadWindow(const Json& json, std::int64_t& start, std::int64_t& end) {
    const auto from = QuestData::ParseLocalTime(Text(json, "StartTime"));
    const auto to = QuestData::ParseLocalTime(Text(json, "EndTime"));
    if (!from || !to) return false;
    start = *from;
    end = *to;
    return true;
}

}  // namespace

// Counts ticks from the wall-clock digits as written, with no time zone applied, so results
// compare only with other local tick counts. For example, "1970-01-02T00:00:01" is 1 day and 1
// second, which gives kUnixEpochTicks + 86401 * kTicksPerSecond.
std::optional<std::int64_t> QuestData::ParseLocalTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    if (text.size() != 19) return std::nullopt;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    // Exactly six conversions means the seconds ended the text. "2024-1-15T10:00:00Z" also has 19
    // characters, but its Z fills `tail`, the count becomes 7 and the text is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    // ok() checks the day against its month and year, so 2023-02-29 is refused while 2024-02-29
    // passes.
    if (!date.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    const std::int64_t seconds = std::int64_t{days} * 86400 + h * 3600 + mi * 60 + s;
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

// Returns false only when the whole text is unusable; a bad event or special quest is logged and
// the result is still true. Skins and events are appended to what `content` already holds, while a
// readable special quest replaces the earlier one.
bool QuestData::Load(std::string_view text, QuestContent& content, const QuestDataServices& s) {
    std::string error;
    const auto json = platform::ParseJson(text, &error);
    if (!json || !json->is_object()) {
        LogHelper::Error("The quest data file does not read: " + (json ? std::string("not an object") : error));
        return false;
    }
    if (const auto skins = json->find("LNYSkinIds"); skins != json->end() && skins->is_array())
        for (const Json& id : *skins)
            if (id.is_string()) content.LNYSkinIds.push_back(id.get<std::string>());
    if (const auto events = json->find("events"); events != json->end() && events->is_array()) {
        for (const Json& entry : *events) {
            auto event = std::make_unique<QuestEvent>(*s.quests);
            // An entry that is not an object gets an empty id, which ends the condition below
            // before ReadWindow looks into it.
            event->EventId = entry.is_object() ? Text(entry, "EventId") : std::string();
            if (event->EventId.empty() || !ReadWindow(entry, event->StartTime, event->EndTime)) {
                LogHelper::Error("A quest event without an id or a readable window is left out");
                continue;
            }
            // Made anew for each event, so ids match only within their own event. When resolved,
            // an id that matches no quest adds nothing, an id shared by two quests adds both
            // conditions, and a condition is never added to itself, as it would then wait for its
            // own completion.
            std::vector<PendingAll> pending;
            bool ok = true;
            if (const auto quests = entry.find("Quests"); quests != entry.end() && quests->is_array()) {
                for (const Json& q : *quests) {
                    // This reason stands only if the entry is not an object; otherwise ReadQuest
                    // replaces it on failure.
                    std::string why = "a quest is not an object";
                    auto quest = q.is_object() ? ReadQuest(q, s, pending, why) : nullptr;
                    if (!quest) {
                        LogHelper::Error("Quest event " + event->EventId + " is left out: " + why);
                        // One bad quest drops its whole event, while later events are still read.
                        ok = false;
                        break;
                    }
                    event->Quests.push_back(std::move(quest));
                }
            }
            // Has to come before the linking, because after a failure `pending` may point at a
            // condition that was destroyed with its quest.
            if (!ok) continue;
            // An all-conditions quest lists the conditions of the event's other quests.
            for (PendingAll& link : pending)
                for (const std::string& id : link.questIds)
                    for (auto& quest : event->Quests)
                        if (quest->QuestId == id && quest->Condition.get() != link.condition)
                            link.condition->RequiredConditions.push_back(quest->Condition.get());
            content.questEvents.push_back(std::move(event));
        }
    }
    if (const auto special = json->find("SpecialQuest"); special != json->end() && special->is_object()) {
        auto quest = std::make_unique<SpecialQuest>(*s.quests);
        quest->QuestId = Text(*special, "QuestId");
        const auto title = LocKey(*special, "Title"), description = LocKey(*special, "Description");
        // Only ReadRewards fills this, and it runs last, so a missing id, an unknown text or an
        // unreadable window is logged without a reason.
        std::string why;
        if (quest->QuestId.empty() || !title || !description ||
            !ReadWindow(*special, quest->StartTime, quest->EndTime) || !ReadRewards(*special, quest->Rewards, s, why)) {
            LogHelper::Error("The special quest is left out" + (why.empty() ? std::string() : ": " + why));
        } else {
            quest->TitleLocKey = *title;
            quest->DescriptionLocKey = *description;
            content.TemporarySpecialQuest = std::move(quest);
        }
    }
    return true;
}

}  // namespace scrivora
