// The client's Chain drawing screen files its drawings in the player's interface language
// at the installed archive address: the Chain scene built as the lobby flow builds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "app/ClientApp.h"
#include "app/text/Localisation.h"
#include "client/ChainArchiveWiring.h"
#include "drawing/DrawInformation.h"
#include "drawing/archive/ArchiveImage.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainMatchSceneScreens.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/screens/ChainDrawModule.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "client/tests/ClientRig.h"

namespace scrivora {
namespace {

// A match client whose Chain scene is registered on construction, before a match can start. The
// scene's callbacks capture this, so the object must stay at one address while the scene may still
// be built.
struct ChainArchiveClient : testing::MatchClientRig {
    ChainArchiveClient(const std::filesystem::path& folder, const std::string& archiveUrl)
        : MatchClientRig(folder, archiveUrl) {
        ChainMatchSceneConfig scene;
        // The link is looked up when the scene asks for it, not when the client is constructed.
        scene.link = [this] { return link; };
        scene.playerScreens = [this](ChainRoundManager& rm) {
            ChainSceneScreenSources sources;
            sources.drawing = &app->Drawing();
            // The archive has to be connected before the screens are built, because the builder
            // takes its seams from sources.
            ConnectChainImageArchive(*app, sources);
            return BuildChainSceneScreens(runtime, sources, rm);
        };
        RegisterChainMatchScene(runtime, match, std::move(scene));
    }
};

TEST(ChainArchiveWiringTest, TheDrawingReachesTheArchiveInThePlayersLanguage) {
    DrawingSortingLayers::RegisterAll();
    testing::DeclareOnce();
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
    // Declared before the client, so the server outlives everything that may still send to it.
    platform::FakeHttpServer archive;
    archive.On("POST", "/submitp", platform::FakeHttpReply::Text("ok"));
    ChainArchiveClient client(root / "ann", archive.BaseUrl());
    client.app->Loc().SetLanguage(Language::Polish);
    client.StartMatch(GameMode::Chain, "char-ann");
    // The local player appears some frames after the start; the limit of 30 keeps a failed start
    // from hanging, and the checks below then report it.
    for (int i = 0; i < 30 && ChainZoPlayer::LocalOf(client.match) == nullptr; ++i) client.Frame();
    platform::SceneObject* screen = nullptr;
    // The screen can sit under any root object of the scene, so the roots are searched until the
    // first match.
    for (platform::SceneObject* object : client.runtime.Scenes().ActiveScene()->RootObjects())
        if (screen == nullptr) screen = testing::FindNamed(*object, "ChainDrawScreen");
    ASSERT_NE(screen, nullptr);
    auto* draw = screen->GetComponent<ChainDrawModule>();
    ASSERT_NE(draw, nullptr);
    ArchiveImage* uploader = draw->Archive.Get();
    ASSERT_NE(uploader, nullptr);

    screen->SetActive(true);  // as while a drawing turn is on
    // The drawing itself is left empty, since the test reads only the word, language and mode of
    // the record.
    uploader->SendImage("lighthouse", {}, ArchiveGameMode::Chain);
    // Blocks until the server has received the upload; no client frames run meanwhile, so the
    // sending must not depend on them.
    ASSERT_TRUE(archive.WaitForRequests(1));
    const auto upload = archive.RequestsTo("/submitp");
    ASSERT_EQ(upload.size(), 1U);
    DrawInformation record;
    std::string error;
    // The body is a string holding binary data. The span only views it, with its length taken from
    // size(), so upload must stay alive while the record is read.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(upload[0].body.data());
    ASSERT_TRUE(DrawInformation::FromProto(std::span(bytes, upload[0].body.size()), record, error)) << error;
    EXPECT_EQ(record.Word, "lighthouse");
    // Polish was chosen before the match began, so this value shows that the player's own setting
    // travelled with the drawing.
    EXPECT_EQ(record.Language, static_cast<std::uint8_t>(Language::Polish));
    EXPECT_EQ(record.GameMode, static_cast<std::uint8_t>(ArchiveGameMode::Chain));
    // An unconnected seam would be named in the log, so the absence of both names shows that the
    // wiring filled them.
    EXPECT_EQ(log.Text().find("archiveLanguage"), std::string::npos) << "the language seam is connected";
    EXPECT_EQ(log.Text().find("archiveBaseUrl"), std::string::npos) << "the address seam is connected";
}

}  // namespace
}  // namespace scrivora
