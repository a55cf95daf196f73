// ConMod: content moderation. Masks another player's text on a label until accepted; the text is
// shown as typed, never as markup.
#include "match/moderation/ConModText.h"

#include "core/GlobalVars.h"
#include "core/text/StringExtensions.h"
#include "match/MatchContext.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/moderation/ModerationApplies.h"
#include "platform/text/Utf.h"

namespace scrivora {

namespace {
// Shows a text or a row of stars on the label and keeps the real text in storedText_ for the panel
// and for acceptance. SetText makes the choice, SetBlockedText and UnblockText switch between the
// two looks, and the manager's event releases other elements with a matching text. The derived
// class adds sprite changes by overriding these steps.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }
}  // namespace

ContentModerationManager* ConModText::Manager() const {
    return match_ != nullptr ? match_->Moderation().Manager() : nullptr;
}

// Counts UTF-16 units, not bytes: "é" is two bytes in UTF-8 and gives one star, while an emoji
// beyond the basic plane is four bytes and gives two.
std::string ConModText::GetObfuscated(std::string_view text) { return std::string(platform::Utf16Length(text), '*'); }

void ConModText::OnCreated() {
    if (GlobalVars::IsMobile()) return;
    ContentModerationManager* manager = Manager();
    if (manager == nullptr) return;
    listenedManager_ = manager;
    greenlitSub_ = manager->OnGreenlitTextChanged.Subscribe([this] { CheckTextAgain(); });
}

void ConModText::OnDestroyed() {
    if (auto* manager = listenedManager_.Get(); manager && greenlitSub_ != 0)
        manager->OnGreenlitTextChanged.Unsubscribe(greenlitSub_);
    greenlitSub_ = 0;
}

void ConModText::OnDisabled() {
    if (hasFocus_) HoverExit();
}

void ConModText::ShowOnLabel(const std::string& text) {
    if (auto* label = TargetText.Get()) {
        // Another player's text: shown as typed, never as markup.
        label->SetRichText(false);
        label->SetText(text);
    }
}

void ConModText::Recolor(bool irregular) {
    for (auto& target : RecolorTargets) {
        auto* graphic = target.TargetToColor.Get();
        if (graphic == nullptr) continue;
        graphic->color = irregular ? target.IrregularColor : target.NormalColor;
        graphic->SetVerticesDirty();
    }
}

void ConModText::SetText(const std::string& text) {
    storedText_ = text;
    // Leaves before any moderation state or colour is touched.
    if (Passthrough) {
        ShowOnLabel(text);
        return;
    }
    ContentModerationManager* manager = Manager();
    const bool greenlit = manager != nullptr && manager->IsStringGreenlit(text);
    if (match_ == nullptr || !TextModerationApplies(match_->Safety()) || IsBlank(text) || greenlit) {
        isBlocked_ = false;
        ShowOnLabel(text);
        Recolor(false);
        // Lets the derived class restore its sprites, as this path does not go through
        // UnblockText.
        ShownNormally();
        return;
    }
    // A virtual call, so the derived class changes its sprites along with the mask.
    SetBlockedText(text);
}

void ConModText::SetBlockedText(const std::string& text) {
    storedText_ = text;
    isBlocked_ = true;
    ShowOnLabel(GetObfuscated(text));
    Recolor(true);
}

void ConModText::UnblockText() {
    if (!isBlocked_) return;
    ShowOnLabel(storedText_);
    Recolor(false);
    // Cleared before GreenLightString, whose event calls CheckTextAgain on this element too; while
    // still blocked it would enter UnblockText again without end.
    isBlocked_ = false;
    if (auto* manager = Manager()) {
        manager->GreenLightString(storedText_);
        manager->ExitModeratedControl(true);
    }
}

void ConModText::HoverEnter() {
    if (!isBlocked_) return;
    hasFocus_ = true;
    if (auto* manager = Manager()) manager->ShowModerateText(storedText_);
}

void ConModText::HoverExit() {
    if (!isBlocked_) return;
    hasFocus_ = false;
    // The real text stays available in storedText_, so the panel can be cleared fully and filled
    // again on the next hover.
    if (auto* manager = Manager()) manager->ExitModeratedControl(true);
}

void ConModText::CheckTextAgain() {
    if (!isBlocked_) return;
    ContentModerationManager* manager = Manager();
    if (manager != nullptr && manager->IsStringGreenlit(storedText_)) UnblockText();
}

void ConModTextImage::Resprite(bool irregular) {
    for (auto& target : RespriteTargets)
        if (auto* image = target.Target.Get()) image->SetSprite(irregular ? target.Irregular : target.Normal);
}

void ConModTextImage::SetBlockedText(const std::string& text) {
    ConModText::SetBlockedText(text);
    Resprite(true);
}

void ConModTextImage::UnblockText() {
    // Tested here as well, because the base call clears the flag and the sprites should change
    // only on a real release.
    if (!IsBlocked()) return;
    ConModText::UnblockText();
    Resprite(false);
}

}  // namespace scrivora
