#pragma once
// The palette beside a canvas: a row of colour buttons, the first
// NonRemovablePaletteColorCount of them quick slots, the rest colours the player added.
// Choosing a button sets the brush colour; while a quick slot is selected every lasting
// colour the canvas takes (picker, dropper) goes into that slot, and on phones the slot's
// colour is kept under "PAL_{i}". A double click opens the button's colour editor. On
// desktop the palette files fill the save and load dialogs and the last palette
// ("last_pal_id") is loaded when the palette starts.
//
// Set up: the builder (PaletteBuilder.h) makes the buttons and calls Attach(canvas) before
// the first frame. The quick slots and the last palette are kept in the client's preference
// store, reached through the attached canvas's drawing context (set up before the first
// frame too); a palette without a canvas keeps nothing. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "canvas/palette/PaletteRecords.h"
#include "canvas/palette/PaletteServices.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace scrivora {

class DrawModule;
class PaletteManager;
class PaletteButton;
class PaletteSaveDialogue;
class PaletteLoadDialogue;

// The colour editor of one button: picker, hexadecimal and RGB entry, the old and the
// new colour side by side.
class AdvancedAdjustColor final : public platform::Component {
public:
    platform::Handle<PaletteButton> Button;
    platform::Handle<platform::Toggle> ToggleClick;
    platform::Handle<platform::Label> OldHex, OldRGB;
    platform::Handle<platform::Image> OldColor, NewColor, FillHandle;
    platform::Handle<platform::InputField> NewHex, NewRGB;
    platform::Handle<platform::ColorPicker> ColorPicker;

    void Open(platform::Color c);
    // Bound to the picker's change event.
    void OnColorChanged(platform::Color c);
    void OnHexChanged();
    void OnRGBChanged();
    // Takes the new colour onto the button (and the brush) and closes the editor.
    void Replace();
    void Delete();
    platform::Color Current() const { return newColor_; }

private:
    void FlipToggle();
    void SetPicker(platform::Color c);
    platform::Color newColor_{0, 0, 0, 1};
};

class PaletteButton final : public platform::Component {
public:
    std::vector<platform::Handle<platform::Image>> Backgrounds;
    platform::Handle<AdvancedAdjustColor> AdvancedAdjustColorEditor;
    platform::Handle<platform::SceneObject> Selected, Unselected;

    void Init(PaletteManager& manager, int index, platform::Color colour, platform::ToggleGroup* group);
    void Reassign(platform::Color colour, bool forward);
    void Click();
    void Select();
    void Deselect();
    void Delete();
    PaletteColor GetPaletteColor() const { return PaletteColor::Of(color_); }
    platform::Color Colour() const { return color_; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    bool IsSelected() const { return selected_; }
    PaletteManager* Host() const { return host_.Get(); }

private:
    platform::Color color_{0, 0, 0, 1};
    int index_ = 0;
    platform::Handle<PaletteManager> host_;
    double lastClick_ = -1e9;
    bool selected_ = false;
};

class PaletteManager final : public platform::Component {
public:
    // Makes one added colour button under the parent (its PaletteButton attached).
    Callback<PaletteButton*(platform::SceneObject& parent)> PaletteButtonProto;
    std::vector<platform::Handle<PaletteButton>> HostedButtons;
    std::int32_t NonRemovablePaletteColorCount = 4;
    std::int32_t MaxPaletteColors = 12;
    platform::Handle<platform::SceneObject> AddColorButton;
    platform::Handle<platform::SceneObject> ExtendedPaletteHost;
    platform::Handle<PaletteSaveDialogue> SaveDialogue;
    platform::Handle<PaletteLoadDialogue> LoadDialogue;
    platform::Handle<platform::ToggleGroup> PaletteButtonAdvancedColorToggleManager;
    PaletteServices* Services = &PaletteServices::None();
    // A number in [0, 1) for the random colours. Optional: empty draws the engine's
    // ordinary random numbers; tests fix the sequence.
    OptionalHook<float()> Random01;

    // The canvas whose brush colour the palette sets and follows.
    void Attach(DrawModule& canvas);
    DrawModule* Canvas() const { return canvas_.Get(); }

    void InformQuickSlotColorChange(platform::Color colour);
    void ForwardClick(int index, platform::Color colour);
    void LoadPalette(const Palette& palette);
    void LoadPalettes();
    Palette GetPalette() const;
    void StorePalette(int index, platform::Color colour);
    // The id of the palette loaded or saved last ("last_pal_id"); empty for none.
    std::string LastPaletteId() const;
    void SetLastPaletteId(const std::string& id);
    void ClearPalette();
    PaletteButton* AddColor();
    void AddForgetColor();
    void Delete(int index);
    int CurrentlySelected() const { return currentlySelected_; }
    platform::Color RandomColor();

    static std::string SlotKey(int index) { return "PAL_" + std::to_string(index); }
    static constexpr const char* kLastPaletteIdKey = "last_pal_id";

protected:
    void OnStarted() override;
    void OnDisabled() override;

private:
    // The client's preference store, none until a set-up canvas is attached.
    platform::KeyValueStore* Preferences() const;
    void RefreshAddButton();
    platform::Handle<DrawModule> canvas_;
    int currentlySelected_ = -1;
};

}  // namespace scrivora
