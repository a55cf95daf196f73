#pragma once
// The coupon form: the player types a code and redeems it at the makers' redeem service,
// which grants what the code stands for on the game backend. The request carries the
// player's session ticket ("PF_ST"), so only the player can redeem for their account; the
// form shows a green success text or the service's red message. The inventory is not read
// again here: granted items arrive with the next inventory read. Main thread only.
#include <functional>
#include <string>

#include "app/dialogs/PromptBoxes.h"
#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/UiMath.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class BoxManager;
class NetworkInit;
class PlayfabData;
struct ServiceEndpoints;

namespace platform {
class Button;
class InputField;
class Label;
}  // namespace platform

struct ClaimCodeServices {
    platform::HttpClient* http = nullptr;
    BoxManager* boxes = nullptr;
    // The logged-in player, or null while not logged in (NetworkInit.Initialized false).
    RequiredHook<const PlayfabData*()> user{"ClaimCodeServices", "user"};

    // The logged-in player of a login state.
    static std::function<const PlayfabData*()> UserOf(const NetworkInit& network);
};

class ClaimCode final : public platform::Component {
public:
    static constexpr const char* HEADER_SESSION_TICKET = "PF_ST";
    static constexpr platform::Color SuccessColour{0.0f, 0.67f, 0.04f, 1.0f};
    static constexpr platform::Color FailureColour{0.92f, 0.38f, 0.38f, 1.0f};

    ClaimCode(ClaimCodeServices services, std::string url);

    platform::InputField* couponCode = nullptr;
    platform::Label* statusText = nullptr;
    platform::Button* redeemBtn = nullptr;
    platform::Button* cancelBtn = nullptr;

    // The redeem endpoint: the redemption service's base address and "/redeem".
    static std::string UrlFrom(const ServiceEndpoints& endpoints);
    // Surrounding white space and every zero-width space, non-joiner, joiner and byte-order
    // mark removed; nothing else changes.
    static std::string CleanCode(const std::string& typed);

    void RedeemCoupon();
    const std::string& URL() const { return url_; }

private:
    platform::TimedStep Redeem(std::string code, PlayfabData user);
    void ShowStatus(const std::string& text, platform::Color colour);

    ClaimCodeServices services_;
    std::string url_;
};

}  // namespace scrivora
