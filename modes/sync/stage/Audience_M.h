#pragma once
// The phone Sync audience: a grid of 4, 9 or 16 slots in entry order (players in starting
// order, then viewers), each in the full layout (the character at a desk) or the reduced
// one (only the head, with a coloured nick). Scores count up at round end without
// re-sorting. While the local player draws, the other players' chat lines pop up as
// speech bubbles over their slots. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/chat/ChatManager.h"
#include "modes/sync/stage/Audience_Abstract.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

// A speech bubble over a phone slot, sized to its text, hidden after ShowTime seconds.
class SpeechBubb_M final : public platform::Component {
public:
    platform::Handle<platform::RectTransform> BubbleRect;
    platform::Handle<platform::SceneObject> UI;
    platform::Handle<platform::Label> TestText, ActualText;
    float ShowTime = 3;
    platform::Vector2 MaxSize{220, 120}, Margins{24, 18}, MinSize{48, 24};

    void ShowText(const std::string& text);
    void ForceHideText();
    bool IsShowing() const;

private:
    platform::TimedStep HideAfter(float seconds);
    platform::StepHandle timer_;
};

class AudienceSlot_M : public platform::Component {
public:
    platform::Handle<platform::Image> BrbSign, LeadBorder, Frame, BG;
    platform::Handle<platform::Label> Nick, Score;
    platform::Color LeadColor{1.0f, 0.84f, 0.25f, 1}, NormalScoreColor{0.95f, 0.95f, 0.98f, 1};
    std::shared_ptr<const platform::Sprite> NormalFrame, YouFrame, CorrectFrame, LightBG, DarkBG;
    platform::Handle<platform::SceneObject> DeskShadow, CharShadow, DisconnectIcon;
    std::vector<platform::Handle<platform::SceneObject>> DisableForDummy;
    platform::Handle<SpeechBubb_M> SpeechBubb;

    std::string PlayerId, PlayerName;
    bool IsYou = false, IsCorrect = false, IsPopulated = false, IsDisconnected = false;
    std::int32_t LastScore = 0;
    const std::shared_ptr<const platform::Sprite>& DefaultFrame() const { return NormalFrame; }

    void Initialise(const AudienceSlotData& data);
    virtual void Initialise(const std::string& id, const std::string& nick, const std::string& character, bool isYou,
                            bool isDisconnected, std::optional<std::int32_t> score);
    virtual void ResetSlot();
    virtual void SetCharVisible(bool visible);
    virtual void SetBrb();
    virtual void SetDark(bool isReveal);
    virtual void SetNormal();
    virtual void SetCorrect();
    virtual AudienceSlotData GetData() const;
    void SetDisconnected(bool debounce);
    void SetScore(std::int32_t newScore, bool isHighestScore, bool withAnim);
    void SetDummy();
    void ForwardMessage(const std::string& text);
    std::string ToString() const;

    // For screens and tests.
    bool IsDummy() const;
    const platform::Sprite* FrameSprite() const;
    bool IsDark() const;

protected:
    void SetFrame(const std::shared_ptr<const platform::Sprite>& sprite);
    void SetBackground(const std::shared_ptr<const platform::Sprite>& sprite);
    void HideBubble();
    static void SetShown(const platform::Handle<platform::SceneObject>& object, bool shown);
};

// The character standing at a desk.
class AudienceSlot_M_Full final : public AudienceSlot_M {
public:
    platform::Handle<platform::SceneObject> CharPlacer;
    platform::Handle<platform::Image> Figure, Desk;
    std::shared_ptr<const platform::Sprite> NormalDesk, YouDesk, CorrectDesk;
    // Shows the character (the composition root's placer, else the stand-in figure).
    // Optional: phones only (the phone audience grid); empty: the stand-in figure.
    OptionalHook<void(platform::SceneObject& area, const std::string& character)> PlaceCharacter;

    const std::shared_ptr<const platform::Sprite>& DefaultDesk() const { return IsYou ? YouDesk : NormalDesk; }

    void Initialise(const std::string& id, const std::string& nick, const std::string& character, bool isYou,
                    bool isDisconnected, std::optional<std::int32_t> score) override;
    void ResetSlot() override;
    void SetCharVisible(bool visible) override;
    void SetNormal() override;
    void SetCorrect() override;
    AudienceSlotData GetData() const override;

private:
    void SetDesk(const std::shared_ptr<const platform::Sprite>& sprite);
    std::string character_;
};

// Only the character's head, with a coloured nick.
class AudienceSlot_M_Reduced final : public AudienceSlot_M {
public:
    platform::Handle<platform::Image> CharHead;
    std::shared_ptr<const platform::Sprite> YouBG;
    platform::Color Black{0.08f, 0.08f, 0.1f, 1}, Yellow{1.0f, 0.86f, 0.3f, 1};
    // Optional: phones only (the phone audience grid); empty: the plain head.
    OptionalHook<std::shared_ptr<const platform::Sprite>(const std::string& character)> HeadSprite;

    void Initialise(const std::string& id, const std::string& nick, const std::string& character, bool isYou,
                    bool isDisconnected, std::optional<std::int32_t> score) override;
    void ResetSlot() override;
    void SetCharVisible(bool visible) override;
    void SetBrb() override;
    void SetDark(bool isReveal) override;
    void SetNormal() override;
    void SetCorrect() override;

private:
    void OwnLook();
};

class Audience_M final : public Audience_Abstract {
public:
    static constexpr std::size_t kMaxSlots = 16;

    static Audience_M& Build(platform::SceneObject& parent, const SyncStageServices& services);

    using SlotPrototype = Callback<AudienceSlot_M&(platform::SceneObject& container)>;
    SlotPrototype AudienceSlotPrototype_4, AudienceSlotPrototype_9, AudienceSlotPrototype_16;
    std::array<platform::Vector2, 3> GridSizes{platform::Vector2{300, 300}, {200, 200}, {150, 150}};
    platform::Handle<platform::SceneObject> SlotContainer;
    platform::Handle<platform::GridLayoutGroup> ContainerLG;
    std::map<std::string, platform::Handle<AudienceSlot_M>> idToSlot;

    int MaxDeskCountWhenStreaming() const override { return -1; }
    void AddAudiencePlayers(const std::vector<EndingPlayerInfo>&) override {}
    void ResetHighlighting() override;
    void SetBrb(const std::string& id) override;
    void SetCorrect(const std::string& id) override;
    void SetPlayers(const std::vector<AudienceSlotData>& entries) override;
    void SetPlayerDisconnected(const std::string& id) override;
    void SetDarkExceptCorrect() override;
    void UpdatePlayerScores(const std::vector<AudienceSlotData>& entries) override;
    void SetUpDesks(int, bool) override {}

    // The entries a grid shows: all of them up to 16; with more, the players first, then
    // the viewers, each in entry order, cut at 16.
    static std::vector<AudienceSlotData> Shown(const std::vector<AudienceSlotData>& entries);
    // The grid size for n shown entries: 4, 9 or 16.
    static int GridSlotCount(std::size_t n);

    AudienceSlot_M* SlotOf(const std::string& id) const;
    const std::vector<platform::Handle<AudienceSlot_M>>& AllSlots() const { return slots_; }
    // A chat log entry: shown as a bubble when the rules let it.
    void OnChatLine(const ChatManager::Entry& entry);

protected:
    void OnDestroyed() override;

private:
    void ListenToChat();
    const SyncStageServices* services_ = nullptr;
    std::vector<platform::Handle<AudienceSlot_M>> slots_;
    // Safe when the chat log goes first.
    platform::Event<const ChatManager::Entry&>::Scoped chatSub_;
};

}  // namespace scrivora
