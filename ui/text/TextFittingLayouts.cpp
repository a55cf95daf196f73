// Layout components that size rectangles from their texts, so translated labels of any length fit.
#include "ui/text/TextFittingLayouts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/MiscFunctions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace scrivora {

using namespace platform;

// ---- weighted row ----------------------------------------------------------------------

std::size_t WeightedHorizontalTextsCSF::TextHash() const {
    std::string joined;
    for (const auto& entry : WeightedRichTexts) {
        if (auto* label = entry.Text.Get()) joined += label->Text();
    }
    const std::size_t hash = std::hash<std::string>{}(joined);
    return hash == 0 ? 1 : hash;  // 0 means "nothing laid out yet"
}

void WeightedHorizontalTextsCSF::OnStarted() {
    // Labels are hooked once, at the start. The call after the loop does nothing if enabling
    // already laid out the same texts.
    if (HookIntoTextChange)
        for (const auto& entry : WeightedRichTexts)
            if (auto* label = entry.Text.Get()) textChanged_.push_back(texts_.Listen(label, [this] { Recalulate(); }));
    // A row built in code gets its texts between its enabling and its start, unheard.
    Recalulate();
}

void WeightedHorizontalTextsCSF::OnEnabled() {
    // TextHash never returns 0, so this forces the next Recalulate to do a layout.
    lastTextHash_ = 0;
    lastSize_ = RectTransform::Of(Object()).Size();
    Recalulate();
}

void WeightedHorizontalTextsCSF::OnUpdate() {
    const Vector2 size = RectTransform::Of(Object()).Size();
    if (size == lastSize_) return;
    lastSize_ = size;
    // A new size leaves the texts and their hash as they were; without this reset Recalulate would
    // return at once.
    lastTextHash_ = 0;
    Recalulate();
}

// Works in passes: texts that fit their share get their preferred width, and what they leave over
// goes to the rest by weight. Take 300 units, equal weights and preferred widths of 50, 120 and
// 200. Each share is 100, so the first takes 50 and the others rise to 125. The second takes 120,
// and the third gets the remaining 130.
void WeightedHorizontalTextsCSF::Recalulate() {
    const std::size_t hash = TextHash();
    if (hash == lastTextHash_) return;
    lastTextHash_ = hash;

    struct Entry {
        Label* text;
        float weight;
        float allocation;
    };
    std::vector<Entry> entries;
    float weightSum = 0;
    for (const auto& e : WeightedRichTexts) {
        if (auto* label = e.Text.Get()) {
            entries.push_back({label, e.Weight, 0});
            weightSum += e.Weight;
        }
    }
    // Also guards the arithmetic below: entries.size() - 1 would wrap round for an empty row, and
    // a zero sum would be divided by.
    if (entries.empty() || weightSum == 0) return;  // no shares to hand out
    const float spacing = MyHLG ? MyHLG->Get().spacing : 0.0f;
    // Only gaps between live labels count: three labels with a spacing of 10 in a row of 320 share
    // 300.
    float available = RectTransform::Of(Object()).SizeDelta().x - spacing * static_cast<float>(entries.size() - 1);
    for (auto& e : entries) e.allocation = available * e.weight / weightSum;

    auto setWidth = [](Label* label, float width) {
        RectTransform& rt = RectTransform::Of(label->Object());
        rt.SetSizeDelta({width, rt.SizeDelta().y});
    };
    while (true) {
        float surplus = 0, used = 0;
        std::vector<Entry> remaining;
        for (const auto& e : entries) {
            const float preferred = e.text->PreferredWidth();
            if (e.allocation >= preferred) {
                setWidth(e.text, preferred);
                surplus += e.allocation - preferred;
                used += preferred;
            } else {
                remaining.push_back(e);
            }
        }
        // Ends the loop when no remaining text fits its share, and also when all have been placed,
        // as both lists are then empty. Every other pass removes at least one entry, so the loop
        // cannot run forever.
        if (remaining.size() == entries.size()) {
            float remainingWeight = 0;
            for (const auto& e : entries) remainingWeight += e.weight;
            for (const auto& e : entries) {
                if (remainingWeight > 0) setWidth(e.text, available * e.weight / remainingWeight);
            }
            if (IsActiveAndEnabled()) {
                // The step runs after this method has returned, so it takes its own copy of the
                // handles. A label that is gone by then resolves to null and is skipped.
                std::vector<Handle<Label>> texts;
                for (const auto& w : WeightedRichTexts) texts.push_back(w.Text);
                StartStep(MiscFunctions::WaitEndOfFrameThenDo([texts] {
                    for (const auto& t : texts) {
                        if (auto* label = t.Get()) MiscFunctions::FlipFlop(label);
                    }
                }));
            }
            return;
        }
        float remainingWeight = 0;
        for (const auto& e : remaining) remainingWeight += e.weight;
        if (remainingWeight > 0) {
            for (auto& e : remaining) e.allocation += surplus * e.weight / remainingWeight;
        }
        // Must shrink together with the entry list, because the final pass divides this width
        // among the entries still left.
        available -= used;
        entries = std::move(remaining);
    }
}

// ---- text fitter -----------------------------------------------------------------------

Label* RichTextContentSizeFitter::Text() {
    // Looked up on first use and then kept. When there is no label, both layout setters leave the
    // rectangle alone.
    if (!text_) text_ = Handle<Label>(Object().GetComponent<Label>());
    return text_.Get();
}

void RichTextContentSizeFitter::SetNewMax(float maxX, float maxY) {
    MaxX = maxX;
    MaxY = maxY;
    // Repeats the enabling step to mark the layout dirty. While disabled, the new limits simply
    // wait for the next enabling, which does the same.
    if (IsActiveAndEnabled()) OnEnabled();
}

void RichTextContentSizeFitter::OnEnabled() {
    LayoutParticipant p;
    p.component = this;
    p.controller = this;
    p.selfController = true;
    RectTransform::RegisterLayout(Object(), p);
    RectTransform::Of(Object()).MarkLayoutDirty();
}

void RichTextContentSizeFitter::OnDisabled() {
    RectTransform::Of(Object()).MarkLayoutDirty();
    RectTransform::UnregisterLayout(Object(), this);
}

void RichTextContentSizeFitter::SetLayoutHorizontal() {
    auto* text = Text();
    if (text == nullptr) return;
    float width = text->PreferredWidth();
    if (MaxX != 0) width = std::min(width, MaxX);
    RectTransform::Of(Object()).SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
}

void RichTextContentSizeFitter::SetLayoutVertical() {
    auto* text = Text();
    if (text == nullptr) return;
    float height = text->PreferredHeight();
    if (MaxY != 0) height = std::min(height, MaxY);
    // Applied after the upper limit, so the minimum wins if they conflict: MaxY 20 with MinY 25
    // gives 25.
    if (UseMinY) height = std::max(height, MinY);
    RectTransform::Of(Object()).SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
}

// ---- frame around a text ---------------------------------------------------------------

void UseTextScale::OnUpdate() {
    auto* text = TargetText.Get();
    if (text == nullptr) return;
    const Vector2 size = RectTransform::Of(text->Object()).SizeDelta();
    const float dx = size.x - last_.x, dy = size.y - last_.y;
    // Compares squared distances, so changes under 0.00001 units are ignored. As last_ starts at
    // zero, a text that already has a size triggers the first update.
    if (dx * dx + dy * dy >= 1e-10f) UpdateSize();
}

void UseTextScale::UpdateSize() {
    auto* text = TargetText.Get();
    if (text == nullptr) return;
    RectTransform& own = RectTransform::Of(Object());
    const Vector2 textSize = RectTransform::Of(text->Object()).SizeDelta();
    // Remembers the text's size, not the frame's, so OnUpdate stays quiet until the text itself
    // changes.
    last_ = textSize;
    float w = (UseWidth ? textSize.x : own.SizeDelta().x) + Padding.x;
    float h = (UseHeight ? textSize.y : own.SizeDelta().y) + Padding.y;
    // A value already on a step rises by one whole step.
    if (SnapWidth && SnapValues.x != 0) w = w + SnapValues.x - std::fmod(w - SnapBase.x, SnapValues.x);
    // With a step of 20 and a base of 0, a height of 50 becomes 50 + 20 - 10 = 60.
    if (SnapHeight && SnapValues.y != 0) h = h + SnapValues.y - std::fmod(h - SnapBase.y, SnapValues.y);
    own.SetSizeDelta({w, h});
    if (auto* parent = own.Parent()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

// ---- scale with the auto-sized font ----------------------------------------------------

void ScaleRelativeToText::OnStarted() {
    subscription_ = Event<>::Scoped(languageChanged_, [this] { Schedule(); });
    Schedule();
}

void ScaleRelativeToText::Schedule() {
    if (IsBeingDestroyed() || !Object().ActiveInHierarchy()) return;
    // Recalc reads the font size the text ended up with, so it waits for the end of the frame
    // instead of running during the language change.
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([this] { Recalc(); }));
}

void ScaleRelativeToText::Recalc() {
    auto* text = ReferenceText.Get();
    auto* target = ScaleTarget.Get();
    if (text == nullptr || target == nullptr) return;
    // The face scale of the font the text renders with: our faces are drawn at their
    // nominal size, so it is 1.
    float scale = 1;
    const auto& settings = text->Settings();
    const float range = settings.fontSizeMax - settings.fontSizeMin;
    // Places the used size within the auto-size range: 20 between 10 and 30 gives 0.5, and limits
    // of 0.5 and 1 then give a scale of 0.75. An empty range counts as 0 and yields MinSize.
    const float t = range != 0 ? (text->FontSizeUsed() - settings.fontSizeMin) / range : 0.0f;
    scale *= MinSize + t * (Maxsize - MinSize);
    target->SetLocalScale({scale, scale, scale});
}

// ---- layout on listed children ---------------------------------------------------------

void HorizontalLayoutGroupOnSpecified::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0);
}

void HorizontalLayoutGroupOnSpecified::CalculateLayoutInputVertical() { CalcAlongAxis(1); }

// Along the row the children's sizes add up; across it the largest child decides. With a total
// padding of 20, a spacing of 10 and preferred widths of 100 and 60, the row prefers 20 + 110 + 70
// - 10 = 190.
void HorizontalLayoutGroupOnSpecified::CalcAlongAxis(int axis) {
    const float padding = Padding().Along(axis);
    const bool forceExpand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    const bool alongOtherAxis = axis == 1;
    AxisSizes total{padding, padding, 0};
    int count = 0;
    for (const auto& handle : SpecifiedChildren) {
        auto* child = handle.Get();
        if (child == nullptr) continue;
        ++count;
        AxisSizes s = LayoutUtility::GetSizes(*child, axis);
        if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
        if (alongOtherAxis) {
            total.min = std::max(total.min, s.min + padding);
            total.preferred = std::max(total.preferred, s.preferred + padding);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        }
    }
    // Each child added one spacing, but n children have only n - 1 gaps. Without live children
    // there is nothing to take back.
    if (!alongOtherAxis && count > 0) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.min, total.preferred);
    SetTotal(axis, total);
}

void HorizontalLayoutGroupOnSpecified::SetChildrenAlongAxis(int axis) {
    const float size = Self().GetRect().Size()[axis];
    const bool alongOtherAxis = axis == 1;
    if (alongOtherAxis) {
        const float inner = size - Padding().Along(axis);
        for (const auto& handle : SpecifiedChildren) {
            auto* child = handle.Get();
            if (child == nullptr) continue;
            const AxisSizes s = LayoutUtility::GetSizes(*child, axis);
            const float flexible = forceExpandHeight_ ? std::max(s.flexible, 1.0f) : s.flexible;
            const float upper = flexible > 0 ? size : s.preferred;
            // A flexible child may fill the inner height, others stop at their preferred one: with
            // 80 available and 50 preferred, they get 80 and 50. The inner max keeps the upper
            // bound from falling below the lower, which std::clamp does not allow.
            const float childSize = std::clamp(inner, s.min, std::max(s.min, upper));
            SetChildAlongAxis(*child, axis, GetStartOffset(axis, childSize), childSize, true);
        }
        return;
    }
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float pos = Padding().Start(axis);
    // If no child can take up the spare width, the group is placed as a block by its alignment;
    // otherwise it starts at the padding.
    if (totalFlexible == 0 && totalPreferred < size) {
        pos = GetStartOffset(axis, totalPreferred - Padding().Along(axis));
    }
    // Says how far the children grow from minimum to preferred width. Totals of 100 and 200 in a
    // width of 150 give 0.5, so a child of 40 to 80 gets 60. Equal totals would divide by zero and
    // count as 0.
    const float lerp =
        totalMin == totalPreferred ? 0.0f : std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    // Spare width per unit of flexibility: 260 available, 200 preferred and a total flexibility of
    // 2 give 30.
    const float extra = size > totalPreferred && totalFlexible > 0 ? (size - totalPreferred) / totalFlexible : 0.0f;
    for (const auto& handle : SpecifiedChildren) {
        auto* child = handle.Get();
        if (child == nullptr) continue;
        AxisSizes s = LayoutUtility::GetSizes(*child, axis);
        // Must match the rule in CalcAlongAxis, or the shares would not add up to the total
        // flexibility used for extra.
        if (forceExpandWidth_) s.flexible = std::max(s.flexible, 1.0f);
        const float childSize = s.min + lerp * (s.preferred - s.min) + s.flexible * extra;
        SetChildAlongAxis(*child, axis, pos, childSize, true);
        pos += childSize + spacing_;
    }
}

}  // namespace scrivora
