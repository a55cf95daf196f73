// Owns each client's streaming hub, lends it that client's texts and hands it to its users.
#include "client/StreamingRoot.h"

#include <cstdlib>

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "core/GlobalVars.h"
#include "core/UrlOpener.h"
#include "lobby/connect/LobbyFlowHooks.h"
#include "lobby/settings/MatchOptions.h"
#include "match/MatchContext.h"
#include "menus/mainmenu/WordlistButtonDisabler.h"
#include "modes/chain/ChainMatchScene.h"
#include "modes/chain/presentation/ChainPresentationManager.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "streaming/LobbyStreamGamemodeSettings.h"
#include "streaming/StreamerOptionsView.h"
#include "streaming/StreamingBridge.h"
#include "streaming/StreamingModeLinks.h"
#include "streaming/StreamingPrompt.h"
#include "streaming/StreamingPromptView.h"
#include "streaming/StreamVoteScreens.h"

namespace scrivora {

namespace {

// A scene configuration's mode hooks with the audience hooks filled over what it had; the
// audience logic's announcements are system lines of `match`'s chat.
template <class SceneConfig>
void AddAudienceHooks(SceneConfig& config, StreamingBridge& hub, const StreamerOptions& options, MatchContext& match) {
    // The configuration's earlier factory is copied before the field is overwritten, so the new
    // factory can call it. Without the copy the hooks set up before this call would be lost.
    auto previous = config.hooks;
    // The audience hooks are filled at each call of the factory, not here. The hub, options and
    // match are held by reference, so they must outlive the configuration and every copy of this
    // factory.
    config.hooks = [previous, &hub, &options, &match] {
        // An empty earlier factory gives a default hook set. The decltype names that set's type,
        // which lets one template serve both Sync and Chain.
        auto hooks = previous ? previous() : decltype(previous()){};
        StreamingModeLinks::Fill(hooks, hub, options,
                                 [&match](const std::string& text) { match.Chat().ReceiveSystemChat(text); });
        return hooks;
    };
}

// Gives null for a variable that is not set. The text belongs to the process environment, so
// whoever wants to keep it must copy it.
const char* Environment(const char* name) { return std::getenv(name); }

// A panel's visible parts on its object, and its sounds and wait box.
void AddParts(StreamingPrompt& panel, ClientApp& app, UiSounds* sounds) {
    // Any type other than YouTube gets the Twitch name. Text keys are looked up under a prefix: a
    // key "Login" would be asked for as "UIKey.Login".
    BuildStreamingPromptParts(panel, panel.Type() == Platform::YouTube ? "YouTube" : "Twitch",
                              [&app](const std::string& key) { return app.Loc().GetLoc("UIKey." + key); });
    // Without sounds both hooks stay as the panel had them. The sounds object is held by raw
    // pointer and must outlive the panel.
    if (sounds != nullptr) {
        panel.hooks.clickSound = [sounds] { sounds->ButtonClick(); };
        panel.hooks.backSound = [sounds] { sounds->ButtonBack(); };
    }
    panel.hooks.showWaitBox = [&app] { return app.Boxes().ShowWaitBox(); };
}

// A panel over the sign-in `logic` on the child `name` of `parent` (the options view's
// placeholder, or a new child), enabled once it is bound.
template <class Panel, class Logic>
void AddPanel(const char* name, platform::SceneObject& parent, Logic& logic,
              const std::shared_ptr<StreamingPromptSlot>& slot, ClientApp& app, UiSounds* sounds) {
    // An existing placeholder is reused, so the panel keeps its place in the options view; a new
    // child is made just when there is none.
    platform::SceneObject* object = parent.FindChild(name);
    if (object == nullptr) object = platform::SceneObject::Create(name, &parent);
    // The object is switched off before the component is added, so the panel is not enabled until
    // its parts, hooks and sign-in logic are all in place. Switching it on earlier would let it
    // run unbound.
    object->SetActive(false);
    auto* panel = object->template AddComponent<Panel>();
    AddParts(*panel, app, sounds);
    panel->Bind(logic, slot);
    object->SetActive(true);
}

}  // namespace

StreamingRoot::StreamingRoot(ClientApp& app) : options_(app.Client().Preferences()), app_(app) {
    // Comes before the hub gets its callbacks and before the sign-ins use it. The root must
    // therefore be constructed on the main thread.
    hub_.BindMainThread();
    // The text and box callbacks hold the application by reference, so the application must
    // outlive this root.
    hub_.SetLocaliser([&app](TranslateKey key) { return app.Loc().GetLoc(key); });
    hub_.SetInfoBox([&app](const std::string& text) { app.Boxes().ShowInfoBox(text); });

    // The object hangs under the persistent one, so a scene change does not end a sign-in. It also
    // means the runtime may destroy it before this root goes, which is why a handle is kept below.
    auto* object = platform::SceneObject::Create("StreamingSignIns", app.Persistent());
    auto* signIns = object->AddComponent<StreamingSignIns>();
    StreamingSignIns::Deps deps;
    deps.preferences = &app.Client().Preferences();  // the client's 0600 preference file
    deps.http = &app.Http();
    platform::Runtime& runtime = object->GetRuntime();
    deps.mainThread = &runtime.Queue();
    deps.twitch = TwitchSettings::FromEnvironment(&Environment);
    deps.youtube = YouTubeSettings::FromEnvironment(&Environment);
    deps.youtubeTokenFile =
        app.Client().AppDataFolder() / platform::AppFolders::kProductFolderName / "youtube-token.json";
    // The opener is copied into the callback at construction, so opening a page does not go back
    // through the application to find it.
    deps.openBrowser = [opener = app.Client().Core().urlOpener](const std::string& url) {
        return UrlOpener::OpenUrl(*opener, url);
    };
    // Captures this root, because the text comes from its hub and the box from its application.
    // The destructor destroys the sign-ins first, while both can still be used.
    deps.showInfo = [this](TranslateKey key) { app_.Boxes().ShowInfoBox(hub_.Localise(key)); };
    deps.clock = &app.Client().Clock();
    signIns->Init(hub_, std::move(deps));
    signIns_ = signIns->GetHandle();
}

StreamingRoot::~StreamingRoot() {
    // Runs before any member is destroyed, so the sign-ins can still reach the hub while they shut
    // down. The immediate form matters: a deferred destruction could happen after the hub is gone.
    // An empty handle means the runtime already destroyed the object.
    if (auto* signIns = signIns_.Get()) platform::SceneObject::DestroyImmediate(&signIns->Object());
    // The texts and the information box go with this client's hub (its destructor resets it).
}

// The handle stores the base component type, so the cast restores the real one; an empty handle
// casts to nullptr.
StreamingSignIns* StreamingRoot::SignIns() const { return dynamic_cast<StreamingSignIns*>(signIns_.Get()); }

void ConnectStreaming(SyncMatchSceneConfig& sync, StreamingBridge& hub, const StreamerOptions& options,
                      MatchContext& match, AudienceDisplayServices displays) {
    AddAudienceHooks(sync, hub, options, match);
    // The displays go over the screens built for the local player (none when headless).
    auto built = std::move(sync.onBuilt);
    // The earlier callback is moved into the new one, which runs it last, so it sees the screens
    // with the audience displays already attached.
    sync.onBuilt = [built = std::move(built), displays = std::move(displays)](SyncRoundManager& rm) {
        SyncPlayerScreens& screens = rm.LocalScreens;
        // Displays that are already set are left alone, so connecting the same configuration twice
        // does not build a second set.
        if (screens.DrawModule != nullptr && screens.StreamDisplays == nullptr && !GlobalVars::IsMobile()) {
            screens.StreamDisplays = &SyncStreamVoteScreens::Build(rm.GetRuntime(), displays);
            // The screens have just changed, so the local player is equipped again with them.
            // Leaving this out would keep the player on the set without the displays.
            rm.EquipLocalPlayer();
        }
        if (built) built(rm);
    };
}

void ConnectStreaming(ChainMatchSceneConfig& chain, StreamingBridge& hub, const StreamerOptions& options,
                      MatchContext& match, AudienceDisplayServices displays) {
    AddAudienceHooks(chain, hub, options, match);
    auto screensOf = std::move(chain.playerScreens);
    // Unlike Sync, the screens come back by value from a factory, so the displays are added to the
    // returned copy and not to the round manager.
    chain.playerScreens = [screensOf = std::move(screensOf), displays = std::move(displays)](ChainRoundManager& rm) {
        ChainPlayerScreens screens = screensOf ? screensOf(rm) : ChainPlayerScreens{};
        auto* manager = dynamic_cast<ChainPresentationManager*>(screens.PresentationManager);
        // Without a Chain presentation manager there is nothing to attach the word match to, so
        // the screens go back as the earlier factory made them.
        if (manager == nullptr || screens.StreamVoteDisplays != nullptr || GlobalVars::IsMobile()) return screens;
        ChainStreamVoteScreens& stream = ChainStreamVoteScreens::Build(manager->GetRuntime(), displays);
        stream.AttachWordMatch(*manager);
        screens.StreamVoteDisplays = &stream;
        return screens;
    };
}

void ConnectStreaming(LobbyFlowHooks& hooks, StreamingBridge& hub) {
    // The connection is asked at each call, so the answer follows streams that connect or drop
    // later. The hub must outlive the hooks.
    hooks.streamingConnected = [&hub] { return hub.AnyConnected(); };
    hooks.disconnectStreaming = [&hub] { hub.Disconnect(); };
}

void ConnectStreaming(MatchSettingsServices& services, StreamingBridge& hub) {
    services.streamingConnected = [&hub] { return hub.AnyConnected(); };
    services.disconnectStreaming = [&hub] { hub.Disconnect(); };
}

void ConnectStreaming(MatchScreenServices& services, StreamingBridge& hub) {
    services.anyStreamingConnected = [&hub] { return hub.AnyConnected(); };
}

void ConnectStreaming(WordlistButtonDisablerServices& services, StreamingBridge& hub, const StreamerOptions& options) {
    services.streamingConnected = [&hub] { return hub.AnyConnected(); };
    // Reads the option at each call, so a change in the settings counts without connecting again.
    services.viewersSuggestWords = [&options] { return options.WhisperViewerSuggestWords.Value(); };
    // A pointer to the hub's own event, not a copy: subscribers must be gone before the hub is.
    services.streamingStatusChanged = &hub.OnStreamingConnectionStatusChange();
}

void ConnectStreaming(SyncPlayerHooks& hooks, StreamingBridge& hub) {
    hooks.streamingConnected = [&hub] { return hub.AnyConnected(); };
}

SettingsPageExtension WithStreamerOptions(SettingsPageExtension previous, UiSounds* sounds, StreamingBridge& hub,
                                          StreamerOptions& options, const StreamingRoot* streaming) {
    return [previous = std::move(previous), sounds, &hub, &options, streaming](
               MatchSettingsPage& page, platform::SceneObject& window, const MatchSettingsServices& services) {
        if (previous) previous(page, window, services);
        // The earlier extension has already run, so a page without an options slot still gets its
        // other additions.
        if (page.options == nullptr) return;
        LobbyStreamGamemodeSettings& section = BuildStreamerOptionsSection(page, window, services, hub, options);
        if (sounds != nullptr) section.PlayToggleSound = [sounds] { sounds->ButtonClick(); };
        // Looked up each time a page is built, because the runtime may have destroyed the sign-ins
        // since the last one.
        StreamingSignIns* signIns = streaming != nullptr ? streaming->SignIns() : nullptr;
        platform::SceneObject* login = section.LoginContent.Get();
        // A missing sign-in object leaves the options section usable without panels. Past this
        // line `streaming` cannot be null, since the sign-ins came from it, so calling App() on it
        // below is valid.
        if (signIns == nullptr || login == nullptr) return;
        AddPanel<TwitchStreamingPrompt>("TwitchLoginContent", *login, signIns->Twitch(), signIns->TwitchSlot(),
                                        streaming->App(), sounds);
        AddPanel<YouTubeStreamingPrompt>("YoutubeLoginContent", *login, signIns->YouTube(), signIns->YouTubeSlot(),
                                         streaming->App(), sounds);
    };
}

}  // namespace scrivora
