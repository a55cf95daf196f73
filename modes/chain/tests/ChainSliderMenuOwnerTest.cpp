// The slider menu's players button under the match players of a running Chain match: it
// becomes the client's button only under the local player's object, and only once that
// object's owner id is set; under another player's object it never does.
#include <gtest/gtest.h>

#include <vector>

#include "core/GlobalVars.h"
#include "match/round/ZoPlayerOwnership.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/tests/ChainMatchRig.h"
#include "platform/runtime/SceneManager.h"
#include "ui/forms/FormsContext.h"
#include "ui/forms/sliders/SliderMenuButton.h"

namespace scrivora::chain_test {
namespace {

TEST(ChainSliderMenuOwner, ThePlayersButtonIsTheLocalPlayersOnceItsOwnerIsKnown) {
    DeclareOnce();
    testsupport::MatchPeers peers({"ann", "bob", "cat"});
    auto spec = peers.SpecOfAll();
    spec->RoundCount = 1;
    for (auto& peer : peers.peers) {
        peer->With([&] {
            peer->client.Match().startMessageToLoadOnStart = std::make_shared<CommonMessages::StartMatchMsg>(spec);
            ChainMatchSceneConfig config;
            config.link = [link = peer->link] { return link; };
            RegisterChainMatchScene(peer->runtime, peer->match, config);
            peer->runtime.Scenes().LoadScene(GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN());
        });
    }
    auto& ann = peers.Peer("ann");
    ASSERT_TRUE(peers.RunUntil([&] { return ann.Rm() != nullptr && ann.Rm()->SpawnedPlayersById.size() == 3; }));
    FormsContext forms;
    forms.hooks.matchPlayerOwnership = ZoPlayerOwnershipOf;
    SliderMenuPlayersButton* local = nullptr;
    ZoPlayer* own = nullptr;
    ann.With([&] {
        own = ann.Rm()->SpawnedPlayersById.at("ann");
        ZoPlayer* other = ann.Rm()->SpawnedPlayersById.at("bob");
        platform::SceneObject::Create(ann.runtime, "OtherMenu", &other->Object())
            ->AddComponent<SliderMenuPlayersButton>(forms);
        own->ObjectOwnerPlayfabUserId.clear();  // as before the match component's set-up
        local = platform::SceneObject::Create(ann.runtime, "OwnMenu", &own->Object())
                    ->AddComponent<SliderMenuPlayersButton>(forms);
    });
    peers.RunFor(0.5);
    EXPECT_FALSE(forms.sliderPlayersButton) << "neither owner known as the local player yet";
    ann.With([&] { own->ObjectOwnerPlayfabUserId = "ann"; });
    peers.RunFor(0.2);
    EXPECT_EQ(forms.sliderPlayersButton.Get(), local);
    ann.With([&] {
        std::vector<platform::SceneObject*> menus;
        for (auto& [id, player] : ann.Rm()->SpawnedPlayersById)
            for (platform::SceneObject* child : player->Object().Children())
                if (child->Name() == "OtherMenu" || child->Name() == "OwnMenu") menus.push_back(child);
        for (platform::SceneObject* menu : menus) platform::SceneObject::DestroyImmediate(menu);  // before the forms go
    });
}

}  // namespace
}  // namespace scrivora::chain_test
