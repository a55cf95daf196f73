#pragma once
// The layer buttons' sounds, given by the composition root through the drawing context
// (client/ClientDrawingToolHooks); tools and tests without an application use None().
namespace scrivora {

class LayerButtonSounds {
public:
    virtual ~LayerButtonSounds() = default;
    virtual void PlayButtonClick() = 0;
    virtual void PlayToggle() = 0;

    // The named null (SilentLayerButtonSounds), shared and never written.
    static LayerButtonSounds& None();
};

// Silent buttons: tools and tests without an application.
class SilentLayerButtonSounds final : public LayerButtonSounds {
public:
    void PlayButtonClick() override {}
    void PlayToggle() override {}
};

inline LayerButtonSounds& LayerButtonSounds::None() {
    static SilentLayerButtonSounds none;
    return none;
}

}  // namespace scrivora
