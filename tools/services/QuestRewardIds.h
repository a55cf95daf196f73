#pragma once
// What the game's quest data file names as rewards: the characters (a skin's base as
// well where the reward grants it) and the badges. The local backend's unlock script and
// the badge service take a registration only for these: they cannot see the device's
// quest progress, so rewards are granted on the client's word within this list.
#include <set>
#include <string>
#include <string_view>

#include "net/party/MatchEnums.h"

namespace scrivora {

class CharacterCatalogue;

struct QuestRewardIds {
    std::set<std::string> characters;
    std::set<BadgeType> badges;
};

// Reads the quest file's rewards (logged and empty when the text does not read);
// `catalogue` (may be null) gives the base characters of skins.
QuestRewardIds ReadQuestRewardIds(std::string_view text, const CharacterCatalogue* catalogue);
QuestRewardIds ReadQuestRewardFile(const std::string& path, const CharacterCatalogue* catalogue);

}  // namespace scrivora
