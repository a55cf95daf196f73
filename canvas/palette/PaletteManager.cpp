// The palette beside a canvas: quick slots, added colours and the colour editor, which keeps the
// typed colour exactly.
#include "canvas/palette/PaletteManager.h"

#include <cmath>
#include <random>

#include "core/ColorExt.h"
#include "core/GlobalVars.h"
#include "core/persistence/PersistentSettings.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "canvas/palette/PaletteColorText.h"
#include "canvas/palette/PaletteDialogs.h"
#include "canvas/palette/PaletteFiles.h"
#include "canvas/palette/PaletteId.h"

namespace scrivora {
namespace {

using platform::Color;

// The comparison in Click is strict, so a gap of exactly this length counts as two single clicks.
constexpr double kDoubleClickSeconds = 0.6;

// Splits the hue circle into six sectors and blends inside one. For h 0.25, s 1, v 1 the sector is
// 1.5, so i is 1, f is 0.5, p is 0 and q is 0.5, which gives (0.5, 1, 0). The fmod wraps a hue of
// 1 back to sector 0, and the default case serves sector 5. Alpha is always 1.
Color HsvToColor(float h, float s, float v) {
    const float sector = std::fmod(h * 6.0f, 6.0f);
    const int i = static_cast<int>(std::floor(sector));
    const float f = sector - static_cast<float>(i);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace

// ---- colour editor ---------------------------------------------------------------------

void AdvancedAdjustColor::FlipToggle() {
    if (auto* toggle = ToggleClick.Get()) toggle->SetIsOn(!toggle->IsOn());
}

void AdvancedAdjustColor::SetPicker(Color c) {
    // The picker holds its colour as hue, saturation and lightness, which need not give
    // the typed colour back bit for bit; the editor keeps the typed one.
    if (auto* picker = ColorPicker.Get()) picker->SetColorWithoutNotify(c);
}

// The old swatch and texts are written only here, so they keep the starting colour for comparison
// while OnColorChanged moves the new ones.
void AdvancedAdjustColor::Open(Color c) {
    FlipToggle();
    newColor_ = c;
    if (auto* swatch = OldColor.Get()) swatch->color = c;
    if (auto* swatch = NewColor.Get()) swatch->color = c;
    if (auto* text = OldRGB.Get()) text->SetText(PaletteColorText::RGBText(c));
    if (auto* text = OldHex.Get()) text->SetText(PaletteColorText::HexText(c));
    if (auto* input = NewRGB.Get()) input->SetTextWithoutNotify(PaletteColorText::RGBText(c));
    if (auto* input = NewHex.Get()) input->SetTextWithoutNotify(PaletteColorText::HexText(c));
    OnColorChanged(c);
}

// Picker, hexadecimal and RGB entry all end here, which keeps the new swatch, both texts and
// newColor_ in step. The texts are set without notifying, so that this write does not count as
// typing. Button and brush stay as they are until Replace.
void AdvancedAdjustColor::OnColorChanged(Color c) {
    newColor_ = c;
    if (auto* swatch = NewColor.Get()) swatch->color = c;
    if (auto* input = NewRGB.Get()) input->SetTextWithoutNotify(PaletteColorText::RGBText(c));
    if (auto* input = NewHex.Get()) input->SetTextWithoutNotify(PaletteColorText::HexText(c));
    if (auto* handle = FillHandle.Get()) handle->color = c;
    if (auto* button = Button.Get(); button && button->Host())
        button->Host()->Services->PlaySound(PaletteSound::ColorChange);
}

void AdvancedAdjustColor::OnHexChanged() {
    if (!NewHex) return;
    const auto c = PaletteColorText::ParseHex(NewHex->Text());
    // Text that does not parse, such as a half-typed value, is ignored, and the editor keeps its
    // last good colour.
    if (!c) return;
    SetPicker(*c);
    OnColorChanged(*c);
}

void AdvancedAdjustColor::OnRGBChanged() {
    if (!NewRGB) return;
    const auto c = PaletteColorText::ParseRGB(NewRGB->Text());
    if (!c) return;
    // The picker is moved silently first, then the parsed colour itself is passed on, so newColor_
    // gets the typed value and not the picker's rounding of it.
    SetPicker(*c);
    OnColorChanged(*c);
}

void AdvancedAdjustColor::Replace() {
    // Forwarding also sets the brush and makes this button the selected one.
    if (auto* button = Button.Get()) button->Reassign(newColor_, true);
    FlipToggle();
}

void AdvancedAdjustColor::Delete() {
    auto* button = Button.Get();
    if (!button) return;
    if (auto* host = button->Host()) host->Services->PlaySound(PaletteSound::Back);
    // An editor living outside its button would otherwise stay open for a button gone.
    if (ToggleClick && ToggleClick->IsOn()) FlipToggle();
    // Comes last because the manager destroys the button's object in this call; the sound and the
    // toggle need the button and editor before that.
    button->Delete();
}

// ---- button ----------------------------------------------------------------------------

void PaletteButton::Init(PaletteManager& manager, int index, Color colour, platform::ToggleGroup* group) {
    // Also called again by LoadPalette on buttons already in use, so it must be able to run
    // repeatedly. The host has to be set before clicks can work, as Click returns at once without
    // one. The colour is set without forwarding, so filling a palette does not touch the brush.
    host_ = platform::Handle<PaletteManager>(&manager);
    index_ = index;
    Reassign(colour, false);
    // No click yet: setting the start time here made a first click within the double-click
    // time of the palette's start open the colour editor as if it were the second.
    lastClick_ = -1e9;
    if (auto* editor = AdvancedAdjustColorEditor.Get(); editor && editor->ToggleClick && group)
        editor->ToggleClick->SetGroup(group);
}

// Without forward this only repaints the button. With forward it behaves like choosing the button:
// the colour goes to the canvas and the selection moves here.
void PaletteButton::Reassign(Color colour, bool forward) {
    color_ = colour;
    for (auto& image : Backgrounds)
        if (image) image->color = colour;
    if (forward && host_) {
        // ForwardClick deselects every hosted button, this one included, so Select has to follow
        // it.
        host_->ForwardClick(index_, colour);
        Select();
    }
}

void PaletteButton::Click() {
    auto* host = host_.Get();
    if (!host) return;
    const double now = host->Services->NowSeconds();
    if (auto* editor = AdvancedAdjustColorEditor.Get(); editor && now - lastClick_ < kDoubleClickSeconds)
        editor->Open(color_);
    host->ForwardClick(index_, color_);
    Select();
    lastClick_ = now;
}

// Marks this button only; clearing the others is left to ForwardClick.
void PaletteButton::Select() {
    selected_ = true;
    if (Selected) Selected->SetActive(true);
    if (Unselected) Unselected->SetActive(false);
}

void PaletteButton::Deselect() {
    selected_ = false;
    if (Selected) Selected->SetActive(false);
    if (Unselected) Unselected->SetActive(true);
}

void PaletteButton::Delete() {
    // The manager finds the button by position, so index_ must equal its place in HostedButtons.
    if (auto* host = host_.Get()) host->Delete(index_);
}

// ---- manager ---------------------------------------------------------------------------

void PaletteManager::Attach(DrawModule& canvas) {
    canvas_ = platform::Handle<DrawModule>(&canvas);
    // The canvas keeps its own listener (the previous-colour store); the palette follows it.
    auto previous = canvas.OnColorStored;
    // The listener lives in the canvas and may outlast the palette, so it holds a handle and
    // checks it on each call instead of capturing this.
    platform::Handle<PaletteManager> self(this);
    canvas.OnColorStored = [previous, self](Color c) {
        if (previous) previous(c);
        if (auto* manager = self.Get()) manager->InformQuickSlotColorChange(c);
    };
}

Color PaletteManager::RandomColor() {
    if (!Random01) {
        // The engine is shared by the hook and its copies, so they continue one sequence instead
        // of each repeating it.
        auto engine = std::make_shared<std::minstd_rand>(std::random_device{}());
        Random01 = [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
    }
    // Drawn strictly in the order hue, saturation, value, so a fixed Random01 sequence gives
    // repeatable colours.
    const float h = Random01(), s = Random01(), v = Random01();
    return HsvToColor(h, s, v);
}

// Null without a canvas or without its drawing context. Callers treat that as nothing stored and
// skip their writes.
platform::KeyValueStore* PaletteManager::Preferences() const {
    const DrawModule* canvas = canvas_.Get();
    DrawingContext* context = canvas != nullptr ? canvas->ContextPtr() : nullptr;
    return context != nullptr ? &context->Preferences() : nullptr;
}

std::string PaletteManager::LastPaletteId() const {
    platform::KeyValueStore* store = Preferences();
    return store != nullptr ? PersistentString(*store, kLastPaletteIdKey, "").Value() : std::string();
}

void PaletteManager::SetLastPaletteId(const std::string& id) {
    if (platform::KeyValueStore* store = Preferences()) PersistentString(*store, kLastPaletteIdKey, "").SetValue(id);
}

// Every button first gets its stored colour, or a random one where none is stored. The palette
// files come afterwards, so that on desktop the last palette can replace these colours.
void PaletteManager::OnStarted() {
    platform::KeyValueStore* store = Preferences();
    for (std::size_t i = 0; i < HostedButtons.size(); ++i) {
        auto* button = HostedButtons[i].Get();
        if (!button) continue;
        const auto stored = store != nullptr ? store->GetInt(SlotKey(static_cast<int>(i))) : std::nullopt;
        const Color colour = stored ? ColorExt::FromHex(*stored) : RandomColor();
        button->Init(*this, static_cast<int>(i), colour, PaletteButtonAdvancedColorToggleManager.Get());
    }
    RefreshAddButton();
    if (!GlobalVars::IsMobile()) LoadPalettes();
}

void PaletteManager::OnDisabled() {
    // With no selection, colours the canvas takes from now on no longer change a slot.
    currentlySelected_ = -1;
    for (auto& button : HostedButtons)
        if (button) button->Deselect();
}

void PaletteManager::InformQuickSlotColorChange(Color colour) {
    // Only quick slots follow the canvas. With four of them, indices 0 to 3 do, while an added
    // colour at 4 keeps its own; -1 means nothing is selected.
    if (currentlySelected_ < 0 || currentlySelected_ >= NonRemovablePaletteColorCount) return;
    if (static_cast<std::size_t>(currentlySelected_) >= HostedButtons.size()) return;
    if (auto* button = HostedButtons[static_cast<std::size_t>(currentlySelected_)].Get()) {
        // Not forwarded, since the colour came from the canvas and must not be sent back to it.
        button->Reassign(colour, false);
        if (GlobalVars::IsMobile()) StorePalette(currentlySelected_, colour);
    }
}

void PaletteManager::ForwardClick(int index, Color colour) {
    // Set before the canvas call, so that a colour reported back during it goes to the newly
    // chosen slot and not to the previous one.
    currentlySelected_ = index;
    if (auto* canvas = canvas_.Get()) canvas->SetRGBColor(colour, true, false, false, true);
    for (auto& button : HostedButtons)
        if (button) button->Deselect();
}

// Colours fill the buttons by position, and those beyond the last button are appended. With four
// quick slots, six colours set slots 0 to 3 and add two buttons; two colours leave slots 2 and 3
// as they were.
void PaletteManager::LoadPalette(const Palette& palette) {
    ClearPalette();
    for (std::size_t i = 0; i < palette.ContainedColors.size(); ++i) {
        const Color colour = palette.ContainedColors[i].ToColor();
        if (i < HostedButtons.size()) {
            if (auto* button = HostedButtons[i].Get())
                button->Init(*this, static_cast<int>(i), colour, PaletteButtonAdvancedColorToggleManager.Get());
        } else if (auto* added = AddColor()) {
            // AddColor starts a button with a random colour, which is replaced here without
            // changing the brush.
            added->Reassign(colour, false);
        }
    }
}

void PaletteManager::LoadPalettes() {
    // Read once and handed to both dialogs, so they show the same list.
    const std::vector<StoredPalette> palettes = PaletteFiles::LoadAll(Services->Files());
    if (auto* dialog = SaveDialogue.Get()) dialog->Load(palettes, *this);
    if (auto* dialog = LoadDialogue.Get()) dialog->Load(palettes, *this);
    const std::string last = LastPaletteId();
    if (last.empty()) return;
    for (const StoredPalette& stored : palettes) {
        if (stored.id == last) {
            LoadPalette(stored.palette);
            return;
        }
    }
    // The remembered id matched no palette that loaded, so it is forgotten and not looked for at
    // the next start.
    SetLastPaletteId("");
}

Palette PaletteManager::GetPalette() const {
    Palette palette;
    palette.PaletteName = Object().Name();
    for (const auto& button : HostedButtons)
        if (button) palette.ContainedColors.push_back(button->GetPaletteColor());
    return palette;
}

void PaletteManager::StorePalette(int index, Color colour) {
    // Written as the integer form that OnStarted turns back into a colour under the same slot key.
    if (platform::KeyValueStore* store = Preferences()) store->SetInt(SlotKey(index), ColorExt::ToHex(colour));
}

void PaletteManager::ClearPalette() {
    // A negative count is raised to 0 first, as the unsigned cast would otherwise make it huge.
    const auto keep = static_cast<std::size_t>(std::max(NonRemovablePaletteColorCount, 0));
    for (std::size_t i = keep; i < HostedButtons.size(); ++i)
        if (auto* button = HostedButtons[i].Get()) platform::SceneObject::Destroy(&button->Object());
    // Shrinks only: resizing a shorter list would append empty handles.
    if (HostedButtons.size() > keep) HostedButtons.resize(keep);
    RefreshAddButton();
}

PaletteButton* PaletteManager::AddColor() {
    if (!PaletteButtonProto || !ExtendedPaletteHost) return nullptr;
    PaletteButton* button = PaletteButtonProto(*ExtendedPaletteHost);
    if (!button) return nullptr;
    // The size before the append is the new button's position, so index and place agree from the
    // start.
    button->Init(*this, static_cast<int>(HostedButtons.size()), RandomColor(),
                 PaletteButtonAdvancedColorToggleManager.Get());
    HostedButtons.emplace_back(button);
    // Keeps the add button after the colour just inserted.
    if (AddColorButton) AddColorButton->SetAsLastSibling();
    RefreshAddButton();
    button->Object().SetActive(true);
    return button;
}

void PaletteManager::AddForgetColor() {
    Services->PlaySound(PaletteSound::ColorChange);
    AddColor();
}

void PaletteManager::Delete(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= HostedButtons.size()) return;
    if (auto* button = HostedButtons[static_cast<std::size_t>(index)].Get())
        platform::SceneObject::Destroy(&button->Object());
    HostedButtons.erase(HostedButtons.begin() + index);
    // Erasing moves later buttons down one place, so they are renumbered: after deleting 5, the
    // button at 6 becomes 5. With stale indices a click or delete would reach the wrong entry.
    for (std::size_t i = 0; i < HostedButtons.size(); ++i)
        if (HostedButtons[i]) HostedButtons[i]->SetIndex(static_cast<int>(i));
    RefreshAddButton();
}

void PaletteManager::RefreshAddButton() {
    // Needed after every change of the list's size. With a limit of 12 the add button shows at 11
    // colours and hides at 12.
    if (AddColorButton) AddColorButton->SetActive(static_cast<std::int32_t>(HostedButtons.size()) < MaxPaletteColors);
}

}  // namespace scrivora
