#pragma once
// The layer buttons' sounds, filled by the application through the drawing context.
namespace scrivora {

class LayerButtonSounds {
public:
    virtual ~LayerButtonSounds() = default;
    virtual void PlayButtonClick() {}
    virtual void PlayToggle() {}
    // Silent buttons: tools and tests without an application.
    static LayerButtonSounds& None() {
        static LayerButtonSounds none;
        return none;
    }
};

}  // namespace scrivora
