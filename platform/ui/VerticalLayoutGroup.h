#pragma once
// Lays the children out in a column, top to bottom (see HorizontalOrVerticalLayoutGroup.h).
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace scrivora::platform {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace scrivora::platform
