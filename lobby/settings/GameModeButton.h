#pragma once
// One mode button of the mode section: title, player counts and whether the mode can be
// chosen (ML needs a device that runs the classifier, the battle royale its service, and
// only Chain and Sync play while streaming). Read-only buttons are greyed.
#include <string>

#include "net/party/MatchEnums.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/forms/readonly/ReadOnlyBehaviour.h"

namespace scrivora {

class GameModeSwitcher;
class GameModeDescMover;

class GameModeButton final : public ReadOnlyBehaviour {
public:
    platform::Handle<platform::Image> ButtonImage;
    platform::Handle<platform::Label> GameTitle, PlayerCountText;
    platform::Handle<platform::SceneObject> IncompatibleCPULabel, NoStreamSupportedLabel;
    platform::Handle<platform::Button> ModeButton;
    platform::Handle<GameModeDescMover> DescMover;
    platform::Color NormalColor{0.95f, 0.93f, 0.86f, 1}, ReadonlyColor{0.55f, 0.55f, 0.55f, 1};
    platform::Color NormalTextColor{0.12f, 0.12f, 0.14f, 1}, ReadonlyTextColor{0.32f, 0.32f, 0.34f, 1};

    void Reassign(GameModeSwitcher& modeSwitcher, GameMode mode, const std::string& text, bool supportsStream);
    void SetReadOnly(bool readOnly) override;
    void CheckStreamingFlag(bool streamActive);
    void HandleClick();
    void DisconnectThenHandleClick();

    GameMode AssignedGameMode() const { return mode_; }
    bool ReadOnly() const { return readOnly_; }
    std::string ModeTitle() const;
    std::string ModeDesc() const;

protected:
    void OnCreated() override;

private:
    bool Incompatible() const;

    GameModeSwitcher* switcher_ = nullptr;
    GameMode mode_ = GameMode::Chain;
    bool streamSupported_ = true;
    bool readOnly_ = false;
    bool bound_ = false;
    platform::Event<>::Scoped click_;
};

}  // namespace scrivora
