// The safety settings, their settings section, and the replacement names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ClientServices.h"
#include "core/DeterministicHasher.h"
#include "match/MatchContext.h"
#include "match/safety/NameHasher.h"
#include "match/safety/SafetySettingsSection.h"
#include "net/client/HashedNames.h"
#include "net/client/SkiffPresenceRecords.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Follows each safety setting from its stored key to the control that edits it, and each hidden
// nick to the name shown in its place. A toggle in the section changes the look of the rows at
// once but only queues its value in `pending`; ApplyOnce writes the queue through the settings,
// and Discard drops it. The name tests go from the hash of a nick to an index in the loaded list,
// then to the tool that generates the list, and last to the name shown for another player.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";

// Binary mode keeps line endings as they are, so comparing two results compares bytes. A file that
// cannot be opened gives an empty string and no error, so two missing files would compare equal.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so each one starts with an empty store and sees
// the defaults.
class SafetyValues : public ::testing::Test {
protected:
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
};

TEST_F(SafetyValues, AFreshInstallationAndItsDerivedFlags) {
    SafetySettings s{*store};
    EXPECT_FALSE(s.HidePlayerNames.Value());
    EXPECT_FALSE(s.HideIncomingChat.Value());
    EXPECT_FALSE(s.HideLobbyCode.Value());
    EXPECT_FALSE(s.ModerateContent.Value());
    EXPECT_TRUE(s.ModerateTexts.Value());
    EXPECT_TRUE(s.ModerateImages.Value());
    EXPECT_TRUE(s.UseShowstopper.Value());
    EXPECT_FALSE(s.ApplyTextModeration());
    EXPECT_FALSE(s.ApplyImageModeration());
    EXPECT_FALSE(s.UseShowStopperAI());
    // Reading a default must leave the store untouched: the values and flags above have been read
    // by now, and still no key exists.
    for (const char* key : {"saf_hidepn", "saf_hidelmwl", "saf_hidechat", "saf_hidelobbycode", "saf_modcontent",
                            "saf_modtext", "saf_modimg", "saf_showstopper"})
        EXPECT_FALSE(store->HasKey(key)) << key;  // no default written

    // Written straight to the store after `s` was built and read, so the settings must not hold on
    // to what they read first. With content on and text off, text moderation stays off, while
    // images, on by default, now apply.
    store->SetInt("saf_modcontent", 1);
    store->SetInt("saf_modtext", 0);
    EXPECT_FALSE(s.ApplyTextModeration());
    EXPECT_TRUE(s.ApplyImageModeration());
    EXPECT_FALSE(s.UseShowStopperAI());  // no capable device yet
    // Content is on and the showstopper setting has its default of on, so the device check is the
    // last condition missing.
    s.isCapableOfOnnx = [] { return true; };
    EXPECT_TRUE(s.UseShowStopperAI());
}

class SafetySection : public SafetyValues {
protected:
    void SetUp() override {
        using platform::SceneObject;
        SceneObject* root = SceneObject::Create(frames.runtime, "Safety");
        // The root stays inactive until its toggles, settings and hooks are set, so the section
        // first becomes active fully wired.
        root->SetActive(false);
        section = root->AddComponent<SafetySettingsSection>();
        auto toggle = [&](const char* name) {
            return SceneObject::Create(frames.runtime, name, root)->AddComponent<platform::Toggle>();
        };
        section->HidePlayerNamesToggle = toggle("names");
        section->HideMatureWordlistLobbiesToggle = toggle("mature");
        section->HideIncomingChatToggle = toggle("chat");
        section->HideLobbyCodyToggle = toggle("code");
        section->ModerateContentToggle = toggle("content");
        section->ModerateImagesToggle = toggle("images");
        section->ModerateTextToggle = toggle("texts");
        section->UseShowstopperToggle = toggle("showstopper");
        rows = SceneObject::Create(frames.runtime, "rows", root)->AddComponent<platform::CanvasGroup>();
        section->ModerationDisabledCGs = {rows};
        showstopperRow = SceneObject::Create(frames.runtime, "ai", root)->AddComponent<platform::CanvasGroup>();
        section->UseShowstopperCG = showstopperRow;
        preview = SceneObject::Create(frames.runtime, "preview", root)->AddComponent<platform::Button>();
        section->PositionPreviewButton = preview;
        section->settings = &settings;
        section->pending = &pending;
        section->hooks.toggleSound = [this] { ++sounds; };
        section->hooks.restartRequired = [this] { ++restarts; };
        root->SetActive(true);
    }
    testsupport::SteppedRuntime frames;
    // Members of the base class are initialised first, so `store` already exists here. Tests can
    // therefore check the keys that this object writes.
    SafetySettings settings{*store};
    ReversibleSettings<void> pending;
    SafetySettingsSection* section = nullptr;
    platform::CanvasGroup* rows = nullptr;
    platform::CanvasGroup* showstopperRow = nullptr;
    platform::Button* preview = nullptr;
    int sounds = 0, restarts = 0;
};

TEST_F(SafetySection, ShowsTheStoredValuesAndDimsTheModerationRows) {
    EXPECT_FALSE(section->ModerateContentToggle->IsOn());
    EXPECT_TRUE(section->ModerateTextToggle->IsOn());
    // The setting's default is on, so the section has to combine it with the device check before
    // it sets the toggle.
    EXPECT_FALSE(section->UseShowstopperToggle->IsOn());  // not capable: shown off
    EXPECT_FLOAT_EQ(rows->alpha, 0.3f);
    EXPECT_FALSE(rows->interactable);
    EXPECT_FALSE(preview->Interactable());
    // The rows and the preview button follow the toggle as shown, not the stored value, which
    // stays off until the queue is applied.
    section->ModerateContentToggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(rows->alpha, 1.0f);
    EXPECT_TRUE(preview->Interactable());
    EXPECT_FLOAT_EQ(showstopperRow->alpha, 0.3f);    // the device cannot run the model
    EXPECT_FALSE(settings.ModerateContent.Value());  // only pending
}

TEST_F(SafetySection, CancelDropsAndConfirmStoresTheFinalState) {
    section->HideLobbyCodyToggle->SetIsOn(true);
    pending.Discard();  // the page was cancelled
    EXPECT_FALSE(settings.HideLobbyCode.Value());
    EXPECT_FALSE(store->HasKey("saf_hidelobbycode"));

    section->HidePlayerNamesToggle->SetIsOn(true);
    section->HidePlayerNamesToggle->SetIsOn(false);
    section->HidePlayerNamesToggle->SetIsOn(true);
    section->UseShowstopperToggle->SetIsOn(true);  // not capable: stores off
    // Of the five toggle changes one was discarded, three fell on the names key and one on the
    // showstopper key, which leaves two entries.
    EXPECT_EQ(pending.PendingApplyCount(), 2u);    // one change per key
    // The sound plays per change, even for one discarded later: 1 lobby code + 3 names + 1
    // showstopper = 5. Restarts stop at 3, so not every change asks for one.
    EXPECT_EQ(sounds, 5);
    EXPECT_EQ(restarts, 3);
    pending.ApplyOnce();
    EXPECT_TRUE(settings.HidePlayerNames.Value());
    EXPECT_EQ(store->GetInt("saf_hidepn"), std::optional<std::int32_t>(1));
    // The default is on, so off here shows that applying wrote the value and did not skip the
    // change.
    EXPECT_FALSE(settings.UseShowstopper.Value());
}

TEST(NameHash, FixturesAndIndex) {
    EXPECT_EQ(FixedStringHash(std::string_view("")), 371857150);
    EXPECT_EQ(NameHasher::IndexOf(std::numeric_limits<std::int32_t>::min(), 3), 2u);  // 2^31 mod 3
    // The index comes from the magnitude: 7 mod 3 = 1. A plain C++ remainder would give -1, and a
    // cast to uint32 would give 4294967289 mod 3 = 0.
    EXPECT_EQ(NameHasher::IndexOf(-7, 3), 1u);
    NameHasher hasher;
    // Blanks around a name, empty lines and carriage returns are dropped, but the blank inside a
    // name stays.
    hasher.LoadNames("  Red Apple \n\nBlue Fig\r\n Calm Kiwi\n");
    EXPECT_EQ(hasher.Nicks(), (std::vector<std::string>{"Red Apple", "Blue Fig", "Calm Kiwi"}));
    const std::string name = hasher.GetHashedName("Ann");
    // The index depends on the length of the list and the name on its order, so editing the list
    // can give the same nick another name.
    EXPECT_EQ(name, hasher.Nicks()[NameHasher::IndexOf(FixedStringHash(std::string_view("Ann")), 3)]);
    EXPECT_EQ(hasher.GetHashedName("Ann"), name);  // stable
    EXPECT_EQ(hasher.HashNickIfNeeded("Ann", false, "Me"), "Ann");
    // The player's own nick, passed last, stays readable even with hiding on.
    EXPECT_EQ(hasher.HashNickIfNeeded("Me", true, "Me"), "Me");
    EXPECT_EQ(hasher.HashNickIfNeeded("Ann", true, "Me"), name);

    NameHasher empty;  // no names loaded: a neutral name, never the nick
    EXPECT_EQ(empty.GetHashedName("Ann"), HashedNames::NeutralName("Ann"));
    EXPECT_NE(empty.GetHashedName("Ann"), "Ann");
}

TEST(NameHash, TheToolKeepsNamesOfElevenCharacters) {
    // Fruits come first in the arguments and form the outer loop, so all adjectives for Apple
    // precede those for Melon. Lines are trimmed before repeats are dropped, which leaves 2 fruits
    // x 3 adjectives = 6 names.
    const auto names = NameHasher::MakeNames("Apple\nMelon\n Apple \n", "Brave\nSunny\nShy\n\nBrave");
    // "Brave Apple" and "Sunny Apple" have 11 characters; "Brave Melon" too; "Shy Melon" 9.
    EXPECT_EQ(names, (std::vector<std::string>{"Brave Apple", "Sunny Apple", "Shy Apple", "Brave Melon", "Sunny Melon",
                                               "Shy Melon"}));
    EXPECT_TRUE(NameHasher::MakeNames("Cherry", "Brave").empty());  // "Brave Cherry" has 12
}

TEST(NameHash, TheCommittedListIsTheToolsOutput) {
    testsupport::TempDir dir;
    const std::filesystem::path out = dir.Path() / std::string(NameHasher::kPreloadedFileName);
    NameHasher tool;
    ASSERT_TRUE(tool.CreateFile(ReadFile(kAssets / "names" / "fruit.txt"),
                                ReadFile(kAssets / "names" / "adjectives.txt"), &out));
    // After an edit to either source list the committed file must be generated again, or this
    // comparison fails.
    EXPECT_EQ(ReadFile(out), ReadFile(kAssets / "names" / std::string(NameHasher::kPreloadedFileName)));
    EXPECT_GT(tool.Nicks().size(), 100u);
}

TEST(NameHash, AHiddenNickShowsTheClientsNameOrTheNeutralOne) {
    MatchContext match;
    ASSERT_TRUE(match.LoadAssets(kAssets));
    SkiffPresence remote("other", "Ann");
    // An empty hasher is allowed and leads to the neutral name, so hiding never falls back to the
    // nick.
    EXPECT_EQ(DisplaySafeName(remote, "me", true, {}), HashedNames::NeutralName("Ann"));
    const HashedNames::Hasher names = [&match](const std::string& nick) { return match.Names().GetHashedName(nick); };
    EXPECT_EQ(DisplaySafeName(remote, "me", true, names), match.Names().GetHashedName("Ann"));
    EXPECT_EQ(DisplaySafeName(remote, "me", false, names), "Ann");
}

}  // namespace
}  // namespace scrivora
