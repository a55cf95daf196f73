#pragma once
// Runs OnEsc on an Escape press unless another enabled instance of this client has a
// greater Priority. Equal priorities all run.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

class PerformOnESC : public platform::Component {
public:
    explicit PerformOnESC(UiKitContext& kit) : kit_(&kit) {}

    platform::Event<> OnEsc;
    std::uint32_t Priority = 1;

    // At least one instance of the client is enabled.
    static bool AnyActive(const UiKitContext& kit);
    // Some enabled instance other than `me` has a priority strictly greater than `myPrio`.
    static bool AnyActive(const UiKitContext& kit, std::uint32_t myPrio, const PerformOnESC* me);
    void Perform();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    UiKitContext* kit_;
};

// Runs OnQuitBoxClosed each time the quit-or-lobby box closes through one of its buttons,
// while enabled. The application frame raises kit.quitBoxClosed.
class PerformOnQuitBoxCancel : public platform::Component {
public:
    explicit PerformOnQuitBoxCancel(UiKitContext& kit) : kit_(&kit) {}
    platform::Event<> OnQuitBoxClosed;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    UiKitContext* kit_;
    platform::SubscriptionId sub_ = 0;
};

}  // namespace scrivora
