#pragma once
// Put on a UI control that lies over a canvas: while the pointer is over the control, the
// fill tool's hover preview pauses (every fillable shape hears a pointer exit), and when
// it leaves the control the shape under the pointer, if any, previews again.
#include "drawing/tools/SelectiveFillableLine.h"
#include "platform/runtime/Component.h"
#include "platform/ui/EventHandlers.h"

namespace scrivora {

class ForceBlockerOfSelectiveFillableLineForUI final : public platform::Component,
                                                       public platform::IPointerEnterHandler,
                                                       public platform::IPointerExitHandler {
public:
    // The fillable shapes of the client whose canvas the control covers.
    explicit ForceBlockerOfSelectiveFillableLineForUI(FillableRegistry& fillables) : fillables_(&fillables) {}

    void OnPointerEnter(platform::PointerEventData&) override { fillables_->PointerEnteredControl(); }
    void OnPointerExit(platform::PointerEventData&) override { fillables_->PointerLeftControl(); }

private:
    FillableRegistry* fillables_;
};

}  // namespace scrivora
