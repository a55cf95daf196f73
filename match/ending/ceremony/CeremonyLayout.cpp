// The ceremony's arithmetic: podium places with dense ranks, table columns and row looks.
#include "match/ending/ceremony/CeremonyLayout.h"

#include <algorithm>

namespace scrivora {

// Turns entries sorted by score into podium places, table rows, row looks and stage offsets,
// without touching scene objects. PlanPodium ranks up to three leading entries and passes its last
// rank and score on to PlanTable, which continues with entry 3. Both compare neighbours and do not
// sort, so equal scores that are not adjacent would get different ranks.
PodiumPlan PlanPodium(const std::vector<EndingPlayerInfo>& entries) {
    PodiumPlan plan;
    if (entries.empty()) return plan;
    plan.size = static_cast<int>(std::min<std::size_t>(entries.size(), 3));
    int rank = 1;
    plan.places.push_back({0, rank});
    for (std::size_t i = 1; i < static_cast<std::size_t>(plan.size); ++i) {
        // Scores 90, 90, 70 give ranks 1, 1, 2.
        if (entries[i].Score != entries[i - 1].Score) ++rank;
        plan.places.push_back({i, rank});
    }
    plan.lastRank = rank;
    plan.lastScore = entries[plan.places.back().entry].Score;
    return plan;
}

int LeftColumnRows(std::size_t entries, bool mobile, int maxEntriesLeft) {
    if (mobile) return maxEntriesLeft;
    if (entries <= 3) return 0;
    // Adding 1 rounds up: 8 entries leave 5, so 3 go left and 2 right.
    return static_cast<int>((entries - 3 + 1) / 2);
}

std::vector<TableRowPlan> PlanTable(const std::vector<EndingPlayerInfo>& entries, int lastRank, std::int32_t lastScore,
                                    int leftRows) {
    std::vector<TableRowPlan> rows;
    if (entries.size() < 4) return rows;
    std::int32_t score = lastScore;
    int rank = lastRank;
    std::size_t next = 3;
    const auto column = [&](bool right, std::size_t limit) {
        int group = -1;
        bool first = true;
        for (std::size_t placed = 0; placed < limit && next < entries.size(); ++placed, ++next) {
            // After a podium ending at score 70, rank 2, rows 70, 50 left and 50 right get ranks
            // 2, 3, 3 and groups 0, 1, 0; the right 50 opens a group again.
            if (entries[next].Score != score) {
                score = entries[next].Score;
                ++rank;
                ++group;
                first = true;
            }
            if (group == -1) group = 0;  // ties with the row above the column
            rows.push_back({next, right, group, rank, first});
            first = false;
        }
    };
    column(false, static_cast<std::size_t>(std::max(0, leftRows)));
    column(true, entries.size());
    return rows;
}

TableRowLook LookOfRow(int rank, bool firstOfGroup, bool mobile) {
    TableRowLook look;
    if (rank > 3) {
        look.rankTextShown = true;
    } else {
        look.medalType = rank;
        look.medalShown = firstOfGroup || mobile;
    }
    if (!firstOfGroup) {
        look.rankTextShown = false;
        look.scoreShown = mobile;
    }
    return look;
}

float StageOffset::TargetY(int leftRows, bool tableShown) const {
    if (!tableShown) return baseY;
    // With the defaults, 3 rows give 400 + 138 = 538; 6 would give 676 and stop at 630.
    return std::min(baseY + perRow * static_cast<float>(leftRows), maxY);
}

float StageOffset::MaskHeight(float baseHeight, float minHeight, int leftRows, bool tableShown) const {
    if (!tableShown) return baseHeight;
    return std::max(minHeight, baseHeight - perRow * static_cast<float>(leftRows));
}

int CandyFor(std::size_t entries) {
    if (entries >= 4 && entries <= 7) return 1;
    if (entries >= 8 && entries <= 12) return 2;
    return 0;
}

}  // namespace scrivora
