#pragma once
// Features that differ by store or platform go through one object, chosen once at login
// from the player's platform data: store invites (none on these platforms) and opening
// another player's store profile. Also the routing of an incoming room-code invite by
// scene, the link button, and screenshots. The application wires in what these need of
// other subsystems (scenes, dialogs, sounds, analytics, the renderer) through the
// services structs below. Each client has its own (PlatformIntegrationState), which the
// roots in client/ hand to its users. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/DesignEvents.h"
#include "core/RequiredHook.h"
#include "core/StorePlatform.h"
#include "core/UrlOpener.h"
#include "platform/codec/PngImage.h"
#include "platform/runtime/Component.h"

namespace scrivora {

class ZoIO;

struct PlatformIntegrationConfig {
    // The PC store's public profile page; the player id is appended URL-encoded.
    std::string storeProfileBaseUrl = "https://steamcommunity.com/profiles/";
};

// What invite routing needs of the lobby and scene code. Optional, each: a room-code invite
// arrives only through a store's overlay, which this desktop client does not have (nothing
// calls HandleInvite); empty, an invite is neither joined nor answered.
struct InviteServices {
    OptionalHook<bool()> isJoinAttemptUnderWay;  // a join with its wait box is running
    OptionalHook<bool()> inMainMenu;
    OptionalHook<bool()> inLobbyOrBattleRoyale;
    OptionalHook<void(const std::string& roomCode)> joinByRoomCode;  // with a wait box
    OptionalHook<void(std::string_view textKey)> showInfo;           // low-priority info box
};

// The chosen store's object; named apart from the stream platform of the match messages
// (net/sync/SyncEnums.h), so both headers can be compiled together.
class PlatformObject {
public:
    // `opener`: the client's URL opener, for the profile pages; null: none opens (logged).
    explicit PlatformObject(std::shared_ptr<IUrlOpener> opener = nullptr, PlatformIntegrationConfig config = {})
        : opener_(std::move(opener)), config_(std::move(config)) {}
    virtual ~PlatformObject() = default;

    virtual void Init() {}
    virtual bool HasInvite() const { return hasInvite_; }
    virtual void SetHasInvite(bool value) { hasInvite_ = value; }
    virtual void InviteToRoom(const std::string& roomCode) = 0;
    // Opens the store profile of a PC-store or browser player; warns for other platforms.
    virtual void ShowProfile(StorePlatform theirPlatform, const std::string& playerId);

    void OpenSteamProfileWebsite(const std::string& playerId) const;

    void SetConfig(PlatformIntegrationConfig config) { config_ = std::move(config); }
    const PlatformIntegrationConfig& Config() const { return config_; }

private:
    std::shared_ptr<IUrlOpener> opener_;
    PlatformIntegrationConfig config_;
    bool hasInvite_ = false;
};

class BrowserIntegration final : public PlatformObject {
public:
    using PlatformObject::PlatformObject;
    void InviteToRoom(const std::string& roomCode) override;
};

class EmptyIntegration final : public PlatformObject {
public:
    using PlatformObject::PlatformObject;
    void InviteToRoom(const std::string& roomCode) override;
};

// One client's platform object (ClientServices::StoreIntegration), handed to its users.
class PlatformIntegration {
public:
    // None until Init chose one.
    PlatformObject* Current() const { return current_.get(); }
    // Chooses the platform object once, opening pages through the client's `opener`; a
    // later call keeps the first. No data (or a store value outside the enumeration) logs
    // an error and leaves Current unset.
    void Init(std::optional<StorePlatform> localPlatformStore, std::shared_ptr<IUrlOpener> opener);
    void ResetForTesting() { current_.reset(); }

    // The store's addresses, for the platform object chosen already and the one Init chooses.
    void SetConfig(PlatformIntegrationConfig config);
    const PlatformIntegrationConfig& Config() const { return config_; }

    // Decides what an incoming room-code invite does in the current scene.
    void HandleInvite(const std::string& roomCode) const;
    void SetInviteServices(InviteServices services) { invites_ = std::move(services); }

private:
    std::unique_ptr<PlatformObject> current_;
    PlatformIntegrationConfig config_;
    InviteServices invites_;
};

// What the link button needs of the application frame (client/LinkOpenerWiring.cpp).
struct LinkServices {
    // Required: a link button clicks like every other button.
    RequiredHook<void()> playButtonClick{"LinkServices", "playButtonClick"};
    // The client's URL opener (http and https only). Required: without it no link opens.
    RequiredHook<bool(const std::string& url)> openUrl{"LinkServices", "openUrl"};
    // The client's analytics, for the tracked links; null (a tool): none sent.
    DesignEvents* design = nullptr;
};

class LinkOpener final : public platform::Component {
public:
    static constexpr std::string_view EventPrefix = "LinkClick:";

    std::string link;
    bool trackAnalytics = false;
    std::string analyticsName;

    // The client's link services, set by whoever builds the button; they outlive it. None:
    // the button opens nothing (logged).
    const LinkServices* services = nullptr;

    // Bound to the button: does nothing when `link` is empty.
    void OpenLink() const;
    // Clicks, opens `link` and tracks `analyticsName` unless that is empty.
    static void OpenLink(const LinkServices& services, const std::string& link, const std::string& analyticsName = {});
    static void TrackLink(const LinkServices& services, const std::string& analyticsName);
};

// The text field hook of handheld keyboards; nothing to do on the desktop.
class SteamDeckKeyboard final : public platform::Component {
public:
    bool MultiLine = false;
    void InputSelected() {}
};

// Optional, both: nothing in this client saves screenshots through ZoScreenshot yet (the
// report box captures the screen through its own services); empty, Save writes nothing.
struct ScreenshotServices {
    OptionalHook<bool()> isTestClient;
    OptionalHook<std::optional<platform::RgbaImage>()> captureScreen;
    // The client's file layout, whose screenshot folder takes a file without a path (none:
    // only a given path is written).
    ZoIO* files = nullptr;
};

class ZoScreenshot {
public:
    explicit ZoScreenshot(ScreenshotServices services = {}) : services_(std::move(services)) {}

    // Writes a PNG of the screen; a blank path names a time-stamped file in the screenshot
    // folder. Returns the path written, or nothing (test client, no capture, write failed).
    std::optional<std::string> Screenshot(const std::string& path = {}) const;
    void SetServices(ScreenshotServices services) { services_ = std::move(services); }

private:
    ScreenshotServices services_;
};

// One client's platform integration: its platform object with the invite routing, the
// link buttons' services and its screenshots, kept in the client's services
// (core/ClientServices.h) and handed to their users by the roots in client/.
struct PlatformIntegrationState {
    PlatformIntegration integration;
    LinkServices links;
    ZoScreenshot screenshots;
};

class ScreenshotDesktop {
public:
    // Encodes the image as PNG and writes it to `path` atomically.
    static bool Save(const platform::RgbaImage& image, const std::string& path);
};

}  // namespace scrivora
