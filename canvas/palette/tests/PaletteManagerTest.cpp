// The palette beside a canvas: quick slots following the brush colour, added colours, the
// colour editor, and the palette files through the save and load dialogs with scripted
// answers to their prompts.
#include <gtest/gtest.h>

#include "core/ColorExt.h"
#include "core/ZoIO.h"
#include "canvas/palette/PaletteFiles.h"
#include "canvas/palette/PaletteId.h"
#include "canvas/palette/tests/PaletteTestRig.h"
#include "platform/runtime/FileHelper.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using platform::Color;
using testing::PaletteRig;

// Takes channels of 0..255 and gives an opaque colour. Tests compare the result with exact
// equality, so expected and set colours should both come from here.
Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Reads a palette back from disk, past the dialogs' own copies. A missing path, an unreadable file
// and refused JSON all give an empty palette, so a failure shows up as zero colours or an empty
// name; `exists` is not looked at because the read itself decides.
Palette ReadFile(ZoIO& files, const std::string& id) {
    bool exists = false;
    const auto path = files.PalettePath(id, exists);
    std::string text;
    Palette p;
    std::string error;
    if (!path || !platform::FileHelper::ReadText(*path, text).Ok() || !Palette::FromJson(text, p, error)) return {};
    return p;
}

// Follows one selection through its life: a selected quick slot takes on lasting brush colours, an
// added colour does not, and switching the palette off clears the selection.
TEST(PaletteQuickSlots, FollowTheBrushColourOnlyWhileSelected) {
    PaletteRig r;
    ASSERT_EQ(r.w.manager->HostedButtons.size(), 4u);
    // A first start without stored slots gives each quick slot its own random colour.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j) EXPECT_NE(r.Button(i).Colour(), r.Button(j).Colour()) << i << j;
    r.ClickButton(1);
    EXPECT_EQ(r.w.manager->CurrentlySelected(), 1);
    EXPECT_TRUE(r.Button(1).IsSelected());
    // Selecting works in both directions: the click first hands the slot's colour to the brush,
    // and later brush changes flow back into the slot.
    EXPECT_EQ(r.c.canvas->GetActiveColorToUse(), r.Button(1).Colour());
    // The picker (any lasting colour) recolours the selected quick slot.
    r.c.canvas->SetRGBColor(Rgb(10, 20, 30), true, false, false, true);
    EXPECT_EQ(r.Button(1).Colour(), Rgb(10, 20, 30));
    // A temporary colour does not.
    r.c.canvas->SetRGBColor(Rgb(1, 2, 3), true, false, true, true);
    EXPECT_EQ(r.Button(1).Colour(), Rgb(10, 20, 30));
    // Desktop keeps quick slots only in palette files.
    EXPECT_FALSE(r.c.rig.preferences.HasKey("PAL_1"));

    // With an added colour selected nothing in the palette follows.
    PaletteButton* added = r.w.manager->AddColor();
    ASSERT_NE(added, nullptr);
    // The four quick slots hold indices 0 to 3, so the first added colour is button 4.
    r.ClickButton(4);
    // A copy taken after the click and before the brush changes, so the check below compares
    // against the colour the button had when selected.
    const Color addedColour = added->Colour();
    r.c.canvas->SetRGBColor(Rgb(200, 100, 0), true, false, false, true);
    EXPECT_EQ(added->Colour(), addedColour);
    EXPECT_EQ(r.Button(1).Colour(), Rgb(10, 20, 30));

    // Disabling the palette forgets the selection.
    r.w.manager->Object().SetActive(false);
    // -1 stands for no selection, as 0 is a real slot.
    EXPECT_EQ(r.w.manager->CurrentlySelected(), -1);
    EXPECT_FALSE(r.Button(4).IsSelected());
}

TEST(PaletteQuickSlots, PhonesKeepSlotsUnderTheirKeys) {
    // The stored colour has to be in the preferences before the rig's first frame, so it is set in
    // the hook. 0x102030 holds red 0x10, green 0x20 and blue 0x30.
    PaletteRig r(true, [](PaletteRig& rig) { rig.c.rig.preferences.SetInt("PAL_0", 0x102030); });
    EXPECT_EQ(r.Button(0).Colour(), ColorExt::FromHex(0x102030));
    EXPECT_EQ(r.w.saveDialog, nullptr);  // no palette files on phones
    r.ClickButton(1);
    r.c.canvas->SetRGBColor(Rgb(255, 0, 10), true, false, false, true);
    // The slot is stored as a packed number: 255, 0 and 10 become FF, 00 and 0A. Slot 2 was
    // neither stored nor recoloured, so its key must stay absent.
    EXPECT_EQ(r.c.rig.preferences.GetInt("PAL_1"), 0xFF000A);
    EXPECT_FALSE(r.c.rig.preferences.HasKey("PAL_2"));
}

// Covers the limit of twelve buttons that the add control enforces, and that loading a palette is
// not bound by it. Eight presses take the row from four to twelve, where the control hides; one
// deletion brings it back.
TEST(PaletteButtons, AddAndDeleteKeepIndicesAndTheAddControl) {
    PaletteRig r;
    ASSERT_TRUE(r.w.addButton->Object().ActiveSelf());
    while (r.w.manager->HostedButtons.size() < 12u) r.w.addButton->Press();
    EXPECT_FALSE(r.w.addButton->Object().ActiveSelf());
    // The add control stays last in the row even while hidden, after every button that was added.
    EXPECT_EQ(r.w.row->Children().back(), &r.w.addButton->Object());
    r.Button(6).Delete();
    EXPECT_TRUE(r.w.addButton->Object().ActiveSelf());
    // Deleting button 6 leaves eleven, and the former 7 to 11 must renumber to 6 to 10 so that an
    // index still matches its position in the list.
    for (std::size_t i = 0; i < r.w.manager->HostedButtons.size(); ++i) EXPECT_EQ(r.Button(i).Index(), int(i));
    // A palette longer than the limit still loads all its colours.
    Palette big{"big", std::vector<PaletteColor>(14, PaletteColor{0.5f, 0.5f, 0.5f})};
    r.w.manager->LoadPalette(big);
    // The ten colours beyond the quick slots become added buttons, the ones the next load has to
    // drop.
    EXPECT_EQ(r.w.manager->HostedButtons.size(), 14u);
    // A short one leaves the other quick slots alone and drops the added colours.
    const Color third = r.Button(2).Colour();
    // Two colours fill slots 0 and 1 only. The count returns to four, not two, because quick slots
    // are never removed by a load.
    r.w.manager->LoadPalette(Palette{"two", {{1, 0, 0}, {0, 1, 0}}});
    EXPECT_EQ(r.w.manager->HostedButtons.size(), 4u);
    EXPECT_EQ(r.Button(1).Colour(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(r.Button(2).Colour(), third);
}

// Runs on the scripted clock, so the gap between two clicks is exact. The text fields are filled
// silently and their change handlers called by hand, which keeps each edit a separate step.
TEST(PaletteEditor, DoubleClickOpensAndTypedColoursReplace) {
    PaletteRig r;
    AdvancedAdjustColor& editor = *r.Button(0).AdvancedAdjustColorEditor;
    // A first click at once after the palette started is a single click.
    PaletteButtonControl(r.Button(1))->Press();
    // The clock has not moved since the rig was built, so this catches a start time being mistaken
    // for an earlier click.
    EXPECT_FALSE(r.Button(1).AdvancedAdjustColorEditor->ToggleClick->IsOn());
    r.ClickButton(0);
    EXPECT_FALSE(editor.ToggleClick->IsOn());
    // Only 0.3 seconds after the click on the same button, which counts as a double click. The
    // press goes straight to the control because ClickButton would first move the clock on by five
    // seconds.
    r.services.now += 0.3;
    PaletteButtonControl(r.Button(0))->Press();
    ASSERT_TRUE(editor.ToggleClick->IsOn());
    EXPECT_TRUE(editor.Object().ActiveSelf());

    editor.NewHex->SetTextWithoutNotify("  0x00FF00");
    editor.OnHexChanged();
    EXPECT_EQ(editor.Current(), (Color{0, 1, 0, 1}));
    // The field is rewritten in the editor's own form: spaces, prefix and leading zeros go, so
    // 0x00FF00 becomes FF00.
    EXPECT_EQ(editor.NewHex->Text(), "FF00");
    EXPECT_EQ(editor.NewRGB->Text(), "0, 255, 0");
    editor.NewRGB->SetTextWithoutNotify("256, 0, 0");
    editor.OnRGBChanged();
    // 256 is above the channel limit of 255, so the entry is refused and the earlier green stays.
    EXPECT_EQ(editor.Current(), (Color{0, 1, 0, 1}));
    editor.NewRGB->SetTextWithoutNotify("255, 0, 10");
    editor.OnRGBChanged();
    EXPECT_EQ(editor.NewHex->Text(), "FF000A");
    // Replacing closes the editor and gives the new colour to both the button and the brush, not
    // to the button alone.
    EditorReplaceButton(editor)->Press();
    EXPECT_FALSE(editor.ToggleClick->IsOn());
    EXPECT_EQ(r.Button(0).Colour(), Rgb(255, 0, 10));
    EXPECT_EQ(r.c.canvas->GetActiveColorToUse(), Rgb(255, 0, 10));

    // Only one editor is open at a time.
    editor.Open(r.Button(0).Colour());
    r.Button(1).AdvancedAdjustColorEditor->Open(r.Button(1).Colour());
    EXPECT_FALSE(editor.ToggleClick->IsOn());

    // An added colour's editor deletes its button.
    PaletteButton* added = r.w.manager->AddColor();
    ASSERT_NE(added, nullptr);
    added->AdvancedAdjustColorEditor->Open(added->Colour());
    // Emptied so that front() is the first sound of the deletion and not one left from the clicks
    // above.
    r.services.sounds.clear();
    EditorDeleteButton(*added->AdvancedAdjustColorEditor)->Press();
    EXPECT_EQ(r.w.manager->HostedButtons.size(), 4u);
    EXPECT_EQ(r.services.sounds.front(), PaletteSound::Back);
}

TEST(PaletteFilesTest, DamagedAndStrayFilesAreSkippedTheRestLoad) {
    // Declared before the rig because the palette files are read while the rig is being built, and
    // the messages about skipped files must already be captured.
    testsupport::ScopedLogCapture log;
    PaletteRig r(false, [](PaletteRig& rig) {
        ASSERT_TRUE(
            PaletteFiles::Save(&rig.files, "11111111-2222-4333-8444-555555555555", Palette{"Good", {{1, 0, 0}}}));
        bool exists = false;
        // The name is a proper id but the JSON breaks off inside the first colour, so the file is
        // found and then refused by the parser.
        platform::FileHelper::WriteAtomic(*rig.files.PalettePath("aaaaaaaa-2222-4333-8444-555555555555", exists),
                                          std::string_view("{\"PaletteName\":\"Bad\",\"ContainedColors\":[{\"R\":"));
        // The reverse case: the content is a well-formed palette, but the file name is not an id,
        // so it is skipped for its name.
        platform::FileHelper::WriteAtomic(*rig.files.PalettePath("not-a-guid", exists),
                                          std::string_view(Palette{"Stray", {}}.ToJson()));
        rig.c.rig.preferences.SetString("last_pal_id", "11111111-2222-4333-8444-555555555555");
    });
    // Three files were written and one is offered, in the load and the save dialog alike.
    ASSERT_EQ(r.LoadEntries().size(), 1u);
    EXPECT_EQ(r.LoadEntries()[0]->AssocPalette.PaletteName, "Good");
    EXPECT_EQ(r.SaveEntries().size(), 1u);
    EXPECT_EQ(r.Button(0).Colour(), (Color{1, 0, 0, 1}));  // the last palette loaded
    // Each skipped file has to leave a message naming it; for the stray one the reason is checked
    // too.
    const std::string text = log.recorder->Text();
    EXPECT_NE(text.find("Could not load palette "), std::string::npos);
    EXPECT_NE(text.find("aaaaaaaa-2222-4333-8444-555555555555.zop, "), std::string::npos);
    EXPECT_NE(text.find("not-a-guid.zop, the file name is not a palette id"), std::string::npos);
}

TEST(PaletteFilesTest, ALastIdWithoutFileOrNotAnIdIsCleared) {
    // The first value has the form of an id but no file behind it; the second is not an id at all
    // and would point outside the palette folder. Both must end as an empty last id.
    for (const char* last : {"11111111-2222-4333-8444-555555555555", "../escape"}) {
        PaletteRig r(false, [last](PaletteRig& rig) { rig.c.rig.preferences.SetString("last_pal_id", last); });
        EXPECT_EQ(r.w.manager->LastPaletteId(), "") << last;
    }
}

TEST(PaletteDialogs, NewPaletteThenSavingAfterAddingColoursWritesTheFile) {
    PaletteRig r;
    r.w.saveToggle->SetIsOn(true);
    // The scripted text entry answers at once with "Sea", so the file and both dialog entries
    // exist when Press returns.
    r.w.newPaletteButton->Press();
    ASSERT_EQ(r.services.entries, std::vector<std::string>{"NamePalette"});
    ASSERT_EQ(r.SaveEntries().size(), 1u);
    ASSERT_EQ(r.LoadEntries().size(), 1u);
    const std::string id = r.SaveEntries()[0]->UID;
    EXPECT_TRUE(PaletteId::IsValid(id));
    EXPECT_EQ(r.w.manager->LastPaletteId(), id);
    EXPECT_EQ(r.w.saveDialog->Selected(), r.SaveEntries()[0]);
    EXPECT_TRUE(r.w.savePaletteButton->Interactable());
    // A new palette takes the colours now in the row, here just the four quick slots.
    EXPECT_EQ(ReadFile(r.files, id).ContainedColors.size(), 4u);
    EXPECT_EQ(ReadFile(r.files, id).PaletteName, "Sea");

    // Only colours added: the old ones are all still there, and the save still writes.
    r.w.manager->AddColor();
    r.w.manager->AddColor();
    r.services.accept = true;
    // Four old colours plus two added make six. Palette::Equals would find the old four all
    // present in the new six and report no change, so this save depends on a stricter comparison.
    r.w.savePaletteButton->Press();
    EXPECT_EQ(r.services.prompts, std::vector<std::string>{"OverwritePalette"});
    EXPECT_EQ(ReadFile(r.files, id).ContainedColors.size(), 6u);
    EXPECT_EQ(ReadFile(r.files, id).PaletteName, "Sea");
    // Checks order and count as well as the colours, which the sizes above cannot show.
    EXPECT_TRUE(ReadFile(r.files, id).SameColorsAs(r.w.manager->GetPalette()));
    // The load dialog offers the new colours under the same id.
    ASSERT_EQ(r.LoadEntries().size(), 1u);
    EXPECT_EQ(r.LoadEntries()[0]->UID, id);
    EXPECT_EQ(r.LoadEntries()[0]->AssocPalette.ContainedColors.size(), 6u);
}

// Answers the overwrite prompt first with no and then with yes, and checks after each that the
// dialog is closed and what the file holds.
TEST(PaletteDialogs, OverwriteFlowWithScriptedAnswersClosesTheDialogOnce) {
    PaletteRig r;
    r.services.typedName = "   ";  // a blank name becomes the untitled text
    r.w.saveToggle->SetIsOn(true);
    r.w.newPaletteButton->Press();
    const std::string id = r.SaveEntries().at(0)->UID;
    EXPECT_EQ(ReadFile(r.files, id).PaletteName, "Untitled");
    r.c.canvas->SetRGBColor(Rgb(9, 9, 9), true, false, false, true);
    // A click hands the slot's colour to the brush, replacing the grey set just before. The grey
    // is therefore set again while slot 0 is selected, and this time it lands in the slot.
    r.ClickButton(0);
    r.c.canvas->SetRGBColor(Rgb(9, 9, 9), true, false, false, true);

    // Refused: the file stays, the dialog closes.
    r.services.accept = false;
    r.SaveEntries()[0]->Click();
    r.w.savePaletteButton->Press();
    EXPECT_FALSE(r.w.saveToggle->IsOn());
    // The file must still hold the colour slot 0 had when the palette was created, although the
    // slot itself is now grey.
    EXPECT_NE(ReadFile(r.files, id).ContainedColors.at(0), PaletteColor::Of(Rgb(9, 9, 9)));

    // Accepted: the file takes the colours and the dialog stays closed.
    r.services.accept = true;
    r.w.saveToggle->SetIsOn(true);
    r.SaveEntries()[0]->Click();
    r.w.savePaletteButton->Press();
    EXPECT_FALSE(r.w.saveToggle->IsOn());
    EXPECT_EQ(ReadFile(r.files, id).ContainedColors.at(0), PaletteColor::Of(Rgb(9, 9, 9)));
    EXPECT_EQ(r.w.saveDialog->Selected(), nullptr);
    // One prompt for the refused save and one for the accepted save. The count stays at two below,
    // so a save without a selection asks nothing.
    EXPECT_EQ(r.services.prompts.size(), 2u);
    // Saving without a selection only closes the dialog.
    r.w.saveToggle->SetIsOn(true);
    r.w.saveDialog->Save(false);
    EXPECT_FALSE(r.w.saveToggle->IsOn());
    EXPECT_EQ(r.services.prompts.size(), 2u);
}

TEST(PaletteDialogs, LoadAndDeleteThroughTheLoadDialog) {
    PaletteRig r(false, [](PaletteRig& rig) {
        // Written before the first frame so that the dialog lists it at start.
        PaletteFiles::Save(&rig.files, "11111111-2222-4333-8444-555555555555",
                           Palette{"Warm", {{1, 0.5f, 0}, {1, 0, 0}}});
    });
    ASSERT_EQ(r.LoadEntries().size(), 1u);
    EXPECT_FALSE(r.w.loadDialog->NoPaletteText->ActiveSelf());
    r.w.loadToggle->SetIsOn(true);
    r.LoadEntries()[0]->Click();
    r.w.loadPaletteButton->Press();
    EXPECT_FALSE(r.w.loadToggle->IsOn());
    EXPECT_EQ(r.Button(0).Colour(), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(r.w.manager->LastPaletteId(), "11111111-2222-4333-8444-555555555555");

    r.w.loadToggle->SetIsOn(true);
    r.LoadEntries()[0]->Click();
    r.services.accept = false;
    // Refusing the prompt keeps the entry; the selection made above also survives, as the second
    // press below works without another click.
    r.w.deletePaletteButton->Press();
    EXPECT_EQ(r.LoadEntries().size(), 1u);
    r.services.accept = true;
    // A file already gone still loses its entries.
    PaletteFiles::Delete(&r.files, "11111111-2222-4333-8444-555555555555");
    r.w.deletePaletteButton->Press();
    // The entry leaves both dialogs, and with nothing left the load dialog shows its empty text,
    // drops the selection and disables loading.
    EXPECT_TRUE(r.LoadEntries().empty());
    EXPECT_TRUE(r.SaveEntries().empty());
    EXPECT_TRUE(r.w.loadDialog->NoPaletteText->ActiveSelf());
    EXPECT_EQ(r.w.loadDialog->Selected(), nullptr);
    EXPECT_FALSE(r.w.loadPaletteButton->Interactable());
}

TEST(PalettePreview, FifteenColoursShowElevenAndTheBadge) {
    PaletteRig r;
    Palette p{"Many", {}};
    for (int i = 0; i < 15; ++i) p.ContainedColors.push_back({i / 15.0f, 0.5f, 0.5f});
    PaletteFile* entry = r.w.loadDialog->Add(p, "11111111-2222-4333-8444-555555555555");
    ASSERT_NE(entry, nullptr);
    // Eleven swatches fit, so the badge counts the other four of the fifteen.
    EXPECT_EQ(entry->PreviewArray->SwatchCount(), 11u);
    EXPECT_TRUE(entry->PreviewArray->AdditionalColors->ActiveSelf());
    EXPECT_EQ(entry->PreviewArray->AdditionalColorText->Text(), "+4");
    // Exactly eleven is the boundary: all of them fit, and refilling the same entry has to hide
    // the badge that the fifteen left visible.
    p.ContainedColors.resize(11);
    entry->LoadPalettePreview(p, entry->UID, *r.w.loadDialog);
    EXPECT_FALSE(entry->PreviewArray->AdditionalColors->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
