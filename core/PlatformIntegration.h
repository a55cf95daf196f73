#pragma once
// Features that differ by store or platform go through one object, chosen once at login
// from the player's platform data: store invites (none on these platforms) and opening
// another player's store profile. Also the routing of an incoming room-code invite by
// scene, the link button, and screenshots. The application wires in what these need of
// other subsystems (scenes, dialogs, sounds, analytics, the renderer) through the
// services structs below. Each client has its own (PlatformIntegrationState). Main
// thread only.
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
    explicit PlatformObject(std::shared_ptr<IUrlOpener> opener = nullptr) : opener_(std::move(opener)) {}
    virtual ~PlatformObject() = default;

    virtual void Init() {}
    virtual bool HasInvite() const { return hasInvite_; }
    virtual void SetHasInvite(bool value) { hasInvite_ = value; }
    virtual void InviteToRoom(const std::string& roomCode) = 0;
    // Opens the store profile of a PC-store or browser player; warns for other platforms.
    virtual void ShowProfile(StorePlatform theirPlatform, const std::string& playerId);

    void OpenSteamProfileWebsite(const std::string& playerId) const;

    // Decides what an incoming room-code invite does in the current scene.
    static void HandleInvite(const std::string& roomCode);
    static void SetInviteServices(InviteServices services);
    static void SetConfig(PlatformIntegrationConfig config);
    static const PlatformIntegrationConfig& Config();

private:
    std::shared_ptr<IUrlOpener> opener_;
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

private:
    std::unique_ptr<PlatformObject> current_;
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

    // Bound to the button: does nothing when `link` is empty.
    void OpenLink() const;
    static void OpenLink(const std::string& link, const std::string& analyticsName = {});
    static void TrackLink(const std::string& analyticsName);
    static void SetServices(LinkServices services);
    // The bound client's services, for the census.
    static const LinkServices& Services();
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
};

class ZoScreenshot {
public:
    // Writes a PNG of the screen; a blank path names a time-stamped file in the screenshot
    // folder. Returns the path written, or nothing (test client, no capture, write failed).
    static std::optional<std::string> Screenshot(const std::string& path = {});
    static void SetServices(ScreenshotServices services);
};

// One client's platform integration: its platform object and what the statics above set
// and read, kept in the current client's services (core/ClientServices.h).
struct PlatformIntegrationState {
    PlatformIntegration integration;
    InviteServices invites;
    PlatformIntegrationConfig config;
    LinkServices links;
    ScreenshotServices screenshots;
};

class ScreenshotDesktop {
public:
    // Encodes the image as PNG and writes it to `path` atomically.
    static bool Save(const platform::RgbaImage& image, const std::string& path);
};

}  // namespace scrivora
