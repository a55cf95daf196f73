#pragma once
// What players see of the stream audience: the modifier vote box with one bar per
// modifier, the yes/no bar of the word-match vote, the hat that collects suggested words
// and the Sync counter of audience guessers and guesses. They only show the values the
// Chain and Sync screens hand them from the synced mode state. Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "drawing/GameSpecialMode.h"
#include "net/party/WireOrderedCollections.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/anim/UiSounds.h"
#include "ui/progress/ZoProgressBar.h"

namespace scrivora {

// Shared by the displays: the localised text of a key (stand-in: the key's name) and the
// client's sounds (none: silent).
struct AudienceDisplayServices {
    const TextLookup* uiTexts = nullptr;
    UiSounds* sounds = nullptr;
    // The displays' clips by name ("StreamVoteFinalise", "StreamWordsReceived"); empty or a
    // null clip: silent. Optional: the clips only add sound; the displays show every vote
    // without them.
    OptionalHook<UiClip(const std::string& name)> clip;
    std::string Text(const std::string& key) const { return UiTextOf(uiTexts, key); }
};

class StreamVoteBoxRow : public platform::Component {
public:
    GameSpecialMode Modifier = GameSpecialMode::Normal;
    platform::Handle<platform::Image> GlyphFilling;
    platform::Color WinnerColor = platform::Color::White();
    platform::Color NormalColor = platform::Color::White();
    platform::Handle<platform::Label> CommandText;
    platform::Handle<ZoProgressBar> ProgressBar;
    // The bar's coloured part, painted with the glyph (none: only the glyph).
    platform::Handle<platform::Image> BarFilling;
    platform::Handle<platform::CanvasGroup> CanvasGroup;
    float DisabledAlpha = 0.1f;
    bool IsWinning = false;
    float Progress = 0.0f;

    void SetWinning();
    void SetNormal();
    void SetProgress(float value, bool reset);
    void Finalise();

protected:
    void OnEnabled() override;

private:
    void Paint(platform::Color color);
};

class StreamVoteBox : public platform::Component {
public:
    enum class CurrentText : std::int32_t { None = 0, Ongoing = 1, Finished = 2 };

    platform::Handle<platform::Label> Status;
    std::vector<platform::Handle<StreamVoteBoxRow>> ModifierRows;
    UiClip FinaliseSound;
    float Volume = 0.5f;
    AudienceDisplayServices Services;

    void Display(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes);
    void Finalise(GameSpecialMode winner);
    void Hide();
    CurrentText State() const { return _currentText; }

private:
    StreamVoteBoxRow* RowOf(GameSpecialMode mode);

    std::map<GameSpecialMode, platform::Handle<StreamVoteBoxRow>> ModifiersVoteStatus;
    bool doReset = true;
    CurrentText _currentText = CurrentText::None;
};

class StreamWordMatchVoteDisplay : public platform::Component {
public:
    enum class DisplayState : std::int32_t { None = 0, Ongoing = 1, Finished = 2 };

    platform::Handle<platform::Label> Status;
    platform::Handle<ZoProgressBar> ProgressBar;
    platform::Handle<platform::Label> YesPercentage;
    platform::Handle<platform::Label> NoPercentage;
    std::vector<platform::Handle<platform::SceneObject>> StickyInfoNotes;
    AudienceDisplayServices Services;
    // Whether a label is shown bold (its own text wrapped in bold markup).
    bool YesBold = false;
    bool NoBold = false;

    void Show(std::int32_t yes, std::int32_t no, bool showVoteInfo);
    void Finalise();
    void Hide();
    DisplayState State() const { return _displayState; }

private:
    void ShowNotes(bool shown);
    void Embolden(const platform::Handle<platform::Label>& label, const std::string& plain, bool bold);

    bool doReset = true;
    DisplayState _displayState = DisplayState::None;
    std::optional<std::string> yesPlain_, noPlain_;  // the labels' texts without the markup
};

class StreamVoteHat : public platform::Component {
public:
    // Plays the hat's looping animation on track 0 ("speed_1" to "speed_5"); the builder
    // fills it over the hat's skeleton. Optional: a hat built without a skeleton (by a
    // screen rig) only remembers the name in CurrentAnimation.
    OptionalHook<void(const std::string& name)> PlayHatAnimation;
    platform::Handle<platform::CanvasGroup> CanvasGroup;
    platform::Handle<platform::Label> AnnouncementText;
    UiClip WordsReceivedClip;
    AudienceDisplayServices Services;
    static constexpr double kFadeSeconds = 0.5;

    void Show(std::int32_t voteCount, bool localPlayerIsStreamer);
    void Hide();
    // The animation number of a rate of new words per second.
    static int SpeedNumber(double rate);
    const std::string& CurrentAnimation() const { return currentAnimation_; }
    bool Shown() const { return shown; }

private:
    platform::TimedStep FadeIn();

    bool shown = false;
    std::optional<double> lastPoll;  // none: the earliest time
    std::int32_t lastVoteCount = 0;
    std::string currentAnimation_;
    platform::StepHandle fade_;
};

class StreamGuessCounter : public platform::Component {
public:
    platform::Handle<platform::Label> UserCounterText;
    platform::Handle<platform::Label> GuessCounterText;
    bool _useAnimation = true;
    double _animTime = 0.5;

    void Set(std::int32_t users, std::int32_t guesses, std::int32_t correctGuesses);
    void Hide();

private:
    platform::TimedStep CountUsers(std::int32_t from, std::int32_t to);
    platform::TimedStep CountGuesses(std::int32_t fromCorrect, std::int32_t fromTotal, std::int32_t toCorrect,
                                     std::int32_t toTotal);

    std::int32_t _lastUsers = 0;
    std::int32_t _lastGuessesTotal = 0;
    std::int32_t _lastGuessesCorrect = 0;
    platform::StepHandle usersStep_;
    platform::StepHandle guessesStep_;
};

}  // namespace scrivora
