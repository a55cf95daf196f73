#pragma once
// The reward information box (cached by the manager): slides a reward in with its title,
// icon and description, keeps it for a few seconds of real time (or until skipped), and
// slides it out. Before every scene change it stops and hides.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class BoxManager;

enum class RewardType { Referral = 0, Quest = 1, Event = 2, MLBR_TOP = 3 };

struct RewardTypeDictEntry {
    RewardType type;
    std::shared_ptr<const platform::Sprite> sprite;
};

// The UI kit's mover between an origin and a target position.
class BoxMover {
public:
    virtual ~BoxMover() = default;
    virtual void MoveToTarget() = 0;
    virtual void MoveToOrigin() = 0;
    virtual double RequiredTime() const = 0;
};

// A mover that slides a rectangle linearly over game time.
class SlideMover final : public platform::Component, public BoxMover {
public:
    platform::Vector2 origin, target;
    double seconds = 0.4;
    void MoveToTarget() override;
    void MoveToOrigin() override;
    double RequiredTime() const override { return seconds; }

private:
    platform::TimedStep Slide(platform::Vector2 to);
};

class RewardInfoBox final : public platform::Component {
public:
    explicit RewardInfoBox(BoxManager& manager) : manager_(manager) {}

    float InfoBoxDisplayTime = 3;
    BoxMover* InfoBoxAnimator = nullptr;
    platform::CanvasGroup* CG = nullptr;
    platform::SceneObject* ParentHolder = nullptr;
    platform::Label *RewardTitleText = nullptr, *DescriptionTitleText = nullptr, *RewardDescriptionText = nullptr,
                    *RewardItemName = nullptr;
    platform::Image *RewardTitleIcon = nullptr, *RewardItemIcon = nullptr;
    std::string RewardClip;
    std::vector<RewardTypeDictEntry> RewardTypeIconsList;

    platform::TimedStep ShowBoxWithAnimation(std::string descriptionTitle, std::string description,
                                             std::shared_ptr<const platform::Sprite> itemIcon, std::string itemName,
                                             RewardType type);
    platform::TimedStep ShowBoxWithAnimation(std::string description, std::shared_ptr<const platform::Sprite> itemIcon,
                                             std::string itemName, RewardType type, bool hasDescriptionTitle = false);
    // Runs the show as a step of this box (so a stop or a scene change ends it) and gives
    // its handle for the caller to wait on.
    platform::StepHandle StartShow(std::string description, std::shared_ptr<const platform::Sprite> itemIcon,
                                   std::string itemName, RewardType type);
    void SkipCurrentBox();
    void StopShowingBox();
    // Builds the type-to-picture map (the first entry of a type wins); the template calls it.
    void BuildIcons();

protected:
    void OnCreated() override;

private:
    platform::TimedStep FadeIn(double seconds);
    BoxManager& manager_;
    std::map<RewardType, std::shared_ptr<const platform::Sprite>> icons_;
    bool currentBoxSkipped_ = false;
    std::optional<platform::Event<>::Scoped> sceneChange_;
};

}  // namespace scrivora
