// Gives the Chain and Sync match scenes their accolades and the phone curtain, which the Sync stage
// drives between rounds.
#include "client/SyncMatchRoot.h"

#include <map>
#include <string>

#include "ui/characters/CharacterViews.h"
#include "client/MatchAudio.h"
#include "core/StrongRandom.h"
#include "core/scene/SkeletonAnimation.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/shop/Shop.h"
#include "match/MatchContext.h"
#include "modes/chain/ChainAccoladeParser.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/SyncZoPlayer.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/BigCurtain.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/StagePublished.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Wires a client's match context and its character, sound and curtain sources into the match
// scenes and the ending. The accolade functions wrap a scene's hook factory: each call runs the
// earlier factory, then replaces two hooks with ones that reach the match's parsers. The stage
// services are built once from optional sources, and most hooks stay unset when their source is
// null. Sources are kept as raw pointers or references, so they must outlive the scenes; curtains
// are held by handles and may be destroyed earlier. One curtain builder serves both the phone
// stage and the phone ending.
void ConnectSyncAccolades(MatchContext& match, SyncMatchSceneConfig& sync) {
    auto previous = sync.hooks;
    sync.hooks = [&match, previous] {
        SyncModeHooks hooks = previous ? previous() : SyncModeHooks{};
        hooks.evaluateAccoladesOnGameEnd = [&match](SyncRoundManager& rm) {
            match.SyncAccolades().EvaluateDataOnGameEnd(rm);
        };
        hooks.persistClientAccoladeData = [&match](const std::string& playerId,
                                                   const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data,
                                                   std::int32_t drawingId) {
            if (data) match.SyncAccolades().PersistClientData(playerId, drawingId, *data);
        };
        return hooks;
    };
}

// Wraps the factory as for Sync, but the parser is fetched from the match's mode store inside each
// hook, so it is looked up when a report or match end arrives and no reference to it is kept.
void ConnectChainAccolades(MatchContext& match, ChainMatchSceneConfig& chain) {
    auto previous = chain.hooks;
    chain.hooks = [&match, previous] {
        ChainModeHooks hooks = previous ? previous() : ChainModeHooks{};
        hooks.evaluateAccoladesOnGameEnd = [&match](ChainRoundManager& rm) {
            match.ModeStore<ChainAccoladeParser>().EvaluateDataOnGameEnd(rm);
        };
        hooks.persistClientAccoladeData = [&match](const std::string& playerId,
                                                   const std::shared_ptr<AccoladeMessages::ClientAccoladeData>& data,
                                                   std::int32_t drawingId) {
            // A report without data is dropped. The hook receives the data before the drawing id
            // while the parser takes the id first, so the arguments change order here.
            if (data) match.ModeStore<ChainAccoladeParser>().PersistClientData(playerId, drawingId, *data);
        };
        return hooks;
    };
}

namespace {

// The phone curtain: two cloth halves that meet over the middle of the parent when
// closed and slide out past its sides when open, moved by the shop's curtain mover.
PhoneCurtainControls BuildPhoneCurtain(platform::SceneObject& parent) {
    platform::Vector2 size = platform::RectTransform::Of(parent).SizeDelta();
    // A parent with no width or height of its own falls back to 1280 by 720, which gives two
    // halves of 640 by 720. Otherwise the cloth would be made with an empty size.
    if (size.x <= 0 || size.y <= 0) size = {1280, 720};
    const platform::Vector2 half{size.x / 2, size.y};
    auto* mover = parent.AddComponent<CurtainMover_M>();
    for (const bool left : {true, false}) {
        platform::SceneObject* object = platform::SceneObject::Create(left ? "LeftCurtain" : "RightCurtain", &parent);
        auto& rect = platform::RectTransform::Of(*object);
        rect.SetSizeDelta(half);
        auto* image = object->AddComponent<platform::Image>();
        image->SetSprite(stageart::CurtainCloth(int(half.x), int(half.y)));
        // The cloth takes no pointer input, so it does not block taps on what lies behind it.
        image->raycastTarget = false;
        // Positions are the halves' centres, measured from the parent's middle. At a width of 1280
        // each half is 640 wide: the left one closes at -320, covering -640 to 0, and opens at
        // -960, covering -1280 to -640, just outside the parent. The right half mirrors this.
        const float closedX = (left ? -1.0f : 1.0f) * half.x / 2;
        const float openX = (left ? -1.0f : 1.0f) * (half.x / 2 + half.x);
        (left ? mover->LeftCurtain : mover->RightCurtain) = &rect;
        (left ? mover->LeftClosedPos : mover->RightClosedPos) = {closedX, 0};
        (left ? mover->LeftOpenPos : mover->RightOpenPos) = {openX, 0};
        // Both halves start at their closed positions, so the parent is covered until the curtain
        // is opened.
        rect.SetAnchoredPosition({closedX, 0});
    }
    // The three actions may be kept longer than the parent lives, so they hold a handle and look
    // the mover up at each call. Once it is destroyed, opening and closing do nothing.
    const platform::Handle<CurtainMover_M> handle(mover);
    return {[handle] {
                if (CurtainMover_M* m = handle.Get()) m->Open();
            },
            [handle] {
                if (CurtainMover_M* m = handle.Get()) m->Close();
            },
            [handle] {
                const CurtainMover_M* m = handle.Get();
                // A destroyed mover counts as open, so a caller waiting for the curtain to open is
                // not held up by one that no longer exists.
                return m == nullptr || m->IsOpen;
            }};
}

// The handle is taken by value, so the coroutine has its own copy in its frame and does not depend
// on the lambda that started it. If the curtain is already destroyed, the step ends without
// waiting.
platform::TimedStep OpenCurtainOf(platform::Handle<BigCurtain> curtain) {
    if (BigCurtain* shown = curtain.Get()) co_await shown->OpenCurtainAsync();
}

}  // namespace

std::function<std::function<platform::TimedStep()>(platform::SceneObject& parent)> EndingBigCurtain(
    std::shared_ptr<const SyncStageServices> stage) {
    return [stage](platform::SceneObject& parent) -> std::function<platform::TimedStep()> {
        // Read before the build, because building can change which curtain is published;
        // afterwards the stage's own could no longer be found this way.
        BigCurtain* running = BigCurtain::Instance();
        BigCurtain& curtain = BigCurtain::Build(parent, *stage);
        // The Sync stage drives the published curtain between rounds: it stays the stage's.
        if (running != nullptr) StagePublished<BigCurtain>::Publish(curtain.GetRuntime(), running);
        platform::Handle<BigCurtain> handle(&curtain);
        // A plain lambda that calls the coroutine, not a coroutine itself: its captures would
        // otherwise be read from the lambda object, which may be gone when the step resumes.
        return [handle] { return OpenCurtainOf(handle); };
    };
}

EndingHooks::PhoneCurtain EndingPhoneCurtain(platform::SceneObject& parent) {
    PhoneCurtainControls controls = BuildPhoneCurtain(parent);
    // The builder puts the mover on the parent itself, so it can be fetched there for its
    // duration. Just the open action and that time are handed on.
    const auto* mover = parent.GetComponent<CurtainMover_M>();
    return {std::move(controls.open), mover != nullptr ? mover->Time : 0.0f};
}

SyncStageServices MakeSyncStageServices(const SyncStageSources& sources) {
    SyncStageServices stage;
    if (ICharacterViews* views = sources.views) {
        stage.characterHead = [views](const std::string& character) { return views->HeadSprite(character); };
        stage.placeCharacter = [views](platform::SceneObject& area, const std::string& id, CharacterAnim anim) {
            // The views run first, because the check below depends on what they placed. If no
            // active placed character results, the stage's figure is left as it was.
            views->PlaceCharacter(area, id, anim);
            // A placed character takes the place of the stage's own figure.
            const platform::SceneObject* placed = area.FindChild("AnimatedCharacter");
            if (placed != nullptr && placed->ActiveSelf())
                if (platform::SceneObject* figure = area.FindChild("Figure")) figure->SetActive(false);
        };
    }
    if (CharacterDictionary* characters = sources.characters) {
        stage.freeCharFromUsername = [characters](const std::string& nick) {
            const CharacterObject* character = characters->GetFreeCharFromUsername(nick);
            // No free character for the name gives an empty id, not an error.
            return character != nullptr ? character->PlayfabCatalogID : std::string();
        };
        stage.characterName = [characters](const std::string& id) {
            const CharacterObject* character = characters->SafeRetrieve(id);
            // An unknown id is shown as its own name.
            return character != nullptr ? character->CombinedName() : id;
        };
    }
    if (sources.audio != nullptr) {
        // The stage's clips from "audio/sync/<name>.wav".
        auto sounds = std::make_shared<NamedClips>(*sources.audio, sources.assetsFolder, "sync");
        stage.playSound = [sounds](const std::string& clip, float volume) { sounds->Play(clip, volume); };
    }
    stage.buildPhoneCurtain = BuildPhoneCurtain;
    // The desks' swap delays.
    stage.random01 = [] { return static_cast<float>(StrongRandom::RandInt(0, 1 << 24)) / static_cast<float>(1 << 24); };
    if (MatchContext* match = sources.match) stage.chatLog = [match] { return &match->Chat(); };
    // Set even without a match, and then answers false, so callers need not check for an empty
    // hook. The local player is looked up at each call, as the drawer changes between turns.
    stage.localPlayerIsDrawer = [match = sources.match] {
        const SyncZoPlayer* local = match != nullptr ? SyncZoPlayer::LocalOf(*match) : nullptr;
        return local != nullptr && local->IsActivePlayer();
    };
    return stage;
}

}  // namespace scrivora
