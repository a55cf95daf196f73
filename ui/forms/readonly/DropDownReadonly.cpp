// Shows a dropdown's value as a plain right-aligned label while read-only.
#include "ui/forms/readonly/DropDownReadonly.h"

#include "platform/ui/RectTransform.h"

namespace scrivora {

void DropDownReadonly::SetReadOnly(bool readOnly) {
    if (auto* dropdown = Dropdown.Get()) dropdown->SetEnabled(!readOnly);
    if (auto* arrow = Arrow.Get()) arrow->SetActive(!readOnly);
    if (auto* background = Background.Get()) background->SetEnabled(!readOnly);
    if (auto* label = LabelText.Get()) {
        auto& settings = label->EditSettings();
        settings.horizontal = readOnly ? ReadOnlyHorizontal : NormalHorizontal;
        settings.vertical = readOnly ? ReadOnlyVertical : NormalVertical;
        label->SetFontSize(readOnly ? ReadOnlyFontSize : NormalFontSize);
        // The right padding is the x of the label's top-right corner offset; y stays.
        auto& rect = platform::RectTransform::Of(label->Object());
        const float padding = readOnly ? RightDistanceWhenReadOnly : RightDistanceWhenNotReadOnly;
        rect.SetOffsetMax({-padding, rect.OffsetMax().y});
    }
    if (auto* outline = Outline.Get()) outline->SetActive(!readOnly);
}

}  // namespace scrivora
