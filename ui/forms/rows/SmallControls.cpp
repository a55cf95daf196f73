// Small reused buttons: slide-show controls, phone page tabs and the phone's player-tab button.
#include "ui/forms/rows/SmallControls.h"

#include <ctime>

namespace scrivora {

// The flag is stored even when no part is set, so IsEnabled does not depend on the handles.
void SlideShowControlButton::SetEnabled(bool isEnabled) {
    isEnabled_ = isEnabled;
    if (auto* bg = BG.Get()) bg->color = isEnabled ? ActiveButtonBackgroundColor : InactiveButtonBackgroundColor;
    if (auto* glyph = Glyph.Get()) glyph->color = isEnabled ? ActiveButtonGlyphColor : InactiveButtonGlyphColor;
    if (auto* button = Button.Get()) button->SetInteractable(isEnabled);
}

void NavButton_Mobile::OnStarted() {
    // The tab marked as initially active selects itself without a sound, which also switches its
    // siblings off.
    if (IsActive) ClickNoSound();
}

void NavButton_Mobile::Click() {
    FormsContext::Play(context_.hooks.buttonClick);
    ClickNoSound();
}

// This page goes on before the siblings' pages go off, so each tab needs a page of its own: one
// shared with a sibling would end up hidden.
void NavButton_Mobile::ClickNoSound() {
    if (auto* bg = BG.Get()) bg->color = ActiveBGColor;
    if (auto* text = Text.Get()) text->color = ActiveTextColor;
    if (auto* page = AssociatedPage.Get()) page->SetActive(true);
    // The parent's children are searched once, on the first selection, and the result is kept.
    // Tabs added under the parent later are not in the list.
    if (!siblingsFound_) {
        siblingsFound_ = true;
        if (auto* parent = Object().Parent()) {
            for (auto* child : parent->Children()) {
                for (auto* sibling : child->GetComponents<NavButton_Mobile>()) siblings_.emplace_back(sibling);
            }
        }
    }
    for (const auto& sibling : siblings_) {
        // The search finds this tab as well; without the comparison it would switch its own page
        // off again.
        if (auto* other = sibling.Get(); other != nullptr && other != this) other->Deactivate();
    }
}

// IsActive stays as it was: it is read only at start and does not follow the current tab.
void NavButton_Mobile::Deactivate() {
    if (auto* page = AssociatedPage.Get()) page->SetActive(false);
    if (auto* bg = BG.Get()) bg->color = InactiveBGColor;
    if (auto* text = Text.Get()) text->color = InactiveTextColor;
}

void ToggleTabViaButton_M::ToggleTab() {
    if (!context_.hooks.toggleTabMenu) return;
    // The hook toggles the tab and returns whether it is now open; buttons and sound follow that
    // answer, so no state is kept here.
    const bool open = context_.hooks.toggleTabMenu();
    if (auto* closed = TabClosedButton.Get()) closed->SetActive(!open);
    if (auto* opened = TabOpenButton.Get()) opened->SetActive(open);
    FormsContext::Play(open ? context_.hooks.buttonClick : context_.hooks.buttonBack);
}

// std::tm counts years from 1900 and months from 0, so year 2000, month 1 becomes 100 and 0.
// mktime carries over fields out of range: January 32 becomes February 1.
std::chrono::system_clock::time_point DisableAfterTime::ToTimePoint(const LocalDateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // the local zone decides whether summer time applies
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

void DisableAfterTime::Check() {
    // Strictly later: at the exact moment the object stays active.
    if (now_() > ToTimePoint(disableAfter)) Object().SetActive(false);
}

}  // namespace scrivora
