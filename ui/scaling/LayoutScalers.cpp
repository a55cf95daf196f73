// Scales the children of a row or column group step by step until they fit the available size.
#include "ui/scaling/LayoutScalers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ValueExtensions.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/LayoutRebuilder.h"

namespace scrivora {

using namespace platform;

void LayoutScalerBase::OnCreated() {
    auto* group = Object().GetComponent<HorizontalOrVerticalLayoutGroup>();
    group_ = Handle<HorizontalOrVerticalLayoutGroup>(group);
    groupRect_ = Handle<RectTransform>(&RectTransform::Of(Object()));
    if (group != nullptr) originalSpacing_ = group->Get().spacing;
}

bool LayoutScalerBase::CollectChildren() {
    children_.clear();
    // Drops entries whose child has been destroyed, so the list does not grow as children come and
    // go.
    std::erase_if(originalScales_, [](const auto& entry) { return !entry.first; });
    for (SceneObject* child : Object().Children()) {
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        children_.emplace_back(rt);
        // A child's scale is recorded only the first time it is seen. On later runs it may already
        // be shrunk, and taking that as its original would shrink it twice.
        const bool known = std::any_of(originalScales_.begin(), originalScales_.end(),
                                       [rt](const auto& entry) { return entry.first.Get() == rt; });
        if (!known) originalScales_.emplace_back(Handle<RectTransform>(rt), rt->LocalScale());
    }
    return !children_.empty();
}

// Estimates what the row needs at the current factor. With spacing 10, four children, a preferred
// width of 500 and a factor of 0.9, the width is 30 + 450 = 480. The child list must not be empty,
// since the count minus one is unsigned; both Resize methods return early in that case.
LayoutScalerBase::Need LayoutScalerBase::Measure() const {
    Need need;
    auto* group = group_.Get();
    auto* rect = groupRect_.Get();
    if (group == nullptr || rect == nullptr) return need;
    need.size = rect->SizeDelta();
    const auto& settings = group->Get();
    // When the group already counts its children's scale, its preferred size includes the factor,
    // and multiplying again would apply it twice.
    const float sW = settings.childScaleWidth ? 1.0f : scale_;
    const float sH = settings.childScaleHeight ? 1.0f : scale_;
    // The spacing term is added on both axes, as the rows were tuned with it.
    const float sp = settings.spacing * static_cast<float>(children_.size() - 1);
    need.width = sp + sW * group->PreferredWidth();
    need.height = sp + sH * group->PreferredHeight();
    return need;
}

void LayoutScalerBase::ApplyStep() {
    auto* group = group_.Get();
    if (group == nullptr) return;
    // Callers raise scaleCount_ first, so the divisor is at least 1. An original spacing of 12
    // becomes 12, 6 and 4 on the first three steps.
    group->SetSpacing(originalSpacing_ / static_cast<float>(scaleCount_));
    for (const auto& child : children_) {
        auto* rt = child.Get();
        if (rt == nullptr) continue;
        for (const auto& [handle, original] : originalScales_) {
            if (handle.Get() != rt) continue;
            // Starts from the original scale each time, so steps add up instead of compounding:
            // two shrinks give 0.90, not 0.9025.
            rt->SetLocalScale({original.x * scale_, original.y * scale_, original.z * scale_});
            break;
        }
    }
    // Refreshes the group's sizes at once, so that the next Measure sees the effect of this step.
    group->CalculateLayoutInputVertical();
    group->CalculateLayoutInputHorizontal();
    if (auto* rect = groupRect_.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Gives every child the first child's scale, which evens out children that started with different
// ones.
void LayoutScalerBase::EqualiseScales() {
    if (children_.empty() || !children_.front()) return;
    const Vector3 first = children_.front()->LocalScale();
    for (const auto& child : children_) {
        if (auto* rt = child.Get()) rt->SetLocalScale(first);
    }
}

void LayoutScaleContent::OnEnabled() {
    // The handle is empty when the object has no layout group, and then there is nothing to
    // resize.
    if (group_) AdjustScales();
}

void LayoutScaleContent::AdjustScales() { ScalerRoutine = StartStep(Resize()); }

TimedStep LayoutScaleContent::Resize() {
    co_await EndOfFrame();
    if (!CollectChildren()) co_return;
    // The group's sizes may not have been asked for since its children last changed.
    if (auto* group = group_.Get()) {
        group->CalculateLayoutInputHorizontal();
        group->CalculateLayoutInputVertical();
    }
    // The largest float lets the first pass through, as there is no earlier difference to compare
    // with.
    float prevW = std::numeric_limits<float>::max();
    float prevH = std::numeric_limits<float>::max();
    for (int i = 0; i < kMaxIterations; ++i) {
        const Need need = Measure();
        const float dW = std::fabs(need.width - need.size.x);
        // Stops once a step no longer helps. Width differences of 30, 12 and 18 end the loop on
        // the third pass.
        if ((ConsiderWidth && dW > prevW) || FloatExtensions::Approximately(dW, prevW)) break;
        const float dH = std::fabs(need.height - need.size.y);
        if ((ConsiderHeight && dH > prevH) || FloatExtensions::Approximately(dH, prevH)) break;
        prevW = dW;
        prevH = dH;
        // With neither axis considered no step is taken. The loop either evens out the scales and
        // ends, or measures the same differences again and stops on the next pass.
        if (!ConsiderWidth && !ConsiderHeight) {
            if (ScaleEverythingEqually) {
                EqualiseScales();
                break;
            }
            continue;
        }
        ++scaleCount_;
        // One step per pass, with width decided before height. A row that fits exactly counts as
        // too large and is shrunk.
        if (ConsiderWidth && need.width >= need.size.x) {
            scale_ -= kStep;
        } else if (ConsiderHeight && need.height >= need.size.y) {
            scale_ -= kStep;
        } else if (ConsiderWidth && need.width < need.size.x) {
            scale_ += kStep;
        } else if (ConsiderHeight && need.height < need.size.y) {
            scale_ += kStep;
        }
        ApplyStep();
        // Spreads the steps over frames so the change is visible; otherwise they all run within
        // one frame.
        if (ScaleEachFrame) co_await EndOfFrame();
    }
    ScalerRoutine = {};
}

void LayoutScaleDown::AdjustScales() { StartStep(Resize()); }

TimedStep LayoutScaleDown::Resize() {
    co_await EndOfFrame();
    if (!CollectChildren()) co_return;
    if (auto* group = group_.Get()) {
        group->CalculateLayoutInputHorizontal();
        group->CalculateLayoutInputVertical();
    }
    for (int i = 0; i < kMaxIterations; ++i) {
        // Either considered axis being too large is enough for another step. Since the factor is
        // kept between runs and nothing here raises it, a row that later gets more room stays at
        // its smaller scale.
        const Need need = Measure();
        // A row that needs exactly the available size still counts as not fitting.
        if ((ConsiderWidth && need.size.x <= need.width) || (ConsiderHeight && need.size.y <= need.height)) {
            ++scaleCount_;
            scale_ -= kStep;
            ApplyStep();
            if (ScaleEachFrame) co_await EndOfFrame();
            continue;
        }
        // Reached as soon as the row fits, which may be on the first pass, before any step has
        // been taken.
        if (ScaleEverythingEqually) EqualiseScales();
        break;
    }
}

}  // namespace scrivora
