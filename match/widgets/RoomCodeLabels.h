#pragma once
// The room-code labels with the safety mask and a copy button, in the lobby
// (RoomCodeSyncLobby) and in the match (RoomCodeSyncMatch). The label shows "----" until
// a code that is not blank arrives; while the safety option HideLobbyCode is on the code
// is hidden (the lobby shows its dummy label instead), but the copy button still copies
// the real code. The code is outside input: it is shown as plain text.
// Main thread only.
#include <functional>
#include <string>

#include "core/RequiredHook.h"
#include "core/persistence/PersistentSettings.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/anim/TalvAnimation.h"
#include "ui/layout/RefreshDelayedLayout.h"

namespace scrivora {

struct LobbyRoomCodeParts;

// What both labels share: the mask setting, the copy button, the confirmation and the
// layout refresh.
class RoomCodeLabelBase {
public:
    platform::Handle<platform::Button> CopyButton;
    platform::Handle<TalvAnimation> ConfirmDialogue;
    platform::Handle<scrivora::RefreshDelayedLayout> RefreshDelayedLayout;
    // MenuSounds.CopyLobbyCodeSound; the label's builder passes it on.
    RequiredHook<void()> copySound{"RoomCodeLabelBase", "copySound"};
    // The client's safety option HideLobbyCode, set by the builder before the label starts;
    // none: the code is always shown.
    PersistentBool* HideLobbyCode = nullptr;

protected:
    bool HideCode() const;
    static bool IsBlank(const std::string& code);
    void Refresh() const;
    void CopyText(const std::string& code) const;
    void SetCopyable(bool on) const;
    // The start both labels share: "----" on `label`, the copy button, the mask setting
    // (which re-applies `applyVisibility`); StopLabel leaves what StartLabel subscribed.
    void StartLabel(const platform::Handle<platform::Label>& label, std::function<void()> copy,
                    std::function<void()> applyVisibility);
    void StopLabel();

    // The setting subscribed to at start, so the same one is left at destruction.
    PersistentBool* hide_ = nullptr;
    PersistentWithNotification::ListenerId hideListener_ = 0;
    platform::SubscriptionId copyClick_ = 0;
};

class RoomCodeSyncLobby final : public LobbyPartyBehaviour, public RoomCodeLabelBase {
public:
    platform::Handle<platform::Label> LobbyCode;
    // Shown instead of the code while the code is hidden.
    platform::Handle<platform::Label> DummyLobbyCode;

    void Copy();
    const std::string& LastCode() const { return lastCode_; }

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void ApplyVisibility();
    std::string lastCode_;
};

// The lobby screen's room code written by a RoomCodeSyncLobby on the parts' area: what
// the composition root attaches through the screen's hook, so the code, the mask and the
// copy button have this one writer.
// `hideCode` is the client's HideLobbyCode.
RoomCodeSyncLobby& AttachRoomCodeSyncLobby(const LobbyRoomCodeParts& parts, LobbyPartyContext& party,
                                           PersistentBool& hideCode, std::function<void()> copySound);

class RoomCodeSyncMatch final : public platform::Component, public RoomCodeLabelBase {
public:
    // The party of this client: its running match's send controller carries the settings.
    explicit RoomCodeSyncMatch(LobbyPartyContext& party) : party_(party) {}

    platform::Handle<platform::Label> LobbyCodeRichText;

    void Copy();
    const std::string& LastCode() const { return lastCode_; }

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void ApplyVisibility();
    LobbyPartyContext& party_;
    std::string lastCode_;
};

}  // namespace scrivora
