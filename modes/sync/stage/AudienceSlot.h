#pragma once
// One desktop audience desk: the character behind its desk with nick and score, lit
// normal, correct (the player guessed the word), dark (round end without guessing it),
// with an away sign while the player draws, dimmed with the disconnect look once the
// player left. Disconnected overrides correct and away and is re-applied after normal and
// dark. An empty desk is reset as a stream viewer's. Main thread only; the count-up and
// the text slide are timed steps of the slot (a count-up stops the slot's other steps).
#include <cstdint>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "modes/sync/stage/AudienceLook.h"
#include "modes/sync/stage/Audience_Abstract.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

struct SyncStageServices;

class AudienceSlot final : public platform::Component {
public:
    using AudienceSlotData = scrivora::AudienceSlotData;
    static constexpr float kScoreCountUpSeconds = 1.0f;
    static constexpr float kSlideHeight = 60.0f;
    static constexpr float kSmallDeskScale = 0.78f;

    // A desk under `parent` (the desktop stage's slot prototype).
    static AudienceSlot& Build(platform::SceneObject& parent, const SyncStageServices& services);

    platform::Handle<AudienceSlotBG> BG;
    platform::Handle<AudienceDesk> Desk;
    platform::Handle<AudienceLight> Light;
    platform::Handle<platform::Image> BrbSign, LeadBorder;
    platform::Handle<platform::Label> Nick, Score;
    platform::Color LeadColor{1.0f, 0.84f, 0.25f, 1}, NormalScoreColor{0.92f, 0.92f, 0.96f, 1};
    // The character's holder (its stand-in figure inside).
    platform::Handle<platform::SceneObject> CharPlacer;
    platform::Handle<platform::Image> Figure;
    // The desk's parts above the background (scaled down on small desks).
    platform::Handle<platform::SceneObject> Content;
    // The stage the desk belongs to (its highest score marks the leader).
    platform::Handle<Audience_Abstract> Stage;

    std::string PlayerId, PlayerName;
    scrivora::Platform Platform = scrivora::Platform::None;
    bool IsYou = false, IsCorrect = false, IsPopulated = false, IsDisconnected = false;
    std::int32_t LastScore = 0;
    bool IsStreamAudience() const { return Platform != scrivora::Platform::None; }

    void Initialise(const AudienceSlotData& data);
    void Initialise(const std::string& id, const std::string& nick, const std::string& character, bool isYou,
                    bool isDisconnected, scrivora::Platform platform, std::optional<std::int32_t> score);
    void ResetSlot(scrivora::Platform platform);
    void SetNormal();
    void SetCorrect();
    void SetBrb();
    void SetDark(bool instantly);
    void SetDisconnected();
    void SetScore(std::int32_t newScore, bool isHighestScore, bool withAnim);
    void SetCharVisible(bool visible);
    void SetAppearance(DeskSideInSlot side, bool large, bool flipForCenter);
    AudienceSlotData GetData() const;
    void SetDarkAnim() { SetDark(false); }
    void SetDarkNow() { SetDark(true); }
    std::string ToString() const;

    // The text part of a swap (started by the swap animator).
    platform::TimedStep SlideScreenContentOutAndIn(AudienceSlotData entry, float time, float delay,
                                                   bool wasFilledBefore);
    // Shows `character` in its idle animation.
    void ShowCharacter(const std::string& character);
    const std::string& CurrentCharacter() const { return character_; }
    bool IsBrbShown() const;

private:
    void ApplyDisconnectLook();
    const SyncStageServices* services_ = nullptr;
    std::string character_;
};

// Plays the desk swaps after the round end's re-sort: texts slide out and back in with
// the new occupant's, while the old character walks back and sinks and the new one rises
// and walks forward. Timed steps of the animator (the text slide runs on the slot).
class AudienceSwapAnimator final : public platform::Component {
public:
    float Variance = 0.3f;
    float ScreenSlipOutTime = 0.25f;
    float ScreenSlipDelay = 0.7f;
    float CharWalkBack = 1.0f;
    platform::Color DarkCharColor{0, 0, 0, 1};
    float WalkbackDownScale = 0.9f;
    float CharWalkBackWait = 0.3f;
    float CharSwapTime = 0.4f;
    float GoDownOffset = 150;
    // Uniform in [0, 1) for the start delays (empty: no delay).
    // Optional: empty, no start delay (the stage hands its random draw).
    OptionalHook<float()> Random01;

    platform::TimedStep Animate(AudienceSlot& slot, AudienceSlotData entry);
    void Replace(AudienceSlot& slot, const AudienceSlotData& entry);
    int Running() const { return running_; }

private:
    platform::TimedStep ReplaceAnim(platform::Handle<AudienceSlot> slot, AudienceSlotData entry, bool wasFilledBefore);
    int running_ = 0;
};

}  // namespace scrivora
