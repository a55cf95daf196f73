#pragma once
// The award ceremony's arithmetic, apart from its scene objects: the podium places and
// their dense ranks (equal scores share a rank, the next score takes the next number),
// the score table's rows split into two columns with their score groups, what a row
// shows, how far the stage moves up for a long table, and the phone's decoration. The
// entries arrive sorted by score, highest first (the host's order for equal scores).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "match/ending/EndingPlayerInfo.h"

namespace scrivora {

struct PodiumPlace {
    std::size_t entry = 0;
    int rank = 1;
};

struct PodiumPlan {
    // 0 (no entries), 1, 2 or 3: the podium shown.
    int size = 0;
    // First, second, third place (as many as the podium has).
    std::vector<PodiumPlace> places;
    int lastRank = 0;
    std::int32_t lastScore = 0;
};

PodiumPlan PlanPodium(const std::vector<EndingPlayerInfo>& entries);

struct TableRowPlan {
    std::size_t entry = 0;
    bool rightColumn = false;
    int groupIndex = 0;  // score group within its column, from 0
    int rank = 0;
    bool firstOfGroup = true;
    bool even() const { return groupIndex % 2 == 0; }
};

// The rows of the left column: desktop ceil((n - 3) / 2), phones `maxEntriesLeft`.
int LeftColumnRows(std::size_t entries, bool mobile, int maxEntriesLeft = 7);
// Entries 3, 4, ... (none with fewer than 4 entries), the left column first; the score and
// rank carry on from the podium's last place and across the columns, the group index and
// the group opening restart in each column.
std::vector<TableRowPlan> PlanTable(const std::vector<EndingPlayerInfo>& entries, int lastRank, std::int32_t lastScore,
                                    int leftRows);

// What a table row shows of its rank and score.
struct TableRowLook {
    bool medalShown = false;
    int medalType = 0;  // 1 gold, 2 silver, 3 bronze (when shown)
    bool rankTextShown = false;
    bool scoreShown = true;
};
TableRowLook LookOfRow(int rank, bool firstOfGroup, bool mobile);

struct StageOffset {
    float baseY = 400, perRow = 46, maxY = 630;
    // The stage's y for `leftRows` active rows (the table shown) or with no table.
    float TargetY(int leftRows, bool tableShown) const;
    // A mask's height for the rows: max(minHeight, baseHeight - perRow * rows), or the
    // base height with no table.
    float MaskHeight(float baseHeight, float minHeight, int leftRows, bool tableShown) const;
};

// The phone's candy decoration: 1 for 4 to 7 entries, 2 for 8 to 12, else 0 (none).
int CandyFor(std::size_t entries);

}  // namespace scrivora
