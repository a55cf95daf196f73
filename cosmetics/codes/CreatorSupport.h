#pragma once
// The support-a-creator panel: the player names a content creator by the creator's code
// from the creator-program partner. The partner's member API confirms the code; the code,
// the creator's name and logo address are kept in the preference store so that other
// screens (the purchase result) can read them. A stored code is checked again silently
// once more than ten days have passed. Main thread only.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/PromptBoxes.h"
#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Sprite.h"
#include "platform/web/HttpClient.h"

namespace scrivora {

class BoxManager;
struct LinkServices;

namespace platform {
class Button;
class Label;
}  // namespace platform

// Deployment settings of the creator program; the shared key is a secret and empty by
// default, and then the panel says that creator codes are not configured.
struct CreatorSupportSettings {
    std::string partnerBaseUrl;  // with the scheme, no trailing "/"
    std::string sharedKey;       // sent as "X-SHARED-SECRET"
    std::string programLink;     // the creator program's application page
    std::chrono::milliseconds logoTimeout{10000};
    std::size_t maxLogoBytes = 2u * 1024u * 1024u;

    bool Configured() const { return !partnerBaseUrl.empty() && !sharedKey.empty(); }
};

struct CreatorSupportServices {
    platform::HttpClient* http = nullptr;
    BoxManager* boxes = nullptr;
    // Optional: local time in ticks of 100 ns since 0001-01-01; tests fix the day, and
    // empty reads the system clock.
    OptionalHook<std::int64_t()> nowTicks;
    // Optional: opens a page; empty opens it through `links`, tests catch it.
    OptionalHook<void(const std::string&)> openLink;
    // The client's link services; none (and no `openLink`): the program page does not open (logged).
    const LinkServices* links = nullptr;
};

class CreatorSupport final : public platform::Component {
public:
    static constexpr int DAYS_EXPIRE_CHECK = 10;
    static constexpr int MaxCodeLength = 60;
    static constexpr std::int64_t TicksPerDay = 864000000000LL;
    static constexpr const char* KeyCode = "sup_c_code";
    static constexpr const char* KeyName = "sup_c_name";
    static constexpr const char* KeyLogo = "sup_c_logo";
    static constexpr const char* KeyLastCheck = "sup_c_last";
    static constexpr const char* NotConfiguredText = "Creator codes are not configured.";

    CreatorSupport(CreatorSupportServices services, CreatorSupportSettings settings);

    platform::Label* SupportedCreatorLabel = nullptr;
    // Shown instead of the entry when the program is not configured; may be null.
    platform::Label* NotConfiguredLabel = nullptr;
    platform::Button* EntryButton = nullptr;
    // The text that says the program is not configured, in the player's language.
    std::string NotConfiguredMessage = NotConfiguredText;

    // --- the persisted creator (readable from any screen)
    static std::string PersistentCreatorCode();
    static std::string PersistentCreatorName();
    static std::string PersistentCreatorLogo();
    static std::int64_t LastCreatorCodeCheck();
    static bool HasSetCreator() { return !PersistentCreatorCode().empty(); }
    // The creator's logo: none without a logo address, the cached one, or a download (bounded
    // in time and size, decoded as PNG); a failed download or a bad image gives none.
    static void GetCreatorLogo(platform::Component& owner, platform::HttpClient& http,
                               const CreatorSupportSettings& settings,
                               std::function<void(std::shared_ptr<const platform::Sprite>)> onRetrieved);
    // Drops the logo cached for this run.
    static void ForgetCachedLogo();

    // --- the panel
    void EnterCreatorCode();
    void ValidateCode(const std::string& code, bool silent = false);
    void ClearCreator();
    void OpenLink();
    // The time-out check of a shown panel (also run when it is enabled).
    void CheckExpiry();
    bool RequestRunning() const { return running_; }

protected:
    void OnEnabled() override;

private:
    enum class Outcome { Success, Invalid, Failure };
    platform::TimedStep Request(std::string code, bool silent);
    void Finish(Outcome outcome, bool silent, const std::string& code, const std::string& name,
                const std::string& logo);
    void ShowName();
    void StoreCreator(const std::string& code, const std::string& name, const std::string& logo);
    std::int64_t NowTicks() const;

    CreatorSupportServices services_;
    CreatorSupportSettings settings_;
    CloseAction cancelWaitBox;
    bool running_ = false;
};

}  // namespace scrivora
