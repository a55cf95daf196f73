// BR: battle royale. The monthly leaderboard's logic: month choice, rank and percentile (guarded
// against a broken count), and nicks shown without markup.
#include "modes/ai/royale/BRLeaderboard.h"

#include <algorithm>
#include <cstdio>

#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// The leaderboard box turns one chosen month into one request and the answer into a view. Opening
// sets the month range from the local date, and SetDateText then updates the header and buttons
// and calls Show(month, year), as it does after each step of Prev or Next. The answer goes to
// Load, which fills rank, pedestals and reward hint and leaves the rows to LoadRanking and
// ConfigureRow; without one, OnNoLeaderboard replaces the status text. Empty hooks fall back to
// plain formats such as the helper here.
std::string DefaultDateTime(std::int64_t ticks) {
    const BRCivilTime t = CivilFromTicks(ticks);
    char text[96];
    // The clock is split from the seconds of the day: 45296 gives 12 hours, 34 minutes and 56
    // seconds, hence "12:34:56".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.secondsOfDay / 3600,
                  t.secondsOfDay % 3600 / 60, t.secondsOfDay % 60);
    return text;
}

}  // namespace

std::string BRLeaderboard::Number(float value, int decimals) const {
    if (hooks_.formatNumber) return hooks_.formatNumber(value, decimals);
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

std::string BRLeaderboard::Character(const std::string& id) const {
    return hooks_.safeCharacter ? hooks_.safeCharacter(id) : id;
}

std::function<void()> BRLeaderboard::Show() {
    // This already sends the first request, through SetDateText, before the close action is
    // returned.
    InitDate();
    // The action holds a handle instead of a raw pointer, so calling it after the box is gone
    // finds null and does nothing.
    platform::Handle<BRLeaderboard> self(this);
    return [self] {
        if (BRLeaderboard* box = self.Get()) box->Close();
    };
}

void BRLeaderboard::Show(int month, int year) {
    // The previous month's content is only hidden here, not cleared; Load overwrites it when the
    // new answer arrives.
    view_.loadedShown = false;
    view_.loadingShown = true;
    view_.loaderShown = true;
    view_.statusText = hooks_.texts.Ui(TranslateKey::RetrievingLB);
    view_.rewardHintShown = false;
    if (!hooks_.connector) return OnNoLeaderboard();
    const std::string own = hooks_.ownTitleUserId ? hooks_.ownTitleUserId() : std::string();
    hooks_.connector->CheckLeaderboard(
        *this, own, month, year, [this](const BRLeaderboardResponse& data) { Load(data); },
        [this] { OnNoLeaderboard(); });
}

// Only the loader is hidden. The loading area stays up because it carries the status text, which
// now says that there is no leaderboard.
void BRLeaderboard::OnNoLeaderboard() {
    view_.loaderShown = false;
    view_.statusText = hooks_.texts.Ui(TranslateKey::NoLB);
}

void BRLeaderboard::Load(const BRLeaderboardResponse& data) {
    view_.loadedShown = true;
    view_.loadingShown = false;
    if (data.Requester) {
        const std::uint32_t rank = data.Requester->Rank;
        view_.rankText = hooks_.texts.Smart(SmartTLKey::BRRank, {{"rank", std::to_string(rank)}});
        // A count below the rank (none at all included) would be a broken answer: the rank
        // itself is then the smallest count that can hold it, and no division by zero.
        const std::uint32_t total = std::max(data.TotalPlayerCount, rank);
        // Rank 3 of 40 gives 100 / 40 * 3 = 7.5. Rank 5 with a reported count of 0 is taken as 5
        // of 5 and gives 100, while the text still names the reported count. The zero case is left
        // only when rank and count are both 0.
        const float percentage = total == 0 ? 0.0f : 100.0f / static_cast<float>(total) * static_cast<float>(rank);
        view_.percentageText = hooks_.texts.Smart(
            SmartTLKey::BRPercentile,
            {{"percentage", Number(percentage, 1)}, {"playerCount", std::to_string(data.TotalPlayerCount)}});
    } else {
        view_.rankText = hooks_.texts.Ui(TranslateKey::BRUnranked);
        view_.percentageText = hooks_.texts.Ui(TranslateKey::BRUnrankInfo);
    }
    for (std::size_t i = 0; i < view_.pedestals.size(); ++i) {
        BRPedestalView& pedestal = view_.pedestals[i];
        if (i >= data.TopTen.size()) {
            // With fewer than three entries the remaining pedestals are reset, or they would keep
            // showing the names of the month viewed before.
            pedestal = {};
            continue;
        }
        const BRLeaderboardEntry& entry = data.TopTen[i];
        // Nicks come from the service: no markup reaches the pedestal's text.
        pedestal = {true, TalvenStringExt::SanitizeNick(entry.LastNick), entry.Score, Character(entry.LastCharID)};
    }
    // The rows are filled before the reward part, since that part has early returns which would
    // otherwise skip them.
    LoadRanking(data);
    view_.rewardHintShown = false;
    if (!data.ContainsMonthRewardData) return;
    const std::string& reward = data.CurMonthRewardId;
    // Without the characterKnown hook no reward counts as known, so the hint stays hidden. The
    // rest of the board is already filled by then.
    if (!hooks_.characterKnown || !hooks_.characterKnown(reward)) {
        LogHelper::Warn("We don't know the current reward character ID ('" + reward + "'). Version outdated?");
        return;
    }
    // A missing deadline falls back to the ticks of a default BRDateTime, so the date argument is
    // filled in either case.
    const std::int64_t deadline =
        data.MonthRewardDeadline ? data.MonthRewardDeadline->ToTicks() : BRDateTime{}.ToTicks();
    view_.rewardHintText = hooks_.texts.Smart(
        SmartTLKey::BRTopXPercentCTA,
        {{"num", std::to_string(data.MonthRewardPercentage)},
         {"date", hooks_.formatLocalDateTime ? hooks_.formatLocalDateTime(deadline) : DefaultDateTime(deadline)},
         {"skin", hooks_.characterName ? hooks_.characterName(reward) : reward}});
    view_.rewardHintShown = true;
}

void BRLeaderboard::LoadRanking(const BRLeaderboardResponse& data) {
    const bool inTop = data.RequesterIsTopTen();
    // On mobile neither background flag is touched, and both keep their initial false.
    if (!hooks_.isMobile) {
        view_.ownInTop10BG = inTop;
        view_.ownInExtensionBG = !inTop;
    }
    view_.top10.clear();
    const std::string own = hooks_.ownTitleUserId ? hooks_.ownTitleUserId() : std::string();
    for (std::size_t i = 0; i < data.TopTen.size(); ++i) {
        const BRLeaderboardEntry& entry = data.TopTen[i];
        BRLeaderboardRowView row;
        // An empty own id must match nobody, or an entry with an empty PlayerID would be shown as
        // the player's.
        const bool isOwn = !own.empty() && entry.PlayerID == own;
        row.ownTemplate = isOwn;
        ConfigureRow(row, &entry, isOwn);
        // Striping follows the index from 0, so the first, third and fifth rows are marked. The
        // own row keeps false and uses its own template instead.
        if (!isOwn) row.evenBackground = i % 2 == 0;
        view_.top10.push_back(std::move(row));
    }
    // The extra row is hidden but kept, ready for a month in which the player is outside the top
    // ten.
    if (inTop) {
        view_.dividerShown = false;
        view_.ownBottomRowShown = false;
        return;
    }
    if (!view_.ownBottomRow) {
        view_.ownBottomRow.emplace();
        view_.ownBottomRow->ownTemplate = true;
        ++view_.bottomRowsMade;
    }
    // A player without an entry passes null, for which ConfigureRow writes the placeholder row
    // with rank "-" and zero score and wins.
    ConfigureRow(*view_.ownBottomRow, data.Requester ? &*data.Requester : nullptr, true);
    view_.dividerShown = true;
    view_.ownBottomRowShown = true;
}

void BRLeaderboard::ConfigureRow(BRLeaderboardRowView& row, const BRLeaderboardEntry* entry, bool own) const {
    row.own = own;
    if (!entry && own) {
        row.rank = "-";
        row.nick = hooks_.texts.Ui(TranslateKey::You);
        row.score = "0";
        row.wins = "0";
        row.charHead = Character(hooks_.lastUsedCharacterId ? hooks_.lastUsedCharacterId() : std::string());
        row.configured = true;
        return;
    }
    // Null is allowed for the own row only. For another player the row is left with configured
    // still false.
    if (!entry) {
        LogHelper::Error("We should never hand in empty leaderboard data for others!");
        return;
    }
    row.rank = std::to_string(entry->Rank);
    row.score = std::to_string(entry->Score);
    row.wins = std::to_string(entry->Wins);
    row.nick = own ? hooks_.texts.Ui(TranslateKey::You) : TalvenStringExt::SanitizeNick(entry->LastNick);
    row.charHead = Character(entry->LastCharID);
    row.configured = true;
}

void BRLeaderboard::Close() {
    if (destroyed_) return;
    // The flag is set before the sound and the destruction, so a call coming back into Close
    // during either returns at once. Destruction comes last because this box belongs to the object
    // being destroyed.
    destroyed_ = true;
    if (hooks_.playSound) hooks_.playSound("back");
    platform::SceneObject::DestroyImmediate(&Object());
}

// ---- the month selector

void BRLeaderboard::InitDate() {
    // Without a local date the range shrinks to the earliest month alone, and both buttons are
    // disabled.
    const auto [year, month] =
        hooks_.localYearMonth ? hooks_.localYearMonth() : std::pair{EARLIEST_YEAR, EARLIEST_MONTH};
    current_year = MAX_YEAR = year;
    current_month = MAX_MONTH = month;
    SetDateText();
}

void BRLeaderboard::SetDateText() {
    view_.dateHeader = hooks_.texts.Smart(
        SmartTLKey::MonthYear,
        {{"month", hooks_.monthName ? hooks_.monthName(current_month) : std::to_string(current_month)},
         {"year", std::to_string(current_year)}});
    // The month decides only when the years are equal: 2024-07 disables Prev, while 2025-03 keeps
    // it enabled through the year. Next works the same way against the month of opening. Both
    // flags also guard Prev and Next, so they are set before the next press can read them.
    view_.prevInteractable = current_year > EARLIEST_YEAR || current_month > EARLIEST_MONTH;
    view_.nextInteractable = current_year < MAX_YEAR || current_month < MAX_MONTH;
    Show(current_month, current_year);
}

void BRLeaderboard::Prev() {
    if (!view_.prevInteractable) return;
    if (hooks_.playSound) hooks_.playSound("left");
    // Stepping back from 2025-01 reaches month 0, which becomes 2024-12.
    if (--current_month < 1) {
        current_month = 12;
        --current_year;
    }
    SetDateText();
}

void BRLeaderboard::Next() {
    if (!view_.nextInteractable) return;
    if (hooks_.playSound) hooks_.playSound("right");
    // Stepping on from 2024-12 reaches month 13, which becomes 2025-01.
    if (++current_month > 12) {
        current_month = 1;
        ++current_year;
    }
    SetDateText();
}

}  // namespace scrivora
