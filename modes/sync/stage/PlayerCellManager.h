#pragma once
// The turn-order strip of the Sync stage: one cell per player still to draw this round,
// the current drawer first and big. At most MaxCapacity cells show; an overflow cell
// counts the rest ("+{0}"). Cells play "SmallToBig", "BigEscape" and "NickDisappear" on
// their animator; the escape's end removes the drawer's cell and grows the next. The
// strip of the running scene publishes itself when created; Instance() is a weak handle.
// Main thread only.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/StateAnimator.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {
class SceneObject;
}

namespace scrivora {

struct SyncStageServices;
class PlayerCellManager;

struct PlayerCellProfile {
    platform::Color Colour{1, 1, 1, 1};
    std::string Username;   // display-safe
    std::string Character;  // character id
};

class PlayerCell final : public platform::Component {
public:
    static constexpr const char* kSmallToBig = "SmallToBig";
    static constexpr const char* kBigEscape = "BigEscape";
    static constexpr const char* kNickDisappear = "NickDisappear";
    // The animator stand-in's state lengths.
    static constexpr float kSmallToBigSeconds = 0.5f, kBigEscapeSeconds = 0.6f, kNickDisappearSeconds = 0.4f;

    std::string Id;
    platform::Handle<platform::Image> HeadshotObj, BackgroundObj;
    platform::Handle<platform::SceneObject> CharPlacer;
    platform::Handle<platform::Label> UsernameObj;
    platform::Handle<platform::StateAnimator> Anim;
    platform::Handle<PlayerCellManager> Manager;

    void AssignProfile(const std::string& id, const PlayerCellProfile& profile, PlayerCellManager& manager);
    // Plays an animator state; the escape ends in AnimSelfDestruct.
    void Play(const std::string& state);
    // Bound to the end of the escape animation.
    void AnimSelfDestruct();
    const std::string& PlayingState() const { return playing_; }

    // The cell's size now (it grows while it becomes the drawer's).
    platform::Vector2 CurrentSize() const;
    static constexpr platform::Vector2 kSmallSize{64, 84}, kBigSize{92, 116};

private:
    platform::TimedStep EscapeThenDestruct(float seconds);
    std::string playing_;
    platform::StepHandle escape_;
    bool destructing_ = false;
};

class PlayerCellManager final : public platform::Component {
public:
    static constexpr double kNameShowSeconds = 3.0;

    static PlayerCellManager* Instance();
    // The number of cells of Instance() (0 without one).
    static int Count();
    // Builds the strip under `parent` at `position`. `services` outlives it.
    static PlayerCellManager& Build(platform::SceneObject& parent, platform::Vector2 position,
                                    const SyncStageServices& services);

    platform::Handle<platform::SceneObject> TextCell;
    platform::Handle<platform::Label> TextCellText;
    int MaxCapacity = 14;
    std::vector<platform::Handle<PlayerCell>> PlayerCells;

    void AddPlayer(const std::string& id, const std::string& nick, const std::string& character,
                   platform::Color colour);
    void StartRound();
    void NextPlayer();
    void RemovePlayer(const std::string& id);
    void Reset();
    // A cell's escape ended: drop the first cell, grow the next.
    void InformDestroyed();

    int CellCount() const { return static_cast<int>(PlayerCells.size()); }
    const SyncStageServices& Services() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // Places the shown cells in a row, the first at the manager's position.
    void OnLateUpdate() override;

private:
    PlayerCell& MakeCell();
    void UpdateOverflow();
    void StartNameTimer();
    platform::TimedStep NameTimer();

    const SyncStageServices* services_ = nullptr;
    platform::StepHandle nameTimer_;
};

}  // namespace scrivora
