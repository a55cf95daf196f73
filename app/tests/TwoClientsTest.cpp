// Two complete clients in one process (preference store, drawing store, match controller,
// router, relay hooks): what one puts into its state, the other never sees, whether the
// game's code names its services ("the instance") or is handed them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/ClientContext.h"
#include "core/ServiceEndpoints.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/GameMsgRouter.h"
#include "net/sync/MatchSyncController.h"
#include "net/sync/tests/SyncTestSupport.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/SqliteKeyValueStore.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

namespace gm = CommonGameModeMessages;
using sync_test::FakeMatchLink;

// One client as a match scene would hold it: the context, and while a match runs its
// controller and router on a relay match of its own.
struct Client {
    explicit Client(const std::filesystem::path& folder, std::string name) : context(Config(folder, std::move(name))) {}
    static ClientContextConfig Config(const std::filesystem::path& folder, std::string name) {
        ClientContextConfig config;
        config.name = std::move(name);
        config.appDataFolder = folder;
        config.endpoints = ServiceEndpoints::AllAt("http://127.0.0.1/" + config.name);
        return config;
    }
    void StartMatch(const std::string& me) {
        link = std::make_shared<FakeMatchLink>(me, "host", std::vector<std::string>{"host", me});
        controller = std::make_unique<MatchSyncController>(context.Match(), link);
        router = std::make_unique<GameMsgRouter>(*controller, MatchRouterPartners{});
    }
    void EndMatch() {
        router.reset();
        controller.reset();
    }

    ClientContext context;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<MatchSyncController> controller;
    std::unique_ptr<GameMsgRouter> router;
};

class TwoClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sync_test::DeclareMessagesForTests();
        log = std::make_unique<sync_test::LogCapture>();
    }
    void TearDown() override { log.reset(); }

    static std::shared_ptr<VectorDrawingContainer> Drawing(std::int32_t id) {
        auto drawing = std::make_shared<VectorDrawingContainer>();
        drawing->DrawingId = id;
        drawing->MutableLines().emplace_back();
        return drawing;
    }

    std::unique_ptr<sync_test::LogCapture> log;
    testsupport::TempDir root;
};

TEST_F(TwoClientsTest, NamedInstancesResolveToTheActiveClientOnly) {
    Client ann(root / "ann", "ann"), bob(root / "bob", "bob");
    {
        ann.context.Preferences().SetInt("Volume", 3);
        ann.context.Drawings().Upsert(Drawing(5));
        ann.context.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>();
        bool exists = false;
        EXPECT_EQ(ann.context.Files().MatchPath("m", exists), root / "ann" / "Scrivora" / "m.zom");
        ann.context.MutedPlayers().Value().insert("troll");
        ann.context.MutedPlayers().Save();
    }
    {
        EXPECT_FALSE(bob.context.Preferences().HasKey("Volume"));
        EXPECT_NE(&bob.context.Preferences(), &ann.context.Preferences());
        EXPECT_EQ(bob.context.Drawings().Count(), 0u);
        EXPECT_EQ(bob.context.Match().startMessageToLoadOnStart, nullptr);
        bool exists = false;
        EXPECT_EQ(bob.context.Files().MatchPath("m", exists), root / "bob" / "Scrivora" / "m.zom");
        EXPECT_NE(&bob.context.Files(), &ann.context.Files());
        EXPECT_NE(bob.context.Core().Endpoints().WORDLIST_HUB_ADDRESS,
                  ann.context.Core().Endpoints().WORDLIST_HUB_ADDRESS);
        EXPECT_TRUE(bob.context.MutedPlayers().Value().empty());
    }
    EXPECT_EQ(ann.context.Preferences().GetInt("Volume"), 3);
    EXPECT_EQ(ann.context.Preferences().GetString("muted_users"), R"(["troll"])");
    EXPECT_FALSE(bob.context.Preferences().HasKey("muted_users"));
    EXPECT_EQ(ann.context.Drawings().Count(), 1u);

    // Each preference file is in its own profile folder and holds only its own values.
    const auto file = [](const std::filesystem::path& folder) {
        return folder / platform::AppFolders::kProductFolderName / platform::SqliteKeyValueStore::kDefaultFileName;
    };
    EXPECT_TRUE(std::filesystem::exists(file(root / "ann")));
    EXPECT_TRUE(std::filesystem::exists(file(root / "bob")));
    platform::SqliteKeyValueStore bobsFile(file(root / "bob"));
    EXPECT_FALSE(bobsFile.HasKey("Volume"));
}

TEST_F(TwoClientsTest, MatchesOfTwoClientsKeepTheirDrawingsAndControllers) {
    Client ann(root / "ann", "ann"), bob(root / "bob", "bob");
    ann.StartMatch("ann");
    bob.StartMatch("bob");
    EXPECT_EQ(&bob.controller->Drawings(), &bob.context.Drawings());

    // The host's drawing reaches ann's store through her router, and only hers.
    gm::RecordDrawingV record;
    record.Drawing = Drawing(9);
    ann.link->Receive("host", record);
    EXPECT_NE(ann.context.Drawings().GetDrawing(9), nullptr);
    EXPECT_EQ(bob.context.Drawings().Count(), 0u);

    // Each client's controller asks for a sync of its own store's state.
    bob.controller->RequestDrawingContainerLookupSync(false);
    EXPECT_EQ(ann.context.Match().running, ann.controller.get());
    EXPECT_EQ(bob.context.Match().running, bob.controller.get());
    ASSERT_EQ(bob.link->sent.size(), 1u);
    gm::DrawingLookupState expected;  // bob holds no drawing, ann's 9 is not in it
    EXPECT_EQ(bob.link->sent[0].payload, sync_test::PayloadOf(expected));

    ann.EndMatch();
    bob.EndMatch();
    EXPECT_EQ(ann.context.Match().running, nullptr);
}

TEST_F(TwoClientsTest, AClientMadeAgainInItsProfileReadsItsPreferencesBack) {
    {
        Client ann(root / "ann", "ann");
        ann.context.Preferences().SetString("Nickname", "Ann");
    }  // torn down: the preference file is saved and closed
    Client again(root / "ann", "ann"), other(root / "bob", "bob");
    EXPECT_EQ(again.context.Preferences().GetString("Nickname"), "Ann");
    EXPECT_FALSE(other.context.Preferences().HasKey("Nickname"));
}

TEST_F(TwoClientsTest, RelayHooksAreEachClientsOwn) {
    Client ann(root / "ann", "ann"), bob(root / "bob", "bob");
    ann.context.RelayHooks()->ShowInfoBox("SysMaintenance5m");
    ann.context.RelayHooks()->AddSessionStat("Disconnection Kicked", 1);
    ASSERT_NE(bob.context.OwnRelayHooks(), nullptr);
    EXPECT_THAT(ann.context.OwnRelayHooks()->ShownInfoBoxes(), ::testing::ElementsAre("SysMaintenance5m"));
    EXPECT_TRUE(bob.context.OwnRelayHooks()->ShownInfoBoxes().empty());
    EXPECT_EQ(ann.context.SessionStats().GetInt("Disconnection Kicked"), 1);
    EXPECT_EQ(bob.context.SessionStats().GetInt("Disconnection Kicked"), 0);
}

}  // namespace
}  // namespace scrivora
