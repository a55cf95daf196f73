/*
 * Gives the matches tab's tests a complete screen that they can click through and then question.
 * SetUp prepares canvas, input and a first archive; Open writes the matches, swaps in an archive
 * that reads them from disk, fills the services and builds the tab. Click and ClickNamed feed the
 * scripted input and run frames until it is used up. Results are then read from the recorded
 * infos, prompts and copies, from the visible rows, or from disk. Open has to come before any
 * helper that touches the tab, because parts is empty until then.
 */
#pragma once
// The sketchbook's matches tab built in the software renderer over a real archive folder:
// three saved matches (a Chain, a Sync and an ML match) written through MatchDAO, the
// tab and its viewer driven by scripted clicks. Prompts answer yes at once and are
// recorded with the info boxes; the copy into the sketches writes real sketch files.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/DrawInputDevices.h"
#include "core/ZoIO.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "sketchbook/book/SketchbookScene.h"
#include "sketchbook/gif/ChainGifExport.h"
#include "sketchbook/matches/MatchDAO.h"
#include "sketchbook/sketches/SketchLibrary.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::testing {

// A day in ticks of 100 nanoseconds: 86,400 seconds times 10,000,000.
inline constexpr std::int64_t kDay = 864'000'000'000;
// A fixed point in time that the match dates count back from, so they are the same on every run.
inline constexpr std::int64_t kNow = 639'000'000'000'000'000;
inline constexpr const char* kChainId = "0a1b2c3d-0000-4000-8000-00000000000a";
inline constexpr const char* kSyncId = "0a1b2c3d-0000-4000-8000-00000000000b";
inline constexpr const char* kMLId = "0a1b2c3d-0000-4000-8000-00000000000c";

// Three points in normalized coordinates, the middle one halfway across: from 0.1 to 0.5 it lies
// at 0.3. The phone flag marks the line as drawn on a mobile device.
inline LineInformation Stroke(float x0, float x1, bool phone = false) {
    LineInformation line;
    line.Points = {{x0, 0.2f}, {(x0 + x1) / 2, 0.5f}, {x1, 0.3f}};
    line.BrushSize = 12;
    line.Color = 0x2E86C1;
    line.IsNormalized = true;
    line.IsMobileLine = phone;
    return line;
}

// The single point holds grid column and row, not a normalized position as in Stroke.
inline LineInformation Cell(float column, float row) {
    LineInformation cell;
    cell.DrawElementType = DrawElementT::PixelArt;
    cell.Points = {{column, row}};
    cell.Color = 0xC0392B;
    return cell;
}

class MatchesTabRig : public ::testing::Test {
protected:
    static constexpr int kWidth = 960, kHeight = 540;

    testsupport::TempDir data;
    ZoIO files{data.Path()};
    testsupport::ScopedLogCapture log;
    testsupport::SteppedRuntime rt;
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps frameSteps;
    platform::MemoryKeyValueStore drawingPreferences;
    // Built from the three members above it, which therefore have to be declared first.
    DrawingContext drawing{drawingPreferences, devices, frameSteps};
    platform::ScriptedInputSource script;
    platform::SceneObject* canvas = nullptr;
    // Held by pointer because Open replaces the archive that SetUp made.
    std::unique_ptr<MatchDAO> archive;
    SketchLibrary sketches{files};
    testsupport::FakeTextLookup texts;
    SketchbookServices services;
    SketchbookMatchesParts parts;
    std::vector<std::string> infos, prompts;
    std::vector<SavedDrawing> copies;
    ChainGifExport gif;
    // To be set before Open, which passes it to the global flag and to the tab's construction.
    bool phone = false;
    // The services hold only a raw pointer to this store, so the fixture has to keep it alive.
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();

    void SetUp() override {
        // Stored filter switches and values stay with the test.
        services.preferences = store.get();
        DrawingSortingLayers::RegisterAll();
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        canvas = &testsupport::MakeRigScreen(rt.runtime, "Canvas", {0.22f, 0.30f, 0.36f, 1}, platform::Input::Main(),
                                             script);
        MatchArchiveHooks hooks;
        // Any mode other than Chain is named Sync here, the ML match included.
        hooks.localisedModeName = [](GameMode mode) { return std::string(mode == GameMode::Chain ? "Chain" : "Sync"); };
        archive = std::make_unique<MatchDAO>(files, hooks);
    }
    void TearDown() override {
        // A running export is stopped first, before the tab and the runtime it may work with are
        // taken down.
        gif.StopProcessing();
        // Destroyed while the archive and services handed to it still exist. The check covers
        // tests that end without having called Open.
        if (parts.tab) platform::SceneObject::DestroyImmediate(&parts.tab->Object());
        rt.Frame();
        // The flag is global and Open may have set it, so it would carry over into the next test.
        GlobalVars::SetIsMobile(false);
    }

    // A chain of Ann (one step) and one of a starter saved under an account id (two steps)
    // in round 1, and Ann's chain of round 2 in pixel art on a 32 x 20 canvas.
    std::shared_ptr<SavedChainMatch> ChainMatch() {
        auto m = std::make_shared<SavedChainMatch>();
        m->Id = kChainId;
        m->GameMode = GameMode::Chain;
        m->MatchDate = kNow - 3 * kDay;
        m->Wordlist = "Animals";
        m->Version = SavedMatch::LATEST;
        // The size is stored for the whole match, though only the chain of round 2 is in pixel
        // art.
        m->PixelArtCanvasWidth = 32;
        m->PixelArtCanvasHeight = 20;
        // The prompt carries rich-text markup around its word, while the guess is plain.
        SavedChainMatchMeta first{"char-ann",           "char-bob", "<size=99>cat</size>",  "kitty", "Ann", "Bob",
                                  {Stroke(0.1f, 0.5f)}, "A",        GameSpecialMode::Normal};
        SavedChainMatchMeta second{
            "char-bob", "char-ann", "dog", "wolf", "Bob", "Ann", {Stroke(0.3f, 0.9f)}, "B", GameSpecialMode::Normal};
        SavedChainMatch::SetChain(m->Chains[1], "Ann", {first});
        // The key is an account id, so it matches no nick in the steps; the chain begins with
        // Bob's step and goes on with Ann's.
        SavedChainMatch::SetChain(m->Chains[1], "acc-42", {second, first});
        SavedChainMatchMeta pixel{"char-ann",
                                  "char-bob",
                                  "sun",
                                  "star",
                                  "Ann",
                                  "Bob",
                                  {Cell(0, 0), Cell(3, 2)},
                                  "A",
                                  GameSpecialMode::PixelArt};
        SavedChainMatch::SetChain(m->Chains[2], "Ann", {pixel});
        return m;
    }
    // Ann draws in rounds 1 to 3 on a desktop, Bob in round 1.
    std::shared_ptr<SavedSyncMatch> SyncMatch() {
        auto m = std::make_shared<SavedSyncMatch>();
        m->Id = kSyncId;
        m->GameMode = GameMode::Sync;
        m->MatchDate = kNow - 2 * kDay;
        m->Version = SavedMatch::LATEST;
        // Together with Bob's drawing below this makes four drawings, two of them in round 1.
        for (int round = 1; round <= 3; ++round)
            m->Content[round].push_back(SavedSyncMatchMeta{
                "char-ann", "word" + std::to_string(round), "Ann", {Stroke(0.1f, 0.5f)}, "A", GameSpecialMode::Normal});
        // The one stroke in these matches that is marked as drawn on a phone.
        m->Content[1].push_back(
            SavedSyncMatchMeta{"char-bob", "tree", "Bob", {Stroke(0.2f, 0.4f, true)}, "B", GameSpecialMode::Normal});
        return m;
    }
    std::shared_ptr<SavedMLMatch> MLMatch() {
        auto m = std::make_shared<SavedMLMatch>();
        m->Id = kMLId;
        m->GameMode = GameMode::ML;
        m->MatchDate = kNow - kDay;
        m->Wordlist = "Big animals";
        m->Version = SavedMatch::LATEST;
        // The two rounds differ in both flag and score: true with 0.8734, then false with 0.5.
        m->Content[1].push_back(SavedMLMatchMeta{
            "char-ann", "house", "Ann", {Stroke(0.2f, 0.7f)}, true, 0.8734f, "A", GameSpecialMode::Normal});
        m->Content[2].push_back(SavedMLMatchMeta{
            "char-ann", "boat", "Ann", {Stroke(0.3f, 0.6f)}, false, 0.5f, "A", GameSpecialMode::Normal});
        return m;
    }

    // With `withMatches` false the archive is empty.
    void Open(bool withMatches = true) {
        // Set before the archive is read and the tab is built, so both run under the chosen
        // platform.
        GlobalVars::SetIsMobile(phone);
        if (withMatches) {
            archive->FlushToDisk(ChainMatch());
            archive->FlushToDisk(SyncMatch());
            archive->FlushToDisk(MLMatch());
        }
        // A fresh store reads the table from disk, as the scene finds it at start-up.
        archive = std::make_unique<MatchDAO>(files);
        archive->Initialise();
        // Asks the field on each call, unlike the global flag, which is set once above.
        services.isMobile = [this] { return phone; };
        // The filter panel's and the export button's English captions; other keys stand for
        // their texts.
        texts.texts = {{"SketchbookFilterMode", "Game mode"},
                       {"SketchbookFilterClose", "Close"},
                       {"UseWordlist", "Word list"},
                       {"SaveToSketchbook", "Copy to sketches"}};
        services.uiTexts = &texts;
        services.preferences = store.get();
        services.showInfo = [this](const std::string& key) { infos.push_back(key); };
        // The yes is given inside the call, so the confirmed action has already started when the
        // prompt returns; the key is recorded first.
        services.showPrompt = [this](const std::string& key, std::function<void()> onYes) {
            prompts.push_back(key);
            onYes();
        };
        services.localiseSmart = [](const std::string& key, const std::string& arg) { return key + " " + arg; };
        services.drawHelpers = &drawing.Helpers();
        // Dates in UTC, so the screenshots do not depend on the machine's time zone.
        services.timeSince.shortDate = [](std::chrono::system_clock::time_point t) {
            const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
            std::tm utc{};
            gmtime_r(&seconds, &utc);
            // Two digits each for month, day and year with two slashes make 8 characters, plus the
            // terminating zero.
            char text[16];
            std::strftime(text, sizeof text, "%m/%d/%y", &utc);
            return std::string(text);
        };
        // The tab receives the archive by reference, so the swap above has to be finished by now;
        // replacing it later would leave the tab with a destroyed one.
        parts = BuildMatchesTab(
            *canvas, *archive, services,
            [this](std::vector<LineInformation> lines, bool pixel, std::int32_t g, std::int32_t w, std::int32_t h,
                   bool layerOverride) {
                // Only a sketch that was really written is recorded, so the length of copies
                // counts successful copies.
                if (auto d = WriteDuplicateSketch(sketches, std::move(lines), pixel, g, w, h, layerOverride))
                    copies.push_back(*d);
            },
            &gif, phone);
        rt.Frames(2);
    }

    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 40) and (300,
    // 80) give (200, 60).
    static platform::Vector2 Centre(platform::SceneObject& object) {
        const auto corners = platform::RectTransform::Of(object).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // The position is worked out after the first frame, or the click could land where a row used
    // to be. Frames then run until the script is used up, and one more lets the effects show.
    void Click(platform::SceneObject& object) {
        rt.Frame(0.02);  // layouts settle after rows moved
        script.Click(Centre(object));
        while (script.FramesLeft() > 0) rt.Frame(0.02);
        rt.Frame(0.02);
    }
    // A path of child names below the tab ("MatchDisplayer/SketchbookExport").
    void ClickNamed(const std::string& path) {
        platform::SceneObject* found = &parts.tab->Object();
        std::size_t start = 0;
        // With MatchDisplayer/ExportAll the slash is at 14, so the first name is characters 0 to
        // 13 and the next starts at 15. No further slash is found, the end becomes the length 24,
        // and start moves to 25, which ends the loop. A name that is not found ends it early with
        // null.
        while (found != nullptr && start <= path.size()) {
            const std::size_t end = std::min(path.find('/', start), path.size());
            found = found->FindChild(path.substr(start, end - start));
            start = end + 1;
        }
        // A failed ASSERT leaves only this helper; the calling test carries on without the click.
        ASSERT_NE(found, nullptr) << path;
        Click(*found);
    }
    // Lists the match ids in the order of the child objects, leaving out inactive ones and
    // children that are not match rows.
    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (platform::SceneObject* child : parts.tab->Parent.Get()->Children()) {
            if (!child->ActiveSelf()) continue;
            if (auto* row = child->GetComponent<SavedMatchEntry>()) ids.push_back(row->AssocMatch->Id);
        }
        return ids;
    }
    // Does not look at whether the row is active, unlike ShownIds, and gives null for an id
    // without a row.
    SavedMatchEntry* RowOf(const std::string& id) const {
        for (SavedMatchEntry* row : parts.tab->Rows())
            if (row->AssocMatch->Id == id) return row;
        return nullptr;
    }
    // Reads through a new archive, so it sees what was written and not what the tab's archive
    // holds in memory. An unknown id also gives false.
    bool FavoritedOnDisk(const std::string& id) {
        MatchDAO fresh(files);
        fresh.Initialise();
        for (const auto& e : fresh.LoadedMatchMetaInfo().Entries)
            if (e->Id == id) return e->Favorited;
        return false;
    }
};

}  // namespace scrivora::testing
