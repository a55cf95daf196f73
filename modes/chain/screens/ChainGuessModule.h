#pragma once
// The Chain mode's guessing screen: shows the drawing handed to the player (strokes or a
// pixel-art image, each new version redrawn until the guess is sent), runs the countdown,
// and sends the guess typed into the header's guess bubble. A guess is sanitised first; an
// empty one asks for confirmation, except when the countdown runs out. Enter while the
// chat has the keyboard (or was just closed) never submits. The last guess sent is kept
// in the client's caches so it can be sent again after a reconnection.
// Main thread only.
#include <string>
#include <vector>

#include "drawing/LineInformation.h"
#include "drawing/canvas/DrawModule.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "match/getready/GetReady.h"
#include "match/moderation/ConModDrawing.h"
#include "match/prompts/MatchScreenCaches.h"
#include "modes/chain/player/ChainPlayerScreens.h"
#include "modes/chain/screens/ChainScreenContext.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "ui/timer/Timer.h"

namespace scrivora {

class DrawingContext;

class ChainGuessModule final : public platform::Component, public IChainGuessModule {
public:
    platform::Handle<platform::SceneObject> LineParent;  // world object framed by the drawing area
    platform::Handle<platform::RectTransform> DrawingArea;
    platform::Handle<PixelArtDrawModule> PixelArtModule;
    platform::Handle<scrivora::Timer> timer;
    platform::Handle<GetReady> GetReadyPrompt;
    platform::Handle<platform::SceneObject> ScreenObject;
    // The moderation cover over the drawing (none: the drawing shows as sent).
    platform::Handle<ConModDrawing> Moderation;
    DrawingContext* Drawing = nullptr;
    // The local canvas the strokes and the pixel host are spawned with.
    DrawModule* LocalDrawModule = nullptr;
    const ChainScreenContext* Context = nullptr;

    // IChainGuessModule
    void SetActive(const std::vector<LineInformation>& drawing, const SyncedTimerState& timer,
                   bool showPrepareAnimation, bool clearCachedGuess) override;
    void UpdateDrawing(const std::vector<LineInformation>& drawing) override;
    void Hide() override;
    bool IsShowing() const override;
    bool HasSubmitted() const override { return hasSubmitted_; }
    void SetSubmitted() override { SetHasSubmitted(); }
    void ResendGuessToHost() override;
    void SetInputFocus() override;

    void UserSubmit();
    void SendGuessToHost();
    void SetHasSubmitted();
    bool DialogueShowing() const { return dialogueShowing_; }
    std::size_t ShownStrokes() const;

protected:
    void OnDisabled() override;

private:
    void BeginGuessing();
    ChainHeaderBubbleGuess* GuessBubble() const;
    // The client's caches (the screen's own without a match).
    MatchScreenCaches& Caches();

    SyncedTimerState phaseTimer_;
    bool hasSubmitted_ = false;
    bool dialogueShowing_ = false;
    MatchScreenCaches ownCaches_;
};

}  // namespace scrivora
