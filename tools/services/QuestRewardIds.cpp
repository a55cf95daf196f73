// Reads the reward ids the game's quest data names.
#include "tools/services/QuestRewardIds.h"

#include <fstream>
#include <iterator>

#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterCatalogue.h"
#include "platform/codec/JsonText.h"

namespace scrivora {
namespace {

using platform::Json;

// Adds to ids without clearing it, so calls for several quests build up one result and a reward
// named twice is kept once. A holder without a Rewards array adds nothing.
void AddRewards(const Json& holder, const CharacterCatalogue* catalogue, QuestRewardIds& ids) {
    const auto rewards = holder.find("Rewards");
    if (rewards == holder.end() || !rewards->is_array()) return;
    for (const Json& reward : *rewards) {
        if (!reward.is_object()) continue;
        const std::string kind = reward.value("Kind", std::string());
        if (kind == "Badge") {
            const auto badge = ParseEnum<BadgeType>(reward.value("Badge", std::string()));
            // An unknown name, None or a value outside the enum is dropped, so the set holds
            // defined badges only.
            if (badge && *badge != BadgeType::None && IsDefinedEnumValue(*badge)) ids.badges.insert(*badge);
        } else if (kind == "Character") {
            const std::string id = reward.value("Character", std::string());
            if (id.empty()) continue;
            // The id goes in before the catalogue is asked, so it is kept even with a null
            // catalogue or one that does not hold it.
            ids.characters.insert(id);
            const auto withBase = reward.find("GrantBaseCharacterAsWell");
            // Only a JSON true counts; 1 or "true" grants no base.
            if (catalogue == nullptr || withBase == reward.end() || !withBase->is_boolean() || !withBase->get<bool>())
                continue;
            const CharacterObject* skin = catalogue->Find(id);
            // An id the catalogue does not hold gives end() too, so the one check below covers it
            // as well as a character that is no skin. With skin S mapped to base B, both S and B
            // end up in the set.
            const auto base = skin ? catalogue->SkinToBaseChar().find(skin) : catalogue->SkinToBaseChar().end();
            if (base != catalogue->SkinToBaseChar().end() && base->second)
                ids.characters.insert(base->second->PlayfabCatalogID);
        }
    }
}

}  // namespace

QuestRewardIds ReadQuestRewardIds(std::string_view text, const CharacterCatalogue* catalogue) {
    QuestRewardIds ids;
    std::string error;
    const auto json = platform::ParseJson(text, &error);
    if (!json || !json->is_object()) {
        LogHelper::Error("[Services] The quest data file does not read: no quest rewards are taken");
        return ids;
    }
    // A missing or malformed events list is passed over, and SpecialQuest is still read.
    if (const auto events = json->find("events"); events != json->end() && events->is_array())
        for (const Json& event : *events) {
            if (!event.is_object()) continue;
            const auto quests = event.find("Quests");
            if (quests == event.end() || !quests->is_array()) continue;
            for (const Json& quest : *quests)
                if (quest.is_object()) AddRewards(quest, catalogue, ids);
        }
    // SpecialQuest is a single object with its Rewards directly inside, not a list of quests.
    if (const auto special = json->find("SpecialQuest"); special != json->end() && special->is_object())
        AddRewards(*special, catalogue, ids);
    return ids;
}

QuestRewardIds ReadQuestRewardFile(const std::string& path, const CharacterCatalogue* catalogue) {
    // An empty path gives an empty result without the error logged for a file that does not open.
    if (path.empty()) return {};
    std::ifstream in(path);
    if (!in) {
        LogHelper::Error("[Services] No quest data file at " + path + ": no quest rewards are taken");
        return {};
    }
    // The temporary string outlives the call that views it, and the result holds its own copies.
    return ReadQuestRewardIds(std::string(std::istreambuf_iterator<char>(in), {}), catalogue);
}

}  // namespace scrivora
