#pragma once
// BR ML: battle royale, machine learning.
// The battle-royale player tabs, which name the players in the ships.
//   BRMLTab         desktop: the Tab key toggles an overlay in which every taken seat shows
//                   its name bubble with a growing connecting line; closed and refused
//                   during the epic rounds and while a blocking object is active
//   BRMLTabEntry    one seat's bubble (above the seat for even seats, else below)
//   BRMLTab_M       phones: a list with one row per player, the own row marked and
//                   removed players greyed out
//   BRMLTabEntry_M  one phone row
// Names are sanitised before they are shown. Instance() is this client's, a weak handle.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ShipSlot;
class LineAnimation;
class WaitThenFade;
class BRMLTabEntry;

class BRMLTab final : public platform::Component {
public:
    explicit BRMLTab(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<platform::SceneObject> UI;
    std::vector<platform::Handle<platform::SceneObject>> ObjectsThatNeedToBeInactive;
    bool Toggled = false;

    static BRMLTab* Instance();
    void Toggle();
    void ToggleOn();
    void ToggleOff();
    void Register(BRMLTabEntry& entry);
    // The overlay may not be open: the epic rounds, or a blocking object is active.
    bool Prevent() const;
    const std::vector<platform::Handle<BRMLTabEntry>>& Entries() const { return entries_; }

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<const BRSceneryServices> services_;
    std::vector<platform::Handle<BRMLTabEntry>> entries_;
};

class BRMLTabEntry final : public platform::Component {
public:
    explicit BRMLTabEntry(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<platform::SceneObject> UI;
    std::vector<platform::Handle<platform::Label>> Nicks;
    platform::Color UpperColor{0.45f, 0.8f, 1.0f, 1}, LowerColor{1.0f, 0.75f, 0.4f, 1};
    std::vector<platform::Handle<platform::Graphic>> ColorTargets;
    platform::Handle<platform::SceneObject> UpperBubb, LowerBubb;
    platform::Handle<LineAnimation> UpperLine, LowerLine;
    platform::Handle<WaitThenFade> UpperFade, LowerFade;
    platform::Handle<platform::Image> CharAvatar;  // optional
    platform::Handle<platform::Canvas> canvas;
    bool IsShown = false;

    void Configure(bool upper, ShipSlot* slot, const std::string& character, const std::string& name);
    void Show();
    void Hide();

    platform::SceneObject* MyBubb() const { return (upper_ ? UpperBubb : LowerBubb).Get(); }
    LineAnimation* MyLine() const { return (upper_ ? UpperLine : LowerLine).Get(); }
    WaitThenFade* MyFade() const { return (upper_ ? UpperFade : LowerFade).Get(); }
    bool Upper() const { return upper_; }

private:
    std::shared_ptr<const BRSceneryServices> services_;
    bool upper_ = true;
    platform::Handle<ShipSlot> slot_;
};

class BRMLTabEntry_M final : public platform::Component {
public:
    platform::Handle<platform::Label> Nick;
    platform::Handle<platform::Image> ColorHead, GSHead, BG;
    std::shared_ptr<const platform::Sprite> OtherBG, OwnBG, DCBG;
    float DCOpac = 0.35f;
    platform::Handle<platform::SceneObject> EnableOnDC;

    void Set(const std::string& name, std::shared_ptr<const platform::Sprite> head, bool isOwn);
    void SetDC();
};

class BRMLTab_M final : public platform::Component {
public:
    using RowTemplate = Callback<BRMLTabEntry_M*(platform::SceneObject& parent)>;

    explicit BRMLTab_M(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<platform::SceneObject> Parent;
    RowTemplate Proto;

    static BRMLTab_M* Instance();
    void Register(const std::string& id, const std::string& character, const std::string& name);
    void InformDC(const std::string& id);
    BRMLTabEntry_M* RowOf(const std::string& id) const;
    std::size_t RowCount() const { return entries_.size(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<const BRSceneryServices> services_;
    std::map<std::string, platform::Handle<BRMLTabEntry_M>> entries_;
};

}  // namespace scrivora
