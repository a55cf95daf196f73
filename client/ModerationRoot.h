#pragma once
// The client's content moderation panel, built once on an object kept across scene loads
// over the match context's moderation store, with the application's sounds, texts, scene
// predicate, input focus, pause and drawing helpers. Leaving a match scene closes what
// the panel shows; the quit routine tells the panel the game is exiting.
//
//   ModerationRoot moderation(runtime, app, match, hub);   // after the app has started
//   moderation.NoteGameExit();                             // in the quit routine
//
// Main thread of the client only.
#include "app/ClientApp.h"
#include "core/RequiredHook.h"
#include "match/MatchContext.h"
#include "match/moderation/ModerationPanelBuilder.h"
#include "platform/runtime/Event.h"
#include "streaming/StreamingBridge.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

class ModerationRoot {
public:
    // `streaming`: the client's hub (whether a stream is connected), which outlives the root.
    ModerationRoot(platform::Runtime& runtime, ClientApp& app, MatchContext& match, StreamingBridge& streaming);
    ~ModerationRoot();
    ModerationRoot(const ModerationRoot&) = delete;
    ModerationRoot& operator=(const ModerationRoot&) = delete;

    void NoteGameExit();
    ContentModerationManager* Manager() const;
    // The required hooks of the panel's manager that are not connected.
    void ListWiring(WiringGaps& gaps) const;

private:
    ClientApp& app_;
    AudioContextUiSounds sounds_;
    ModerationPanel panel_;
    platform::Handle<ContentModerationManager> manager_;
    platform::Event<>::Scoped leavingScene_;
};

}  // namespace scrivora
