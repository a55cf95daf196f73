// The safety toggles of the settings page as pending changes, the decency model only where the
// device runs it.
#include "match/safety/SafetySettingsSection.h"

#include "core/log/LogHelper.h"

namespace scrivora {
namespace {

// Wires the section's toggles to the stored options through the page's pending changes. OnEnabled
// shows the stored values and subscribes one handler per toggle through Bind; a click then
// registers a change under the toggle's key, while the dimming and the restart flag react at once.
// The options keep their stored values until the page applies its changes, which is why the
// dimming reads the toggles and not the settings.
void Dim(platform::CanvasGroup* group, bool on) {
    if (group == nullptr) return;
    group->alpha = on ? 1.0f : SafetySettingsSection::kDimmedAlpha;
    group->interactable = on;
    group->blocksRaycasts = on;
}

}  // namespace

void SafetySettingsSection::Bind(platform::Toggle* toggle, bool value, const char* key, std::function<void(bool)> store,
                                 std::function<void(bool)> also) {
    if (toggle == nullptr) return;
    // Clearing first keeps a section that is enabled again from running two handlers for one
    // click.
    toggle->onValueChanged.Clear();
    toggle->SetIsOnWithoutNotify(value);
    toggle->onValueChanged.Subscribe([this, toggle, key, store = std::move(store), also = std::move(also)](bool) {
        if (hooks.toggleSound) hooks.toggleSound();
        // The state the toggle has when the page is confirmed is stored.
        platform::Handle<platform::Toggle> handle(toggle);
        // The handle gives null when the toggle is gone by the time the page applies its changes;
        // the option then keeps its stored value.
        pending->AddApply(key, [handle, store] {
            if (platform::Toggle* t = handle.Get()) store(t->IsOn());
        });
        if (also) also(toggle->IsOn());
    });
}

void SafetySettingsSection::OnEnabled() {
    if (settings == nullptr || pending == nullptr) {
        LogHelper::Error("The safety settings section has no settings or page");
        return;
    }
    using Keys = SafetySettingsCore::ReversibleSettingKeys;
    // The store callbacks keep this reference beyond OnEnabled, so the settings object must
    // outlive the pending changes.
    SafetySettings& s = *settings;
    Bind(
        HidePlayerNamesToggle.Get(), s.HidePlayerNames.Value(), Keys::KEY_HidePName,
        [&s](bool on) { s.HidePlayerNames.SetValue(on); },
        [this](bool) {
            if (hooks.restartRequired) hooks.restartRequired();
        });
    Bind(HideMatureWordlistLobbiesToggle.Get(), s.HideMatureWordlistLobbies.Value(), Keys::KEY_HideMatLob,
         [&s](bool on) { s.HideMatureWordlistLobbies.SetValue(on); });
    Bind(HideIncomingChatToggle.Get(), s.HideIncomingChat.Value(), Keys::KEY_HideIncomingChat,
         [&s](bool on) { s.HideIncomingChat.SetValue(on); });
    if (!desktop) return;

    Bind(HideLobbyCodyToggle.Get(), s.HideLobbyCode.Value(), Keys::KEY_HideLobbyCode,
         [&s](bool on) { s.HideLobbyCode.SetValue(on); });
    Bind(
        ModerateContentToggle.Get(), s.ModerateContent.Value(), Keys::KEY_ModContent,
        [&s](bool on) { s.ModerateContent.SetValue(on); }, [this](bool on) { SetDetailedModeration(on); });
    Bind(ModerateTextToggle.Get(), s.ModerateTexts.Value(), Keys::KEY_ModText,
         [&s](bool on) { s.ModerateTexts.SetValue(on); });
    Bind(
        ModerateImagesToggle.Get(), s.ModerateImages.Value(), Keys::KEY_ModImg,
        [&s](bool on) { s.ModerateImages.SetValue(on); }, [this](bool) { SetShowstopperAvailability(); });
    // The decency model shows, and stores, on only where the device can run it.
    Bind(UseShowstopperToggle.Get(), s.UseShowstopper.Value() && s.CapableOfOnnx(), Keys::KEY_UseShowstopper,
         [&s](bool on) { s.UseShowstopper.SetValue(on && s.CapableOfOnnx()); });
    // Runs last because the decency-model row is worked out from the toggles' states, which the
    // Bind calls above have just set.
    SetDetailedModeration(s.ModerateContent.Value());
}

void SafetySettingsSection::SetDetailedModeration(bool active) {
    for (const auto& group : ModerationDisabledCGs) Dim(group.Get(), active);
    if (platform::Button* button = PositionPreviewButton.Get()) button->SetInteractable(active);
    // Comes after the loop, so that the row's own stricter condition wins if its group is also in
    // the list.
    SetShowstopperAvailability();
}

void SafetySettingsSection::SetShowstopperAvailability() {
    const platform::Toggle* images = ModerateImagesToggle.Get();
    const platform::Toggle* content = ModerateContentToggle.Get();
    // A toggle that is not set counts as off and leaves the row dimmed.
    const bool rowOn = images != nullptr && content != nullptr && images->IsOn() && content->IsOn();
    Dim(UseShowstopperCG.Get(), rowOn && settings != nullptr && settings->CapableOfOnnx());
}

}  // namespace scrivora
