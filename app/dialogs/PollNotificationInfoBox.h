#pragma once
// The poll box: the player picks one answer and sends it once.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace scrivora {

class BoxManager;

// The scale animation of one answer button. Not named ScaleAnimation: that is the UI kit's
// class, and two classes of one name in one program break whichever links second.
class PollButtonScale {
public:
    virtual ~PollButtonScale() = default;
    virtual void Grow() = 0;
    virtual void Shrink() = 0;
};

class PollNotificationInfoBox final : public platform::Component {
public:
    explicit PollNotificationInfoBox(BoxManager& manager) : manager_(manager) {}

    platform::SceneObject* VoteNowButton = nullptr;
    platform::SceneObject* ThanksForVotingText = nullptr;
    platform::Button* SendVoteButton = nullptr;
    std::vector<PollButtonScale*> ButtonScaleAnimations;
    std::vector<platform::Image*> OptionBGImages;
    platform::Color SelectedColor{0.20f, 0.62f, 0.40f, 1};
    platform::Color UnselectedColor{0.36f, 0.55f, 0.85f, 1};

    void Select(int index);
    void SendVote();
    int CurrentSelection() const { return currentSelection_; }
    // The two lists must be equally long; false (and an error) otherwise.
    bool CheckContent() const;

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    void ShowVoted(bool voted);
    BoxManager& manager_;
    int currentSelection_ = -1;
};

// A scale animation that sets the button's scale at once (until the UI kit's lands).
class InstantScale final : public platform::Component, public PollButtonScale {
public:
    float grown = 1.1f;
    void Grow() override;
    void Shrink() override;
};

}  // namespace scrivora
