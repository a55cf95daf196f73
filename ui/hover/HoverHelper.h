#pragma once
// A helper switches objects and runs actions when its element is entered or left; the
// manager above a group of helpers puts every other helper into its left state when one
// is entered. The element's pointer bindings call HoverEnter and HoverExit.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class HoverHelperManager;

class HoverHelper final : public platform::Component {
public:
    std::vector<platform::Handle<platform::SceneObject>> Activates;
    std::vector<platform::Handle<platform::SceneObject>> Deactivates;
    platform::Event<> ActionsOnEnter;
    platform::Event<> ActionsOnExit;

    void HoverEnter();
    void HoverExit();
    HoverHelperManager* Manager() const { return manager_.Get(); }

protected:
    void OnStarted() override;

private:
    void Switch(bool entered);
    platform::Handle<HoverHelperManager> manager_;
};

class HoverHelperManager final : public platform::Component {
public:
    void RegisterAsChild(HoverHelper& helper) { children_.emplace_back(&helper); }
    // Drops destroyed helpers, then HoverExit on every other one, entered or not.
    void DisableRest(const HoverHelper& helper);
    std::size_t ChildCount() const { return children_.size(); }

private:
    std::vector<platform::Handle<HoverHelper>> children_;
};

}  // namespace scrivora
