#pragma once
// The feature vote: an overlay offering a set of feature options until a fixed UTC
// deadline. The player picks one and votes, or skips; either is reported as an analytics
// design event and recorded in the preference store, and the overlay never shows again.
// Main thread only.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DesignEvents.h"
#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class ZoButtonInactive_Abstract;
class FeatureVotingPrompt;
class RandomByteSource;

namespace platform {
class Button;
class Graphic;
class KeyValueStore;
class Label;
class SceneObject;
}  // namespace platform

struct FeatureVotingServices {
    DesignEvents* design = nullptr;  // the client's analytics
    // The client's preference store, which keeps the vote's mark; none: the vote never shows.
    platform::KeyValueStore* preferences = nullptr;
    // Whether the start-up holds a lobby invitation: the vote then does not open by itself.
    RequiredHook<bool()> invitePending{"FeatureVotingServices", "invitePending"};
    // Optional: now in UTC; tests fix the date, and empty reads the system clock.
    OptionalHook<std::chrono::system_clock::time_point()> utcNow;
    // Where the option order is drawn from; null: the cryptographic source.
    RandomByteSource* random = nullptr;
};

class FeatureVotingOption final : public platform::Component {
public:
    std::string _analyticsIdentifier;
    platform::Label* TitleText = nullptr;
    platform::Color TitleColorNormal{0.2f, 0.2f, 0.2f, 1};
    platform::Color TitleColorSelected{1, 1, 1, 1};
    platform::Graphic* BGImage = nullptr;
    platform::Color BGColorNormal{1, 1, 1, 1};
    platform::Color BGColorSelected{0.20f, 0.62f, 0.40f, 1};
    platform::SceneObject* Shadow = nullptr;
    bool IsSelected = false;
    FeatureVotingPrompt* Prompt = nullptr;

    void SubmitVote();
    void SetSelected(bool isSelected);
    // A click on the option.
    void OnClicked();
};

class FeatureVotingPrompt final : public platform::Component {
public:
    explicit FeatureVotingPrompt(FeatureVotingServices services) : services_(std::move(services)) {}

    platform::SceneObject* PromptUI = nullptr;
    platform::SceneObject* RaycastBlock = nullptr;
    ZoButtonInactive_Abstract* _voteButton = nullptr;
    platform::Button* _skipButton = nullptr;
    bool _openOnStartIfPossible = true;
    float _startDelay = 0;
    bool _shuffleOptionsOnShow = false;
    std::vector<FeatureVotingOption*> _featureVotingOptions;
    std::array<std::int32_t, 3> DeadlineYearMonthDate{2000, 1, 1};
    std::array<std::int32_t, 3> DeadlineHourMinSec{0, 0, 0};
    std::string _prefKeyHasVoted;
    std::string _analyticsIdentifierForSkip;

    void Init();
    void Show();
    void Hide();
    void ShuffleOptions();
    void SelectOption(FeatureVotingOption& option);
    void RegisterVoteDone();
    bool CanShow() const;
    bool IsShown() const;
    std::chrono::system_clock::time_point Deadline() const;
    // Sends a design event through the analytics hook.
    void SendDesignEvent(const std::string& name) const;

    void OnVoteClicked();
    void OnSkipClicked();

protected:
    void OnStarted() override;

private:
    platform::TimedStep StartStepRoutine();

    FeatureVotingServices services_;
    bool _isInitialized = false;
};

}  // namespace scrivora
