#pragma once
// The fields of the match's drawing edit messages that the record edits read. The
// party messages themselves belong to the message layer, which hands these over.
#include <cstdint>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora {

struct SingleLineArrival {  // AddSingleLine
    LineInformation Line;
    std::int32_t DrawId = 0;
    std::uint32_t Version = 0;
};

struct DeletePreciseEdit {  // CallDeletePrecise
    std::int32_t DrawingId = 0;
    std::int32_t LineInfoId = 0;
};

struct DeleteBulkEdit {  // CallDeleteBulk
    std::int32_t DrawingId = 0;
    std::vector<std::int32_t> LineInfoIdsToKeep;
};

struct DeleteRowEdit {  // CallDeleteRow; the range is inclusive and peer-controlled
    std::int32_t DrawingId = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
};

struct UpdateColorPreciseEdit {  // CallUpdateColorPrecise
    std::int32_t LineId = 0;
    std::int32_t Color = 0;
    std::int32_t DrawId = 0;
};

struct UpdateColorRowEdit {  // CallUpdateColorRow; inclusive, peer-controlled range
    std::int32_t DrawId = 0;
    std::int32_t Color = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
};

struct UpdatePositionPreciseEdit {  // CallUpdatePositionPrecise
    std::int32_t LineId = 0;
    std::int32_t DrawId = 0;
    LineInformation Line;
};

}  // namespace scrivora
