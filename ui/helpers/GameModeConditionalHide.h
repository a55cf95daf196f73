#pragma once
// Shows or hides a lobby option widget by game mode, pixel-art stroke mode and host
// role. The lobby registers the view it reads (IGameModeHideContext) in the client's
// UiKitContext; the instances of one client live in its GameModeHideRegistry.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "net/party/GameSpecRecord.h"
#include "net/party/MatchEnums.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "ui/helpers/GameModeHideRegistry.h"
#include "ui/helpers/IDisabledInitialise.h"

namespace scrivora {

struct UiKitContext;
class GameModeConditionalHide;

// What the conditional hides read of the lobby (filled by the lobby manager).
class IGameModeHideContext {
public:
    virtual ~IGameModeHideContext() = default;
    virtual bool HasLobbyManager() const = 0;
    virtual bool HasSyncController() const = 0;
    // Null until the controller holds a settings record.
    virtual const GameSpec* CurrentSpec() const = 0;
    virtual bool IsHost() const = 0;
    virtual GameMode SelectedMode() const = 0;
    // True while the host's lobby settings page is open.
    virtual bool LobbySettingsOpen() const = 0;
};

enum class ConditionalHide { HideForModes = 0, ShowForModes = 1 };

class GameModeConditionalHide final : public platform::Component, public IDisabledInitialise {
public:
    explicit GameModeConditionalHide(UiKitContext& kit) : kit_(&kit) {}

    ConditionalHide Modifier = ConditionalHide::HideForModes;
    std::vector<GameMode> AppliedFor;
    bool OnlyPixelArt = false;
    bool OnlyHost = false;

    // Applies `mode` to every registered instance, unless the settings page is open.
    static void Refresh(UiKitContext& kit, GameMode mode);
    void SetStatus(GameMode newMode);
    void InitialiseDisabled() override { Register(); }

protected:
    void OnCreated() override { Register(); }
    void OnStarted() override;

private:
    void Register();
    platform::TimedStep WaitForLobby();

    UiKitContext* kit_;
    bool registered_ = false;
    // What was applied last: the mode, the stroke mode and the host role.
    std::optional<std::tuple<GameMode, GameSpecialMode, bool>> applied_;
    std::optional<GameMode> failedMode_;
};

}  // namespace scrivora
