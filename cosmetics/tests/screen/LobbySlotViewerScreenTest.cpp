// The phone lobby slots (LobbyPlayerInfo_M), their characters' part and the phone player viewer on them
// (phone layout forced on): every slot gets its part with the character's head and the
// own-slot mark, a tap on another player's slot opens the viewer on it, the own slot opens
// the wardrobe, the viewer's buttons act through the slot (its kick confirmation, its
// stored mute), a change on the slot shows in the open viewer, and the viewer closes when
// the slot goes. The reference screenshot is in cosmetics/tests/data
// (SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "cosmetics/pickers/LobbySlotViewerLink.h"
#include "cosmetics/pickers/PickerScreens.h"
#include "lobby/screen/LobbyPlayerInfo_M.h"
#include "lobby/tests/screen/LobbyScreenRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

TEST(LobbySlotViewer, TapsOpenTheViewerOnTheSlotWhoseButtonsActThroughIt) {
    AvatarViewer_M* viewer = nullptr;
    std::vector<std::string> wardrobes;
    lobby_test::LobbyScreenRig rig(3, true, "p0", "p0", [&](LobbyScreenDependencies& d) {
        viewer = BuildAvatarViewer(d.runtime, nullptr);
        d.seams.openWardrobe = [&wardrobes] { wardrobes.push_back("wardrobe"); };
        InstallLobbyPlayerViewer(d.seams, platform::Handle<AvatarViewer_M>(viewer), nullptr);
    });
    ASSERT_NE(viewer, nullptr);
    rig.Show();
    EXPECT_FALSE(viewer->IsOpen());

    // The own slot: the wardrobe, no viewer.
    rig.SlotOf("p0")->Clicked();
    rig.Run();
    EXPECT_EQ(wardrobes, std::vector<std::string>{"wardrobe"});
    EXPECT_FALSE(viewer->IsOpen());

    LobbyPlayerInfo_Abstract* bob = rig.SlotOf("p1");
    ASSERT_NE(bob, nullptr);
    rig.Click(bob->Object());
    ASSERT_TRUE(viewer->IsOpen());
    IAvatarViewerHost* host = viewer->playerInfo;
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Player()->PlayfabUserId, "p1");
    EXPECT_EQ(host->PlayerNick(), "Bob");
    ASSERT_NE(host->AssocSyncPlayer(), nullptr);
    EXPECT_EQ(host->AssocSyncPlayer()->AvatarId, "avatar-1");
    EXPECT_EQ(viewer->CharPreviewUntyped.Get()->NickLabel.Get()->Text(), "Bob");
    EXPECT_TRUE(viewer->KickButton.Get()->Interactable()) << "the local player hosts";
    EXPECT_FALSE(viewer->CharPreviewUntyped.Get()->HostCrown.Get()->ActiveSelf()) << "Bob does not host";
    EXPECT_TRUE(viewer->ReportButton.Get()->Interactable());

    // Mute from the viewer is the slot's stored mute, and the viewer follows.
    viewer->MuteButton.Get()->Press();
    rig.Run();
    EXPECT_TRUE(bob->IsMuted());
    EXPECT_TRUE(rig.muted.Value().contains("p1"));
    EXPECT_TRUE(viewer->UnmuteButton.Get()->Object().ActiveSelf());
    EXPECT_FALSE(viewer->MuteButton.Get()->Object().ActiveSelf());

    // Unmuted on the slot itself: the open viewer shows it.
    bob->ToggleMute();
    rig.Run();
    EXPECT_FALSE(bob->IsMuted());
    EXPECT_TRUE(viewer->MuteButton.Get()->Object().ActiveSelf());
    EXPECT_FALSE(viewer->UnmuteButton.Get()->Object().ActiveSelf());

    // Kick from the viewer: the slot's confirmation.
    viewer->KickButton.Get()->Press();
    EXPECT_EQ(rig.kickBoxes, std::vector<std::string>{"Bob"});

    // The slot goes: the viewer forgets it and closes.
    SkiffPresence gone = *rig.link->Find("p1");
    std::erase_if(rig.link->players, [](const SkiffPresence& p) { return p.PlayfabUserId == "p1"; });
    rig.link->OnRemotePlayerLeft.Invoke(&gone);
    rig.Run(2);
    EXPECT_EQ(rig.SlotOf("p1"), nullptr);
    EXPECT_FALSE(viewer->IsOpen());
    EXPECT_EQ(viewer->playerInfo, nullptr);
    platform::SceneObject::DestroyImmediate(&viewer->Object());
}

// Every phone slot gets its own part as it is made, before any tap: the character's head,
// coloured and without a name, from the entry's avatar id (a blank id: the default
// character), the own-slot mark only on the own slot, and the head following a change of
// the player's character.
TEST(LobbySlotViewer, EveryPhoneSlotShowsTheCharactersHeadAndTheOwnSlotMark) {
    const std::filesystem::path assets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(assets));
    ASSERT_NE(catalogue, nullptr);
    std::unique_ptr<FileContentLoader> content;
    std::unique_ptr<CharacterDictionary> dictionary;
    auto sprites = std::make_shared<AssetSprites>(assets);
    HeadServices heads;
    AvatarViewer_M* viewer = nullptr;
    lobby_test::LobbyScreenRig rig(3, true, "p0", "p0", [&](LobbyScreenDependencies& d) {
        content = std::make_unique<FileContentLoader>(assets, d.runtime.Queue());
        dictionary = std::make_unique<CharacterDictionary>(catalogue, *content);
        heads.characters = dictionary.get();
        heads.loadSprite = [sprites](const std::string& path) { return sprites->Get(path); };
        viewer = BuildAvatarViewer(d.runtime, dictionary.get());
        auto* runner = platform::SceneObject::Create(d.runtime, "Runner");
        dictionary->Start(*runner->AddComponent<testsupport::RunnerComponent>());
        InstallLobbyPlayerViewer(d.seams, platform::Handle<AvatarViewer_M>(viewer), dictionary.get(), &heads);
    });
    rig.Run(3);
    ASSERT_TRUE(dictionary->IsInitialised());
    const auto& bases = catalogue->BaseCharacterObjectsList();
    ASSERT_GE(bases.size(), 2U);
    ASSERT_NE(sprites->Get(bases[0]->Sprite), nullptr);
    ASSERT_NE(sprites->Get(bases[1]->Sprite), nullptr);
    auto& players = rig.sync->GameSpec->PlayersAtStartOfGame;
    players[0]->AvatarId = bases[0]->PlayfabCatalogID;
    players[1]->AvatarId = bases[1]->PlayfabCatalogID;
    players[2]->AvatarId.clear();
    rig.Show();

    const auto part = [&](const char* id) { return dynamic_cast<LobbyPlayerInfo_M*>(rig.SlotOf(id)); };
    const auto link = [&](const char* id) { return rig.SlotOf(id)->Object().GetComponent<LobbySlotViewerLink>(); };
    const auto headSprite = [&](const char* id) {
        PlayerAvatarHead* head = link(id)->PlayerHead.Get();
        return head != nullptr ? head->HeadColored->GetSprite() : nullptr;
    };
    for (const char* id : {"p0", "p1", "p2"}) {
        SCOPED_TRACE(id);
        ASSERT_NE(part(id), nullptr) << "the phone's slot class";
        ASSERT_NE(link(id), nullptr) << "made with the slot";
        ASSERT_NE(link(id)->PlayerHead.Get(), nullptr);
        EXPECT_EQ(link(id)->PlayerHead.Get()->State, PlayerAvatarHead::HeadState::Colored);
        ASSERT_EQ(part(id)->Parts().AdditionalSelfObjects.size(), 1U);
        EXPECT_EQ(part(id)->Parts().AdditionalSelfObjects[0].Get()->ActiveSelf(), std::string(id) == "p0");
    }
    EXPECT_EQ(headSprite("p0"), sprites->Get(bases[0]->Sprite));
    EXPECT_EQ(headSprite("p1"), sprites->Get(bases[1]->Sprite));
    const CharacterObject* fallback = dictionary->SafeRetrieve("");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(headSprite("p2"), sprites->Get(fallback->Sprite)) << "a blank id shows the default character";
    testsupport::ExpectScreenIn("cosmetics/tests/data", rig.Render(), "lobby-phone-slot-heads.png");

    // Bob changes his character: his slot's head follows, and the open viewer shows the new one.
    rig.Click(rig.SlotOf("p1")->Object());
    ASSERT_TRUE(viewer->IsOpenOn(*part("p1")));
    players[1]->AvatarId = bases[0]->PlayfabCatalogID;
    rig.Show();
    EXPECT_EQ(headSprite("p1"), sprites->Get(bases[0]->Sprite));
    EXPECT_EQ(viewer->CharPreviewUntyped.Get()->CharPlacer.Get()->CurrentlySetCharacter, bases[0]);
    platform::SceneObject::DestroyImmediate(&viewer->Object());
}

}  // namespace
}  // namespace scrivora
