/*
 * Drives the real word-list window through scripted mouse and keyboard input, one stepped frame at
 * a time. A test scripts the server's replies and saves its lists first, then calls Open, acts
 * with Click, Type and Key, and waits with Pump for what the hub answers. The window works on the
 * fixture's own files, registry, flags and clock through pointers, so a test can prepare or
 * inspect them directly, and the window must be destroyed before they are. Info texts and prompts
 * collect in vectors for the tests to compare.
 */
#pragma once
// The word-list window built in the software renderer against a scripted hub: a
// FakeHttpServer on 127.0.0.1 stands for the word-list hub (fake at the edge: it answers
// what each test scripts and records every request). Prompts answer yes at once and are
// recorded with the info boxes. The player is "me" ("Ann").
#include <gtest/gtest.h>

#include <thread>

#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Input.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/web/FakeHttpServer.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/WordlistRegistry.h"
#include "core/ZoIO.h"
#include "sketchbook/wordlists/browsers/LocalWordlistBrowser.h"
#include "sketchbook/wordlists/browsers/RemoteWordlistBrowser.h"
#include "sketchbook/wordlists/editor/WordlistEditor.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora::testing {

// Counted in ticks of which 10,000,000 make a second: 86,400 seconds times that gives this value.
inline constexpr std::int64_t kDay = 864'000'000'000;
inline constexpr std::int64_t kNow = 639'000'000'000'000'000;

// Words are the first three characters of the name plus a number: "Plants" with 2 words gives
// "Pla0" and "Pla1". They are distinct, so cleaning keeps them all. An empty id makes an
// unpublished list, and the author "me" makes it the player's own.
inline std::shared_ptr<ZoWordlist> MakeList(const std::string& id, const std::string& name, const std::string& author,
                                            std::size_t words, std::int64_t updatedAt = kNow) {
    auto list = std::make_shared<ZoWordlist>();
    list->Id = id;
    list->Name = name;
    list->Description = "Words for a test";
    list->CreatedById = author;
    list->CreatedByNick = author == "me" ? "Ann" : author;
    list->UpdatedAt = updatedAt;
    for (std::size_t i = 0; i < words; ++i) list->Words.push_back(name.substr(0, 3) + std::to_string(i));
    return list;
}

template <typename T>
platform::FakeHttpReply Proto(const T& message) {
    const platform::Bytes bytes = platform::proto::Encode(message);
    // The string is built from a range and not from a C string, so zero bytes in the message
    // survive.
    return platform::FakeHttpReply::Bytes(std::string(bytes.begin(), bytes.end()), "application/x-protobuf");
}

inline WordlistMetaInfo Hit(const std::string& id, const std::string& name, const std::string& author = "bob") {
    WordlistMetaInfo hit;
    hit.Id = id;
    hit.Name = name;
    hit.CreatedById = author;
    hit.CreatedByNick = author;
    hit.WordCount = 90;
    hit.DateOrPopularity = 7;
    return hit;
}

class WordlistRig : public ::testing::Test {
protected:
    static constexpr int kWidth = 640, kHeight = 360;

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The files need the directory, the HTTP client needs the runtime's queue, and the
    // hub needs the client, the server and the clock.
    testsupport::TempDir data;
    ZoIO files{data.Path()};
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    testsupport::ScopedLogCapture log;
    platform::FakeHttpServer server;
    testsupport::SteppedRuntime rt;
    platform::HttpClient http{rt.runtime.Queue()};
    // One clock shared by the hub and the window. Each reading by the hub moves it on by a second,
    // while the window's nowTicks only reads it, so a test comparing a time stamp with `ticks`
    // must do so before the hub reads the clock again.
    std::int64_t ticks = kNow;
    // The lambda is called on the spot because `files` is set after the other dependencies. The
    // server address is itself a function, asked for when needed.
    WordlistHubConnector hub{[this] {
        WordlistHubDependencies d{http, [this] { return server.BaseUrl(); },
                                  [] {
                                      return WordlistHubIdentity{"me", "ticket-me", "Ann"};
                                  },
                                  // A second passes between readings, so the search pacing never holds a search.
                                  [this] { return ticks += 10'000'000; }};
        d.files = &files;
        return d;
    }()};
    // Stands for the list shipped with the game: it has no author and the oldest possible time,
    // and takes up one row in the local tab beside the lists a test saves.
    std::shared_ptr<ZoWordlist> builtIn = MakeList("0", "English words", "", 300, 0);
    WordlistRegistry registry{files, [this] { return std::vector<std::shared_ptr<ZoWordlist>>{builtIn}; }};
    WordlistFlagRegistry flags;
    platform::ScriptedInputSource script;
    platform::SceneObject* canvas = nullptr;
    WordlistManager* window = nullptr;
    GameSpec spec;
    std::vector<std::string> infos, prompts;
    testsupport::FakeTextLookup texts;
    // Goes up when a wait box is shown and down when its closing function is called, so zero means
    // that every box was closed again.
    int waitBoxesOpen = 0;
    bool phone = false;

    void SetUp() override {
        // Stored filter values stay with the test.
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        canvas = &testsupport::MakeRigScreen(rt.runtime, "Canvas", {0.22f, 0.30f, 0.36f, 1}, platform::Input::Main(),
                                             script);
        // Nobody subscribed to anything unless a test says so.
        server.On("*", "/own/*", Proto(WordlistMetaInfoContainer{}));
        server.On("*", "/checkupdate/*", platform::FakeHttpReply::Status(204));
    }
    void TearDown() override {
        // The window goes first because it holds pointers to the members below the fixture. It is
        // null if the test never called Open.
        if (window) platform::SceneObject::DestroyImmediate(&window->Object());
        rt.Frame();
    }

    // Call this once per test and use Reopen for a second visit: the pointer is overwritten here
    // without destroying an earlier window. Set `phone` and save any lists beforehand.
    WordlistManager& Open(bool inEditorContext) {
        WordlistWindowServices s;
        s.widgets.store = store.get();
        s.rows.localPlayerId = [] { return std::string("me"); };
        s.rows.uiTexts = &texts;
        s.isMobile = [this] { return phone; };
        s.showInfo = [this](const std::string& text) { infos.push_back(text); };
        s.showPrompt = [this](const std::string& text, std::function<void()> onYes) {
            prompts.push_back(text);
            // Runs inside the call that shows the prompt, so the confirmed action has already
            // started when control returns to the button's handler.
            onYes();
        };
        // The cancel callback is dropped, so a wait box here ends only when the window closes it.
        s.showCancellableWaitBox = [this](std::function<void()>) {
            ++waitBoxesOpen;
            return std::function<void()>([this] { --waitBoxesOpen; });
        };
        s.gameSpec = [this] { return &spec; };
        s.playerName = [] { return std::string("Ann"); };
        s.nowTicks = [this] { return ticks; };
        s.hub = &hub;
        s.registry = &registry;
        s.files = &files;
        s.flags = &flags;
        window = &BuildWordlistWindow(*canvas, std::move(s), inEditorContext);
        window->Object().SetActive(true);
        rt.Frames(2);
        return *window;
    }

    // The window closed and built again, as the next visit to the screen does.
    WordlistManager& Reopen(bool inEditorContext) {
        // Only the window is rebuilt. The key-value store, files and registry belong to the
        // fixture and carry over, which lets a test check what is remembered between visits.
        platform::SceneObject::DestroyImmediate(&window->Object());
        window = nullptr;
        rt.Frame();
        return Open(inEditorContext);
    }

    // Replies arrive in real time from the server, so frames are run until the condition holds
    // instead of a fixed number of them. The wait is bounded, so assert the result.
    bool Pump(const std::function<bool()>& done) {
        return testsupport::PumpUntil(done, [this] {
            rt.Frame(0.02);
            std::this_thread::yield();
        });
    }
    // Runs frames for a short while of real time, for "nothing more arrives".
    void Settle(int milliseconds = 200) {
        // Measured on the real clock, because stepped frames can run through far faster than a
        // late reply would take to arrive.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            rt.Frame(0.02);
            std::this_thread::yield();
        }
    }

    // These casts are unchecked. Editor() in particular holds only for the desktop window; with
    // `phone` set, the member is a WordlistViewer_M.
    LocalWordlistBrowser& Local() { return *static_cast<LocalWordlistBrowser*>(window->LocalWordlist.Get()); }
    RemoteWordlistBrowser& Search() { return *static_cast<RemoteWordlistBrowser*>(window->RemoteWordlist.Get()); }
    platform::SceneObject& Panel() { return *window->Object().FindChild("Panel"); }
    WordlistEditor& Editor() { return *static_cast<WordlistEditor*>(window->Editor.Get()); }

    static platform::Vector2 Centre(platform::SceneObject& object) {
        const auto corners = platform::RectTransform::Of(object).WorldCorners();
        // Corners 0 and 2 lie diagonally opposite: (10, 20) and (30, 60) give the centre (20, 40).
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Clicks a screen position, not the object, so the target must be visible and uncovered. The
    // extra frame lets the window react before the test looks.
    void Click(platform::SceneObject& object) {
        script.Click(Centre(object));
        while (script.FramesLeft() > 0) rt.Frame(0.02);
        rt.Frame(0.02);
    }
    // Goes to whichever field has the focus, so click or activate one first.
    void Type(const std::string& text) {
        script.Type(text).NextFrame();
        while (script.FramesLeft() > 0) rt.Frame(0.02);
    }
    void Key(platform::KeyCode key) {
        // Press and release fall in separate frames, so that the window sees the key held down for
        // one.
        script.PressKey(key).NextFrame().ReleaseKey(key).NextFrame();
        while (script.FramesLeft() > 0) rt.Frame(0.02);
        rt.Frame(0.02);
    }
    // The phone's filter panel of a tab: opened by the filter button, its rows switched and
    // typed into, languages picked in the pop-up; closing it applies the filters.
    static platform::SceneObject& FilterRow(platform::SceneObject& tab, const char* row) {
        return *tab.FindChild("FilterPanel")->FindChild(row);
    }
    void OpenFilters(platform::SceneObject& tab) { Click(*tab.FindChild("FilterButton")); }
    void SwitchFilter(platform::SceneObject& tab, const char* row) { Click(*FilterRow(tab, row).FindChild("Switch")); }
    void TypeFilter(platform::SceneObject& tab, const char* row, const std::string& text) {
        Click(*FilterRow(tab, row).FindChild("Field"));
        Type(text);
    }
    void PickLanguages(platform::SceneObject& tab, const std::vector<std::string>& names) {
        // Opens the pop-up that the tiles are then picked from; the choice is confirmed with "Ok"
        // at the end.
        Click(*FilterRow(tab, "Language").FindChild("Field"));
        platform::SceneObject& popup = *tab.FindChild("FilterPanel")->FindChild("LanguagePopup");
        for (const std::string& name : names) Click(*popup.FindChild("Tiles")->FindChild(name));
        Click(*popup.FindChild("Ok"));
    }
    void CloseFilters(platform::SceneObject& tab) { Click(*tab.FindChild("FilterPanel")->FindChild("Close")); }

    static std::string Title(LocalWordlistEntry& row) { return row.Title.Get()->Text(); }
    std::vector<std::string> ShownTitles() {
        std::vector<std::string> titles;
        // Walks the children in order, so the result also shows the sorting. Hidden rows and
        // children that are not entries are left out.
        for (platform::SceneObject* child : Local().Parent.Get()->Children()) {
            if (!child->ActiveSelf()) continue;
            if (auto* row = child->GetComponent<WordlistEntry>()) titles.push_back(row->Title.Get()->Text());
        }
        return titles;
    }
    // Compares the title as displayed and returns the first match, or null if there is none.
    // Unlike ShownTitles, it does not check whether the row is active.
    LocalWordlistEntry* RowOf(const std::string& title) {
        for (LocalWordlistEntry* row : Local().Rows()) {
            if (Title(*row) == title) return row;
        }
        return nullptr;
    }
    std::vector<std::string> Paths(const std::string& prefix) const {
        std::vector<std::string> paths;
        for (const auto& request : server.Requests()) {
            // Searching backwards from position 0 can match only at the start: "/list" finds
            // "/list/Code000042" but not "/own/list".
            if (request.path.rfind(prefix, 0) == 0) paths.push_back(request.path);
        }
        return paths;
    }
};

}  // namespace scrivora::testing
