// Builds a canvas's palette in code: quick slots, added colours, the add control and one colour
// editor per button.
#include "canvas/palette/PaletteBuilder.h"

#include "core/GlobalVars.h"
#include "canvas/widgets/RowLayout.h"
#include "canvas/widgets/WidgetBuild.h"
#include "platform/ui/ColorPicker.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;
using widgets::Box;
using widgets::Child;
using widgets::Text;

// Assembles the palette's scene objects from small makers and wires their events to the components
// that do the work. BuildPalette creates the manager and its row, fills in the quick slots and
// hands the manager a factory for added colours; MakeColorButton gives every colour button its own
// editor through MakeEditor. On desktop MakeDialog adds the save and load dialogs, which get a
// factory for their entries. Visibility of editors and dialogs hangs on toggles: a component flips
// its toggle and the toggle's callback shows or hides the panel. Callbacks keep handles and test
// them, since a control can fire after its target is gone.
constexpr Color kPanel{0.96f, 0.96f, 0.97f, 1};
constexpr Color kFrame{0.15f, 0.15f, 0.2f, 1};
constexpr Color kField{1, 1, 1, 1};
constexpr Color kAction{0.85f, 0.87f, 0.92f, 1};

// Puts a Button on a coloured box. The caption is inset by 6 on both sides, so a 74 wide button
// leaves 62 for its text; an empty caption creates no label at all.
platform::Button& MakeButton(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size,
                             const std::string& caption, std::function<void()> onClick) {
    platform::Image& bg = Box(parent, name, position, size, kAction);
    auto* button = bg.Object().AddComponent<platform::Button>();
    if (!caption.empty())
        widgets::ShrinkCaption(Text(bg.Object(), "Caption", {6, 0}, {size.x - 12, size.y}, caption, 16));
    button->onClick.Subscribe(std::move(onClick));
    return *button;
}

// The label inside the box becomes the field's text component. The field has no listeners yet; the
// caller subscribes to onEndEdit.
platform::InputField& MakeInput(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    platform::Image& bg = Box(parent, name, position, size, kField);
    auto* input = bg.Object().AddComponent<platform::InputField>();
    input->textComponent =
        platform::Handle<platform::Label>(&Text(bg.Object(), "Text", {6, 0}, {size.x - 12, size.y}, "", 16));
    return *input;
}

// One colour editor, above its button: the picker, old and new colour, hex and RGB entry.
AdvancedAdjustColor& MakeEditor(SceneObject& buttonObject, PaletteButton& button, float cell) {
    // The panel is a child of the button's object and moves with it. With a cell of 40 it starts
    // at height 52, which leaves a gap of 12 above the button.
    platform::Image& panel = Box(buttonObject, "AdvancedAdjustColor", {0, cell + 12}, {300, 176}, kPanel);
    auto* editor = panel.Object().AddComponent<AdvancedAdjustColor>();
    editor->Button = platform::Handle<PaletteButton>(&button);

    // The area is 160 high: the saturation and lightness square takes 0 to 136 and the hue strip
    // 140 to 160, with a gap of 4 between them.
    platform::Image& pickerArea = Box(panel.Object(), "ColorPicker", {8, 8}, {120, 160}, {0.8f, 0.8f, 0.8f, 1});
    auto* picker = pickerArea.Object().AddComponent<platform::ColorPicker>();
    platform::Image& hue = Box(pickerArea.Object(), "Hue", {0, 140}, {120, 20}, {0.9f, 0.3f, 0.3f, 1});
    platform::Image& square =
        Box(pickerArea.Object(), "SaturationLightness", {0, 0}, {120, 136}, {0.6f, 0.6f, 0.7f, 1});
    picker->hueArea = platform::Handle<platform::RectTransform>(&platform::RectTransform::Of(hue.Object()));
    picker->saturationLightnessArea =
        platform::Handle<platform::RectTransform>(&platform::RectTransform::Of(square.Object()));
    editor->ColorPicker = platform::Handle<platform::ColorPicker>(picker);
    // The marker is a child of the square, so its position is measured within the square and not
    // within the panel.
    editor->FillHandle = platform::Handle<platform::Image>(&Box(square.Object(), "Handle", {54, 60}, {12, 12}, kFrame));

    // Old and new colour touch at 176 (136 + 40), so the player compares them edge to edge.
    editor->OldColor =
        platform::Handle<platform::Image>(&Box(panel.Object(), "OldColor", {136, 136}, {40, 32}, kFrame));
    editor->NewColor =
        platform::Handle<platform::Image>(&Box(panel.Object(), "NewColor", {176, 136}, {40, 32}, kFrame));
    editor->OldHex = platform::Handle<platform::Label>(&Text(panel.Object(), "OldHex", {222, 150}, {74, 18}, "", 14));
    editor->OldRGB = platform::Handle<platform::Label>(&Text(panel.Object(), "OldRGB", {222, 134}, {74, 18}, "", 14));
    platform::InputField& hex = MakeInput(panel.Object(), "NewHex", {136, 98}, {156, 28});
    platform::InputField& rgb = MakeInput(panel.Object(), "NewRGB", {136, 64}, {156, 28});
    editor->NewHex = platform::Handle<platform::InputField>(&hex);
    editor->NewRGB = platform::Handle<platform::InputField>(&rgb);
    // The callbacks below copy this handle instead of holding the raw pointer; once the editor is
    // destroyed the handle tests false and the event does nothing.
    platform::Handle<AdvancedAdjustColor> handle(editor);
    hex.onEndEdit.Subscribe([handle](const std::string&) {
        if (handle) handle->OnHexChanged();
    });
    rgb.onEndEdit.Subscribe([handle](const std::string&) {
        if (handle) handle->OnRGBChanged();
    });
    picker->onValueChanged.Subscribe([handle](Color c) {
        if (handle) handle->OnColorChanged(c);
    });
    // The object name, not the caption, is what EditorReplaceButton searches for; renaming the
    // object makes that lookup return null. The same holds for "Delete" below.
    MakeButton(panel.Object(), "Replace", {136, 8}, {74, 44}, "OK", [handle] {
        if (handle) handle->Replace();
    });
    MakeButton(panel.Object(), "Delete", {218, 8}, {74, 44}, "Delete", [handle] {
        if (handle) handle->Delete();
    });

    // The toggle that opens the editor sits beside the panel without a graphic (double
    // clicks open it, not pointer clicks); the panel shows while it is on.
    auto* toggle = Child(buttonObject, "EditorToggle", {0, 0}, {0, 0}).AddComponent<platform::Toggle>();
    // Set before anything subscribes and without an event, so the starting state does not run the
    // callback; the panel is hidden by hand at the end to match it.
    toggle->SetIsOnWithoutNotify(false);
    platform::Handle<SceneObject> panelHandle = panel.Object().GetHandle();
    toggle->onValueChanged.Subscribe([panelHandle](bool on) {
        if (panelHandle) panelHandle->SetActive(on);
    });
    editor->ToggleClick = platform::Handle<platform::Toggle>(toggle);
    panel.Object().SetActive(false);
    return *editor;
}

// Builds one colour cell. Its position is left at zero because the row's layout places it. With a
// cell of 40 the selection frame is 46 wide and sticks out by 3 on every side, while the swatch is
// 34 wide and leaves a border of 3 around the colour. The boxes are created from back to front:
// frame, plain background, swatch.
PaletteButton& MakeColorButton(SceneObject& row, const std::string& name, float cell) {
    SceneObject& object = Child(row, name, {0, 0}, {cell, cell});
    auto* button = object.AddComponent<PaletteButton>();
    platform::Image& frame = Box(object, "Selected", {-3, -3}, {cell + 6, cell + 6}, kFrame);
    platform::Image& unselected = Box(object, "Unselected", {0, 0}, {cell, cell}, {0.75f, 0.75f, 0.78f, 1});
    platform::Image& swatch = Box(object, "Swatch", {3, 3}, {cell - 6, cell - 6}, Color{1, 1, 1, 1});
    swatch.raycastTarget = false;
    button->Selected = frame.Object().GetHandle();
    button->Unselected = unselected.Object().GetHandle();
    button->Backgrounds.emplace_back(&swatch);
    // A new button starts unselected, so only the plain background shows at first.
    frame.Object().SetActive(false);
    auto* control = swatch.Object().AddComponent<platform::Button>();
    swatch.raycastTarget = true;
    platform::Handle<PaletteButton> handle(button);
    control->onClick.Subscribe([handle] {
        if (handle) handle->Click();
    });
    // The editor comes last because it needs the finished button to point back to; the two then
    // hold handles to each other.
    button->AdvancedAdjustColorEditor = platform::Handle<AdvancedAdjustColor>(&MakeEditor(object, *button, cell));
    return *button;
}

// Builds one row of a dialog's list. Entries of the load dialog get the derived type because
// DoDelete looks for it with a dynamic cast and deletes through it; the save dialog uses the plain
// one.
PaletteFile* MakeEntry(SceneObject& container, bool forLoading, float width) {
    platform::Image& bg = Box(container, "PaletteFile", {0, 0}, {width, 44}, kField);
    PaletteFile* entry = forLoading ? static_cast<PaletteFile*>(bg.Object().AddComponent<PaletteFileLoad>())
                                    : bg.Object().AddComponent<PaletteFile>();
    entry->Background = platform::Handle<platform::Image>(&bg);
    entry->PaletteTitle =
        platform::Handle<platform::Label>(&Text(bg.Object(), "Title", {8, 24}, {width - 16, 18}, "", 15));
    SceneObject& previewObject = Child(bg.Object(), "Preview", {8, 4}, {width - 16, 18});
    // The same object holds the preview, its row layout and, as ProtoContainer, the swatches, so
    // swatches made later are laid out without further code.
    auto* preview = previewObject.AddComponent<PalettePreviewArray>();
    auto* layout = previewObject.AddComponent<widgets::RowLayout>();
    layout->CellSize = 16;
    layout->Spacing = 3;
    preview->ProtoContainer = previewObject.GetHandle();
    // Called once per colour shown. The size of 16 matches the layout's CellSize above.
    preview->PreviewColorProto = [](SceneObject& parent) { return &Box(parent, "Swatch", {0, 0}, {16, 16}, kFrame); };
    // The badge shares its parent with the swatches, so the preview moves it to the end whenever
    // it adds new ones. It stays hidden until a palette has more colours than fit.
    platform::Image& badge = Box(previewObject, "AdditionalColors", {0, 0}, {30, 16}, kAction);
    preview->AdditionalColors = badge.Object().GetHandle();
    preview->AdditionalColorText =
        platform::Handle<platform::Label>(&Text(badge.Object(), "Count", {2, 0}, {28, 16}, "", 12));
    badge.Object().SetActive(false);
    entry->PreviewArray = platform::Handle<PalettePreviewArray>(preview);
    auto* click = bg.Object().AddComponent<platform::Button>();
    platform::Handle<PaletteFile> handle(entry);
    click->onClick.Subscribe([handle] {
        if (handle) handle->Click();
    });
    return entry;
}

// Works for both dialog types, since it touches only the container, factory and toggle members
// that they share. The caller passes the toggle, which lives outside the panel and so can still be
// clicked while the panel is hidden.
template <typename Dialog>
Dialog& MakeDialog(SceneObject& parent, const std::string& name, Vector2 position, platform::Toggle& toggle,
                   bool forLoading) {
    constexpr float kWidth = 300, kHeight = 260;
    platform::Image& panel = Box(parent, name, position, {kWidth, kHeight}, kPanel);
    auto* dialog = panel.Object().AddComponent<Dialog>();
    // The list starts at 56 to leave room for a row of buttons that ends at 48. Its height of 196
    // holds four entries of 44 with their gaps of 4 (188 in all).
    SceneObject& list = Child(panel.Object(), "Files", {8, 56}, {kWidth - 16, kHeight - 64});
    auto* layout = list.AddComponent<widgets::RowLayout>();
    layout->CellSize = 44;
    layout->Spacing = 4;
    layout->Vertical = true;
    dialog->FileContainer = list.GetHandle();
    // The width 284 is the list's own width, kWidth - 16; change the two together.
    dialog->FileProto = [forLoading](SceneObject& container) { return MakeEntry(container, forLoading, 284); };
    dialog->ToggleClick = platform::Handle<platform::Toggle>(&toggle);
    platform::Handle<SceneObject> panelHandle = panel.Object().GetHandle();
    toggle.onValueChanged.Subscribe([panelHandle](bool on) {
        if (panelHandle) panelHandle->SetActive(on);
    });
    // Starts closed; the subscription above opens it when the toggle goes on.
    panel.Object().SetActive(false);
    return *dialog;
}

}  // namespace

// The returned pointers refer to objects under parent and own nothing, so they are good only while
// those objects live. The manager keeps a pointer to services, which therefore has to outlive the
// palette. On mobile the dialog, toggle and file button members stay null.
PaletteWidgets BuildPalette(SceneObject& parent, PaletteServices& services, PaletteLayout layout) {
    PaletteWidgets w;
    const float cell = layout.cellSize;
    // Three cells more than the colours: one for the add control and two for the save and load
    // buttons. With the defaults that is 48 * 15 = 720.
    SceneObject& root =
        Child(parent, "Palette", layout.origin, {(cell + layout.spacing) * float(layout.maxColors + 3), cell});
    w.manager = root.AddComponent<PaletteManager>();
    w.manager->Services = &services;
    w.manager->NonRemovablePaletteColorCount = layout.quickSlots;
    w.manager->MaxPaletteColors = layout.maxColors;

    SceneObject& row = Child(root, "Row", {0, 0}, {(cell + layout.spacing) * float(layout.maxColors + 1), cell});
    auto* rowLayout = row.AddComponent<widgets::RowLayout>();
    rowLayout->CellSize = cell;
    rowLayout->Spacing = layout.spacing;
    w.row = &row;
    w.manager->ExtendedPaletteHost = row.GetHandle();
    // The slots are created before the add control, so they come first among the row's children.
    for (std::int32_t i = 0; i < layout.quickSlots; ++i)
        w.manager->HostedButtons.emplace_back(&MakeColorButton(row, "QuickSlot" + std::to_string(i), cell));
    // The manager calls this long after BuildPalette has returned, so the cell size is captured by
    // value.
    w.manager->PaletteButtonProto = [cell](SceneObject& host) { return &MakeColorButton(host, "AddedColor", cell); };
    platform::Handle<PaletteManager> manager(w.manager);
    // Returned to the caller and also given to the manager as its AddColorButton, so both refer to
    // one and the same control.
    w.addButton = &MakeButton(row, "AddColor", {0, 0}, {cell, cell}, "+", [manager] {
        if (manager) manager->AddForgetColor();
    });
    w.manager->AddColorButton = w.addButton->Object().GetHandle();

    auto* group = root.AddComponent<platform::ToggleGroup>();
    // Allows the group to have no toggle on, so that an open editor can be closed without opening
    // another.
    group->allowSwitchOff = true;
    w.manager->PaletteButtonAdvancedColorToggleManager = platform::Handle<platform::ToggleGroup>(group);

    if (!GlobalVars::IsMobile()) {
        // The first place to the right of the row: 48 * 13 = 624 with the defaults. The load
        // button follows at 672 and ends at 712, inside the root's 720.
        const float x = (cell + layout.spacing) * float(layout.maxColors + 1);
        platform::Image& saveOpen = Box(root, "SavePalettes", {x, 0}, {cell, cell}, kAction);
        widgets::ShrinkCaption(Text(saveOpen.Object(), "Caption", {4, 0}, {cell - 8, cell}, "S", 18));
        w.saveToggle = saveOpen.Object().AddComponent<platform::Toggle>();
        platform::Image& loadOpen = Box(root, "LoadPalettes", {x + cell + layout.spacing, 0}, {cell, cell}, kAction);
        widgets::ShrinkCaption(Text(loadOpen.Object(), "Caption", {4, 0}, {cell - 8, cell}, "L", 18));
        w.loadToggle = loadOpen.Object().AddComponent<platform::Toggle>();

        // Both dialogs use the same spot above the row; the last argument picks the kind of entry
        // that their lists create.
        w.saveDialog =
            &MakeDialog<PaletteSaveDialogue>(root, "PaletteSaveDialogue", {0, cell + 12}, *w.saveToggle, false);
        w.loadDialog =
            &MakeDialog<PaletteLoadDialogue>(root, "PaletteLoadDialogue", {0, cell + 12}, *w.loadToggle, true);
        platform::Handle<PaletteSaveDialogue> save(w.saveDialog);
        platform::Handle<PaletteLoadDialogue> load(w.loadDialog);
        SceneObject& savePanel = w.saveDialog->Object();
        // The captions are looked up once, while building, so a later change of language does not
        // reach them. The two buttons span 8 to 144 and 156 to 292 of the 300 wide panel.
        w.newPaletteButton = &MakeButton(savePanel, "New", {8, 8}, {136, 40}, services.Localise("NewPalette"), [save] {
            if (save) save->AddNewPalette();
        });
        // Passes false, so the dialog asks the player before it overwrites the selected palette.
        w.savePaletteButton =
            &MakeButton(savePanel, "Save", {156, 8}, {136, 40}, services.Localise("SavePalette"), [save] {
                if (save) save->Save(false);
            });
        // Only saving over an entry depends on a selection; the button for a new palette stays
        // usable without one.
        w.saveDialog->AvailableButtonWhenSelected = platform::Handle<platform::Button>(w.savePaletteButton);
        SceneObject& loadPanel = w.loadDialog->Object();
        w.loadPaletteButton =
            &MakeButton(loadPanel, "Load", {8, 8}, {136, 40}, services.Localise("LoadPalette"), [load] {
                if (load) load->LoadSelected();
            });
        w.deletePaletteButton =
            &MakeButton(loadPanel, "Delete", {156, 8}, {136, 40}, services.Localise("DeletePalette"), [load] {
                if (load) load->DeleteSelected();
            });
        w.loadDialog->AvailableButtonWhenSelected = platform::Handle<platform::Button>(w.loadPaletteButton);
        // The list is its own scroll pane here: RefreshEmptyState hides it when there are no
        // entries and shows NoPaletteText in its place.
        w.loadDialog->ScrollPane = w.loadDialog->FileContainer;
        w.loadDialog->NoPaletteText =
            Text(loadPanel, "NoPaletteText", {8, 120}, {284, 30}, services.Localise("NoPalettes"), 16)
                .Object()
                .GetHandle();
        // Both lists show the same stored palettes. With this link a deletion in the load dialog
        // also takes the entry out of the save dialog, and the manager's links let a save update
        // the load list.
        w.loadDialog->SaveDialogue = save;
        w.manager->SaveDialogue = save;
        w.manager->LoadDialogue = load;
        // Has to come after AvailableButtonWhenSelected is set: this call is what disables the
        // save and load buttons until an entry is chosen.
        w.saveDialog->SetSelected(nullptr);
        w.loadDialog->SetSelected(nullptr);
    }
    return w;
}

// Finds the control by the name that MakeColorButton gives the swatch, and returns null when no
// such child exists.
platform::Button* PaletteButtonControl(PaletteButton& button) {
    auto* swatch = button.Object().FindChild("Swatch");
    return swatch ? swatch->GetComponent<platform::Button>() : nullptr;
}

// Searches the editor's direct panel by name, so it works while the panel is closed only as far as
// FindChild returns inactive children.
platform::Button* EditorReplaceButton(AdvancedAdjustColor& editor) {
    auto* child = editor.Object().FindChild("Replace");
    return child ? child->GetComponent<platform::Button>() : nullptr;
}

platform::Button* EditorDeleteButton(AdvancedAdjustColor& editor) {
    auto* child = editor.Object().FindChild("Delete");
    return child ? child->GetComponent<platform::Button>() : nullptr;
}

}  // namespace scrivora
