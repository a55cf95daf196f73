// The selectable list row: a first click selects, a second on the selected row confirms.
#include "ui/forms/rows/SelectableZoRow.h"

#include "core/GlobalVars.h"

namespace scrivora {

void SelectableZoRow::SetHoverTargets(std::vector<platform::Handle<platform::Graphic>> targets) {
    hoverTargets_ = std::move(targets);
    previousTargetColors_.clear();
    for (const auto& target : hoverTargets_) {
        previousTargetColors_.push_back(target ? target->color : platform::Color::White());
    }
}

bool SelectableZoRow::IsMobile() const { return GlobalVars::IsMobile(); }

void SelectableZoRow::Click() {
    OnClick();
    if (selected_) {
        // The second click on the selected row confirms it, as a double click would.
        Confirm();
        return;
    }
    selected_ = true;
    if (auto* bg = Background.Get()) {
        bg->color = SelectedColor;
        bg->SetSprite(EvenSprite);
    }
    if (IsMobile()) PointerEnter();
}

void SelectableZoRow::PointerEnter() {
    for (const auto& target : hoverTargets_) {
        if (auto* graphic = target.Get()) graphic->color = HighlightTextColor;
    }
}

void SelectableZoRow::PointerExit() {
    if (ExitCondition()) Deactivate();
}

void SelectableZoRow::Deactivate() {
    selected_ = false;
    SetEven(Even());
    if (auto* bg = Background.Get()) bg->color = platform::Color::White();
    for (std::size_t i = 0; i < hoverTargets_.size(); ++i) {
        if (auto* graphic = hoverTargets_[i].Get()) graphic->color = previousTargetColors_[i];
    }
}

std::string SelectableZoRow::DateText(const TimeSinceTexts& texts, std::int64_t ticks,
                                      std::chrono::system_clock::time_point now) {
    // Ticks of the Unix epoch, counted in 100 ns from 0001-01-01.
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    const auto sinceEpoch = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>(ticks - kUnixEpochTicks);
    const auto moment = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
    return TalvenTimeExt::LocalisedTimeSince(moment, texts, now);
}

}  // namespace scrivora
