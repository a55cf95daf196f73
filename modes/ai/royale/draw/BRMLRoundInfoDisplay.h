#pragma once
// BR ML: battle royale, machine learning.
// The round information of the battle-royale canvas: players left, players to eliminate
// ("?" in the epic rounds), the round and the label, announced when a round begins. On
// desktop the centre content shows the label, flickers out, and the panel shrinks to its
// resting size and slides to its resting place, where the top content flickers in; on
// phones the label shows in its normal colour, the centre flickers out and the label fades
// to a subtle colour. A Show while the announcement is hidden plays when it is enabled
// again; a second Show restarts it. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "app/text/SmartFormatter.h"
#include "app/text/SmartTLKey.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class MLBRRoundInfoAnimBase : public platform::Component {
public:
    static constexpr float FLICKER_TIME = 0.5f;

    std::vector<platform::Handle<platform::SceneObject>> ActiveCenter;
    // Plays a clip by name at a volume; empty: silent.
    RequiredHook<void(const std::string& clip, float volume)> playSound{"MLBRRoundInfoAnimBase", "playSound"};
    // The announcement's clip, and the flicker's clips: one of them, picked at random.
    std::string CallSound = "CallSound";
    std::vector<std::string> Flickers{"Flicker"};
    // Uniform in [0, 1) for the flicker; empty: the UI kit's own generator.
    // Optional: empty, the UI kit's shared random source.
    OptionalHook<float()> random01;

    void Show();
    bool NeedsToShowStill() const { return needsToShowStill_; }
    bool Announcing() const { return announcing_; }

protected:
    void OnEnabled() override;
    virtual platform::TimedStep Announce() = 0;
    void SetAll(std::vector<platform::Handle<platform::SceneObject>>& list, bool on);
    void FlickerAll(std::vector<platform::Handle<platform::SceneObject>>& list, bool on);
    void Sound(const std::string& clip) const {
        if (playSound) playSound(clip, 0.3f);
    }
    void FlickerSound() const;
    void Done() {
        needsToShowStill_ = false;
        announcing_ = false;
    }
    bool announcing_ = false;

private:
    bool needsToShowStill_ = false;
};

// Desktop: the panel's place and size, and the two contents.
class MLBRRoundInfoAnim final : public MLBRRoundInfoAnimBase {
public:
    static constexpr float SCALE_TIME = 0.2f;
    static constexpr float MOVE_TIME = 0.3f;

    platform::Vector2 StartPos{0, 0}, EndPos{0, 0};
    platform::Vector2 StartScale{1, 1}, EndScale{1, 1};
    std::vector<platform::Handle<platform::SceneObject>> ActiveUp;
    // TargetRect: where the panel is now.
    platform::Vector2 Position{0, 0}, Size{1, 1};

protected:
    platform::TimedStep Announce() override;
};

// Phone: the label's colour fades from normal to subtle.
class MLBRRoundInfoAnim_M final : public MLBRRoundInfoAnimBase {
public:
    platform::Color NormalCol{1, 1, 1, 1}, SubtleCol{1, 1, 1, 0.5f};
    float WaitTime = 2.0f;
    platform::Color TextColor{1, 1, 1, 1};  // of the label's graphic

    void ActivateInstant();
    void DeactivateInstant();

protected:
    platform::TimedStep Announce() override;
};

class BRMLRoundInfoDisplay_Abstract : public platform::Component {
public:
    std::string PlayerCountLabel, EliminationLabel, RoundLabel, Label;

    virtual void SetBasic(int players, int toEliminated, int round);
    virtual void Show(const std::string& word);
};

class BRMLRoundInfoDisplay_D final : public BRMLRoundInfoDisplay_Abstract {
public:
    MLBRRoundInfoAnim* RoundInfoAnim = nullptr;
    void Show(const std::string& word) override;
};

class BRMLRoundInfoDisplay_M final : public BRMLRoundInfoDisplay_Abstract {
public:
    MLBRRoundInfoAnim_M* RoundInfoAnim = nullptr;
    // The smart text BRRound with the round as its positional argument (empty: "BRRound{0=n}").
    RequiredHook<std::string(SmartTLKey, const SmartArgs&)> smart{"BRMLRoundInfoDisplay_M", "smart"};

    void SetBasic(int players, int toEliminated, int round) override;
    void Show(const std::string& word) override;
};

}  // namespace scrivora
