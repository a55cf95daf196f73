#pragma once
// BR: battle royale.
// The battle royale's monthly leaderboard box: a month selector from July 2024 to the month
// of opening, the player's rank and percentile, the best three on pedestals, the top ten
// with the player's own row added below when it is not among them, and the month's reward
// hint. The box is a component; its request is a step of it, so closing the box abandons
// the request. What the box shows is kept in a view that its screen binds to widgets.
// Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "platform/runtime/Component.h"

namespace scrivora {

struct BRLeaderboardHooks {
    BattleRoyalConnector* connector = nullptr;  // required
    // The player's title user id.
    RequiredHook<std::string()> ownTitleUserId{"BRLeaderboardHooks", "ownTitleUserId"};
    // The local date as (year, month 1-12).
    RequiredHook<std::pair<int, int>()> localYearMonth{"BRLeaderboardHooks", "localYearMonth"};
    // Localisation.GetMonth (stand-in: the number).
    RequiredHook<std::string(int month)> monthName{"BRLeaderboardHooks", "monthName"};
    // A number with `decimals` digits in the current culture (stand-in: "7.5").
    RequiredHook<std::string(float value, int decimals)> formatNumber{"BRLeaderboardHooks", "formatNumber"};
    // Ticks since 0001-01-01 UTC in local time, the culture's general date and time form
    // (stand-in: "yyyy-MM-dd HH:mm:ss" UTC).
    RequiredHook<std::string(std::int64_t utcTicks)> formatLocalDateTime{"BRLeaderboardHooks", "formatLocalDateTime"};
    // CharacterDictionary: knows the id; SafeRetrieve (the id or the fallback one);
    // CombinedLocalised of a known id.
    // Optional: a client without the character catalogue shows the ids.
    OptionalHook<bool(const std::string&)> characterKnown;
    // Optional: a client without the character catalogue shows the ids.
    OptionalHook<std::string(const std::string&)> safeCharacter;
    // Optional: a client without the character catalogue shows the ids.
    OptionalHook<std::string(const std::string&)> characterName;
    // AvatarSelectionManager's last used character.
    RequiredHook<std::string()> lastUsedCharacterId{"BRLeaderboardHooks", "lastUsedCharacterId"};
    // MenuSounds: "back", "left", "right".
    RequiredHook<void(const char*)> playSound{"BRLeaderboardHooks", "playSound"};
    bool isMobile = false;
    BattleRoyalTexts texts;
};

struct BRPedestalView {
    bool shown = false;
    std::string nick;
    std::uint32_t score = 0;
    std::string characterId;
};

struct BRLeaderboardRowView {
    bool own = false;          // OwnEntry
    bool ownTemplate = false;  // made from OwnEntryProto
    bool evenBackground = false;
    std::string rank, nick, score, wins, charHead;
    bool configured = false;
};

struct BRLeaderboardView {
    bool loadedShown = false, loadingShown = false, loaderShown = false;
    std::string statusText;
    std::string rankText, percentageText;
    bool rewardHintShown = false;
    std::string rewardHintText;
    std::array<BRPedestalView, 3> pedestals;
    bool ownInTop10BG = false, ownInExtensionBG = false;
    std::vector<BRLeaderboardRowView> top10;
    bool dividerShown = false;
    std::optional<BRLeaderboardRowView> ownBottomRow;  // made once, on first need; after the ten rows
    bool ownBottomRowShown = false;
    int bottomRowsMade = 0;  // divider and own row pairs made
    std::string dateHeader;
    bool prevInteractable = false, nextInteractable = false;
};

class BRLeaderboard : public platform::Component {
public:
    static constexpr int EARLIEST_YEAR = 2024;
    static constexpr int EARLIEST_MONTH = 7;

    void Configure(BRLeaderboardHooks hooks) { hooks_ = std::move(hooks); }

    // Opens on the current month; returns the close action (safe to call any number of
    // times, also after the box is gone).
    std::function<void()> Show();
    // Shows the loading state and requests that month.
    void Show(int month, int year);
    void Close();
    bool Destroyed() const { return destroyed_; }

    // LeaderboardDateSelector (the buttons: nothing while not interactable).
    void Prev();
    void Next();
    int current_year = 0, current_month = 0, MAX_YEAR = 0, MAX_MONTH = 0;

    const BRLeaderboardView& View() const { return view_; }

    // The answer (BRLeaderboard.Load and BRLeaderboardRanking.Load).
    void Load(const BRLeaderboardResponse& data);
    void OnNoLeaderboard();

protected:
    void OnDestroyed() override { destroyed_ = true; }

private:
    void InitDate();
    void SetDateText();
    void LoadRanking(const BRLeaderboardResponse& data);
    // BRLeaderboardRankingEntry.Configure
    void ConfigureRow(BRLeaderboardRowView& row, const BRLeaderboardEntry* entry, bool own) const;
    std::string Character(const std::string& id) const;
    std::string Number(float value, int decimals) const;

    BRLeaderboardHooks hooks_;
    BRLeaderboardView view_;
    bool destroyed_ = false;
};

}  // namespace scrivora
