// The lobby browser's region panel and sort controls over a fake browser: the region
// filter (the two Asian regions together), ping texts and glyphs from scripted pings,
// choosing a region, and the sort controls' arrows, directions and keys.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/settings/MenuSettingKeys.h"
#include "app/services/RuntimeGameClock.h"
#include "lobby/LobbyServiceClient.h"
#include "lobby/ZoLobbyRelaysHandler.h"
#include "lobby/browse/LobbyRegionSetting.h"
#include "lobby/browse/LobbySorting.h"
#include "lobby/browse/ServerRegionSetting.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Toggle.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Runs the region panel and the sort controls as scene objects against in-memory fakes. The ping
// hook holds back each completion callback until AnswerAll, so tests can look at the panel both
// before and after the answers arrive. Fixtures fill in the components' fields in SetUp, and the
// first Frame then lets the components set themselves up from them. Choosing a region goes through
// the key-value store, which the relay handler's hook reads as well. In the sorting tests the fake
// browser passes its listings back to the manager, and the last list shown is what gets checked.
struct ScriptedPings final : RelayPingHook {
    std::map<std::string, int> latest;
    std::vector<std::function<void()>> waiting;
    std::vector<double> cacheSeconds;
    // Sends nothing and ignores the address list. It notes the cache validity, so tests can tell a
    // normal ping from a refresh, and parks the callback until AnswerAll.
    void PingAll(const std::set<std::string>&, bool, double, double cache, std::function<void()> done) override {
        cacheSeconds.push_back(cache);
        waiting.push_back(std::move(done));
    }
    void AnswerAll() {
        // The batch is moved out before the callbacks run. One that calls PingAll again then adds
        // to the emptied list instead of growing the vector being looped over, and its answer
        // waits for the next AnswerAll.
        auto batch = std::move(waiting);
        for (auto& done : batch) done();
    }
    // An address without an entry gives nullopt, meaning no result yet. A failed ping is scripted
    // as an entry holding -9999, which is returned like any other value.
    std::optional<int> LatestPingMs(const std::string& ip) const override {
        const auto it = latest.find(ip);
        return it == latest.end() ? std::nullopt : std::optional<int>(it->second);
    }
};

struct NoIdentity final : SessionTicketSource {
    std::string SessionTicket() const override { return "t"; }
};

struct FakeBrowser final : ILobbyBrowser {
    std::vector<TrackedLobby> listings;
    // Keeps each list handed over, so a test can tell "nothing was shown" from "an empty list was
    // shown".
    std::vector<std::vector<TrackedLobby>> shown;
    int filterRuns = 0;
    std::function<void()> onFilters;
    const std::vector<TrackedLobby>& RecentLobbyListings() const override { return listings; }
    void CreateLobbyEntries(const std::vector<TrackedLobby>& lobbies) override { shown.push_back(lobbies); }
    void ApplyFiltersThroughManager() override {
        ++filterRuns;
        // The callback is optional: the region fixture leaves it unset, while the sorting fixture
        // uses it to reach the manager.
        if (onFilters) onFilters();
    }
};

// The defaults make lobbies equal in all sort keys, so a test varies just the one it is about.
TrackedLobby Lobby(const std::string& code, ServerRegion region, int players = 1, std::uint8_t minTrust = 1,
                   int drawTime = 60) {
    TrackedLobby lobby;
    lobby.RoomCode = code;
    lobby.Region = region;
    lobby.PlayerCountAccordingToHost = players;
    lobby.MinTrust = minTrust;
    lobby.DrawTime = drawTime;
    return lobby;
}

std::vector<std::string> Codes(const std::vector<TrackedLobby>& lobbies) {
    std::vector<std::string> codes;
    for (const auto& l : lobbies) codes.push_back(l.RoomCode);
    return codes;
}

RelayServer Relay(std::string ip, ServerRegion region) {
    RelayServer r;
    // The address doubles as the name. Scripted pings are looked up by Ip, so these strings must
    // match the keys used in pings.latest.
    r.Name = r.Ip = std::move(ip);
    r.SupportedRegion = region;
    r.UseRate = 1.0f;
    r.MinVersion = "0.1";
    r.PortMin = 27000;
    r.PortMax = 27100;
    return r;
}

class LobbyRegionTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    void SetUp() override {
        // Three Global relays allow an average with one failure in it, and the single ASIA relay
        // gives a region whose shown value is that relay's own ping.
        relays.OnRelayListReceived(
            std::vector<RelayServer>{Relay("10.0.0.1", ServerRegion::Global), Relay("10.0.0.2", ServerRegion::Global),
                                     Relay("10.0.0.3", ServerRegion::Global), Relay("10.0.1.1", ServerRegion::ASIA)});
        // Drops whatever the relay list itself set off, so that the ping requests counted in the
        // tests come from the panel.
        pings.waiting.clear();
        pings.cacheSeconds.clear();
        root = platform::SceneObject::Create("Region");
        auto* groupObject = platform::SceneObject::Create("Toggles", root);
        LobbyRegionServices services;
        services.preferences = &store;
        services.regionTable = [] {
            // EMEA and DEV_LOCAL carry the same true flag as the two offered regions, so their
            // missing toggles must come from other rules than this flag.
            return std::vector<RegionTableEntry>{{ServerRegion::Global, "Worldwide", true},
                                                 {ServerRegion::DEV_LOCAL, "Local", true},
                                                 {ServerRegion::EMEA, "Europe", true},
                                                 {ServerRegion::ASIA, "Asia", true},
                                                 {ServerRegion::NA, "America", false}};
        };
        services.pings = &pings;
        services.relays = &relays;
        services.browser = &browser;
        services.applyFilters = [this] { ++filterApplies; };
        // The services go in at construction and must be complete by now. The fields below are set
        // afterwards but before the first Frame; clearing the toggle group before that frame
        // leaves the panel without toggles.
        setting = root->AddComponent<LobbyRegionSetting>(services);
        setting->toggleGroup = groupObject->AddComponent<platform::ToggleGroup>();
        // The function equips a new object with the parts of one region toggle. It captures
        // nothing from the fixture, so it can run for any number of toggles.
        setting->toggleTemplate = {
            "RegionToggle", [](platform::SceneObject& o) {
                auto* entry = o.AddComponent<ToggleWithPing>();
                entry->Toggle = o.AddComponent<platform::Toggle>();
                entry->Label = platform::SceneObject::Create("Name", &o)->AddComponent<platform::Label>();
                entry->PingText = platform::SceneObject::Create("Ping", &o)->AddComponent<platform::Label>();
                entry->Glyph = platform::SceneObject::Create("Glyph", &o)->AddComponent<platform::Image>();
            }};
        setting->settingButtonLabel = platform::SceneObject::Create("Label", root)->AddComponent<platform::Label>();
        setting->settingButtonGlyph = platform::SceneObject::Create("Glyph", root)->AddComponent<platform::Image>();
        setting->lowLatencyGlyph = Glyph("low");
        setting->mediumLatencyGlyph = Glyph("medium");
        setting->highLatencyGlyph = Glyph("high");
        setting->settingPanel = platform::SceneObject::Create("Panel", root);
        setting->settingPanel->SetActive(false);
    }
    static std::shared_ptr<const platform::Sprite> Glyph(const std::string& name) {
        auto sprite = std::make_shared<platform::Sprite>();
        sprite->name = name;
        return sprite;
    }
    // Reads the sprite without a null check, so call it only after the panel has given the toggle
    // a glyph.
    std::string GlyphOf(const ToggleWithPing& toggle) const { return toggle.Glyph->GetSprite()->name; }

    platform::MemoryKeyValueStore store;
    platform::HttpClient http{runtime.Queue()};
    LobbyServiceAddresses addresses{LobbyServiceSettings::Single("http://127.0.0.1:9"), store};
    NoIdentity identity;
    LobbyServiceClient service{http, addresses, identity, *runner};
    ScriptedPings pings;
    int relayChoices = 0;
    RuntimeGameClock gameClock{runtime};
    // The hooks capture this and point at gameClock, so the fixture must outlive the relay handler
    // that receives them.
    ZoLobbyRelaysHandler::Hooks RegionHooks() {
        ZoLobbyRelaysHandler::Hooks hooks;
        hooks.clock = &gameClock;
        // Reads the store on each call, so a newly chosen region is seen without rebuilding the
        // handler.
        hooks.serverRegion = [this] { return ServerRegionSetting::Read(store); };
        hooks.setPreferredRelay = [this](const RelayServer&) { ++relayChoices; };
        return hooks;
    }
    // Members are initialised in declaration order. This one must stay below service, pings,
    // identity and gameClock, which it takes by reference or pointer, and below relayChoices,
    // which its hook changes.
    ZoLobbyRelaysHandler relays{service, pings, identity, RegionHooks()};
    FakeBrowser browser;
    int filterApplies = 0;
    platform::SceneObject* root = nullptr;
    LobbyRegionSetting* setting = nullptr;
};

TEST(LobbyRegionFilter, KeepsTheStoredRegionAndTheAsianPairTogether) {
    const std::vector<TrackedLobby> source{Lobby("G1", ServerRegion::Global), Lobby("C1", ServerRegion::CNMAIN),
                                           Lobby("E1", ServerRegion::EMEA), Lobby("A1", ServerRegion::ASIA),
                                           Lobby("G2", ServerRegion::Global)};
    struct Case {
        ServerRegion desired;
        std::vector<std::string> kept;
    };
    // Either Asian region selects both, and the result keeps the source order: C1 stands before A1
    // even when ASIA is wanted. A region without lobbies gives an empty list and does not fall
    // back to all of them.
    for (const Case& c : std::vector<Case>{{ServerRegion::ASIA, {"C1", "A1"}},
                                           {ServerRegion::CNMAIN, {"C1", "A1"}},
                                           {ServerRegion::Global, {"G1", "G2"}},
                                           {ServerRegion::EMEA, {"E1"}},
                                           {ServerRegion::OCE, {}}})
        EXPECT_EQ(Codes(LobbyRegionSetting::LobbiesInRegion(source, c.desired)), c.kept) << ServerRegionName(c.desired);
}

TEST(LobbyRegionFilter, PingTextsAndLevels) {
    struct Case {
        int ping;
        std::string text;
    };
    // Both sides of each limit are covered: 99 and 100, then 299 and 300. Negative values show no
    // number. Zero does show one, but in the colour of the slowest level and not as a very good
    // ping.
    for (const Case& c : std::vector<Case>{{-9999, "-- ms"},
                                           {-1, "-- ms"},
                                           {99, "<color=#55bf26>99 ms</color>"},
                                           {100, "<color=#f77d07>100 ms</color>"},
                                           {299, "<color=#f77d07>299 ms</color>"},
                                           {300, "<color=#d44949>300 ms</color>"},
                                           {0, "<color=#d44949>0 ms</color>"},
                                           {6000, "<color=#d44949>6000 ms</color>"}})
        EXPECT_EQ(LobbyRegionSetting::GetShownTextThroughPing(c.ping), c.text) << c.ping;
}

TEST_F(LobbyRegionTest, TogglesOfferTheKeptRegionsAndShowAveragedPings) {
    // Stored before the first Frame, so the panel has to come up with ASIA already selected.
    store.SetString(MenuSettingKeys::ServerRegionLimiter, "ASIA");
    Frame();
    ToggleWithPing* global = setting->ToggleFor(ServerRegion::Global);
    ToggleWithPing* asia = setting->ToggleFor(ServerRegion::ASIA);
    ASSERT_NE(global, nullptr);
    ASSERT_NE(asia, nullptr);
    // Europe would read back as Global, so it is not offered; the developer region never is.
    EXPECT_EQ(setting->ToggleFor(ServerRegion::EMEA), nullptr);
    EXPECT_EQ(setting->ToggleFor(ServerRegion::DEV_LOCAL), nullptr);
    EXPECT_EQ(global->Label->Text(), "Worldwide");
    EXPECT_EQ(global->PingText->Text(), "-- ms");
    // While no answer is in, the toggle carries the same glyph as a region with very slow pings.
    EXPECT_EQ(GlyphOf(*global), "high");
    EXPECT_TRUE(asia->Toggle->IsOn());
    EXPECT_FALSE(global->Toggle->IsOn());
    EXPECT_EQ(setting->settingButtonLabel->Text(), "Asia");
    // One request for each of the two offered regions, both with the long cache validity.
    EXPECT_EQ(pings.cacheSeconds, (std::vector<double>{60.0, 60.0}));

    // 80, 120 and a failed one average to 100; ASIA's single relay answers 99.
    pings.latest = {{"10.0.0.1", 80}, {"10.0.0.2", 120}, {"10.0.0.3", -9999}, {"10.0.1.1", 99}};
    const int choicesBefore = relayChoices;
    pings.AnswerAll();
    // 100 is the lowest value of the medium level, and ASIA's 99 below is the highest of the low
    // one.
    EXPECT_EQ(global->PingText->Text(), "<color=#f77d07>100 ms</color>");
    EXPECT_EQ(GlyphOf(*global), "medium");
    EXPECT_EQ(asia->PingText->Text(), "<color=#55bf26>99 ms</color>");
    EXPECT_EQ(GlyphOf(*asia), "low");
    // Fresh pings also make the relay handler choose again. Only an increase is checked, so the
    // exact number of choices stays open.
    EXPECT_GT(relayChoices, choicesBefore);

    // Every answer failed: "-- ms" again; Refresh re-pings with the short cache validity.
    pings.latest = {{"10.0.0.1", -9999}, {"10.0.0.2", -9999}, {"10.0.0.3", -9999}, {"10.0.1.1", 300}};
    setting->Refresh();
    EXPECT_EQ(pings.cacheSeconds.back(), 3.0);
    pings.AnswerAll();
    EXPECT_EQ(global->PingText->Text(), "-- ms");
    EXPECT_EQ(GlyphOf(*global), "high");
    EXPECT_EQ(asia->PingText->Text(), "<color=#d44949>300 ms</color>");
    EXPECT_EQ(GlyphOf(*asia), "high");
}

TEST_F(LobbyRegionTest, ChoosingARegionStoresItAndRefilters) {
    Frame();
    browser.listings = {Lobby("G1", ServerRegion::Global), Lobby("A1", ServerRegion::ASIA),
                        Lobby("C1", ServerRegion::CNMAIN)};
    ToggleWithPing* global = setting->ToggleFor(ServerRegion::Global);
    ToggleWithPing* asia = setting->ToggleFor(ServerRegion::ASIA);
    // Nothing is stored yet, and the missing setting counts as Global.
    EXPECT_EQ(Codes(setting->GetLobbiesInCurrentSelectedRegion()), (std::vector<std::string>{"G1"}));

    // Switching a toggle off, or on for the stored region, changes nothing.
    setting->SetServerRegionValue(false, ServerRegion::ASIA);
    setting->SetServerRegionValue(true, ServerRegion::Global);
    // Confirming the region that already applies by default does not write it to the store either.
    EXPECT_FALSE(store.HasKey(MenuSettingKeys::ServerRegionLimiter));
    EXPECT_EQ(filterApplies, 0);

    const int choicesBefore = relayChoices;
    // Goes through the toggle itself, so its link to the setting is tested too. The group switches
    // Global off in the same step, yet the filters must be applied exactly once.
    asia->Toggle->SetIsOn(true);
    EXPECT_FALSE(global->Toggle->IsOn());  // one group
    EXPECT_EQ(store.GetString(MenuSettingKeys::ServerRegionLimiter), "ASIA");
    EXPECT_EQ(ServerRegionSetting::Read(store), ServerRegion::ASIA);
    EXPECT_EQ(filterApplies, 1);
    EXPECT_GT(relayChoices, choicesBefore);
    EXPECT_EQ(setting->settingButtonLabel->Text(), "Asia");
    // The Asian lobby pair is kept in listing order, here A1 before C1.
    EXPECT_EQ(Codes(setting->GetLobbiesInCurrentSelectedRegion()), (std::vector<std::string>{"A1", "C1"}));

    // A stored region outside the kept two reads as Global.
    store.SetString(MenuSettingKeys::ServerRegionLimiter, "EMEA");
    EXPECT_EQ(ServerRegionSetting::Read(store), ServerRegion::Global);
}

TEST_F(LobbyRegionTest, MissingGroupOrTemplateBuildsNothing) {
    // Cleared before the first Frame, when the panel would otherwise build its toggles. Without
    // toggles no pings are requested either.
    setting->toggleGroup = {};
    Frame();
    EXPECT_EQ(setting->ToggleFor(ServerRegion::Global), nullptr);
    EXPECT_TRUE(pings.cacheSeconds.empty());
}

TEST_F(LobbyRegionTest, PanelToggleSwitchesTheButtonsLook) {
    Frame();
    // SetUp leaves the panel inactive, so the first toggle opens it and the second closes it.
    EXPECT_FALSE(setting->PanelOpen());
    setting->TogglePanel();
    EXPECT_TRUE(setting->PanelOpen());
    setting->TogglePanel();
    EXPECT_FALSE(setting->PanelOpen());
}

// ---- sorting

class LobbySortingTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    void SetUp() override {
        root = platform::SceneObject::Create("Sorting");
        manager = root->AddComponent<LobbySortingManager>(&browser);
        minTrust = Control("MinTrust");
        players = Control("Players");
        drawTime = Control("DrawTime");
        manager->MinTrustSortingControl = minTrust;
        manager->PlayerSortingControl = players;
        manager->DrawTimeSortingControl = drawTime;
        // The browser's filter stage hands a non-empty result to the sorting.
        browser.onFilters = [this] {
            // Closes the loop from browser to manager, whose sorted list returns through
            // CreateLobbyEntries. Skipping empty listings is what keeps browser.shown empty until
            // a first list exists.
            if (!browser.listings.empty()) manager->ApplySorting(browser.listings);
        };
    }
    SortingControl* Control(const std::string& name) {
        auto* object = platform::SceneObject::Create(name, root);
        auto* control = object->AddComponent<SortingControl>();
        control->AscendingIndicator = platform::SceneObject::Create("Up", object);
        control->DescendingIndicator = platform::SceneObject::Create("Down", object);
        control->ToggleSwitchButton = object->AddComponent<ToggleClick>(kit);
        control->SwitchButton = object->AddComponent<platform::Button>();
        return control;
    }
    static std::string Arrow(const SortingControl* c) {
        const bool up = c->AscendingIndicator->ActiveSelf(), down = c->DescendingIndicator->ActiveSelf();
        // "both" is reported separately, so a control that shows two arrows at once cannot pass as
        // "up" or "down".
        return up && down ? "both" : up ? "up" : down ? "down" : "none";
    }
    std::vector<std::string> LastShown() const {
        return browser.shown.empty() ? std::vector<std::string>{} : Codes(browser.shown.back());
    }

    UiKitContext kit;
    FakeBrowser browser;
    platform::SceneObject* root = nullptr;
    LobbySortingManager* manager = nullptr;
    SortingControl *minTrust = nullptr, *players = nullptr, *drawTime = nullptr;
};

TEST_F(LobbySortingTest, ChoiceBeforeTheFirstFetchOnlyMovesArrowsThenSortsTheFirstList) {
    Frame();  // the manager starts sorted by player count
    EXPECT_EQ(Arrow(players), "down");
    EXPECT_EQ(Arrow(minTrust), "none");
    EXPECT_TRUE(browser.shown.empty());  // nothing fetched yet
    // With no listings the press only changes the stored choice and the arrows; there is nothing
    // to sort or show.
    drawTime->SwitchButton->Press();
    EXPECT_EQ(Arrow(drawTime), "down");
    EXPECT_EQ(Arrow(players), "none");
    EXPECT_TRUE(browser.shown.empty());

    // Only the draw times differ: 30, 300 and 90. Descending order is therefore B, C, A, and the
    // equal player counts could not produce it.
    browser.listings = {Lobby("A", ServerRegion::Global, 1, 1, 30), Lobby("B", ServerRegion::Global, 1, 1, 300),
                        Lobby("C", ServerRegion::Global, 1, 1, 90)};
    // Stands in for the first list arriving. It must be sorted by the choice made earlier, not by
    // the initial player count.
    browser.ApplyFiltersThroughManager();
    EXPECT_EQ(LastShown(), (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(LobbySortingTest, PressingTheActiveControlReversesAndAnotherMovesTheArrow) {
    // Player counts are 3, 8 and 5, so descending gives B, C, A and ascending A, C, B. The list is
    // present before the first Frame, which therefore already shows it sorted.
    browser.listings = {Lobby("A", ServerRegion::Global, 3), Lobby("B", ServerRegion::Global, 8),
                        Lobby("C", ServerRegion::Global, 5)};
    Frame();
    EXPECT_EQ(LastShown(), (std::vector<std::string>{"B", "C", "A"}));
    Frame(0.2);  // past the switch's click debounce
    players->SwitchButton->Press();
    EXPECT_TRUE(players->IsActive);
    EXPECT_EQ(Arrow(players), "up");
    EXPECT_EQ(LastShown(), (std::vector<std::string>{"A", "C", "B"}));
    Frame(0.2);
    players->SwitchButton->Press();
    EXPECT_EQ(Arrow(players), "down");
    EXPECT_EQ(LastShown(), (std::vector<std::string>{"B", "C", "A"}));
    // A newly chosen control starts descending, and the previous one loses both its arrow and its
    // active flag.
    minTrust->SwitchButton->Press();
    EXPECT_EQ(Arrow(minTrust), "down");
    EXPECT_EQ(Arrow(players), "none");
    EXPECT_FALSE(players->IsActive);
}

TEST_F(LobbySortingTest, MinimumTrustFiveComesFirstDescendingAndLastAscending) {
    std::vector<TrackedLobby> lobbies{Lobby("T2", ServerRegion::Global, 1, 2), Lobby("T5", ServerRegion::Global, 1, 5),
                                      Lobby("T1", ServerRegion::Global, 1, 1), Lobby("T3", ServerRegion::Global, 1, 3)};
    MinTrustLobbySorter sorter;
    auto descending = lobbies;
    // Comparing addresses shows that the sorter returns the very vector it was given, not a sorted
    // copy.
    EXPECT_EQ(&sorter.Sorter(descending, false), &descending);  // in place
    EXPECT_EQ(Codes(descending), (std::vector<std::string>{"T5", "T3", "T2", "T1"}));
    // A fresh copy of the unsorted list, so the ascending result does not depend on the sort
    // before it.
    auto ascending = lobbies;
    sorter.Sorter(ascending, true);
    EXPECT_EQ(Codes(ascending), (std::vector<std::string>{"T1", "T2", "T3", "T5"}));
    std::vector<TrackedLobby> empty;
    EXPECT_TRUE(PlayerCountLobbySorter{}.Sorter(empty, true).empty());
}

}  // namespace
}  // namespace scrivora
