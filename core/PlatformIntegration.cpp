// Chooses the platform integration once per login and opens store profiles; another player's id is
// encoded into the address.
#include "core/PlatformIntegration.h"

#include <utility>

#include "core/log/LogHelper.h"
#include "core/ZoIO.h"
#include "platform/runtime/FileHelper.h"

namespace scrivora {

namespace {

// An empty hook answers false, so callers need no separate check for it.
bool Call(const std::function<bool()>& f) { return f && f(); }

// Empty text is blank too, since the search finds nothing in it.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

}  // namespace

// --- platforms ---------------------------------------------------------------------------

void PlatformObject::ShowProfile(StorePlatform theirPlatform, const std::string& playerId) {
    // Browser players' ids open the same profile page as those of Steam players.
    if (theirPlatform == StorePlatform::Browser || theirPlatform == StorePlatform::Steam) {
        OpenSteamProfileWebsite(playerId);
        return;
    }
    LogHelper::Warn("Unable to open user profile: Unsupported platform (" + StorePlatformName(theirPlatform) + ")");
}

void PlatformObject::OpenSteamProfileWebsite(const std::string& playerId) const {
    if (!opener_) {
        LogHelper::Warn("Unable to open user profile: no URL opener");
        return;
    }
    // The id is another player's: encoded, so it cannot change what the address opens.
    UrlOpener::OpenUrl(*opener_, Config().storeProfileBaseUrl + UrlOpener::UrlEncode(playerId));
}

// The platform object holds its own copy of the configuration, so a change has to reach both. The
// copy kept here is the one Init passes to an object chosen later.
void PlatformIntegration::SetConfig(PlatformIntegrationConfig config) {
    config_ = std::move(config);
    if (current_) current_->SetConfig(config_);
}

// The checks run from the most to the least restrictive state. A join under way wins over every
// scene, so a second invite cannot start another join. In the main menu the room is joined
// directly, in the lobby or battle royale the player is only told to leave first, and anywhere
// else the invite is dropped with a log line.
void PlatformIntegration::HandleInvite(const std::string& roomCode) const {
    const InviteServices& s = invites_;
    if (Call(s.isJoinAttemptUnderWay)) {
        LogHelper::Warn("We're swallowing an invite since the player is already trying to connect to a room!");
        return;
    }
    if (Call(s.inMainMenu)) {
        if (s.joinByRoomCode) s.joinByRoomCode(roomCode);
        return;
    }
    if (!Call(s.inLobbyOrBattleRoyale)) {
        LogHelper::Debug("We're swallowing an invite since the player is in a game!");
        return;
    }
    if (s.showInfo) s.showInfo("UILeaveLobbyFirst");
}

void BrowserIntegration::InviteToRoom(const std::string&) {
    LogHelper::Warn("Unable to use invite feature when logged in via Browser!");
}

void EmptyIntegration::InviteToRoom(const std::string&) {
    LogHelper::Warn("Unable to use invite feature when using empty platform!");
}

void PlatformIntegration::Init(std::optional<StorePlatform> localPlatformStore, std::shared_ptr<IUrlOpener> opener) {
    if (!localPlatformStore) {
        LogHelper::Error("Unable to initialise PlatformIntegration when PlatformData is NULL!");
        return;
    }
    // The first choice stays: a later call, even with another store or opener, changes nothing.
    // Missing platform data is still logged as an error before this point.
    if (current_) return;
    std::unique_ptr<PlatformObject> platform;
    // The switch has no default, so a value outside the enumeration leaves `platform` null and is
    // reported below. Current then stays unset, and a later Init can still choose.
    switch (*localPlatformStore) {
        case StorePlatform::None:
        case StorePlatform::Steam:
        case StorePlatform::GooglePlay:
        case StorePlatform::IOS:
        case StorePlatform::AndroidGeneric:
            platform = std::make_unique<EmptyIntegration>(std::move(opener), config_);
            break;
        case StorePlatform::Browser:
            LogHelper::Debug("Preparing browser platform ...");
            platform = std::make_unique<BrowserIntegration>(std::move(opener), config_);
            break;
    }
    if (!platform) {
        LogHelper::Error("Unable to initialise PlatformIntegration: unknown store " +
                         StorePlatformName(*localPlatformStore));
        return;
    }
    current_ = std::move(platform);
    current_->Init();
}

// --- links -------------------------------------------------------------------------------

void LinkOpener::OpenLink() const {
    if (link.empty()) return;
    if (services == nullptr) {
        LogHelper::Warn("Unable to open link: the button has no link services");
        return;
    }
    // Tracking is switched off by passing an empty name, which the static overload takes as
    // nothing to track.
    OpenLink(*services, link, trackAnalytics ? analyticsName : std::string());
}

void LinkOpener::OpenLink(const LinkServices& services, const std::string& link, const std::string& analyticsName) {
    services.playButtonClick();
    services.openUrl(link);
    if (!analyticsName.empty()) TrackLink(services, analyticsName);
}

void LinkOpener::TrackLink(const LinkServices& services, const std::string& analyticsName) {
    // A name of spaces only passes the caller's check for empty text and is stopped here. A name
    // such as "News" is sent as "LinkClick:News".
    if (IsBlank(analyticsName)) return;
    SendDesignEvent(services.design, std::string(EventPrefix) + analyticsName);
}

// --- screenshots ---------------------------------------------------------------------------

std::optional<std::string> ZoScreenshot::Screenshot(const std::string& path) const {
    const ScreenshotServices& s = services_;
    // The test client is turned away first, so it writes nothing even when a path is given.
    if (Call(s.isTestClient)) return std::nullopt;
    std::string target = path;
    if (IsBlank(target)) {
        // The file layout is needed only to make up a name; a given path works without it.
        if (s.files == nullptr) return std::nullopt;
        target = (s.files->GetScreenshotFolder() / ZoIO::ImagePath("png", "")).string();
    }
    // A missing capture hook and a capture that returns no image both end as an empty optional, so
    // one check covers them.
    auto image = s.captureScreen ? s.captureScreen() : std::nullopt;
    if (!image) {
        LogHelper::Warn("Unable to take a screenshot: no screen to capture");
        return std::nullopt;
    }
    // Save logs the reason for a failure itself, so only the missing result is passed on here.
    if (!ScreenshotDesktop::Save(*image, target)) return std::nullopt;
    return target;
}

// Encoding finishes in memory before the file is touched, so an image that cannot be encoded
// leaves an existing file at `path` as it was. Either failure is logged and returns false.
bool ScreenshotDesktop::Save(const platform::RgbaImage& image, const std::string& path) {
    std::string error;
    auto png = platform::EncodePng(image, {}, &error);
    if (!png) {
        LogHelper::Error("Unable to encode screenshot: " + error);
        return false;
    }
    auto status = platform::FileHelper::WriteAtomic(path, std::span<const std::uint8_t>(*png));
    if (!status.Ok()) {
        LogHelper::Error("Unable to write screenshot: " + status.message);
        return false;
    }
    return true;
}

}  // namespace scrivora
