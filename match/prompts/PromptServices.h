#pragma once
// What the match screens (word prompts, get-ready, turn screens) ask of the application
// and the services above the match framework: localised texts, the click and one-shot
// sounds, the music cues, greenlighting the player's own text with the content
// moderation, and the streaming bridge. The lobby flow fills them for each mode's screens;
// a required hook left empty does nothing and is named by the wiring census. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "net/party/SyncedTimerState.h"
#include "net/sync/SyncEnums.h"

namespace scrivora::platform {
class Label;
}

namespace scrivora {

class MatchContext;

struct MatchScreenServices {
    // The client's match framework state, set by the mode scene that builds the screens:
    // the moderated texts and the screens' caches are its. None (a screen built on its own
    // in a test): texts show unmasked and each screen keeps its caches itself.
    MatchContext* match = nullptr;
    // The UI text of a TranslateKey name ("GetReadyToDraw").
    const TextLookup* uiTexts = nullptr;
    // The smart text of a SmartTLKey name with its named arguments.
    RequiredHook<std::string(const std::string& key, const std::map<std::string, std::string>& args)> localiseSmart{
        "MatchScreenServices", "localiseSmart"};
    // MenuSounds.ButtonClickSound.
    RequiredHook<void()> buttonClick{"MatchScreenServices", "buttonClick"};
    // SoundProvider.PlayOneShot of a clip named by the screen ("ChooseWord", "Whoosh1").
    RequiredHook<void(const std::string& clip, float volume, float pitch)> playOneShot{"MatchScreenServices",
                                                                                       "playOneShot"};
    // BGMProvider cues: "ChainChoice", "ChainDraw", "ChainGuess" with the phase timer, and the stop.
    RequiredHook<void(const std::string& cue, const SyncedTimerState& timer)> playSong{"MatchScreenServices",
                                                                                       "playSong"};
    RequiredHook<void()> stopMusic{"MatchScreenServices", "stopMusic"};
    // ContentModerationManager.GreenLightString: the player's own text is never shown blocked.
    // Optional: empty, each mode scene's own moderation green light fills it.
    OptionalHook<void(const std::string& text)> greenLight;
    // StreamingBridge.AnyConnected.
    // Optional: a streaming chat exists only once the player links one; empty: none.
    OptionalHook<bool()> anyStreamingConnected;

    std::string Loc(const std::string& key) const { return UiTextOf(uiTexts, key); }
    std::string Smart(const std::string& key, const std::map<std::string, std::string>& args) const;
    void Click() const {
        if (buttonClick) buttonClick();
    }
    void OneShot(const std::string& clip, float volume, float pitch) const {
        if (playOneShot) playOneShot(clip, volume, pitch);
    }
    void Song(const std::string& cue, const SyncedTimerState& timer) const {
        if (playSong) playSong(cue, timer);
    }
    void StopMusic() const {
        if (stopMusic) stopMusic();
    }
    void GreenLight(const std::string& text) const {
        if (greenLight) greenLight(text);
    }
    bool Streaming() const { return anyStreamingConnected && anyStreamingConnected(); }
    void ListWiring(WiringGaps& gaps) const {
        gaps.Check(localiseSmart, buttonClick, playOneShot, playSong, stopMusic);
    }
};

// One head beside a prompt (PlayerAvatarHead.HeadConfig).
struct PromptHead {
    std::string Avatar;
    std::string Nick;
    Platform StreamerService = Platform::None;
};

// Shows another player's (or the audience's) text through the label's moderated text
// element (ConModText of `match`'s client, added on first use), always as plain text: markup
// a peer typed is never interpreted. Without a match the text is shown unmasked.
void ShowModeratedText(platform::Label& label, const std::string& text, MatchContext* match);

}  // namespace scrivora
