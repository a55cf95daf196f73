#pragma once
// The interface sounds by name: one operation per sound, each with its clip or clip set
// and its volume, all through the client's SoundProvider at pitch 1, not reserved. The
// first MenuSounds that starts is the client's (AudioContext::Menu); later ones change
// nothing. MenuSoundsProxy lets a control's events reach four of them through a
// component; MouseoverGeneralSFX sounds the hover when the pointer enters its control.
#include <memory>

#include "app/audio/AudioClipSet.h"
#include "app/audio/AudioContext.h"
#include "platform/runtime/Component.h"
#include "platform/ui/EventHandlers.h"

namespace scrivora {

class MenuSounds final : public platform::Component {
public:
    explicit MenuSounds(AudioContext& context) : context_(context) {}

    // Clip sets.
    AudioClipSetPtr CopyLobbyCode, Toggle, ChatReceive, ChatSend, ButtonClick, MouseOverTin, MouseOverCharSkin,
        ButtonBack, TabSwitch, SliderLinear;
    // Single clips.
    std::shared_ptr<const platform::AudioClip> ClickClack, Left, Right, MenuSlideIn, MenuSlideOut;

    void CopyLobbyCodeSound() const { Set(CopyLobbyCode, 0.5f); }
    void ToggleSound() const { Set(Toggle, 0.5f); }
    void ChatRcvSound() const { Set(ChatReceive, 0.5f); }
    void ChatSendSound() const { Set(ChatSend, 0.5f); }
    void ButtonClickSound() const { Set(ButtonClick, 0.5f); }
    void ButtonMouseoverTinSound() const { Set(MouseOverTin, 0.2f); }
    void ButtonMouseoverCharSkinSound() const { Set(MouseOverCharSkin, 0.5f); }
    void ButtonBackSound() const { Set(ButtonBack, 0.5f); }
    void TabSound() const { Set(TabSwitch, 0.5f); }
    void SliderLinearSound() const { Set(SliderLinear, 0.5f); }
    void PlayClickClack() const { Single(ClickClack, 1.0f); }
    void NavigateLeft() const { Single(Left, 1.0f); }
    void NavigateRight() const { Single(Right, 1.0f); }
    void SlideIn() const { Single(MenuSlideIn, 0.4f); }
    void SlideOut() const { Single(MenuSlideOut, 0.4f); }

protected:
    void OnStarted() override;

private:
    void Set(const AudioClipSetPtr& clips, float volume) const;
    void Single(const std::shared_ptr<const platform::AudioClip>& clip, float volume) const;

    AudioContext& context_;
};

// For controls whose events can only call a component.
class MenuSoundsProxy final : public platform::Component {
public:
    explicit MenuSoundsProxy(AudioContext& context) : context_(context) {}
    void ButtonClickSound() const;
    void ButtonBackSound() const;
    void TabSound() const;
    void SliderLinearSound() const;

private:
    AudioContext& context_;
};

class MouseoverGeneralSFX final : public platform::Component, public platform::IPointerEnterHandler {
public:
    explicit MouseoverGeneralSFX(AudioContext& context) : context_(context) {}
    void OnPointerEnter(platform::PointerEventData& e) override;

private:
    AudioContext& context_;
};

}  // namespace scrivora
