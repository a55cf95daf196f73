#pragma once
// The round counters of the mode screens: "Round 2 of 5" beside the phase timer
// (RoundInfoDisplay); the ML mode's variant also shows the word and its difficulty stars
// in a sliding panel (RoundInfoDisplayML); the Sync mode's variant adds a label of the
// points still to win (RoundInfoDisplayWithPossiblePoints), written by that mode.
// A counter made with its client's MatchWidgets publishes itself there as the client's
// current counter. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/RequiredHook.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "ui/effects/MotionEffects.h"
#include "ui/timer/Timer.h"

namespace scrivora {

struct MatchWidgets;

// A smart text of the localisation tables with named arguments.
using SmartTextFn = Callback<std::string(const std::string& key, const std::map<std::string, std::string>& args)>;

class RoundInfoDisplay : public platform::Component {
public:
    // `publishTo`: the client's widgets it becomes the current counter of (none: not published).
    explicit RoundInfoDisplay(SmartTextFn smartText, MatchWidgets* publishTo = nullptr)
        : smartText_(std::move(smartText)), publishTo_(publishTo) {}

    platform::Handle<scrivora::Timer> Timer;
    platform::Handle<platform::Label> RoundText;

    // The smart text "Round" with `round` and `totalRoundCount`.
    void SetRounds(std::uint32_t round, int totalRounds);

protected:
    void OnCreated() override;

private:
    SmartTextFn smartText_;
    MatchWidgets* publishTo_;
};

// The difficulty stars of the ML mode's word (the AI modes' StarArray; whoever builds the
// display connects them).
struct StarArrayHook {
    RequiredHook<void()> setDifficult{"StarArrayHook", "setDifficult"};
    RequiredHook<void()> setEasy{"StarArrayHook", "setEasy"};
};

class RoundInfoDisplayML final : public RoundInfoDisplay {
public:
    using RoundInfoDisplay::RoundInfoDisplay;

    platform::Handle<platform::LayoutGroup> PromptGroup;
    platform::Handle<platform::Label> Word;
    StarArrayHook Stars;
    platform::Handle<scrivora::ShooAway> ShooAway;

    void SetWord(const std::string& word, bool difficult);
    const std::string& ShownWord() const { return shownWord_; }

protected:
    void OnEnabled() override;
    void OnEndOfFrame() override;

private:
    void RebuildAtEndOfFrame() { rebuildPending_ = true; }
    std::string shownWord_;
    bool rebuildPending_ = false;
};

class RoundInfoDisplayWithPossiblePoints final : public RoundInfoDisplay {
public:
    using RoundInfoDisplay::RoundInfoDisplay;
    platform::Handle<platform::Label> PossiblePoints;
};

}  // namespace scrivora
