#pragma once
// The time section of the match settings page: round count, chain length, drawing time,
// guessing time and fast mode, each a pending change until OK. The desktop section picks
// on notched pickers (the times from a fixed table, a time outside it on the typed-value
// notch); the phone section uses popups for the counts and free number fields for the
// times (clamped to 10..30000 s). Both show the last record again when the UI language
// changes, so the labels follow it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lobby/settings/LobbyChoicePopup.h"
#include "lobby/settings/MatchOptionSegment.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "ui/forms/pickers/DropdownSlider.h"
#include "ui/helpers/IDisabledInitialise.h"

namespace scrivora {

struct MatchSettingsServices;

struct RoundTimeTable {
    // The drawing and guessing times offered on desktop, in seconds. 9001 stands twice;
    // a choice by value finds the first.
    static constexpr std::array<std::int32_t, 10> AvailableRoundTimeSecondsForDropdown{15,  30,  60,  90,   120,
                                                                                       180, 300, 900, 9001, 9001};
    static constexpr std::int32_t kPhoneMinSeconds = 10;
    static constexpr std::int32_t kPhoneMaxSeconds = 30000;
};

// Shared by both sections: the recorded changes and the language follow-up.
class TimeSettingsBase : public MatchOptionSegment, public IDisabledInitialise {
public:
    explicit TimeSettingsBase(const MatchSettingsServices& services) : services_(services) {}

    platform::Handle<platform::Toggle> FastToggle;
    platform::Handle<platform::Label> RoundInfo, DrawTimeInfo;

    using MatchOptionSegment::SetValues;
    void SetValues(MatchOptions& matchOptions) override;
    // Subscribes to the UI language's change (also while the page is hidden).
    void InitialiseDisabled() override;
    void HandleLanguageChange();
    void SetFastModeFromToggle(bool newToggleVal);
    const std::optional<GameSpec>& LastSpec() const { return lastSpec; }

protected:
    void OnCreated() override { InitialiseDisabled(); }
    void OnDestroyed() override { languageSubscription_.Reset(); }
    // The parts both sections show alike: the toggle and the two info texts.
    void ShowCommon(const GameSpec& spec);
    void RecordRoundCount(std::int32_t count);
    void RecordChainLength(std::int32_t length);
    void RecordRoundTime(std::int32_t seconds);
    void RecordGuessTime(std::int32_t seconds);
    void WireFastToggle();

    const MatchSettingsServices& services_;
    std::optional<GameSpec> lastSpec;

private:
    platform::Event<>::Scoped languageSubscription_;
    platform::Event<bool>::Scoped fastListener_;
};

class TimeSettings final : public TimeSettingsBase {
public:
    using TimeSettingsBase::TimeSettingsBase;

    platform::Handle<DropdownSlider> RoundCount, ChainLength, RoundTime, GuessTime;

    using TimeSettingsBase::SetValues;
    void SetValues(const GameSpec* spec) override;

    void RoundCountChanged(int roundCountIdx);
    void ChainLengthChanged(int lengthIdx);
    void RoundTimeChanged(int time);
    void GuessTimeChanged(int time);
    void PopulateRoundTime();
    void PopulateGuessTime();
    void PopulateRoundCount();
    void PopulateChainLength();
    std::string SecondString(int seconds) const;
    // The chain length's label: `OverdriveNum` with v, `Default` for 0, `MaxNum` with v + 8.
    static std::string GetChainLengthText(int val, const MatchSettingsServices& services);

protected:
    void SetUpSection() override;

private:
    void PopulateTime(DropdownSlider* picker);

    platform::Event<int>::Scoped roundCountListener_, chainLengthListener_, roundTimeListener_, guessTimeListener_;
};

class TimeSettings_M final : public TimeSettingsBase {
public:
    using TimeSettingsBase::TimeSettingsBase;

    platform::Handle<LobbyChoicePopup> RoundCount, ChainLength;
    platform::Handle<platform::InputField> RoundTime, GuessTime;

    using TimeSettingsBase::SetValues;
    void SetValues(const GameSpec* spec) override;

    void RoundCountChanged();
    void ChainLengthChanged();
    void RoundTimeChanged();
    void GuessTimeChanged();
    // The phone's time rule: a whole 32-bit number clamped to 10..30000; none for other text.
    static std::optional<std::int32_t> ParsePhoneSeconds(const std::string& text);

protected:
    void SetUpSection() override;

private:
    void TimeFieldChanged(platform::InputField* field, bool drawing);

    bool showing_ = false;  // a record is being shown: the popups' announcements are not choices
    platform::Event<>::Scoped roundCountListener_, chainLengthListener_;
    platform::Event<const std::string&>::Scoped roundTimeListener_, guessTimeListener_;
};

}  // namespace scrivora
