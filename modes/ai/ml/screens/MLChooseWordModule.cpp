// ML: machine learning. The word choice: three label buttons, the pick sent through the local
// player, and a random pick on time-out.
#include "modes/ai/ml/screens/MLChooseWordModule.h"

#include "core/StrongRandom.h"
#include "modes/ai/ml/MLZoPlayer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Shows three word buttons beside the robot and turns a click or a time-out into one sent index.
// Activate fills the buttons and returns the time-out's pick, and both ways of choosing end in
// SendButton, which remembers the index in CachedIdx before sending it. That index outlasts Hide,
// so ResendToHost can repeat it until Activate is told the round changed.
MLChooseWordModule::MLChooseWordModule(MLChooseWordHooks hooks) : hooks_(std::move(hooks)) {}

void MLChooseWordModule::PlayIntroAnimation() {
    Object().SetActive(true);
    StartStep(PlayAssemblyNextFrame());
    RobotAnimation = std::string(ANIM_NAME_INTRO);
    RayOfLight = false;
    for (ButtonView& button : Buttons) button.Shown = false;
    Shown = true;
}

platform::TimedStep MLChooseWordModule::PlayAssemblyNextFrame() {
    co_await platform::NextFrame();
    if (hooks_.robotAssembly) hooks_.robotAssembly(kRobotAssemblyVolume);
}

// The buttons are shown and enabled even after a reconnection; only the remembered pick depends on
// roundChanged.
std::function<void()> MLChooseWordModule::Activate(const std::vector<std::int16_t>& words, bool roundChanged) {
    Object().SetActive(true);
    HeaderShown = true;
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        ButtonView& button = Buttons[i];
        // A missing label counts as -1 and leaves the button blank: with two words, the third
        // button has no text.
        const std::int16_t label = i < words.size() ? words[i] : -1;
        button.Text = label < 0          ? std::string()
                      : hooks_.labelText ? hooks_.labelText(label)
                                         : "label " + std::to_string(label);
        button.Shown = true;
        button.Enabled = true;
    }
    if (roundChanged) {
        hasSubmitted_ = false;
        CachedIdx = kNoChoice;
    }
    RayOfLight = true;
    RobotSkin = std::string(SKIN_NAME_NOT_SELECTED);
    RobotAnimation = std::string(ANIM_NAME_ACTION);
    Shown = true;
    OnOpened();
    // The time-out's pick: any of the three, the difficult one included.
    return [handle = platform::Handle<MLChooseWordModule>(this)] {
        // The countdown may outlast this module; the handle then gives null and no pick is made.
        MLChooseWordModule* self = handle.Get();
        if (self == nullptr) return;
        const std::int32_t pick = self->hooks_.random ? self->hooks_.random(3) : StrongRandom::RandInt(0, 3);
        self->SendButton(static_cast<std::uint8_t>(pick));
    };
}

void MLChooseWordModule::SendButton(std::uint8_t idx) {
    if (hooks_.buttonClick) hooks_.buttonClick();
    RayOfLight = false;
    RobotAnimation = std::string(ANIM_NAME_IDLE);
    // Index 2 is the difficult word's button and gets its own robot skin.
    RobotSkin = std::string(idx == 2 ? SKIN_NAME_DIFFICULT : SKIN_NAME_NORMAL);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        // The chosen button stays visible, disabled; the others go.
        Buttons[i].Enabled = false;
        Buttons[i].Shown = i == idx;
    }
    // Stored before sending, so a pick lost on the way can be repeated.
    CachedIdx = idx;
    Send(idx);
    OnPicked();
}

void MLChooseWordModule::ResendToHost() {
    if (CachedIdx != kNoChoice) Send(CachedIdx);
}

void MLChooseWordModule::Send(std::uint8_t idx) {
    if (hooks_.send) hooks_.send(idx);
}

// Also drops a pending assembly sound. CachedIdx and hasSubmitted_ are kept on purpose for the
// rest of the round.
void MLChooseWordModule::Hide() {
    StopAllSteps();
    Object().SetActive(false);
    Shown = false;
    HeaderShown = false;
    RayOfLight = false;
}

}  // namespace scrivora
