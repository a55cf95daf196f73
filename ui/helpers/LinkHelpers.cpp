#include "ui/helpers/LinkHelpers.h"

#include <algorithm>
#include <cctype>

#include "app/audio/MenuSounds.h"
#include "app/services/GameAnalyticsHandler.h"
#include "core/LogHelper.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
bool StartsNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (StartsNoCase(url, prefix) && url.size() > prefix.size()) {
            // No control characters or spaces anywhere: they would change what opens.
            return std::none_of(url.begin(), url.end(),
                                [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
        }
    }
    return false;
}

bool OpenWebAddress(const UiKitContext& kit, const std::string& url) {
    if (!IsWebAddress(url)) {
        LogHelper::Warn("Refused to open a link that is not an http or https address");
        return false;
    }
    if (kit.openUrl) kit.openUrl(url);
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
    if (!Text) Text = Object().GetComponent<platform::Label>();
}

void RichTextLinkClickHelper::ClickAt(platform::Vector2 screen, const platform::UiCamera* camera) {
    auto* label = Text.Get();
    if (label == nullptr) return;
    const std::string link = label->FindLinkAt(screen, camera);
    if (link.empty() || link != LinkIDInRichText) return;
    if (OpenWebAddress(*kit_, URLToOpen) && !analyticsName.empty()) TrackLink(*kit_, analyticsName);
}

void ToSDisplayer::Open(const char* path, const char* trackName) {
    if (kit_->sounds) kit_->sounds->ButtonClickSound();
    OpenWebAddress(*kit_, kit_->websiteBase + path);
    RichTextLinkClickHelper::TrackLink(*kit_, trackName);
}

void ToSDisplayer::OpenToSLink() { Open("/terms-of-use/", "Settings:TOS"); }
void ToSDisplayer::OpenPPLink() { Open("/privacy-policy/", "Settings:Privacy"); }

}  // namespace scrivora
