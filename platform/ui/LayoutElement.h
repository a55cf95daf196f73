#pragma once
// Overrides the layout sizes of its object (priority 1, above graphics and groups).
// Negative values leave a property to the other elements on the object.
#include "platform/runtime/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

struct LayoutElementSizes {
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
    int layoutPriority = 1;
};

class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    const LayoutElementSizes& Get() const { return sizes_; }
    // Edits the sizes; the enclosing layout is rebuilt at the next flush.
    LayoutElementSizes& Edit() {
        SetDirty();
        return sizes_;
    }
    void SetPreferredSize(float width, float height) {
        Edit().preferredWidth = width;
        sizes_.preferredHeight = height;
    }

    float MinWidth() const override { return sizes_.minWidth; }
    float PreferredWidth() const override { return sizes_.preferredWidth; }
    float FlexibleWidth() const override { return sizes_.flexibleWidth; }
    float MinHeight() const override { return sizes_.minHeight; }
    float PreferredHeight() const override { return sizes_.preferredHeight; }
    float FlexibleHeight() const override { return sizes_.flexibleHeight; }
    int LayoutPriority() const override { return sizes_.layoutPriority; }
    bool IgnoreLayout() const override { return sizes_.ignoreLayout; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SetDirty();
    LayoutElementSizes sizes_;
};

}  // namespace scrivora::platform
