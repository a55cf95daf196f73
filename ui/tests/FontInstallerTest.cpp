// The font installer's branches against a scripted catalogue, and the local catalogue.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/runtime/MainThreadQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/tests/UiFixture.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "ui/fonts/AssetCatalogue.h"
#include "ui/fonts/FontAssetInstaller.h"
#include "ui/fonts/RichTextFontLoadingHelper.h"

namespace scrivora {
namespace {

// Completes loads when the test says so, in order; keys in `missing` fail.
class ScriptedCatalogue : public IAssetCatalogue {
public:
    // Read when the queued completion runs, not when InitializeAsync() is called, so setting it
    // before CompleteAll() is early enough.
    bool initSucceeds = true;
    // Looked up when a load completes, so a test may change it between two rounds of
    // CompleteAll().
    std::set<std::string> missing;
    // The queued closures hold this catalogue's address, so it has to outlive them.
    std::deque<std::function<void()>> pending;
    // Filled at the call itself, in request order, so a load that fails later is listed as well.
    std::vector<std::string> requested;

    void InitializeAsync(InitDone done) override {
        pending.push_back([this, done] { done(initSucceeds); });
    }
    void LoadAssetAsync(const std::string& key, LoadDone done) override {
        requested.push_back(key);
        pending.push_back([this, key, done] {
            AssetLoadResult r;
            if (missing.count(key) != 0) {
                // The settings test expects this text after "Reason:" in the log, so the two have
                // to change together.
                r.error = "missing " + key;
            } else {
                r.succeeded = true;
                r.file = "/assets/" + key;
                // The settings key gets JSON whose size of 30 can be recognised in the engine
                // afterwards. The other keys get a dummy body, as the tests look at font keys and
                // not at glyphs.
                r.bytes = std::make_shared<const std::string>(
                    key == FontAssetInstaller::kSettingsKey ? R"({"defaultFontSize": 30})" : "font");
            }
            done(r);
        });
    }
    // Runs until the queue is empty, including entries that a completion adds. One call therefore
    // drives a whole install: initialisation asks for the settings, and the settings ask for the
    // fonts.
    void CompleteAll() {
        while (!pending.empty()) {
            // The entry leaves the queue before it runs. Popping it afterwards would let a nested
            // CompleteAll() run the same entry twice.
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
    }
};

// Member order matters: the catalogue and the engine are built before the installer that takes
// them and are destroyed after it. The log capture comes first so that it covers the others from
// their construction on.
struct InstallerRig {
    testsupport::ScopedLogCapture log;
    ScriptedCatalogue catalogue;
    RichTextEngine engine;
    FontAssetInstaller installer{catalogue, engine};
    // Reduces the fallback list to its keys in list order, so one comparison covers content, order
    // and duplicates.
    std::vector<std::string> Fallbacks() const {
        std::vector<std::string> keys;
        for (const auto& f : engine.Settings().emojiFallbacks) keys.push_back(f->key);
        return keys;
    }
    // Searches the whole captured text for a part, so further log lines do not disturb the check.
    bool Logged(const std::string& line) { return log.Text().find(line) != std::string::npos; }
};

// A failed initialisation is logged but does not end the chain: the settings and the fonts are
// still requested and put to use.
TEST(FontAssetInstallerTest, FailedInitialisationStillInstallsTheFonts) {
    InstallerRig rig;
    rig.catalogue.initSucceeds = false;
    rig.installer.RegisterAddressableCallback();
    rig.catalogue.CompleteAll();
    EXPECT_TRUE(rig.Logged("Starting to init addressables ..."));
    EXPECT_TRUE(rig.Logged("Addressables initialization failed!"));
    EXPECT_FLOAT_EQ(rig.engine.Settings().defaultFontSize, 30);  // the loaded settings are in use
    ASSERT_TRUE(rig.engine.Settings().defaultFont);
    EXPECT_EQ(rig.engine.Settings().defaultFont->key, FontAssetInstaller::kDefaultFontKey);
    EXPECT_EQ(rig.Fallbacks(), (std::vector<std::string>{"NotoColorEmoji Color", "Sprite Assets/Zo"}));
}

// Every block has its own rig, so fonts installed in one cannot hide a failure in the next.
TEST(FontAssetInstallerTest, BranchesFailOnTheirOwn) {
    {  // The sprite font is missing: the emoji font alone.
        InstallerRig rig;
        rig.catalogue.missing = {FontAssetInstaller::kSpriteFontKey};
        rig.installer.RegisterAddressableCallback();
        rig.catalogue.CompleteAll();
        EXPECT_TRUE(rig.Logged("Unable to load Zo sprite font file!"));
        EXPECT_EQ(rig.Fallbacks(), (std::vector<std::string>{"NotoColorEmoji Color"}));
        EXPECT_TRUE(rig.engine.Settings().defaultFont);
    }
    {  // The emoji font is missing: the old list stays, the default font still comes.
        InstallerRig rig;
        // A complete install comes first, so that there is a two-entry list for the failing reload
        // to leave alone. The key goes missing after that round, which makes just the reload fail.
        rig.installer.RegisterAddressableCallback();
        rig.catalogue.CompleteAll();
        rig.catalogue.missing = {FontAssetInstaller::kEmojiFontKey};
        rig.installer.LoadAssetAndHandleResult_Emoji();
        rig.catalogue.CompleteAll();
        EXPECT_TRUE(rig.Logged("Unable to load emoji font file!"));
        EXPECT_EQ(rig.Fallbacks(), (std::vector<std::string>{"NotoColorEmoji Color", "Sprite Assets/Zo"}));
    }
    {  // No settings: neither font is loaded.
        InstallerRig rig;
        rig.catalogue.missing = {FontAssetInstaller::kSettingsKey};
        rig.installer.RegisterAddressableCallback();
        rig.catalogue.CompleteAll();
        EXPECT_TRUE(rig.Logged("Unable to load richtext settings file! Reason: missing RichText Settings"));
        // A single request shows that the fonts are asked for after the settings have arrived and
        // not alongside them.
        EXPECT_EQ(rig.catalogue.requested, (std::vector<std::string>{"RichText Settings"}));
        EXPECT_FALSE(rig.engine.Settings().defaultFont);
    }
}

TEST(FontAssetInstallerTest, ASecondCallReplacesTheList) {
    InstallerRig rig;
    rig.installer.RegisterAddressableCallback();
    rig.catalogue.CompleteAll();
    rig.installer.LoadAssetAndHandleResult_Emoji();
    rig.installer.LoadAssetAndHandleResult_LibSans();
    rig.catalogue.CompleteAll();
    // Were the reloaded fonts appended, the list would grow past the two entries of the first
    // install.
    EXPECT_EQ(rig.Fallbacks().size(), 2u);
}

// The initialisation callback is still queued when the installer leaves its scope. CompleteAll()
// then runs it with the installer gone, and it has to stop before asking for the settings, which
// is why no key was requested.
TEST(FontAssetInstallerTest, CompletionsAfterTheInstallerIsGoneAreDropped) {
    ScriptedCatalogue catalogue;
    RichTextEngine engine;
    {
        FontAssetInstaller installer(catalogue, engine);
        installer.RegisterAddressableCallback();
    }
    catalogue.CompleteAll();
    EXPECT_TRUE(catalogue.requested.empty());
}

TEST(LocalAssetCatalogueTest, LoadsByKeyOnTheMainThreadQueue) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "fonts");
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the catalogue reads them. The directory has to exist by then, since a stream does not create
    // one.
    std::ofstream(dir.Path() / "fonts" / "a.ttf") << "face";
    platform::MainThreadQueue queue;
    // The keys cover three outcomes: A has a file, Gone has an entry whose file does not exist,
    // and Unknown has no entry.
    LocalAssetCatalogue catalogue(dir.Path(), {{"A", "fonts/a.ttf"}, {"Gone", "fonts/none.ttf"}}, queue);
    std::vector<AssetLoadResult> results;
    for (const char* key : {"A", "Gone", "Unknown"}) {
        catalogue.LoadAssetAsync(key, [&](const AssetLoadResult& r) { results.push_back(r); });
    }
    EXPECT_TRUE(results.empty());  // nothing completes inside the call
    queue.Drain();
    // Stops on a wrong count, because the indexing below would otherwise run past the end. The
    // results are read in request order.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].succeeded);
    EXPECT_EQ(*results[0].bytes, "face");
    EXPECT_FALSE(results[1].succeeded);
    EXPECT_EQ(results[2].error, "No asset with key 'Unknown'");
    // The built-in table has no sprite font, so a catalogue made from it would answer that key the
    // way Unknown is answered above.
    EXPECT_EQ(LocalAssetCatalogue::GameEntries().count(FontAssetInstaller::kSpriteFontKey), 0u);
}

class FontLoadingHelperTest : public platform::testing::UiFixture {};

// Three objects differ in one thing each: the first is complete, the second has no label, the
// third has a label but no font name. Just the first leads to a request, and the third produces
// the logged error.
TEST_F(FontLoadingHelperTest, AssignsTheLoadedFontOrSaysWhy) {
    testsupport::ScopedLogCapture log;
    ScriptedCatalogue catalogue;
    platform::RectTransform& rt = scene.Make("label", *canvas, {100, 30});
    auto* label = rt.Object().AddComponent<platform::Label>();
    auto* helper = rt.Object().AddComponent<RichTextFontLoadingHelper>(catalogue);
    helper->AssignedFontAsset = "Fonts & Materials/LiberationSans SDF";
    platform::RectTransform& bare = scene.Make("bare", *canvas, {100, 30});
    bare.Object().AddComponent<RichTextFontLoadingHelper>(catalogue)->AssignedFontAsset = "X";
    platform::RectTransform& unset = scene.Make("unset", *canvas, {100, 30});
    unset.Object().AddComponent<platform::Label>();
    unset.Object().AddComponent<RichTextFontLoadingHelper>(catalogue);
    // The font names are assigned after AddComponent(), so the helpers have to read them no
    // earlier than this frame.
    scene.Frame();
    catalogue.CompleteAll();
    EXPECT_EQ(label->FontAsset(), "Fonts & Materials/LiberationSans SDF");
    EXPECT_EQ(catalogue.requested.size(), 1u);  // the one without a label loads nothing
    EXPECT_EQ(log.Single(), "E:AssignedFontAsset is not set in RichTextFontLoadingHelper.");
}

}  // namespace
}  // namespace scrivora
