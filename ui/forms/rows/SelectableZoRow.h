#pragma once
// The selectable list row the lobby list, saved matches and word-list browsers derive
// their entries from: a first click selects, a second click on the selected row confirms.
#include <cstdint>
#include <string>
#include <vector>

#include "core/SmallExtensions.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"
#include "ui/forms/rows/ZoRow.h"

namespace scrivora {

class SelectableZoRow : public ZoRow {
public:
    platform::Color SelectedColor{1, 0.92156863f, 0.015686275f, 1};
    platform::Color HighlightTextColor{0, 0, 0, 1};

    // Sets the hover targets and stores their current colours to return to.
    void SetHoverTargets(std::vector<platform::Handle<platform::Graphic>> targets);

    void Click();
    void PointerEnter();
    void PointerExit();
    void Deactivate();
    bool Selected() const { return selected_; }

    // The localised time since that moment (100 ns ticks from the year 1), for the
    // entries' dates.
    static std::string DateText(const TimeSinceTexts& texts, std::int64_t ticks,
                                std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

protected:
    virtual void OnClick() = 0;
    virtual void Confirm() = 0;
    virtual bool ExitCondition() = 0;
    // Phones highlight a row when it is selected.
    virtual bool IsMobile() const;

private:
    std::vector<platform::Handle<platform::Graphic>> hoverTargets_;
    std::vector<platform::Color> previousTargetColors_;
    bool selected_ = false;
};

}  // namespace scrivora
