// Analytics buttons and link opening; only http and https addresses are opened.
#include "ui/helpers/LinkHelpers.h"

#include <algorithm>
#include <cctype>

#include "app/audio/MenuSounds.h"
#include "app/services/GameAnalyticsHandler.h"
#include "core/log/LogHelper.h"
#include "core/UrlOpener.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {
// Sends click events to analytics and opens links through the kit. Every open goes through
// OpenWebAddress, which checks the address before calling the opener, and link events go through
// TrackLink, which adds the prefix. Missing analytics or sounds are skipped without an error.
bool Blank(const std::string& s) {
    // An empty string counts as blank, since all_of is true for an empty range. The unsigned char
    // parameter keeps isspace defined for bytes above 127.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

bool IsWebAddress(const std::string& url) { return UrlOpener::IsOpenable(url); }

bool OpenWebAddress(const UiKitContext& kit, const std::string& url) {
    if (!IsWebAddress(url)) {
        LogHelper::Warn("Refused to open a link that is not an http or https address");
        return false;
    }
    kit.openUrl(url);
    return true;
}

void GameAnalyticsBtn::GameEvent(const std::string& eventName) {
    const std::string& name = EventNameOverride.empty() ? eventName : EventNameOverride;
    if (Blank(name) || kit_->analytics == nullptr) return;
    kit_->analytics->NewDesignEvent(name);
}

void RichTextLinkClickHelper::TrackLink(const UiKitContext& kit, const std::string& name) {
    if (Blank(name) || kit.analytics == nullptr) return;
    kit.analytics->NewDesignEvent(EventPrefix + name);
}

void RichTextLinkClickHelper::OnStarted() {
    // A label that was assigned beforehand wins; otherwise the one on this object is used.
    if (!Text) Text = Object().GetComponent<platform::Label>();
}

void RichTextLinkClickHelper::ClickAt(platform::Vector2 screen, const platform::UiCamera* camera) {
    auto* label = Text.Get();
    if (label == nullptr) return;
    const std::string link = label->FindLinkAt(screen, camera);
    if (link.empty() || link != LinkIDInRichText) return;
    // The event is sent only after the address passed the check, so a refused link is not counted.
    if (OpenWebAddress(*kit_, URLToOpen) && !analyticsName.empty()) TrackLink(*kit_, analyticsName);
}

void ToSDisplayer::Open(const std::string& url, const char* trackName) {
    if (kit_->sounds) kit_->sounds->ButtonClickSound();
    if (url.empty()) LogHelper::Warn("The terms and privacy pages are not configured");
    else
        OpenWebAddress(*kit_, url);
    // Sent whether or not a page was opened, unlike the event in ClickAt.
    RichTextLinkClickHelper::TrackLink(*kit_, trackName);
}

void ToSDisplayer::OpenToSLink() { Open(kit_->endpoints().TOS_LINK, "Settings:TOS"); }
void ToSDisplayer::OpenPPLink() { Open(kit_->endpoints().PP_LINK, "Settings:Privacy"); }

}  // namespace scrivora
