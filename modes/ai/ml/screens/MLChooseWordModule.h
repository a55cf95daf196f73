#pragma once
// The ML word choice: the round's three labels on buttons beside the judge robot, and the
// player's pick sent to the host through the local player. The phone layout
// (MLChooseWordModule_M) adds a zoom in on opening and out on a pick. What it shows is kept in the view fields below,
// which the scene's drawing reads each frame; a pick reports through `send`.
//
// The last index sent (CachedIdx) survives a reconnection within the round: the local
// player sends it again while the host does not list the choice. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RequiredHook.h"
#include "modes/ai/ml/player/MLPlayerScreens.h"
#include "platform/runtime/Component.h"

namespace scrivora {

struct MLChooseWordHooks {
    // Sends the pick to the host (the scene's builder: its local ML player's SendOwnWord).
    // Optional: a module built outside a match scene has no host; the pick stays here.
    OptionalHook<void(std::uint8_t)> send;
    // LabelDictionary.GetLocalisedLabel without prefix (stand-in: "label N").
    RequiredHook<std::string(std::int16_t)> labelText{"MLChooseWordHooks", "labelText"};
    RequiredHook<void()> buttonClick{"MLChooseWordHooks", "buttonClick"};
    // The robot assembling itself, at this volume.
    RequiredHook<void(float volume)> robotAssembly{"MLChooseWordHooks", "robotAssembly"};
    // A random index 0..count-1 (stand-in: StrongRandom.RandInt).
    // Optional: empty, the strong random source picks.
    OptionalHook<std::int32_t(std::int32_t count)> random;
};

class MLChooseWordModule : public platform::Component, public IMLChooseWord {
public:
    static constexpr double INTRO_ANIM_DURATION = 6.5;
    static constexpr std::string_view ANIM_NAME_INTRO = "intro";
    static constexpr std::string_view ANIM_NAME_ACTION = "action";
    static constexpr std::string_view ANIM_NAME_IDLE = "idle";
    static constexpr std::string_view SKIN_NAME_NOT_SELECTED = "unselected";
    static constexpr std::string_view SKIN_NAME_NORMAL = "normal";
    static constexpr std::string_view SKIN_NAME_DIFFICULT = "difficult";
    static constexpr std::uint8_t kNoChoice = 255;
    static constexpr float kRobotAssemblyVolume = 0.3f;

    struct ButtonView {
        std::string Text;
        bool Shown = false;
        bool Enabled = false;
    };

    explicit MLChooseWordModule(MLChooseWordHooks hooks = {});

    // ---- the view
    bool Shown = false;
    bool RayOfLight = false;
    bool HeaderShown = false;
    // The robot's skeleton: its animation on track 0 (looping) and its skin.
    std::string RobotAnimation;
    std::string RobotSkin = std::string(SKIN_NAME_NOT_SELECTED);
    std::array<ButtonView, 3> Buttons;
    std::uint8_t CachedIdx = kNoChoice;

    // ---- IMLChooseWord
    void PlayIntroAnimation() override;
    std::function<void()> Activate(const std::vector<std::int16_t>& words, bool roundChanged) override;
    void Hide() override;
    void SetHasSubmitted() override { hasSubmitted_ = true; }
    bool HasSubmitted() const override { return hasSubmitted_; }
    bool HasChosen() const override { return CachedIdx != kNoChoice; }
    void ResendToHost() override;

    // A word button was clicked.
    void SendButton(std::uint8_t idx);

protected:
    // The words were shown, and a word was picked (the layout's own response; none here).
    virtual void OnOpened() {}
    virtual void OnPicked() {}

private:
    platform::TimedStep PlayAssemblyNextFrame();
    void Send(std::uint8_t idx);

    MLChooseWordHooks hooks_;
    bool hasSubmitted_ = false;
};

}  // namespace scrivora
