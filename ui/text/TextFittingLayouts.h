#pragma once
// Layout components that size rectangles from the texts they hold, so translated labels
// of different lengths fit.
#include <cstddef>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "ui/text/TextChangeRouter.h"

namespace scrivora {

struct WHTCSFWeight {
    platform::Handle<platform::Label> Text;
    float Weight = 1;
};

// Shares a horizontal row's width among its texts by weight: a text that needs less than
// its share gets exactly what it needs and the rest goes to the others. A zero sum of
// weights leaves the widths as they are.
class WeightedHorizontalTextsCSF : public platform::Component {
public:
    // `texts` is the client's text-change router; it outlives this component.
    explicit WeightedHorizontalTextsCSF(TextChangeRouter& texts) : texts_(texts) {}

    std::vector<WHTCSFWeight> WeightedRichTexts;
    platform::Handle<platform::HorizontalOrVerticalLayoutGroup> MyHLG;
    bool HookIntoTextChange = true;

    // Lays the row out unless the texts are unchanged since the last layout.
    void Recalulate();

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnUpdate() override;  // follows its own rectangle's size
    void OnDestroyed() override { textChanged_.clear(); }

private:
    std::size_t TextHash() const;

    TextChangeRouter& texts_;
    std::vector<TextChangeRouter::Registration> textChanged_;
    std::size_t lastTextHash_ = 0;
    platform::Vector2 lastSize_{-1, -1};
};

// Sizes its text's rectangle to the text's preferred size within optional limits.
class RichTextContentSizeFitter : public platform::Component, public platform::ILayoutSelfController {
public:
    float MaxX = 0;  // 0: no limit
    float MaxY = 0;
    bool UseMinY = false;
    float MinY = 25;

    void SetNewMax(platform::Vector2 max) { SetNewMax(max.x, max.y); }
    void SetNewMax(float maxX, float maxY);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    platform::Label* Text();
    platform::Handle<platform::Label> text_;
};

// Sizes its frame around a text, with padding and optional snapping to steps.
class UseTextScale : public platform::Component {
public:
    platform::Handle<platform::Label> TargetText;
    bool UseWidth = true;
    bool UseHeight = false;
    platform::Vector2 Padding{};
    bool SnapWidth = false, SnapHeight = false;
    platform::Vector2 SnapValues{};  // a step of 0 does not snap
    platform::Vector2 SnapBase{};

    void UpdateSize();

protected:
    void OnUpdate() override;

private:
    platform::Vector2 last_{};
};

// Scales an object with the font size an auto-sizing text ended up with.
class ScaleRelativeToText : public platform::Component {
public:
    // `languageChanged` is the client's Localisation::OnLanguageChanged.
    explicit ScaleRelativeToText(platform::Event<>& languageChanged) : languageChanged_(languageChanged) {}

    platform::Handle<platform::RectTransform> ScaleTarget;
    platform::Handle<platform::Label> ReferenceText;
    float MinSize = 0.5f;
    float Maxsize = 1;

    void Recalc();

protected:
    void OnStarted() override;
    void OnDestroyed() override { subscription_.Reset(); }

private:
    void Schedule();
    platform::Event<>& languageChanged_;
    platform::Event<>::Scoped subscription_;
};

// A horizontal layout group that arranges only the listed children.
class HorizontalLayoutGroupOnSpecified : public platform::LayoutGroup {
public:
    std::vector<platform::Handle<platform::RectTransform>> SpecifiedChildren;

    float spacing() const { return spacing_; }
    void setSpacing(float v) { SetProperty(spacing_, v); }
    bool childForceExpandWidth() const { return forceExpandWidth_; }
    void setChildForceExpandWidth(bool v) { SetProperty(forceExpandWidth_, v); }
    bool childForceExpandHeight() const { return forceExpandHeight_; }
    void setChildForceExpandHeight(bool v) { SetProperty(forceExpandHeight_, v); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

private:
    template <typename T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);

    float spacing_ = 0;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
};

}  // namespace scrivora
