// Adjusts a label after its localised text was written: appended texts, rewritten size tags and the
// like.
#include "ui/text/TextPostProcessing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/MiscFunctions.h"
#include "core/ValueExtensions.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/text/UnicodeRegex.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

using namespace platform;

// Four components adjust a label around a localisation event or a text change. The two appending
// ones rebuild the whole text from the event's string each time, so repeated runs never pile up
// postfixes. The size one edits the label's current text in place, and the alignment one measures
// the label and picks one of two alignments. Each holds its listener in a subscription member that
// must be reset before the component goes, because the callbacks capture this.
void AddLocAfterLoc::OnEnabled() {
    if (auto* loc = LocEvent.Get()) {
        subscription_ = Event<const std::string&>::Scoped(loc->OnUpdateString, [this](const std::string&) { Add(); });
    }
    // Updates raised while the component was disabled were not heard, so the text is rebuilt once
    // here.
    Add();
}

void AddLocAfterLoc::Add() {
    auto* label = Text.Get();
    auto* loc = LocEvent.Get();
    if (label == nullptr || loc == nullptr) return;
    // Looked up again on each call rather than kept, so the postfix follows the event's current
    // localisation. An unset PostFix adds nothing, but Between is still appended.
    const std::string postfix =
        PostFix.IsSet() ? loc->GetLocalisation().GetFromTable(PostFix.table, PostFix.entry) : std::string();
    label->SetText(loc->GetLocalizedString() + Between + postfix);
}

void AddStringAfterLoc::OnEnabled() {
    if (auto* loc = LocEvent.Get()) {
        subscription_ = Event<const std::string&>::Scoped(loc->OnUpdateString, [this](const std::string&) { Add(); });
    }
    Add();
}

void AddStringAfterLoc::Add() {
    auto* label = Text.Get();
    auto* loc = LocEvent.Get();
    if (label == nullptr || loc == nullptr) return;
    label->SetText(loc->GetLocalizedString() + PostFix);
}

std::string ChangeFontSizeInLocalisation::RewriteSizeTags(const std::string& text, int fontSize) {
    // At least one digit must follow the equals sign: with fontSize 30, "<size=24>" becomes
    // "<size=30>", while a closing "</size>" does not match and stays.
    const std::optional<UnicodeRegex> sizeTag = UnicodeRegex::Compile("size=[0-9]+");
    if (!sizeTag) return text;
    return sizeTag->ReplaceAll(text, "size=" + std::to_string(fontSize));
}

// Subscribes for the component's whole life, not per enabling, so a disabled component still
// rewrites its label when the string updates.
void ChangeFontSizeInLocalisation::OnCreated() {
    if (auto* loc = LocaliseStringEvent.Get()) {
        subscription_ =
            Event<const std::string&>::Scoped(loc->OnUpdateString, [this](const std::string&) { PerformUpdate(); });
    }
}

void ChangeFontSizeInLocalisation::PerformUpdate() {
    if (auto* label = TextTarget.Get()) label->SetText(RewriteSizeTags(label->Text(), FontSize));
}

void ChangeTextAlignmentByWrapping::OnEnabled() {
    // Only its own text's changes reach it.
    subscription_ = texts_.Listen(targetText.Get(), [this] { OnTextChange(); });
    // Text set before the listener was registered is not reported, hence one check of its own at
    // the end of the frame.
    StartStep(MiscFunctions::WaitEndOfFrameThenDo([this] { OnTextChange(); }));
}

void ChangeTextAlignmentByWrapping::OnTextChange() {
    auto* label = targetText.Get();
    if (label == nullptr) return;
    // With the flag set, a font still above its minimum leaves the alignment untouched: for a
    // minimum of 18, a used size of 24 returns here and 18 goes on.
    if (ApplyOnlyWhenMinimumAutosizeFont &&
        !FloatExtensions::Approximately(label->FontSizeUsed(), label->Settings().fontSizeMin)) {
        return;
    }
    Perform();
}

void ChangeTextAlignmentByWrapping::Perform() {
    Apply();
    // The later check calls Apply, not Perform, so it does not schedule yet another one.
    if (RecheckOneFrameLater && IsActiveAndEnabled()) {
        StartStep(MiscFunctions::WaitNFramesThenDo(2, [this] { Apply(); }));
    }
}

void ChangeTextAlignmentByWrapping::Apply() {
    auto* label = targetText.Get();
    if (label == nullptr) return;
    RectTransform& rt = RectTransform::Of(label->Object());
    // Overflow is measured only if the line count has not already decided. A preferred width of
    // 320 in a width of 300 counts as wrapping, exactly 300 does not.
    bool wraps = CheckLineCount && label->LineCount() > 1;
    if (!wraps) {
        const bool overflowX = CheckHorizontal && label->PreferredWidth() > rt.SizeDelta().x;
        const bool overflowY = CheckVertical && label->PreferredHeight() > rt.SizeDelta().y;
        wraps = overflowX || overflowY;
    }
    const Alignment& a = wraps ? alignmentOptionsWrap : alignmentOptionsNoWrap;
    auto& settings = label->EditSettings();
    settings.horizontal = a.horizontal;
    settings.vertical = a.vertical;
    if (DoFlipFlopAfterwards && IsActiveAndEnabled()) {
        // The label may be gone by the end of the frame, so the step keeps a handle and looks it
        // up again instead of capturing the pointer.
        Handle<Label> handle(label);
        StartStep(MiscFunctions::WaitEndOfFrameThenDo([handle] {
            if (auto* l = handle.Get()) MiscFunctions::FlipFlop(l);
        }));
    }
}

}  // namespace scrivora
