// The lobby canvas's export row in a whole client: "save to sketchbook" writes the shared
// drawing as the next sketch and the client's sketch list takes it in; PNG and SVG go under
// the typed name through the client's save dialogs. Phones get only the sketchbook button.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/dialogs/BoxManager.h"
#include "client/ClientSaveUi.h"
#include "client/tests/ClientRig.h"
#include "drawing/elements/DrawableSurface.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "platform/codec/PngImage.h"
#include "platform/runtime/FileHelper.h"
#include "sketchbook/sketches/SketchFile.h"
#include "sketchbook/sketches/SketchLibrary.h"
#include "testsupport/TempDir.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {
namespace {

using testing::LastBox;
constexpr auto Find = testing::FindNamed;

namespace fs = std::filesystem;

// One client's lobby canvas panel, wired to its dialogs and sketches as the lobby flow does.
struct LobbyCanvasClient {
    LobbyCanvasClient(const fs::path& folder, bool phone) : client(folder) {
        sketches.Initialise();
        ConnectLobbyCanvasExports(panel.exports, *client.app, sketches, sounds, ui);
        panel.isMobile = phone;
        object = platform::SceneObject::Create(client.runtime, "LobbyCanvasPanel");
        platform::RectTransform::Of(*object).SetSizeDelta({780, 540});
        panel.Build(*object, ILobbyCanvasView::None());
        LineInformation line;
        line.Owner = "bob";
        line.Ident = 1;
        line.BrushSize = 12;
        line.Points = {{-2.0f, -1.0f}, {1.5f, 1.0f}};
        panel.Canvas()->ReceiveLine(line, false);
        client.Frame();
    }
    void Press(std::string_view button) {
        platform::SceneObject* found = Find(*object, button);
        ASSERT_NE(found, nullptr) << button;
        found->GetComponent<platform::Button>()->Press();
        client.Frame();
    }

    testing::MatchClientRig client;
    SketchLibrary sketches{client.app->Client().Files()};
    AudioContextUiSounds sounds{client.app->Audio()};
    ClientSaveUi ui{*client.app, sketches, sounds};
    LobbyPartyContext party;
    LobbyCanvasLink link{client.app->Drawing(), party};
    LobbyCanvasPanel panel{client.app->Drawing(), link, party, client.app->Client().Shortcuts()};
    platform::SceneObject* object = nullptr;
};

TEST(LobbyCanvasExports, TheSharedDrawingBecomesTheNextSketchAndImagesUnderTheTypedName) {
    testing::DeclareOnce();
    testsupport::TempDir folder;
    const fs::path product = folder.Path() / "Scrivora";
    fs::create_directories(product);
    SavedDrawing existing("3", false);
    existing.UpdateThumbnail();
    ASSERT_TRUE(SketchFile::Write(existing, product / "3.zod"));
    LobbyCanvasClient lobby(folder.Path(), false);
    ClientApp& app = *lobby.client.app;

    // The exports normalise into the panel's own drawing surface (this client has no
    // camera, so the surface keeps its first box).
    const DrawableSurface* surface = lobby.panel.Surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(lobby.panel.Canvas()->Surface(), surface);
    ASSERT_TRUE(surface->IsInitialised);

    // The next number after the sketch on disk; the list takes the new file in at once.
    lobby.Press("SaveZo");
    auto sketch = SketchFile::Read(product / "4.zod");
    ASSERT_TRUE(sketch);
    EXPECT_EQ(sketch->Title, "4");
    ASSERT_EQ(sketch->Lines.size(), 1u);
    EXPECT_TRUE(sketch->Lines[0].IsNormalized) << "sketches keep the drawing in canvas-independent form";
    ASSERT_EQ(sketch->Lines[0].Points.size(), 2u);
    EXPECT_FLOAT_EQ(sketch->Lines[0].Points[0].x, (-2.0f - surface->MinX) / surface->Width());
    EXPECT_FLOAT_EQ(sketch->Lines[0].Points[1].y, (1.0f - surface->MinY) / surface->Heigth());
    EXPECT_FLOAT_EQ(sketch->Lines[0].AspectRatio, surface->AspectRatio());
    EXPECT_FALSE(sketch->PngThumbnail.empty());
    EXPECT_EQ(lobby.sketches.LoadedPaths().size(), 2u);
    EXPECT_EQ(lobby.sketches.MaxNum(), 4);
    ASSERT_NE(LastBox<InfoBox>(app), nullptr);
    EXPECT_EQ(LastBox<InfoBox>(app)->Message->Text(), app.Loc().GetLoc("UIKey.FileImageSaved"));

    // PNG and SVG under the typed name; the same name again asks first.
    ASSERT_NE(lobby.panel.ExportName(), nullptr);
    lobby.panel.ExportName()->SetText("Our lobby");
    lobby.Press("SavePng");
    lobby.Press("SaveSvg");
    const fs::path png = product / "exports" / "ScrivoraOur_lobby.png";
    std::string bytes;
    ASSERT_TRUE(platform::FileHelper::ReadText(png, bytes).Ok());
    EXPECT_TRUE(platform::DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    ASSERT_TRUE(platform::FileHelper::ReadText(product / "exports" / "ScrivoraOur_lobby.svg", bytes).Ok());
    EXPECT_NE(bytes.find("<svg"), std::string::npos);
    fs::resize_file(png, 0);
    lobby.Press("SavePng");
    auto* ask = LastBox<PromptCancelOkayBox>(app);
    ASSERT_NE(ask, nullptr) << "an existing image is not replaced without asking";
    EXPECT_EQ(ask->Messagebox->Text(), app.Loc().GetLoc("UIKey.FileExists"));
    EXPECT_EQ(fs::file_size(png), 0u);
    ask->OkClick();
    lobby.client.Frame();
    EXPECT_GT(fs::file_size(png), 0u);

    // No name: the player is asked for one and nothing is written.
    lobby.panel.ExportName()->SetText("  ");
    lobby.Press("SaveSvg");
    ASSERT_NE(LastBox<InfoBox>(app), nullptr);
    EXPECT_EQ(LastBox<InfoBox>(app)->Message->Text(), app.Loc().GetLoc("UIKey.FileEnterName"));
    EXPECT_EQ(std::distance(fs::directory_iterator(product / "exports"), fs::directory_iterator()), 2);
}

TEST(LobbyCanvasExports, APhoneSavesToTheSketchbookOnly) {
    testing::DeclareOnce();
    testsupport::TempDir folder;
    LobbyCanvasClient lobby(folder.Path(), true);
    EXPECT_EQ(Find(*lobby.object, "ExportFileName"), nullptr);
    EXPECT_EQ(Find(*lobby.object, "SavePng"), nullptr);
    EXPECT_EQ(Find(*lobby.object, "SaveSvg"), nullptr);
    lobby.Press("SaveZo");
    EXPECT_TRUE(fs::exists(folder.Path() / "Scrivora" / "1.zod"));
    EXPECT_EQ(lobby.sketches.LoadedPaths().size(), 1u);
}

}  // namespace
}  // namespace scrivora
