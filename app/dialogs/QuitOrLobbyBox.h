#pragma once
// The leave boxes of the pause menu (cached by the manager) and the event-notification box.
#include <array>
#include <memory>
#include <vector>

#include "app/dialogs/PromptBoxes.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Button.h"

namespace scrivora {

class QuitOrLobbyBox final : public CanceableBox {
public:
    using CanceableBox::CanceableBox;

    platform::Button* SettingsButton = nullptr;  // the template wires its click to OpenSettings
    platform::Button* ReturnLobbyButton = nullptr;
    std::vector<std::shared_ptr<const platform::Sprite>> BackPaperSprites, FrontPaperSprites;
    platform::Image* BackPaper = nullptr;
    platform::Image* FrontPaper = nullptr;
    platform::RectTransform* ScaleTarget = nullptr;
    float ScaleForPortrait = 2.0f;
    float ScaleForLandscape = 1.0f;

    CloseAction Show(BoxCallback mainMenu, BoxCallback cancel, BoxCallback returnToLobby = {});
    void GoToMainMenuClick();
    void ReturnLobbyClick();
    void CancelClick() override;
    void OpenSettings();
    void OpenFeedback();
    // The paper picture index the last Show chose (-1 before, or without three pictures).
    int PaperIndex() const { return paperIndex_; }

private:
    void Closed();
    BoxCallback mainMenu_, returnToLobby_, cancel_;
    int paperIndex_ = -1;
};

class CancelableSimpleBox final : public CanceableBox {
public:
    using CanceableBox::CanceableBox;

    std::string analyticsNameForOpen, analyticsNameForClose;
    void CancelClick() override;

protected:
    void OnEnabled() override;
};

}  // namespace scrivora
