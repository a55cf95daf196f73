#pragma once
// Mutual exclusion between two objects or components, and between every object
// registered under one target (the shop). The registry is per client.
#include <map>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

// Shown: the other is hidden; hidden: the other is shown again (not while shutting down).
class XORActivate final : public platform::Component {
public:
    explicit XORActivate(const UiKitContext& kit) : kit_(&kit) {}
    platform::Handle<platform::SceneObject> Other;

protected:
    void OnEnabled() override {
        if (auto* o = Other.Get()) o->SetActive(false);
    }
    void OnDisabled() override {
        if (kit_->shuttingDown()) return;
        if (auto* o = Other.Get()) o->SetActive(true);
    }

private:
    const UiKitContext* kit_;
};

class XORActivateBehaviour final : public platform::Component {
public:
    platform::Handle<platform::Component> Other;

protected:
    void OnEnabled() override {
        if (auto* o = Other.Get()) o->SetEnabled(false);
    }
    void OnDisabled() override {
        if (auto* o = Other.Get()) o->SetEnabled(true);
    }
};

enum class XORActivateTarget { Shop = 0 };

class XORTargetRegistry {
public:
    std::vector<platform::Handle<platform::SceneObject>>& Of(XORActivateTarget target) { return map_[target]; }

    // Objects being switched by one exclusion: their own reactions are skipped, so one
    // switch sets every other object exactly once.
    std::vector<const platform::SceneObject*> switching;

private:
    std::map<XORActivateTarget, std::vector<platform::Handle<platform::SceneObject>>> map_;
};

// With three or more objects on one target, switching one sets each other object
// once and nothing cascades: showing one hides all others; hiding one shows all others.
class XORActivateTargeted final : public platform::Component {
public:
    explicit XORActivateTargeted(XORTargetRegistry& registry) : registry_(&registry) {}
    XORActivateTarget TargetType = XORActivateTarget::Shop;

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SetOthers(bool active);
    XORTargetRegistry* registry_;
    bool registered_ = false;
};

}  // namespace scrivora
