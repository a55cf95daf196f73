#pragma once
// Analytics buttons and links. Links open only http and https addresses; the terms and
// privacy pages are endpoint settings.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Label.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

// True for an absolute http or https address (the scheme compared without case).
bool IsWebAddress(const std::string& url);
// Opens `url` through the kit's opener when it is a web address; false otherwise.
bool OpenWebAddress(const UiKitContext& kit, const std::string& url);

class GameAnalyticsBtn final : public platform::Component {
public:
    explicit GameAnalyticsBtn(const UiKitContext& kit) : kit_(&kit) {}
    std::string EventNameOverride;
    void GameEvent(const std::string& eventName);

private:
    const UiKitContext* kit_;
};

class RichTextLinkClickHelper final : public platform::Component {
public:
    static constexpr const char* EventPrefix = "LinkClick:";
    explicit RichTextLinkClickHelper(const UiKitContext& kit) : kit_(&kit) {}

    std::string LinkIDInRichText, URLToOpen, analyticsName;
    platform::Handle<platform::Label> Text;

    // The design event "LinkClick:" + name, for a name that is not blank.
    static void TrackLink(const UiKitContext& kit, const std::string& analyticsName);
    // A click at a screen point: opens URLToOpen when the link there has our id.
    void ClickAt(platform::Vector2 screen, const platform::UiCamera* camera = nullptr);

protected:
    void OnStarted() override;

private:
    const UiKitContext* kit_;
};

class ToSDisplayer final : public platform::Component {
public:
    explicit ToSDisplayer(const UiKitContext& kit) : kit_(&kit) {}
    void OpenToSLink();
    void OpenPPLink();

private:
    void Open(const std::string& url, const char* trackName);
    const UiKitContext* kit_;
};

}  // namespace scrivora
