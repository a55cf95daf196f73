#pragma once
// The enlarged drawing preview of the phone match viewer: the strokes are drawn into a
// container above everything else and cleared again when it closes.
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/factory/DrawHelpers.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"
#include "ui/forms/FormsContext.h"

namespace scrivora {

class BigPreview final : public platform::Component {
public:
    BigPreview(FormsContext& context, DrawHelpers& drawHelpers) : context_(context), drawHelpers_(drawHelpers) {}

    platform::Handle<platform::RectTransform> LineParent;

    // `drawing` is copied: strokes outside the drawing area are dropped from the copy.
    void Open(std::vector<LineInformation> drawing);
    void Close();

private:
    // Above the match's own strokes and the interface drawn over them.
    static constexpr int kSortOrderOffset = 2048;

    FormsContext& context_;
    DrawHelpers& drawHelpers_;
};

}  // namespace scrivora
