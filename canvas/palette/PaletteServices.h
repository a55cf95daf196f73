#pragma once
// What the palette and its dialogs need from above drawing/: the UI sounds, the prompt and
// text-entry boxes, localised texts, whether a match scene is current and the wall clock
// of double clicks. The composition root (or the screen that builds the palette) fills it;
// the defaults do nothing: no sound, a prompt nobody answers, keys as their own texts.
// Main thread only.
#include <chrono>
#include <functional>
#include <string>

namespace scrivora {

class ZoIO;

enum class PaletteSound { ButtonClick, Back, Fill, ColorChange };

class PaletteServices {
public:
    virtual ~PaletteServices() = default;
    virtual void PlaySound(PaletteSound) {}
    // A yes/no prompt box of low priority; `onAccept` runs when the player agrees.
    virtual void Prompt(const std::string& /*text*/, std::function<void()> /*onAccept*/) {}
    // A text-entry box of low priority; `onSubmit` gets the text the player entered.
    virtual void TextEntry(const std::string& /*prompt*/, int /*maxCharacters*/,
                           std::function<void(const std::string&)> /*onSubmit*/) {}
    virtual std::string Localise(const std::string& key) { return key; }
    virtual bool InMatchScene() const { return false; }
    // Seconds of the wall clock (double clicks are measured in real time).
    virtual double NowSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    // The client's file layout, where palettes are kept; none: nothing is loaded or kept.
    virtual ZoIO* Files() const { return nullptr; }

    static PaletteServices& None() {
        static PaletteServices none;
        return none;
    }
};

}  // namespace scrivora
