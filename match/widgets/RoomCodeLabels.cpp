// The room code labels in lobby and match, with the safety mask and a copy button.
#include "match/widgets/RoomCodeLabels.h"

#include "lobby/screen/LobbyScreen.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Clipboard.h"

namespace scrivora {

namespace {
// Keeps a room code label up to date by polling the game settings each frame, and hides it while
// the mask setting is on. StartLabel writes the placeholder and subscribes to the copy button and
// the setting; StopLabel undoes both subscriptions. The first code that is not blank replaces the
// placeholder and enables copying. lastCode_ remembers what was written, so an unchanged code
// costs one comparison per frame. Masking only switches objects on and off, so the text stays
// current underneath.
constexpr const char* kNoCode = "----";

void ShowPlain(const platform::Handle<platform::Label>& handle, const std::string& text) {
    if (auto* label = handle.Get()) {
        // Rich text goes off before the text is set, so tags inside a code appear as typed
        // characters.
        label->SetRichText(false);
        label->SetText(text);
    }
}

void SetShown(const platform::Handle<platform::Label>& handle, bool shown) {
    if (auto* label = handle.Get(); label && label->Object().ActiveSelf() != shown) label->Object().SetActive(shown);
}
}  // namespace

bool RoomCodeLabelBase::HideCode() const { return hide_ != nullptr && hide_->Value(); }

bool RoomCodeLabelBase::IsBlank(const std::string& code) {
    // An empty string counts as blank too, since the search finds nothing in it.
    return code.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

void RoomCodeLabelBase::Refresh() const {
    if (auto* layout = RefreshDelayedLayout.Get()) layout->RefreshDelayed();
}

void RoomCodeLabelBase::SetCopyable(bool on) const {
    if (auto* button = CopyButton.Get()) button->SetInteractable(on);
}

void RoomCodeLabelBase::StartLabel(const platform::Handle<platform::Label>& label, std::function<void()> copy,
                                   std::function<void()> applyVisibility) {
    ShowPlain(label, kNoCode);
    if (auto* button = CopyButton.Get()) copyClick_ = button->onClick.Subscribe(std::move(copy));
    SetCopyable(false);
    Refresh();
    // StopLabel works on this copy, so replacing HideLobbyCode after the start changes neither the
    // mask nor the unsubscribing.
    hide_ = HideLobbyCode;
    if (PersistentBool* setting = hide_)
        hideListener_ = setting->SubscribeOnValueChanged([this, applyVisibility] {
            applyVisibility();
            Refresh();
        });
    // The listener reports changes, so the value the setting already has is applied once here.
    applyVisibility();
}

void RoomCodeLabelBase::StopLabel() {
    // An id of 0 means nothing was subscribed, as when the component goes before its start or had
    // no setting.
    if (PersistentBool* setting = hide_; setting && hideListener_ != 0)
        setting->UnsubscribeOnValueChanged(hideListener_);
    if (auto* button = CopyButton.Get(); button && copyClick_ != 0) button->onClick.Unsubscribe(copyClick_);
}

void RoomCodeLabelBase::CopyText(const std::string& code) const {
    if (copySound) copySound();
    platform::Clipboard::Current().SetText(code);
    if (auto* confirm = ConfirmDialogue.Get()) confirm->PerformAnimation();
}

// --- lobby ---

void RoomCodeSyncLobby::OnStarted() {
    StartLabel(
        LobbyCode, [this] { Copy(); }, [this] { ApplyVisibility(); });
}

void RoomCodeSyncLobby::OnDestroyed() { StopLabel(); }

void RoomCodeSyncLobby::ApplyVisibility() {
    const bool hide = HideCode();
    SetShown(LobbyCode, !hide);
    SetShown(DummyLobbyCode, hide);
}

void RoomCodeSyncLobby::OnUpdate() {
    // A code already present in the settings is ignored until the lobby is synced.
    if (!IsSyncdInLobby()) return;
    const auto spec = GameSpec();
    // A code that turns blank later leaves the previous one on the label and the button enabled.
    if (spec == nullptr || spec->RoomCode == lastCode_ || IsBlank(spec->RoomCode)) return;
    SetCopyable(true);
    ShowPlain(LobbyCode, spec->RoomCode);
    lastCode_ = spec->RoomCode;
    Refresh();
}

void RoomCodeSyncLobby::Copy() {
    const auto spec = GameSpec();
    // Nothing to copy before a code arrived (the button is not usable then either).
    if (spec == nullptr || IsBlank(spec->RoomCode)) return;
    CopyText(spec->RoomCode);
}

RoomCodeSyncLobby& AttachRoomCodeSyncLobby(const LobbyRoomCodeParts& parts, LobbyPartyContext& party,
                                           PersistentBool& hideCode, std::function<void()> copySound) {
    auto* sync = parts.area->AddComponent<RoomCodeSyncLobby>();
    // All fields must be filled before OnStarted runs, because StartLabel reads the setting and
    // the button just once.
    sync->HideLobbyCode = &hideCode;
    sync->BindLobby(&party);
    sync->LobbyCode = parts.code;
    sync->DummyLobbyCode = parts.mask;
    sync->CopyButton = parts.copy;
    sync->ConfirmDialogue = parts.confirm;
    sync->copySound = std::move(copySound);
    return *sync;
}

// --- match ---

void RoomCodeSyncMatch::OnStarted() {
    StartLabel(
        LobbyCodeRichText, [this] { Copy(); }, [this] { ApplyVisibility(); });
}

void RoomCodeSyncMatch::OnDestroyed() { StopLabel(); }

void RoomCodeSyncMatch::ApplyVisibility() { SetShown(LobbyCodeRichText, !HideCode()); }

void RoomCodeSyncMatch::OnUpdate() {
    // Both the hook and the controller it returns may be absent, for example outside a running
    // match; the label then keeps its text.
    SyncController* sync = party_.matchSync ? party_.matchSync() : nullptr;
    if (sync == nullptr || sync->GameSpec == nullptr) return;
    const std::string& code = sync->GameSpec->RoomCode;
    if (code == lastCode_ || IsBlank(code)) return;
    lastCode_ = code;
    ShowPlain(LobbyCodeRichText, code);
    Refresh();
    SetCopyable(true);
}

void RoomCodeSyncMatch::Copy() {
    // The match copies the code last shown, where the lobby reads the current settings. Before the
    // first code lastCode_ is empty, so nothing is copied.
    if (IsBlank(lastCode_)) return;
    CopyText(lastCode_);
}

}  // namespace scrivora
