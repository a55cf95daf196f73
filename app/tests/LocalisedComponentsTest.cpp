// Components that follow the language: a label filled from a smart text and a dropdown
// whose options are localised.
#include <gtest/gtest.h>

#include "app/tests/LocalisationTestSupport.h"
#include "app/text/ApplySmartToText.h"
#include "app/text/LocalizeDropdown.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// Adds the texts these components need in both languages. The base constructor has already run, so
// the English Smart.Quoted pattern comes from there.
struct ComponentRig : testing::LocalisationRig {
    ComponentRig() {
        tables.SetTable("en", "UIKeys", {{"UIKey.ReportIssueTypeBug", "Bug"}, {"UIKey.ReportIssueTypeOther", "Other"}});
        tables.SetTable("de", "UIKeys",
                        {{"UIKey.ReportIssueTypeBug", "Fehler"}, {"UIKey.ReportIssueTypeOther", "Anderes"}});
        // The German pattern has its own quotation marks, so a label shows whether the pattern was
        // switched as well as the value inside it.
        tables.SetTable("de", "Smart", {{"Smart.Quoted", "„{s}“"}});
    }
    platform::SceneObject& UiObject(const char* name) {
        auto* object = platform::SceneObject::Create(frames.runtime, name);
        platform::RectTransform::Of(*object);
        return *object;
    }
    // Being a member of the derived rig, the runtime is destroyed before the base's loc and
    // tables, to which the components on its objects were given references.
    testsupport::SteppedRuntime frames;
};

TEST(ApplySmartToText, FillsTheLabelAndFollowsTheLanguage) {
    ComponentRig rig;
    auto& object = rig.UiObject("label");
    auto* label = object.AddComponent<platform::Label>();
    // The object stays inactive while the component is added and its fields are set, so that
    // activation finds them complete.
    object.SetActive(false);
    auto* smart = object.AddComponent<ApplySmartToText>(*rig.loc);
    smart->Text = label;
    smart->SmartKey = SmartTLKey::Quoted;
    // Both values are named s. The first is a literal and the second is looked up in UIKeys, so
    // the expected text is Bug in quotes and not first.
    smart->Values = {{"s", "first", false, {}},
                     {"s", "", true, {"UIKeys", "UIKey.ReportIssueTypeBug"}}};  // the later one wins
    object.SetActive(true);
    // The label is filled by the activation itself, as no frame has run yet.
    EXPECT_EQ(label->Text(), "\"Bug\"");
    rig.frames.Frame();  // starts: subscribes to language changes
    rig.loc->SetLanguage(Language::German);
    // No frame runs after the language change either: the label is updated within SetLanguage.
    EXPECT_EQ(label->Text(), "„Fehler“");
}

TEST(LocalizeDropdown, OverrideTextFirstThenTheLocalisedTextAfterALanguageChange) {
    ComponentRig rig;
    auto& object = rig.UiObject("dropdown");
    auto* dropdown = object.AddComponent<platform::Dropdown>();
    auto& caption = rig.UiObject("caption");
    dropdown->captionText = caption.AddComponent<platform::Label>();
    object.SetActive(false);
    auto* localized = object.AddComponent<LocalizeDropdown>(*rig.loc, rig.tables);
    // The first option has both a key and an override text, the second a key and an empty
    // override, so the two ways of choosing a text appear side by side.
    localized->options = {{{"UIKeys", "UIKey.ReportIssueTypeBug"}, {}, "Custom bug"},
                          {{"UIKeys", "UIKey.ReportIssueTypeOther"}, {}, ""}};
    localized->selectedOptionIndex = 1;
    object.SetActive(true);
    // The component finds the dropdown on its own object; the test never assigns it.
    EXPECT_EQ(localized->Dropdown, dropdown);
    localized->Redraw();  // not filled yet: nothing
    EXPECT_TRUE(dropdown->Options().empty());
    // The options are filled during this frame, not on activation.
    rig.frames.Frame();
    ASSERT_TRUE(localized->Initialised);
    ASSERT_EQ(dropdown->Options().size(), 2u);
    EXPECT_EQ(dropdown->Options()[0].text, "Custom bug");
    EXPECT_EQ(dropdown->Options()[1].text, "Other");
    // The index set before activation carries over to the dropdown's value and its caption.
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->captionText->Text(), "Other");
    EXPECT_EQ(localized->GetTranslationKeyForSelected(), "UIKey.ReportIssueTypeOther");

    rig.loc->SetLanguage(Language::German);
    // A language change replaces the override with the localised text, so Custom bug becomes
    // Fehler here.
    EXPECT_EQ(dropdown->Options()[0].text, "Fehler");
    EXPECT_EQ(dropdown->Options()[1].text, "Anderes");
    EXPECT_EQ(dropdown->captionText->Text(), "Anderes");

    dropdown->SetValue(0);  // the player picks the first entry
    // The selection is followed in the other direction too: a change of the dropdown's value is
    // written back to the component.
    EXPECT_EQ(localized->selectedOptionIndex, 0);
    // For an option with an override this returns the override text instead of a key, so callers
    // cannot rely on getting something they can look up.
    EXPECT_EQ(localized->GetTranslationKeyForSelected(), "Custom bug");
    localized->Redraw();
    // An explicit redraw prefers the override again, although the language is still German.
    EXPECT_EQ(dropdown->Options()[0].text, "Custom bug");
}

}  // namespace
}  // namespace scrivora
