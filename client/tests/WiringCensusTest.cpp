// The wiring census of a whole client composed as the executable composes it (headless,
// in a profile of a temporary data home, no services configured): it names exactly the
// seams client/wiring-pending.txt lists, and emptying a connected seam makes it name that
// one too.
#include "client/WiringCensus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "client/MLClassifierRoot.h"
#include "client/tests/ComposedClient.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

std::vector<std::string> PendingNames() {
    std::ifstream in(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "client" / "wiring-pending.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto seams = client::ParseWiringPending(text.str(), error);
    EXPECT_EQ(error, "");
    std::vector<std::string> names;
    for (const auto& seam : seams) names.push_back(seam.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WiringCensusTest, ComposedClientMissesExactlyThePendingSeams) {
    testsupport::TempDir home;
    unsetenv("SCRIVORA_SERVICES_URL");
    testing::ComposedClient client(home.Path());
    const std::vector<std::string> census = client::WiringCensus(*client.composition);
    const std::vector<std::string> pending = PendingNames();
    for (const std::string& gap : census)
        EXPECT_TRUE(std::binary_search(pending.begin(), pending.end(), gap))
            << gap << " is not connected and not on client/wiring-pending.txt";
    for (const std::string& listed : pending)
        EXPECT_TRUE(std::find(census.begin(), census.end(), listed) != census.end())
            << listed << " is connected: remove it from client/wiring-pending.txt";

    // The lobby's AI mode follows the classifier's probe on this machine.
    MatchSettingsServices settings;
    client.composition->Lobby()->SettingsServicesFill()(settings);
    EXPECT_EQ(settings.MlCapable(), client.composition->Lobby()->Classifier().Capable());

    // A connected seam emptied is named.
    auto& fill = client.composition->Lobby()->SettingsServicesFill();
    fill = [previous = fill](MatchSettingsServices& services) {
        previous(services);
        services.mlCapable = nullptr;
    };
    const std::vector<std::string> emptied = client::WiringCensus(*client.composition);
    EXPECT_NE(std::find(emptied.begin(), emptied.end(), "MatchSettingsServices.mlCapable"), emptied.end());

    // So is a required interface left at its named null.
    client.App().Drawing().SetPixelArtHooks(nullptr);
    const std::vector<std::string> nulled = client::WiringCensus(*client.composition);
    EXPECT_NE(std::find(nulled.begin(), nulled.end(), "DrawingContext.pixelArt"), nulled.end());

    // The chat log's seams are the client's too.
    client.composition->Match().Chat().Hooks().activeScene = nullptr;
    const std::vector<std::string> chat = client::WiringCensus(*client.composition);
    EXPECT_NE(std::find(chat.begin(), chat.end(), "ChatManagerHooks.activeScene"), chat.end());
}

TEST(WiringCensusTest, PendingListNeedsAKnownArea) {
    struct Case {
        const char* text;
        std::size_t seams;
        bool ok;
    };
    const Case cases[] = {
        {"# only a comment\n\n", 0, true},
        {"A.b   match flow\nC.d\tcharacters  # why\n", 2, true},
        {"A.b\n", 0, false},
        {"A.b  somewhere else\n", 0, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto seams = client::ParseWiringPending(c.text, error);
        EXPECT_EQ(seams.size(), c.seams) << c.text;
        EXPECT_EQ(error.empty(), c.ok) << c.text;
    }
    std::string error;
    const auto seams = client::ParseWiringPending("C.d\tcharacters  # why\n", error);
    ASSERT_EQ(seams.size(), 1u);
    EXPECT_EQ(seams[0].name, "C.d");
    EXPECT_EQ(seams[0].area, "characters");
}

}  // namespace
}  // namespace scrivora
