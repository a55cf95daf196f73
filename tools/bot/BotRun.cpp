// Runs one bot: a whole headless client in its own data folder, driven phase by phase within time
// limits.
#include "tools/bot/BotRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "app/Bootstrap.h"
#include "client/ClientComposition.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "lobby/RoomCodeGenerator.h"
#include "lobby/settings/GameModeButton.h"
#include "lobby/settings/LobbyMatchSettings.h"
#include "net/client/PingService.h"
#include "net/party/MessageDispatcher.h"
#include "platform/netio/IoService.h"
#include "platform/render/FontLibrary.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiDriver.h"
#include "tools/bot/BotLog.h"
#include "tools/bot/BotNickname.h"
#include "tools/bot/BotScreen.h"
#include "tools/bot/BotWordlistPick.h"
#include "tools/bot/ChainBotPlay.h"
#include "tools/bot/MLBotPlay.h"
#include "tools/bot/RoyaleBotPlay.h"
#include "tools/bot/SyncBotPlay.h"
#include "tools/bot/SignUpBotPlay.h"

namespace scrivora::bot {

namespace {

using Clock = std::chrono::steady_clock;

// The shortest drawing and guessing times the settings offer.
constexpr int kShortestTurnSeconds = 15;
// Hosting or joining must reach the lobby within this.
constexpr double kEnterLobbySeconds = 60.0;
// The device login, or the sign-up on the panel and its login, must end within this.
constexpr double kLoginSeconds = 90.0;
// Leaving the lobby before quitting takes at most this.
constexpr double kLeaveLobbySeconds = 10.0;
// The menu's report of unlocked characters must end within this.
constexpr double kMenuReportSeconds = 15.0;

// SCRIVORA_ASSETS, else assets/ beside or above the executable, else the source tree's.
std::filesystem::path FindAssetFolder(const char* argv0) {
    if (const char* env = std::getenv("SCRIVORA_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::weakly_canonical(std::filesystem::path(argv0), ec).parent_path();
    for (int up = 0; up < 4 && !exe.empty(); ++up, exe = exe.parent_path()) {
        if (std::filesystem::exists(exe / "assets" / "fonts" / "Latin.ttf", ec)) return exe / "assets";
    }
    return std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
}

std::string RandomHex(int bytes) {
    std::random_device device;
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned v = device() & 0xffu;
        out += digits[v >> 4];
        out += digits[v & 0xfu];
    }
    return out;
}

// The code at the end of the room-code label ("Room code: ABCD"); empty when none is shown.
std::string RoomCodeIn(const std::string& label) {
    const auto space = label.find_last_of(' ');
    const std::string code = space == std::string::npos ? label : label.substr(space + 1);
    return RoomCodeGenerator::IsValidRoomCode(code) ? code : std::string();
}

// Written beside and renamed into place, so a reader never sees half a code.
bool WriteRoomCode(const std::string& file, const std::string& code) {
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!(out << code << '\n')) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

// "3/5" → {3, 5}.
std::optional<std::pair<int, int>> ReadyCountIn(const std::string& label) {
    int ready = 0, total = 0;
    char slash = 0;
    std::istringstream in(label);
    if (in >> ready >> slash >> total && slash == '/') return std::make_pair(ready, total);
    return std::nullopt;
}

// The names the shown lobby player slots ("[LobbyPlayerInfo] - NAME …") show, in order.
void CollectSlotNames(const platform::SceneObject& object, std::string& names) {
    if (!object.ActiveSelf()) return;
    if (object.Name().rfind("[LobbyPlayerInfo]", 0) == 0) {
        platform::SceneObject* label =
            platform::UiDriver::FindByName(const_cast<platform::SceneObject&>(object), "Name", true);
        const auto* text = label ? label->GetComponent<platform::Label>() : nullptr;
        names += (names.empty() ? "'" : ", '") + (text ? text->Text() : std::string()) + "'";
        return;
    }
    for (const platform::SceneObject* child : object.Children()) CollectSlotNames(*child, names);
}

std::string LobbySlotNames(platform::Runtime& runtime) {
    std::string names;
    platform::SceneManager& scenes = runtime.Scenes();
    for (std::size_t i = 0; scenes.GetSceneAt(i) != nullptr; ++i)
        for (const platform::SceneObject* root : scenes.GetSceneAt(i)->RootObjects()) CollectSlotNames(*root, names);
    return names;
}

// What the ending's slides hold: their pictures ("EndingPicture") and the strokes drawn in
// them, shown yet or not (the slides come in after the ceremony).
struct EndingPictures {
    int pictures = 0;
    std::size_t strokes = 0;
};

void CountEndingPictures(const platform::SceneObject& object, EndingPictures& seen) {
    if (object.Name() == "EndingPicture") {
        ++seen.pictures;
        seen.strokes += object.GetComponentsInChildren<DrawableElement>(true).size();
        return;
    }
    for (const platform::SceneObject* child : object.Children()) CountEndingPictures(*child, seen);
}

EndingPictures EndingPicturesIn(platform::Runtime& runtime) {
    EndingPictures seen;
    platform::SceneManager& scenes = runtime.Scenes();
    for (std::size_t i = 0; scenes.GetSceneAt(i) != nullptr; ++i)
        for (const platform::SceneObject* root : scenes.GetSceneAt(i)->RootObjects()) CountEndingPictures(*root, seen);
    return seen;
}

// What the run has seen and done; outlives the client, whose callbacks may still point here.
struct RunState {
    std::optional<BotExit> exit;
    bool loggedIn = false;
    bool named = false;
    bool entering = false;
    double enteringSince = 0;
    bool wasInLobby = false;
    bool inMatch = false;
    bool matchPlayed = false;
    bool sawEnding = false;
    bool endingPicturesLogged = false;
    bool settingsConfirmed = false;
    bool noPlayLogged = false;
    // The masked room code was copied to the clipboard (the player hides the code).
    bool copiedCode = false;
    std::string writtenCode;
    std::string slotNames;
    std::string phase;
    std::string lastRelayIp;
    std::int32_t lastMatchId = 0;
    double nextActionAt = 0;
    // Leaving by the leave box, or the host taking everybody back: the phase it began in.
    std::string leavingFrom;
    bool returningToLobby = false;
    double nextEscapeAt = 0;
    // The battle royale: chosen in the host's settings, its scene entered.
    bool royaleChosen = false;
    bool inRoyale = false;
    bool royaleDrew = false;
};

// The settings page's button of the battle royale, once the mode can be chosen (its
// service answered); the page's large button when it is the current mode already.
platform::SceneObject* RoyaleModeButton(BotScreen& screen, bool& alreadyChosen) {
    alreadyChosen = false;
    if (platform::SceneObject* active = screen.FindShown("ActiveMode")) {
        const auto* mode = active->GetComponent<GameModeButton>();
        if (mode != nullptr && mode->AssignedGameMode() == GameMode::AIBattleRoyal) {
            alreadyChosen = true;
            return nullptr;
        }
    }
    for (const char* name : {"Mode0", "Mode1", "Mode2", "Mode3"}) {
        platform::SceneObject* button = screen.FindUsable(name);
        const auto* mode = button != nullptr ? button->GetComponent<GameModeButton>() : nullptr;
        if (mode != nullptr && mode->AssignedGameMode() == GameMode::AIBattleRoyal) return button;
    }
    return nullptr;
}

// The browser's way into the battle royale, one press a step: the menu's "Find a lobby",
// the browser card's button, then the join dialogue's. False while none is usable yet.
bool StepIntoRoyaleFromBrowser(BotScreen& screen, BotLog& log) {
    for (const char* name : {"JoinMatchButton", "MLBRJoinButton", "Browse"}) {
        if (platform::SceneObject* button = screen.FindUsable(name)) {
            log.Line(std::string("press ") + name + " (the browser's battle royale)");
            screen.Click(*button);
            return true;
        }
    }
    return false;
}

// One step out of the match through the leave prompt: the confirmation's OK, else the box's
// button, else Escape to open the box (again after a while, should a key press be lost).
void StepThroughLeavePrompt(BotScreen& screen, BotLog& log, RunState& st, double now, const char* button) {
    if (!screen.Idle() || now < st.nextActionAt) return;
    platform::SceneObject* press = st.returningToLobby ? nullptr : screen.FindUsable("OkButton");
    if (press == nullptr) press = screen.FindUsable(button);
    if (press != nullptr) {
        log.Line("press " + press->Name() + " (leave prompt)");
        screen.Click(*press);
        st.nextActionAt = now + 0.5;
        st.nextEscapeAt = now + 3.0;
    } else if (now >= st.nextEscapeAt) {
        log.Line("press Escape");
        screen.PressKey(platform::KeyCode::Escape);
        st.nextEscapeAt = now + 3.0;
    }
}

}  // namespace

BotExit RunBot(const BotOptions& options, const char* argv0, const volatile int* stop) {
    BotLog log(options.logFile, options.name);
    if (!log.Opened()) {
        log.Line("cannot write the log file " + options.logFile);
        return BotExit::BadCommandLine;
    }
    std::vector<Stroke> strokes;
    if (!options.strokeFile.empty()) {
        std::ifstream in(options.strokeFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = in ? ParseStrokes(text.str(), error) : std::nullopt;
        if (!parsed) {
            log.Line("stroke file " + options.strokeFile + " refused: " + (in ? error : "cannot be read"));
            return BotExit::BadCommandLine;
        }
        strokes = std::move(*parsed);
    }
    // The client reads its addresses and data folder from the environment, as the game does.
    setenv("SCRIVORA_SERVICES_URL", options.services.c_str(), 1);
    if (!options.dataFolder.empty()) setenv("XDG_DATA_HOME", options.dataFolder.c_str(), 1);

    RunState st;
    std::mt19937 random(options.seed);
    const std::filesystem::path assets = FindAssetFolder(argv0);
    DrawingSortingLayers::RegisterAll();
    DeclareAllPartyMessages();
    MessageDispatcher::InitTypes();
    ClientComposition composition(assets);

    BootOptions boot;
    boot.profile = "bot-" + options.name;  // its own folder: its own device id and account
    boot.headless = true;
    boot.testClient = true;
    Bootstrap root(boot);
    platform::Runtime& runtime = root.Runtime();
    platform::ScreenSettings::Main().SetSizePixels({1280, 720});
    platform::FontLibraryConfig fontConfig;
    fontConfig.fontFolder = (assets / "fonts").string();
    if (auto fonts = platform::FontLibrary::Load(fontConfig))
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));

    ClientAppConfig appConfig;
    appConfig.assetFolder = assets;
    appConfig.headless = true;
    appConfig.systemLocale = platform::CurrentLocale();
    platform::IoService io;
    IcmpPingService pingFacility(io);
    ClientStartupConfig startupConfig;
    startupConfig.pingFacility = &pingFacility;
    startupConfig.isTestClient = true;
    composition.PrepareStartup(startupConfig, root.Client());
    root.StartApp(std::move(appConfig), std::move(startupConfig));
    // No invitation here: the bot joins through the same path once its account is ready.
    composition.Build(root, pingFacility, std::make_shared<SystemTransportRuntime>(io),
                      OnlineSettings::FromEnvironment(), std::nullopt);
    runtime.Scenes().LoadScene(ClientStartup::SplashSceneName());
    log.Line(std::string(options.host                ? "hosting"
                         : options.royaleFromBrowser ? "battle-royale"
                                                     : "joining") +
             " bot started in " + root.Folder().string());

    ClientApp& app = *root.App();
    BotScreen screen(runtime);
    ChainBotPlay chain;
    SyncBotPlay sync;
    MLBotPlay ml;
    RoyaleBotPlay royale;
    BotNickname nickname(options.name);
    std::unique_ptr<SignUpBotPlay> signUp;
    std::unique_ptr<BotWordlistPick> wordlistPick;
    if (options.host && !options.wordlist.empty()) wordlistPick = std::make_unique<BotWordlistPick>(options.wordlist);
    const auto started = Clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    const auto framePeriod = std::chrono::microseconds(1000000 / std::max(runtime.Config().targetFrameRate, 1));
    const auto finish = [&](BotExit code, const std::string& why) {
        if (!st.exit) {
            st.exit = code;
            log.Line("exit " + std::to_string(static_cast<int>(code)) + ": " + why);
        }
    };

    while (!st.exit && !runtime.QuitAccepted()) {
        const auto frameStart = Clock::now();
        const double now = seconds();
        if (stop && *stop) {
            finish(BotExit::Done, "stopped by a signal");
            break;
        }
        if (now > options.timeoutSeconds) {
            finish(BotExit::TimedOut, "time-out after " + std::to_string(options.timeoutSeconds) + " s in " +
                                          (st.phase.empty() ? std::string("start-up") : st.phase));
            break;
        }
        screen.FeedFrame();
        runtime.RunFrame();
        std::this_thread::sleep_until(frameStart + framePeriod);

        OnlineServices* online = composition.Online();
        LobbyFlow* lobby = composition.Lobby();
        if (online == nullptr || lobby == nullptr) continue;
        NetworkInit& network = online->network;

        // The account: device login; on a new device one mail sign-up, whose login links it.
        if (!st.loggedIn && network.Initialized()) {
            st.loggedIn = true;
            signUp.reset();
            log.Line("logged in");
        } else if (!st.loggedIn && network.RequireRegistration && screen.Idle() && now >= st.nextActionAt) {
            // No account for this device yet: the account panel is open; sign up on it.
            if (!signUp) {
                log.Line("no account for this device: signing up by mail on the account panel");
                signUp = std::make_unique<SignUpBotPlay>(options.name + "." + RandomHex(6) + "@bots.scrivora.test",
                                                         RandomHex(16), options.shareData);
            }
            if (signUp->Step(screen, log, now)) st.nextActionAt = now + options.thinkMs / 1000.0;
        }
        if (st.loggedIn && !st.named) st.named = nickname.Step(screen, log, *online, now);
        if (!st.loggedIn && now > kLoginSeconds) {
            finish(BotExit::LoginFailed,
                   "not logged in after " + std::to_string(static_cast<int>(kLoginSeconds)) + " s");
            break;
        }
        if (st.exit) break;

        ModeScenes& scenes = app.Scenes();
        LobbyConnectionHandler& handler = lobby->Handler();
        // Into a lobby: hosting through the menu button's operation, joining through the
        // start-up invitation.
        // The menu's own button is usable only once the menu is ready for play.
        platform::SceneObject* menuHost =
            options.hostFromMenu && screen.Idle() && now >= st.nextActionAt ? screen.FindUsable("HostPublic") : nullptr;
        if (options.royaleFromBrowser) {
            if (st.named && !st.inRoyale && scenes.IsInMainMenuScene() && screen.Idle() && now >= st.nextActionAt &&
                StepIntoRoyaleFromBrowser(screen, log))
                st.nextActionAt = now + options.thinkMs / 1000.0;
        } else if (st.named && !st.entering && scenes.IsInMainMenuScene() && online->lobby.relays.HasRelaysCached() &&
                   (!options.hostFromMenu || menuHost != nullptr)) {
            st.entering = true;
            st.enteringSince = now;
            if (options.host) {
                LobbyMatchSettings settings(root.Client().Preferences());
                const GameMode mode = options.mode == "ml"     ? GameMode::ML
                                      : options.mode == "sync" ? GameMode::Sync
                                                               : GameMode::Chain;
                settings.PGameMode(mode);
                settings.PGameTime(kShortestTurnSeconds);
                settings.PGuessTime(kShortestTurnSeconds);
                settings.PFastMode(true);
                settings.PRoundCount(options.rounds);
                settings.PChainLength(options.chainLength);
                settings.PAllowPlayerWords(options.ownWords);
                const std::string shown = options.mode == "br"     ? "battle-royale"
                                          : mode == GameMode::ML   ? "ML"
                                          : mode == GameMode::Sync ? "Sync"
                                                                   : "Chain";
                log.Line("hosting a " + shown + " lobby: " + std::to_string(options.rounds) +
                         " round(s), chain length " + std::to_string(options.chainLength) + ", fast mode, " +
                         std::to_string(kShortestTurnSeconds) + " s turns" + (options.ownWords ? ", own words" : ""));
                if (menuHost != nullptr) {
                    log.Line("press HostPublic (the main menu's public match)");
                    screen.Click(*menuHost);
                } else {
                    handler.TryCreatePublicMatch();
                }
            } else {
                log.Line("joining the lobby " + options.joinCode);
                lobby->JoinInvitation(options.joinCode);
            }
        }
        if (st.entering && !st.wasInLobby && now - st.enteringSince > kEnterLobbySeconds) {
            finish(BotExit::NoLobby, "did not get into a lobby");
            break;
        }

        // A box a player would read and close (a notice, the mail confirmation reminder).
        // (The browser's battle-royale join dialogue is not such a box.)
        if (screen.Idle() && now >= st.nextActionAt && !nickname.AnsweringDialog(screen) &&
            !(options.royaleFromBrowser && screen.FindUsable("JoinMatchButton") != nullptr)) {
            if (platform::SceneObject* close = screen.FindUsable("CloseButton")) {
                log.Line("close the box '" + screen.MessageNear(*close) + "'");
                screen.Click(*close);
                st.nextActionAt = now + options.thinkMs / 1000.0;
            }
        }

        if (scenes.IsInLobbyScene()) {
            if (!st.wasInLobby || st.inMatch) {
                log.Line(st.inMatch ? "back in the lobby after the match" : "in the lobby");
                if (st.inMatch) {
                    // What the lobby scene loaded with: nobody ready, no match running.
                    const GameSpec& spec = *handler.GameSpecToLoadOnJoin;
                    const auto ready = std::count_if(spec.PlayersAtStartOfGame.begin(), spec.PlayersAtStartOfGame.end(),
                                                     [](const auto& player) { return player && player->Ready; });
                    log.Line("the lobby loaded with " + std::to_string(ready) + " ready, in match " +
                             (spec.InMatch ? "yes" : "no"));
                }
                st.leavingFrom.clear();
                st.matchPlayed = st.inMatch;
                st.inMatch = false;
                st.phase = "Lobby";
                st.settingsConfirmed = false;
                st.copiedCode = false;
            }
            st.wasInLobby = true;
            if (const std::string names = LobbySlotNames(runtime); names != st.slotNames) {
                st.slotNames = names;
                if (!names.empty()) log.Line("the lobby shows the players " + names);
            }
            st.lastMatchId = lobby->Match().MatchId();
            if (handler.LastConnectedRelayServer) st.lastRelayIp = handler.LastConnectedRelayServer->Ip;
            // A notice the match ended with (too few players) is read and closed first.
            if (st.matchPlayed && options.exitAfterMatch && screen.FindUsable("CloseButton") == nullptr) {
                if (st.returningToLobby) log.Line("took everybody back to the lobby");
                finish(BotExit::Done, st.sawEnding ? "the match ended; back in the lobby"
                                                   : "back in the lobby (no ending screen was shown)");
                break;
            }
            if (options.host) {
                // A code is shown once the copy button is usable: before, the label holds
                // the placeholder "----".
                platform::SceneObject* copy = screen.FindUsable("CopyRoomCode");
                std::string code = copy != nullptr ? RoomCodeIn(screen.TextOf("RoomCode")) : std::string();
                // A masked code is learnt as a player would: copied, then read off the clipboard
                // (copied again while the clipboard holds no code, e.g. a box covered the button).
                if (copy != nullptr && code.empty() && screen.FindShown("RoomCodeMask") != nullptr) {
                    if (st.copiedCode) code = RoomCodeIn(platform::Clipboard::Current().GetText());
                    if (code.empty() && screen.Idle() && screen.CoveredBy(*copy).empty()) {
                        if (!st.copiedCode) log.Line("press CopyRoomCode (the room code is masked)");
                        screen.Click(*copy);
                        st.copiedCode = true;
                    }
                }
                if (!code.empty() && code != st.writtenCode) {
                    if (WriteRoomCode(options.roomCodeFile, code)) {
                        st.writtenCode = code;
                        log.Line("room code " + code + " written to " + options.roomCodeFile);
                    } else {
                        finish(BotExit::NoLobby, "cannot write the room code file " + options.roomCodeFile);
                        break;
                    }
                }
            }
            if (screen.Idle() && now >= st.nextActionAt) {
                platform::SceneObject* ok = options.host && !st.settingsConfirmed ? screen.FindUsable("Ok") : nullptr;
                // The battle royale is chosen on the settings page (opened by its button),
                // once its service has answered, and then confirmed; only then Ready.
                if (options.host && options.mode == "br" && !st.royaleChosen) {
                    platform::SceneObject* open = ok == nullptr ? screen.FindUsable("SettingsButton") : nullptr;
                    bool chosen = false;
                    platform::SceneObject* button = ok != nullptr ? RoyaleModeButton(screen, chosen) : nullptr;
                    if (platform::SceneObject* press = open != nullptr ? open : button) {
                        log.Line("press " + press->Name() +
                                 (press == open ? " (match settings)" : " (the battle royale's mode)"));
                        screen.Click(*press);
                        st.nextActionAt = now + (press == open ? 1.0 : options.thinkMs / 1000.0);
                        st.settingsConfirmed = false;
                    }
                    st.royaleChosen = chosen || button != nullptr;
                    continue;
                }
                platform::SceneObject* ready = screen.FindUsable("Ready");
                if (ok != nullptr) {
                    log.Line("press Ok (match settings)");
                    screen.Click(*ok);
                    st.settingsConfirmed = true;
                    st.nextActionAt = now + options.thinkMs / 1000.0;
                } else if (options.host && wordlistPick && !wordlistPick->Step(runtime, log)) {
                    // The lobby's list is picked before the bot gets ready.
                } else if (ready != nullptr && !(st.matchPlayed && options.exitAfterMatch) &&
                           !(options.host && options.mode == "br" && !st.settingsConfirmed)) {
                    bool go = !options.host;
                    if (options.host) {
                        const auto count = ReadyCountIn(screen.TextOf("ReadyCount"));
                        go = count && count->second >= options.players && count->first >= options.players - 1;
                    }
                    if (go) {
                        const std::string covered = screen.CoveredBy(*ready);
                        log.Line("press Ready" + (covered.empty() ? std::string() : " (covered by " + covered + ")"));
                        screen.Click(*ready);
                        st.nextActionAt = now + options.thinkMs / 1000.0;
                    }
                }
            }
        } else if (scenes.IsInMatchScene()) {
            if (!st.inMatch) {
                st.inMatch = true;
                st.sawEnding = false;
                st.endingPicturesLogged = false;
                st.phase = "Match";
                log.Line("match scene loaded");
                if (scenes.IsInBRMLScene()) {
                    st.inRoyale = true;
                    std::string matchId = "(none)";
                    if (BattleRoyaleRoot* br = composition.Royale(); br != nullptr && br->State().JoinedMatch)
                        matchId = br->State().JoinedMatch->MatchID;
                    log.Line("in the battle royale's match " + matchId);
                }
                // The settings the match started with, while the scene shows them as text.
                if (const std::string notice = screen.TextOf("Notice"); !notice.empty()) {
                    std::string oneLine = notice;
                    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
                    log.Line("the match screen says: " + oneLine);
                }
            }
            // Asked to leave on the scene itself: before a mode's first step names a phase
            // (a Sync turn can start in the same frame).
            if (!options.leaveAt.empty() && st.phase == options.leaveAt && !options.leaveByBox) {
                finish(BotExit::Done, "left the match in phase " + st.phase + " as asked");
                break;
            }
            if (!st.leavingFrom.empty()) {
                StepThroughLeavePrompt(screen, log, st, now,
                                       st.returningToLobby ? "ReturnLobbyButton" : "MainMenuButton");
                continue;
            }
            // Each mode plugs in its own play; a mode without one is only watched.
            IBotModePlay* play = scenes.IsInChainMatchScene()  ? static_cast<IBotModePlay*>(&chain)
                                 : scenes.IsInSyncMatchScene() ? static_cast<IBotModePlay*>(&sync)
                                 : scenes.IsInMLMatchScene()   ? static_cast<IBotModePlay*>(&ml)
                                 : scenes.IsInBRMLScene()      ? static_cast<IBotModePlay*>(&royale)
                                                               : nullptr;
            if (play == nullptr && !st.noPlayLogged) {
                st.noPlayLogged = true;
                log.Line("no bot play for this mode's match: waiting");
            }
            if (play != nullptr && screen.Idle() && now >= st.nextActionAt) {
                BotPlayContext context{screen, random, log, options, strokes, now};
                const bool wasIdle = screen.Idle();
                const std::string shown = play->Step(context);
                if (wasIdle && !screen.Idle()) st.nextActionAt = now + options.thinkMs / 1000.0;
                if (!shown.empty() && shown != st.phase) {
                    st.phase = shown;
                    if (st.inRoyale && shown == "Drawing") st.royaleDrew = true;
                    log.Line("phase " + shown);
                    if (shown == "MatchEnding") st.sawEnding = true;
                }
            }
            // The ending's way back shows with its slides built (a Sync ending can come in
            // while the stage's widgets still name the phase).
            if (!st.endingPicturesLogged && (st.sawEnding || screen.FindShown("Ending.BackToLobby") != nullptr)) {
                if (const EndingPictures seen = EndingPicturesIn(runtime); seen.pictures > 0) {
                    st.endingPicturesLogged = true;
                    log.Line("the ending shows " + std::to_string(seen.pictures) + " drawings with " +
                             std::to_string(seen.strokes) + " strokes");
                }
            }
            if (!options.leaveAt.empty() && st.phase == options.leaveAt) {
                if (!options.leaveByBox) {
                    finish(BotExit::Done, "left the match in phase " + st.phase + " as asked");
                    break;
                }
                st.leavingFrom = st.phase;
                log.Line("leaving by the leave box in phase " + st.phase);
            } else if (!options.returnLobbyAt.empty() && st.phase == options.returnLobbyAt) {
                st.leavingFrom = st.phase;
                st.returningToLobby = true;
                log.Line("taking everybody back to the lobby in phase " + st.phase);
            }
        } else if (st.inRoyale && scenes.IsInMainMenuScene() && options.royaleFromBrowser && !st.royaleDrew) {
            // A match that ended before its first round (too few entrants): the browser's
            // player joins the next one.
            log.Line("the battle royale ended before a round; joining the next one");
            st.inRoyale = st.inMatch = false;
            st.phase.clear();
        } else if (st.inRoyale && scenes.IsInMainMenuScene()) {
            // The battle royale's scene ends in the menu, whoever joined it.
            finish(BotExit::Done, st.sawEnding ? "the battle royale ended; back in the menu"
                                               : "back in the menu from the battle royale in " + st.phase);
            break;
        } else if (!st.leavingFrom.empty() && !st.returningToLobby && scenes.IsInMainMenuScene()) {
            finish(BotExit::Done, "left the match by the leave box in phase " + st.leavingFrom + " as asked");
            break;
        } else if (st.wasInLobby && scenes.IsInMainMenuScene()) {
            const bool kicked = handler.IsMatchWeWereKickedFrom(st.lastRelayIp, st.lastMatchId);
            finish(kicked ? BotExit::Kicked : BotExit::ConnectionLost,
                   kicked ? "kicked from the lobby" : "connection lost: back in the menu from " + st.phase);
            break;
        }
    }
    if (!st.exit) finish(BotExit::Done, "the client quit");
    // Out of a lobby as a player leaves it (Leave, then the prompt's OK), so the client
    // quits from the menu rather than with the lobby's screen still up.
    const double leaveUntil = seconds() + kLeaveLobbySeconds;
    double nextPress = 0;
    while (!runtime.QuitAccepted() && app.Scenes().IsInLobbyScene() && seconds() < leaveUntil) {
        const auto frameStart = Clock::now();
        screen.FeedFrame();
        runtime.RunFrame();
        std::this_thread::sleep_until(frameStart + framePeriod);
        if (!screen.Idle() || seconds() < nextPress) continue;
        platform::SceneObject* button = screen.FindUsable("OkButton");
        if (button == nullptr) button = screen.FindUsable("Leave");
        if (button != nullptr) {
            log.Line("press " + button->Name() + " (leaving the lobby)");
            screen.Click(*button);
            nextPress = seconds() + 0.5;
        }
    }
    // Back in the menu, the characters this device's games unlocked go to the backend (the
    // menu's report): the bot waits for it as a player would stay in the menu.
    const auto unlocksPending = [&] {
        ClientCharacters* characters = composition.Characters();
        return characters != nullptr && !characters->Unlocks().GetCharsToRegisterOnServer().empty();
    };
    const double reportUntil = seconds() + kMenuReportSeconds;
    bool reportLogged = false;
    while (!runtime.QuitAccepted() && unlocksPending() && seconds() < reportUntil) {
        if (!reportLogged) log.Line("waiting in the menu for the report of unlocked characters");
        reportLogged = true;
        const auto frameStart = Clock::now();
        screen.FeedFrame();
        runtime.RunFrame();
        std::this_thread::sleep_until(frameStart + framePeriod);
    }
    if (reportLogged) log.Line(unlocksPending() ? "unlocked characters not reported" : "unlocked characters reported");
    nickname.Drop();
    runtime.RequestQuit();
    root.StopApp();  // the quit routine: leaves the lobby and the relay match
    platform::TextMeasurement::Install(nullptr);
    log.Line("stopped");
    return *st.exit;
}

}  // namespace scrivora::bot
