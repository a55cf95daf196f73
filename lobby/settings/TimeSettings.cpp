// The time section: rounds, chain length, drawing and guessing time and fast mode as pending
// changes.
#include "lobby/settings/TimeSettings.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "lobby/settings/MatchOptions.h"

namespace scrivora {
namespace {

// Shows a settings record on the time controls and turns control changes into keyed pending
// changes. A record reaches the section's own SetValues(), which goes through ShowCommon() and so
// leaves a copy in lastSpec; a language change shows that copy again. In the other direction, the
// control handlers convert an index, a text or a popup item into a count or seconds and hand it to
// the Record functions, whose callbacks write the match settings first and then the spec, if there
// is one. The control handles must be set before SetUpSection() runs, because an empty handle is
// skipped without a listener.
std::string Smart(const MatchSettingsServices& services, const std::string& key, const std::string& name,
                  const std::string& value) {
    return services.localiseSmart ? services.localiseSmart(key, {{name, value}}) : key;
}

// Keeps both 9001 entries, so the ten options line up with the ten notches the builder gives the
// time pickers.
std::vector<int> TimeTable() {
    const auto& table = RoundTimeTable::AvailableRoundTimeSecondsForDropdown;
    return {table.begin(), table.end()};
}

}  // namespace

// ---- shared

void TimeSettingsBase::SetValues(MatchOptions& matchOptions) {
    MatchOptionSegment::SetValues(matchOptions);
    const auto spec = matchOptions.GameSpec();
    // The pointer may be null; both sections then return at once and leave the controls and
    // lastSpec as they were.
    SetValues(spec.get());
}

void TimeSettingsBase::InitialiseDisabled() {
    if (services_.languageChanged)
        languageSubscription_ = {*services_.languageChanged, [this] { HandleLanguageChange(); }};
}

void TimeSettingsBase::HandleLanguageChange() {
    if (!lastSpec) return;
    // The copy matters: SetValues() ends up assigning lastSpec in ShowCommon(), so the source must
    // not be the object being overwritten.
    const GameSpec shown = *lastSpec;
    SetValues(&shown);
}

void TimeSettingsBase::ShowCommon(const GameSpec& spec) {
    lastSpec = spec;
    // Set without notifying, otherwise merely showing a record would record a fastMode change.
    if (auto* fast = FastToggle.Get()) fast->SetIsOnWithoutNotify(spec.BrushOptions.FastMode);
    if (auto* info = RoundInfo.Get()) info->SetText(std::to_string(spec.RoundCount));
    if (auto* info = DrawTimeInfo.Get())
        info->SetText(Smart(services_, "SecondsShort", "time", std::to_string(spec.BrushOptions.STime)));
}

void TimeSettingsBase::WireFastToggle() {
    // Reset before the handle is looked at, so no earlier listener survives when the toggle is
    // gone.
    fastListener_.Reset();
    if (auto* fast = FastToggle.Get())
        fastListener_ = {fast->onValueChanged, [this](bool on) { SetFastModeFromToggle(on); }};
}

void TimeSettingsBase::SetFastModeFromToggle(bool) {
    services_.Click();
    // The toggle's state at OK counts, not the one of this change.
    AddMatchSettingChange("fastMode", [this](MatchOptions& options) {
        // A missing toggle counts as off. The callback reads through this section, so the section
        // must still exist when the change is applied.
        const bool on = FastToggle && FastToggle->IsOn();
        options.Settings().PFastMode(on);
        if (auto spec = options.GameSpec()) spec->BrushOptions.FastMode = on;
    });
}

void TimeSettingsBase::RecordRoundCount(std::int32_t count) {
    AddMatchSettingChange("roundCount", [count](MatchOptions& options) {
        options.Settings().PRoundCount(count);
        // The count is read back after the setter, so the spec gets what the settings kept,
        // narrowed to 8 unsigned bits.
        if (auto spec = options.GameSpec())
            spec->RoundCount = static_cast<std::uint8_t>(options.Settings().PRoundCount());
    });
}

void TimeSettingsBase::RecordChainLength(std::int32_t length) {
    AddMatchSettingChange("chainLength", [length](MatchOptions& options) {
        options.Settings().PChainLength(length);
        // Signed 8 bits, since chain lengths run below zero.
        if (auto spec = options.GameSpec())
            spec->ChainLength = static_cast<std::int8_t>(options.Settings().PChainLength());
    });
}

void TimeSettingsBase::RecordRoundTime(std::int32_t seconds) {
    AddMatchSettingChange("roundTime", [seconds](MatchOptions& options) {
        options.Settings().PGameTime(seconds);
        // Unlike the two counts, the times go into the spec as passed in, not as read back from
        // the settings.
        if (auto spec = options.GameSpec()) spec->BrushOptions.STime = seconds;
    });
}

void TimeSettingsBase::RecordGuessTime(std::int32_t seconds) {
    AddMatchSettingChange("guessTime", [seconds](MatchOptions& options) {
        options.Settings().PGuessTime(seconds);
        if (auto spec = options.GameSpec()) spec->BrushOptions.SGuessTime = seconds;
    });
}

// ---- desktop

void TimeSettings::SetUpSection() {
    if (auto* p = RoundCount.Get()) roundCountListener_ = {p->OnValueChanged, [this](int i) { RoundCountChanged(i); }};
    if (auto* p = ChainLength.Get())
        chainLengthListener_ = {p->OnValueChanged, [this](int i) { ChainLengthChanged(i); }};
    if (auto* p = RoundTime.Get()) roundTimeListener_ = {p->OnValueChanged, [this](int t) { RoundTimeChanged(t); }};
    if (auto* p = GuessTime.Get()) guessTimeListener_ = {p->OnValueChanged, [this](int t) { GuessTimeChanged(t); }};
    WireFastToggle();
    PopulateRoundTime();
    PopulateGuessTime();
    PopulateRoundCount();
    PopulateChainLength();
    // Set last, once listeners and options exist, since a record shown earlier would meet pickers
    // without options.
    ReadyToApplyUpdateOnStartup = true;
}

std::string TimeSettings::SecondString(int seconds) const {
    return std::to_string(seconds) + " " + services_.Text("ShortSeconds");
}

std::string TimeSettings::GetChainLengthText(int val, const MatchSettingsServices& services) {
    // Positive lengths show as they are, negative ones as v + 8: -6 reads 2 and -1 reads 7. That
    // is half the turn cap 2 * v + 16 used by EstimatedTimeSync::ChainTurns().
    if (val > 0) return Smart(services, "OverdriveNum", "number", std::to_string(val));
    if (val == 0) return services.Text("Default");
    return Smart(services, "MaxNum", "number", std::to_string(val + 8));
}

void TimeSettings::PopulateTime(DropdownSlider* picker) {
    if (!picker) return;
    // The table serves as options and as mapping, which is why the time listeners receive seconds
    // and not a notch index.
    picker->SetOptionsWithMapping(
        TimeTable(), [this](int seconds) { return SecondString(seconds); }, TimeTable(),
        services_.Text("ShortSeconds"));
}

void TimeSettings::PopulateRoundTime() { PopulateTime(RoundTime.Get()); }
void TimeSettings::PopulateGuessTime() { PopulateTime(GuessTime.Get()); }

void TimeSettings::PopulateRoundCount() {
    // Index 0 stands for one round. The labels are bare digits, so SetValues() need not fill this
    // picker again after a language change.
    if (auto* p = RoundCount.Get()) p->SetOptions({1, 2, 3, 4, 5}, [](int v) { return std::to_string(v); });
}

void TimeSettings::PopulateChainLength() {
    auto* p = ChainLength.Get();
    if (!p) return;
    std::vector<int> lengths;
    // Thirteen values, so index = length + 6: -6 sits at 0, the default 0 at 6 and 6 at 12. The
    // offset here, in SetValues() and in ChainLengthChanged() must change together.
    for (int v = -6; v <= 6; ++v) lengths.push_back(v);
    p->SetOptions(std::move(lengths), [this](int v) { return GetChainLengthText(v, services_); });
}

void TimeSettings::SetValues(const GameSpec* spec) {
    if (!spec) return;
    // A language change relabels the options before they are shown again.
    PopulateRoundTime();
    PopulateGuessTime();
    PopulateChainLength();
    ShowCommon(*spec);
    // The counts are selected by index, so three rounds select index 2.
    if (auto* p = RoundCount.Get()) p->SetSelectedValueWithoutNotify(spec->RoundCount - 1, false);
    if (auto* p = ChainLength.Get()) p->SetSelectedValueWithoutNotify(spec->ChainLength + 6, false);
    // The times are selected by their seconds: 90 finds its table entry, while 45 is not in the
    // table and belongs on the typed-value notch.
    if (auto* p = RoundTime.Get()) p->SetSelectedValueWithoutNotify(spec->BrushOptions.STime, true);
    if (auto* p = GuessTime.Get()) p->SetSelectedValueWithoutNotify(spec->BrushOptions.SGuessTime, true);
}

void TimeSettings::RoundCountChanged(int roundCountIdx) {
    services_.Click();
    RecordRoundCount(roundCountIdx + 1);
}

void TimeSettings::ChainLengthChanged(int lengthIdx) {
    services_.Click();
    // Undoes the picker's offset: index 0 records -6, index 12 records 6.
    RecordChainLength(lengthIdx - 6);
}

void TimeSettings::RoundTimeChanged(int time) {
    services_.Click();
    RecordRoundTime(time);
}

void TimeSettings::GuessTimeChanged(int time) {
    services_.Click();
    RecordGuessTime(time);
}

// ---- phone

void TimeSettings_M::SetUpSection() {
    if (auto* p = RoundCount.Get()) roundCountListener_ = {p->OnValueChanged, [this] { RoundCountChanged(); }};
    if (auto* p = ChainLength.Get()) chainLengthListener_ = {p->OnValueChanged, [this] { ChainLengthChanged(); }};
    // Listens for the end of editing, because clamping at each keystroke would turn the first
    // digit of 120 into 10.
    if (auto* f = RoundTime.Get())
        roundTimeListener_ = {f->onEndEdit, [this](const std::string&) { RoundTimeChanged(); }};
    if (auto* f = GuessTime.Get())
        guessTimeListener_ = {f->onEndEdit, [this](const std::string&) { GuessTimeChanged(); }};
    WireFastToggle();
    ReadyToApplyUpdateOnStartup = true;
}

void TimeSettings_M::SetValues(const GameSpec* spec) {
    if (!spec) return;
    ShowCommon(*spec);
    // The popups announce a value set by code as well; the flag makes both handlers ignore that,
    // and it must be lowered again or later choices would be lost.
    showing_ = true;
    if (auto* p = RoundCount.Get()) p->SetValue(spec->RoundCount - 1);
    // The popup takes the length itself, without the desktop's offset of 6, and
    // ChainLengthChanged() reads it back the same way.
    if (auto* p = ChainLength.Get()) p->SetValue(spec->ChainLength);
    showing_ = false;
    if (auto* f = RoundTime.Get()) f->SetTextWithoutNotify(std::to_string(spec->BrushOptions.STime));
    if (auto* f = GuessTime.Get()) f->SetTextWithoutNotify(std::to_string(spec->BrushOptions.SGuessTime));
}

void TimeSettings_M::RoundCountChanged() {
    if (showing_) return;
    // The popup item is zero-based, so item 2 records three rounds; without a popup one round is
    // recorded.
    RecordRoundCount(RoundCount ? RoundCount->SingleItem() + 1 : 1);
}

void TimeSettings_M::ChainLengthChanged() {
    if (showing_) return;
    RecordChainLength(ChainLength ? ChainLength->SingleItem() : 0);
}

std::optional<std::int32_t> TimeSettings_M::ParsePhoneSeconds(const std::string& text) {
    std::int32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, parsed);
    // The whole text must be a number: "12a", " 12" and "+12" give nothing, and so does a number
    // too large for 32 bits, which is not clamped.
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    // "5" and "-5" become 10, "45" stays 45 and "99999" becomes 30000.
    return std::clamp(parsed, RoundTimeTable::kPhoneMinSeconds, RoundTimeTable::kPhoneMaxSeconds);
}

void TimeSettings_M::TimeFieldChanged(platform::InputField* field, bool drawing) {
    if (!field) return;
    const auto seconds = ParsePhoneSeconds(field->Text());
    if (!seconds) return;  // the field keeps the text, nothing is recorded
    // Writes the clamped number back so the field shows what is recorded: a typed "5" turns into
    // "10".
    field->SetTextWithoutNotify(std::to_string(*seconds));
    services_.Click();
    if (drawing) RecordRoundTime(*seconds);
    else
        RecordGuessTime(*seconds);
}

void TimeSettings_M::RoundTimeChanged() { TimeFieldChanged(RoundTime.Get(), true); }
void TimeSettings_M::GuessTimeChanged() { TimeFieldChanged(GuessTime.Get(), false); }

}  // namespace scrivora
