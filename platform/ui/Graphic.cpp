// The drawn graphics' base: versions that mark changed meshes, and the registry of enabled
// graphics.
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <atomic>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RaycastInputs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistry.h"

namespace scrivora::platform {
namespace {
// Enabling a graphic puts it in the runtime's registry and on its object's RectTransform, and
// disabling takes it out of both. Changed meshes are stamped from one counter shared by all
// graphics, and taking a stamp also reports that raycast inputs changed. This empty list stands in
// when there is no current registry, so callers can always iterate.
const std::vector<Graphic*> kNoGraphics;
}  // namespace

const std::vector<Graphic*>& Graphic::ActiveGraphics() {
    UiRegistry* ui = UiRegistry::Current();
    return ui ? ui->graphics : kNoGraphics;
}

std::uint64_t Graphic::NewVersion() {
    static std::atomic<std::uint64_t> next{0};
    NoteRaycastInputsChange();
    // Counting up before returning makes 1 the first version, so 0 is never handed out.
    return ++next;
}

void Graphic::OnEnabled() {
    UiRegistry::Of(GetRuntime()).graphics.push_back(this);
    RectTransform::Register(Object(), this);
    if (auto* element = dynamic_cast<ILayoutElement*>(this)) {
        LayoutParticipant p;
        p.component = this;
        p.element = element;
        RectTransform::RegisterLayout(Object(), p);
    }
    SetVerticesDirty();
}

void Graphic::OnDisabled() {
    RectTransform::Unregister(Object(), this);
    RectTransform::UnregisterLayout(Object(), this);
    auto& r = UiRegistry::Of(GetRuntime()).graphics;
    // A reverse iterator's base() lies one past its element, hence the step: in [A, B, C], finding
    // B gives a base at C, and next(it).base() is B. Erasing keeps the others in order.
    if (auto it = std::find(r.rbegin(), r.rend(), this); it != r.rend()) r.erase(std::next(it).base());
}

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(*this, rect_); }

Canvas* Graphic::GetCanvas() const {
    for (const SceneObject* o = &Object(); o != nullptr; o = o->Parent()) {
        // A disabled canvas is passed over and the search goes on to the parents.
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
}

Color Graphic::DrawColor() const {
    Color c = color * tint;
    c.a *= CanvasGroup::EffectiveAlpha(Object());
    return c;
}

bool Graphic::HitTest(Vector2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }

}  // namespace scrivora::platform
