#pragma once
// Lays the children out in a row, left to right (see HorizontalOrVerticalLayoutGroup.h).
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace scrivora::platform {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace scrivora::platform
