// Objects switched by the UI language.
#include <gtest/gtest.h>

#include "app/tests/LocalisationTestSupport.h"
#include "ui/helpers/LocalisedComponents.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

// Activates a component that lists German while the UI is in English, then switches the language
// to German and back. The listed objects change only on arrival at a listed language; leaving it
// restores nothing, and a null entry is skipped.
TEST(EnableForLocalisation, SwitchesForListedLanguagesAndUndoesNothing) {
    testing::LocalisationRig rig;
    testing::KitFixture f;
    auto& off = f.Make("off");
    auto& on = f.Make("on");
    on.SetActive(false);
    auto& object = f.Make("switch");
    // Kept inactive until the lists are filled, since activation already checks the current
    // language.
    object.SetActive(false);
    auto* component = object.AddComponent<EnableForLocalisation>(*rig.loc);
    component->Languages = {Language::German};
    component->ToDisable = {&off};
    component->ToEnable = {&on, nullptr};
    object.SetActive(true);  // English: nothing changes
    EXPECT_TRUE(off.ActiveSelf());
    EXPECT_FALSE(on.ActiveSelf());
    rig.loc->SetLanguage(Language::German);
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_TRUE(on.ActiveSelf());
    rig.loc->SetLanguage(Language::English);  // back: not undone
    EXPECT_FALSE(off.ActiveSelf());
    EXPECT_TRUE(on.ActiveSelf());
}

}  // namespace
}  // namespace scrivora
