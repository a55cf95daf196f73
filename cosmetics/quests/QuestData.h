#pragma once
// The quest events, quests, conditions and rewards of the data file
// ("assets/quests/quests.json"): ids, local wall-clock windows ("yyyy-MM-ddTHH:mm:ss"),
// goals, reward choices and the skins of the special quest's trigger. A file or an entry
// that does not read is logged and left out; the rest load.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequiredHook.h"
#include "cosmetics/quests/QuestManager.h"

namespace scrivora {

class CharacterObject;

struct QuestDataServices {
    QuestServices* quests = nullptr;
    const RewardServices* rewards = nullptr;
    const GamesPlayedTracker* games = nullptr;
    // Catalogue id to entry (null when unknown), and a skin's base character.
    RequiredHook<const CharacterObject*(std::string_view)> findCharacter{"QuestDataServices", "findCharacter"};
    RequiredHook<const CharacterObject*(const CharacterObject*)> baseOf{"QuestDataServices", "baseOf"};
};

class QuestData {
public:
    // Local wall-clock ticks of "yyyy-MM-ddTHH:mm:ss"; nothing when malformed.
    static std::optional<std::int64_t> ParseLocalTime(std::string_view text);
    // Fills `content` from the file's text; false (logged) when the text is not a quest file.
    static bool Load(std::string_view text, QuestContent& content, const QuestDataServices& services);
};

}  // namespace scrivora
