// Builds one client's battle royale: the service connector, its screens' texts, numbers and sounds,
// and the leaderboard opener that waits for its box.
#include "client/BattleRoyaleRoot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "account/MakersService.h"
#include "account/PlayfabData.h"
#include "account/ZoInventory.h"
#include "app/ClientApp.h"
#include "app/audio/AudioAssets.h"
#include "app/audio/BGMProvider.h"
#include "app/audio/MenuSounds.h"
#include "app/audio/SoundProvider.h"
#include "app/dialogs/BoxManager.h"
#include "client/MLClassifierRoot.h"
#include "core/GlobalVars.h"
#include "core/RequiredHook.h"
#include "core/log/LogHelper.h"
#include "core/ServiceEndpoints.h"
#include "catalogue/CharacterDictionary.h"
#include "lobby/screen/LobbyChatLog.h"
#include "lobby/screen/LobbyScreen.h"
#include "lobby/settings/GameModeSwitcher.h"
#include "lobby/state/LobbyManager.h"
#include "modes/ai/royale/BattleRoyaleScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// Languages whose numbers take a decimal comma.
bool DecimalComma(Language language) {
    // The choice affects only the decimal sign in the leaderboard's formatNumber hook. A language
    // not listed here keeps the point.
    switch (language) {
        case Language::German:
        case Language::French:
        case Language::Spanish:
        case Language::Russian:
        case Language::Polish:
        case Language::Italian:
        case Language::Portuguese: return true;
        default: return false;
    }
}

std::tm LocalTime(std::time_t seconds) {
    // localtime_r fills the caller's own struct, whereas localtime returns a shared static one
    // that a later call overwrites.
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// Turns the sound names used by the battle royale hooks into menu sounds. Every name other than
// "back", "left" and "right" plays the button click, so a misspelt name is heard as a click and
// raises no error.
void PlayMenuSound(ClientApp& app, const char* sound) {
    const MenuSounds* menu = app.Audio().Menu();
    if (menu == nullptr) return;
    const std::string name(sound);
    if (name == "back") menu->ButtonBackSound();
    else if (name == "left")
        menu->NavigateLeft();
    else if (name == "right")
        menu->NavigateRight();
    else
        menu->ButtonClickSound();
}

// Opens the board once its box is live: the board's request is a step of the board.
class LeaderboardOpener final : public platform::Component {
public:
    // A handle, so a board destroyed before this component starts is skipped in OnStarted.
    platform::Handle<BRLeaderboard> board;

protected:
    // The box template configures the board before it adds this component, so the hooks are in
    // place by the time Show runs.
    void OnStarted() override {
        if (BRLeaderboard* shown = board.Get()) shown->Show();
    }
};

}  // namespace

BattleRoyaleRoot::BattleRoyaleRoot(BattleRoyaleRootDependencies dependencies, const EnvironmentLookup& lookup)
    : d_(dependencies) {
    // An unset variable and an empty one both come back as an empty string, so the fallbacks below
    // treat them alike. The lambda holds the lookup by reference and is used only inside this
    // constructor.
    const auto get = [&lookup](const char* name) -> std::string {
        const char* value = lookup ? lookup(name) : std::getenv(name);
        return value != nullptr ? std::string(value) : std::string();
    };
    baseUrl_ = get("SCRIVORA_BR_URL");
    // The second variable is read only when the first is empty. Trailing slashes are then cut, so
    // "host//" becomes "host". A value made of slashes alone ends up empty, and BaseUrl then falls
    // back to the installed endpoint.
    if (baseUrl_.empty()) baseUrl_ = get("SCRIVORA_SERVICES_URL");
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
    ClientApp& app = d_.app;
    BattleRoyalConnectorDependencies service{app.Http()};
    // The address is a function and not a fixed string, so the installed endpoint is read at the
    // time of each call.
    service.baseUrl = [this] { return BaseUrl(); };
    // The ticket of the account's login record: empty until the login has finished.
    service.sessionTicket = [this] {
        // Two things can be absent here: the user callback itself, and the player it returns
        // before login. Both give an empty ticket.
        const PlayfabData* user = d_.user ? d_.user() : nullptr;
        return user != nullptr ? user->SessionTicket : std::string();
    };
    service.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
    // JoinHooks, MatchHooks and LeaderboardHooks hand out this connector as a raw pointer, so it
    // has to exist before any of them is used and must stay the same object for the root's whole
    // life.
    connector_ = std::make_unique<BattleRoyalConnector>(std::move(service));
    // The leaderboard box: the board and a plain frame; the board closes the box.
    BoxVariants leaderboard;
    // The template runs when a box is opened, not here, so it captures this object, and the
    // destructor has to clear it.
    leaderboard.desktop = [this](platform::SceneObject& root, BoxManager&) {
        auto* board = root.AddComponent<BRLeaderboard>();
        board->Configure(LeaderboardHooks());
        root.AddComponent<LeaderboardOpener>()->board = board;
    };
    app.Boxes().SetTemplate(BoxKind::BRLeaderboard, std::move(leaderboard));
}

// Members are destroyed only after this body has run, so the connector and the join state are
// still usable while the card and the match are taken down. Immediate destruction is needed for
// that, as a deferred one would come after the connector is gone.
BattleRoyaleRoot::~BattleRoyaleRoot() {
    // The card's requests run on the connector: a card that outlives the root goes first.
    if (AIBattleRoyalMenuJoin* card = state_.instance.Get()) platform::SceneObject::DestroyImmediate(&card->Object());
    // So does a running match: its leave request goes out while the connector still exists.
    if (BattleRoyalMatchManager* manager = manager_.Get()) platform::SceneObject::DestroyImmediate(&manager->Object());
    // This clears whichever template is set at this point, because the one installed by the
    // constructor captures this object.
    d_.app.Boxes().SetTemplate(BoxKind::BRLeaderboard, {});
}

std::string BattleRoyaleRoot::BaseUrl() const {
    // An address from the environment wins. The endpoint is looked up on each call and is not
    // cached.
    return baseUrl_.empty() ? d_.app.Client().Core().Endpoints().BR_SERVER_ADDRESS : baseUrl_;
}

BattleRoyalTexts BattleRoyaleRoot::Texts() {
    ClientApp& app = d_.app;
    BattleRoyalTexts texts;
    texts.ui = [&app](TranslateKey key) { return app.Loc().GetLoc(key); };
    texts.smart = [&app](SmartTLKey key, const SmartArgs& args) { return app.Loc().GetLoc(key, args); };
    return texts;
}

// No value means that nobody is signed in yet. The three ids are copied, so the result does not
// depend on the login record afterwards.
std::optional<BattleRoyalPlayerIds> BattleRoyaleRoot::PlayerIds() const {
    const PlayfabData* user = d_.user ? d_.user() : nullptr;
    if (user == nullptr) return std::nullopt;
    return BattleRoyalPlayerIds{user->PlayfabTitleUserId, user->MasterPlayerUserId, user->PlayfabUserName};
}

// Builds a new bag on each call. Its pointers and lambdas refer to this root's connector, join
// state and dependencies, so a bag must not be used after the root is gone.
BattleRoyalJoinHooks BattleRoyaleRoot::JoinHooks() {
    ClientApp& app = d_.app;
    BattleRoyalJoinHooks hooks;
    hooks.connector = connector_.get();
    hooks.state = &state_;
    // A missing login callback counts as not logged in.
    hooks.loginFinished = [this] { return d_.loggedIn && d_.loggedIn(); };
    hooks.nicknameAvailable = [this] {
        const PlayfabData* user = d_.user ? d_.user() : nullptr;
        // Both the flag and a non-empty name are required, so a record flagged as available but
        // still without a name does not count.
        return user != nullptr && user->PlayfabUserNameAvailable && !user->PlayfabUserName.empty();
    };
    hooks.playerIds = [this] { return PlayerIds(); };
    hooks.lastUsedCharacterId = [&preferences = d_.preferences] {
        return LobbyManager::LastUsedCharacterId(preferences);
    };
    hooks.localNowTicks = [] { return Ticks::LocalNow(); };
    hooks.loadBattleRoyaleScene = [&app] { app.Scenes().LoadBattleRoyale(); };
    hooks.showLeaderboard = [&app] { app.Boxes().ShowBRMLLeaderboard(); };
    hooks.playSound = [&app](const char* sound) { PlayMenuSound(app, sound); };
    hooks.texts = Texts();
    return hooks;
}

// Takes the common join hooks and adds the ones that need the lobby: the chosen mode, the settings
// page, the ready button and the system chat.
AIBattleRoyalMenuJoin& BattleRoyaleRoot::BuildJoinCard(const BattleRoyaleLobbyParts& parts) {
    LobbyScreen* screen = &parts.screen;
    ILobbyChatLog* chat = &parts.chat;
    BattleRoyalJoinHooks hooks = JoinHooks();
    hooks.selectedMode = parts.selectedMode;
    // The screen and its controller belong to the scene; the card goes with it.
    hooks.informBRMLAvailable = [screen](bool available) {
        // The mode switcher is checked at the time of each call, so the hook can be set up before
        // the screen has one. The ready button hook below treats the manager in the same way.
        if (screen->Settings.modes != nullptr) screen->Settings.modes->InformBRMLAvailable(available);
    };
    hooks.setReadyButtonBlock = [screen](ReadyButtonStakeHolder holder, bool add) {
        if (screen->Manager != nullptr) screen->Manager->SetReadyButtonInteractable(holder, add);
    };
    hooks.systemChat = [chat](const std::string& text) { chat->PostSystem(text); };
    // Creating the card as a child of the screen's object is what ties its life to the scene. The
    // hooks above hold raw pointers to the screen and the chat and rely on this.
    auto* card =
        platform::SceneObject::Create("BattleRoyalJoin", &screen->Object())->AddComponent<AIBattleRoyalMenuJoin>();
    card->Configure(std::move(hooks));
    return *card;
}

void BattleRoyaleRoot::JoinFromLobby(std::function<void()> leaveLobbyNetwork) {
    // The card is found through the join state it was given in its hooks, so no separate pointer
    // to it can go stale when the scene ends.
    AIBattleRoyalMenuJoin* card = state_.instance.Get();
    if (card == nullptr) {
        // On this path leaveLobbyNetwork is dropped without being called, so the lobby's network
        // stays up when there is no match to join.
        LogHelper::Warn("A battle royale start without a join card on the lobby scene is ignored");
        return;
    }
    card->JoinMatch(std::move(leaveLobbyNetwork));
}

std::function<void()> ShowClosableBRLeaderboard(ClientApp& app) {
    platform::SceneObject* box = app.Boxes().ShowBRMLLeaderboard();
    // Holding the board by handle lets the close action run late or repeatedly: once the board is
    // gone it does nothing. If no box was opened, the handle is empty from the start.
    const platform::Handle<BRLeaderboard> board(box != nullptr ? box->GetComponent<BRLeaderboard>() : nullptr);
    return [board] {
        if (BRLeaderboard* shown = board.Get()) shown->Close();
    };
}

// Like JoinHooks, this builds a new bag whose lambdas point back into this root. The label hooks
// read judge_ when they are called, so they notice a classifier set after the bag was made.
BattleRoyalMatchHooks BattleRoyaleRoot::MatchHooks() {
    ClientApp& app = d_.app;
    BattleRoyalMatchHooks hooks;
    hooks.connector = connector_.get();
    hooks.joinState = &state_;
    hooks.statics = &statics_;
    hooks.texts = Texts();
    hooks.localNowTicks = [] { return Ticks::LocalNow(); };
    hooks.loadMenu = [&app] { app.Scenes().LoadMenu(); };
    hooks.showInfoBox = [&app](const std::string& text) { app.Boxes().ShowInfoBox(text); };
    hooks.showLeaderboard = [&app] { return ShowClosableBRLeaderboard(app); };
    hooks.design = &app.Client().Design();
    hooks.incrementCounter = [&app](const char* counter) { app.GamesPlayed().AddOne(counter); };
    hooks.menuSound = [&app](const char* sound) { PlayMenuSound(app, sound); };
    // Without a current runtime the count is 0.
    hooks.frameCount = [] {
        const platform::Runtime* runtime = platform::Runtime::Current();
        return runtime ? runtime->FrameCount() : std::int64_t{0};
    };
    hooks.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
    // Until the label list is ready the number itself stands in for the name, so index 7 gives
    // "7".
    hooks.labelByIndex = [this](std::int32_t index) {
        if (judge_ == nullptr || !judge_->labels.Initialised()) return std::to_string(index);
        return judge_->labels.GetLabelByIndex(index);
    };
    hooks.localisedLabel = [this](const std::string& label, bool withPrefix) {
        return LocalisedLabel(label, withPrefix);
    };
    // Both buttons share one stored callback. The first answer takes it out before running it, so
    // a second answer, even one that arrives while the callback is still running, finds it empty
    // and does nothing.
    hooks.showLeaveBox = [&app](std::function<void(bool)> answered) {
        auto once = std::make_shared<std::function<void(bool)>>(std::move(answered));
        auto answer = [once](bool confirmed) {
            if (auto run = std::exchange(*once, nullptr)) run(confirmed);
        };
        return app.Boxes().ShowLeaveBox([answer] { answer(true); }, [answer] { answer(false); },
                                        GameMode::AIBattleRoyal, MsgPriority::HighPriority);
    };
    // The listener's id is kept in the returned action, so that removal hits exactly this listener
    // and leaves others on the Escape key alone.
    hooks.addEscapeListener = [&app](std::function<void()> onEscape) -> std::function<void()> {
        const auto id = app.Boxes().Keys().AddListener(platform::KeyCode::Escape, std::move(onEscape));
        return [&app, id] { app.Boxes().Keys().RemoveListener(platform::KeyCode::Escape, id); };
    };
    hooks.playSound = [this](const std::string& clip, float volume) { PlayClip(clip, volume, 1.0f); };
    // The capability is read at each call, whereas isMobile below is a plain value fixed when the
    // bag is built.
    hooks.capableOfOnnx = [] { return MLCapabilityCheck::IS_CAPABLE_OF_ONNX; };
    hooks.playMusic = [&app] {
        if (BGMProvider* music = app.Audio().Music()) music->PlayBGMLSong();
    };
    hooks.isMobile = GlobalVars::IsMobile();
    return hooks;
}

// The judge is kept as a raw pointer and stays owned by the caller, so it must outlive the hooks
// that use it. A new assets folder affects only clips not yet played, since PlayClip keeps those
// it has already looked up.
void BattleRoyaleRoot::UseClassifier(MLClassifierRoot* judge, std::filesystem::path assets) {
    judge_ = judge;
    assets_ = std::move(assets);
}

// Plays a one-shot clip and loads its file on first use. Later calls for the same name come from
// the cache and do not touch the disk.
void BattleRoyaleRoot::PlayClip(const std::string& clip, float volume, float pitch) {
    auto found = clips_.find(clip);
    if (found == clips_.end()) {
        // A missing file is logged once by the loader and then plays nothing.
        AudioAssets files((assets_ / "audio").string());
        // The name "win" would be looked up as audio/royale/win.wav under the assets folder. An
        // empty result is cached too, which keeps a missing file from being tried again on each
        // play.
        found = clips_.emplace(clip, files.Clip("royale/" + clip + ".wav")).first;
    }
    if (!found->second) return;
    // The sound provider is fetched for each play, and without one the call is silent.
    if (SoundProvider* sounds = d_.app.Audio().Sounds()) sounds->PlayOneShot(found->second, volume, pitch, false);
}

// Gives the label back unchanged while there is no initialised label list.
std::string BattleRoyaleRoot::LocalisedLabel(const std::string& label, bool withPrefix) const {
    if (judge_ == nullptr || !judge_->labels.Initialised()) return label;
    const int index = judge_->labels.GetIndexByLabel(label);
    // A negative index means the list does not hold this label. The lookup then goes by text, and
    // withPrefix has no effect on it.
    return index < 0 ? judge_->labels.GetLocalisedLabel(label) : judge_->labels.GetLocalisedLabel(index, withPrefix);
}

// The judge, inventory, palette and character views are copied into the lambdas as they are now,
// unlike in MatchHooks. A Use... call made later shows up only in the next bag, so those calls
// belong before the scene is built.
BattleRoyaleScenerySources BattleRoyaleRoot::ScenerySources() {
    ClientApp& app = d_.app;
    BattleRoyaleScenerySources sources;
    sources.drawing = &app.Drawing();
    auto scenery = std::make_shared<BRSceneryServices>();
    scenery->shortcuts = &app.Client().Shortcuts();
    if (CharacterDictionary* characters = d_.characters) {
        scenery->safeCharacter = [characters](const std::string& id) {
            const CharacterObject* character = characters->SafeRetrieve(id);
            // When the dictionary has nothing to offer, the id itself is passed on, so callers get
            // back a usable string.
            return character != nullptr ? character->PlayfabCatalogID : id;
        };
        sources.characterName = [characters, &app](const std::string& id) {
            const CharacterObject* character = characters->SafeRetrieve(id);
            return character != nullptr ? character->CombinedLocalised(app.Loc()) : id;
        };
        // The reward goes into the locally cached inventory only, at price 0.
        if (ZoInventory* inventory = inventory_)
            sources.addCharacterToCachedInventory = [characters, inventory](const std::string& id) {
                // This looks up the exact id with Find, not with SafeRetrieve as the display hooks
                // do. An unknown id is logged and grants nothing.
                const CharacterObject* character = characters->Catalogue().Find(id);
                if (character == nullptr) {
                    LogHelper::Warn("The battle-royale reward names a character this client does not know");
                    return;
                }
                inventory->AddCharacterToCachedInventory(character, 0);
            };
    }
    // The head hook is set only for real character views. With the blank ones it stays empty,
    // which leaves the scenery to its own heads.
    if (ICharacterViews* client = views_)
        scenery->headSprite = [client](const std::string& id) { return client->HeadSprite(id); };
    // The fallback is a member and not a local, so the reference captured by the three lambdas
    // below remains valid as long as this root lives.
    ICharacterViews& views = views_ != nullptr ? *views_ : blankViews_;
    scenery->smallAvatar = [&views](const std::string& id) { return views.SmallAvatar(id); };
    scenery->placeCharacter = [&views](platform::SceneObject& area, const std::string& id, CharacterAnim anim) {
        views.PlaceCharacter(area, id, anim);
    };
    scenery->animationSeconds = [&views](CharacterAnim anim) { return views.AnimationSeconds(anim); };
    scenery->ownTitleUserId = [this] {
        const PlayfabData* user = d_.user ? d_.user() : nullptr;
        return user != nullptr ? user->PlayfabTitleUserId : std::string();
    };
    scenery->playSound = [this](const std::string& clip, float volume, float pitch) { PlayClip(clip, volume, pitch); };
    scenery->menuSound = [&app](const char* sound) { PlayMenuSound(app, sound); };
    scenery->markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
    sources.scenery = std::move(scenery);
    // Labels need only the judge, but guessing and the decency check also need a loaded
    // classifier. Without one both hooks stay empty, and this is decided once, when the bag is
    // built.
    if (MLClassifierRoot* judge = judge_) {
        sources.labelText = [judge](std::int16_t label, bool withPrefix) {
            return judge->LabelText(label, withPrefix);
        };
        if (judge->HasClassifier()) {
            sources.classify = [judge](const std::vector<LineInformation>& lines) { return judge->Classify(lines); };
            sources.isDecent = [judge](const std::vector<LineInformation>& lines) { return judge->IsDecent(lines); };
        }
    }
    sources.archiveHttp = &app.Http();
    // The language is passed as its enum value in one byte and read on each call, so a change of
    // language during a match is picked up.
    sources.archiveLanguage = [&app] { return static_cast<std::uint8_t>(app.Loc().ActiveLanguage()); };
    sources.archiveBaseUrl = [&core = app.Client().Core()] { return core.Endpoints().IMAGE_ARCHIVE_BASE_URL; };
    sources.musicTransition = [&app](const std::string& transition) {
        BGMProvider* music = app.Audio().Music();
        if (music == nullptr) return;
        // Every name other than "Epic" leads to the silence transition.
        music->Transition(transition == "Epic" ? BGMTransition::Epic : BGMTransition::Silence, false);
    };
    sources.drawingCursor = [&app](bool drawing) {
        app.Cursors().SetCursor(drawing ? ZoCursor::Draw : ZoCursor::Default);
    };
    sources.uiTexts = &app.Client().Text();
    sources.palette = palette_;
    return sources;
}

// Only functions are registered here. The hooks and the scenery are made when the scene asks for
// them, so they see what the Use... methods have set by then. The config captures this object, so
// the root must outlive any scene built from it.
void BattleRoyaleRoot::RegisterScene(platform::Runtime& runtime, bool withScenery) {
    BattleRoyaleSceneConfig config;
    config.hooks = [this] { return MatchHooks(); };
    if (withScenery) config.scenery = [this] { return ScenerySources(); };
    // Remembers the running match so that the destructor can end it while the connector is still
    // there.
    config.onBuilt = [this](BattleRoyalMatchManager& manager, BattleRoyalMatchBeginWaiter&) { manager_ = &manager; };
    RegisterBattleRoyaleScene(runtime, std::move(config));
}

BRLeaderboardHooks BattleRoyaleRoot::LeaderboardHooks() {
    ClientApp& app = d_.app;
    BRLeaderboardHooks hooks;
    hooks.connector = connector_.get();
    hooks.ownTitleUserId = [this] {
        const PlayfabData* user = d_.user ? d_.user() : nullptr;
        return user != nullptr ? user->PlayfabTitleUserId : std::string();
    };
    hooks.localYearMonth = [] {
        const std::tm local = LocalTime(std::time(nullptr));
        // The C library counts years from 1900 and months from 0, so tm_year 125 with tm_mon 0
        // gives 2025 and 1.
        return std::pair<int, int>{local.tm_year + 1900, local.tm_mon + 1};
    };
    hooks.monthName = [&app](int month) { return app.Loc().GetMonth(month); };
    // Formats with a fixed number of decimals and no thousands separators. A negative count is
    // treated as 0.
    hooks.formatNumber = [&app](float value, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", std::max(decimals, 0), static_cast<double>(value));
        std::string out(text);
        // With one decimal, 12.5 is printed as "12.5" and becomes "12,5" for German. A fixed-point
        // number holds at most one point, so the loop changes nothing else.
        if (DecimalComma(app.Loc().ActiveLanguage()))
            for (char& c : out)
                if (c == '.') c = ',';
        return out;
    };
    hooks.formatLocalDateTime = [](std::int64_t utcTicks) {
        // Subtracting the epoch turns the ticks into time since 1970, and the division drops
        // fractions of a second. A value 90 seconds past the epoch gives 90, shown as 00:01 where
        // local time is UTC.
        const std::tm local = LocalTime(static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond));
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
        return std::string(text);
    };
    // Without a dictionary the three character hooks stay empty. characterKnown tests for the
    // exact id, while the other two go through SafeRetrieve and fall back to the id.
    if (CharacterDictionary* characters = d_.characters) {
        hooks.characterKnown = [characters](const std::string& id) {
            return characters->Catalogue().Find(id) != nullptr;
        };
        hooks.safeCharacter = [characters](const std::string& id) {
            const CharacterObject* character = characters->SafeRetrieve(id);
            return character != nullptr ? character->PlayfabCatalogID : id;
        };
        hooks.characterName = [characters, &app](const std::string& id) {
            const CharacterObject* character = characters->SafeRetrieve(id);
            return character != nullptr ? character->CombinedLocalised(app.Loc()) : id;
        };
    }
    hooks.lastUsedCharacterId = [&preferences = d_.preferences] {
        return LobbyManager::LastUsedCharacterId(preferences);
    };
    hooks.playSound = [&app](const char* sound) { PlayMenuSound(app, sound); };
    hooks.isMobile = GlobalVars::IsMobile();
    hooks.texts = Texts();
    return hooks;
}

// Builds each bag just as the game does and checks the result, so the census covers the real
// wiring and not a separate list. The bags are thrown away afterwards.
void BattleRoyaleRoot::ListWiring(WiringGaps& gaps) {
    connector_->ListWiring(gaps);
    const BattleRoyalJoinHooks join = JoinHooks();
    // The three hooks that BuildJoinCard adds for the lobby are not in this bag and so are not
    // checked here.
    gaps.Check(join.loginFinished, join.nicknameAvailable, join.playerIds, join.lastUsedCharacterId, join.localNowTicks,
               join.loadBattleRoyaleScene, join.showLeaderboard, join.playSound, join.texts.ui, join.texts.smart);
    const BattleRoyalMatchHooks match = MatchHooks();
    gaps.Check(match.localNowTicks, match.loadMenu, match.showInfoBox, match.showLeaveBox, match.showLeaderboard,
               match.markShouldSendLogs, match.incrementCounter, match.labelByIndex, match.localisedLabel,
               match.playSound, match.menuSound, match.frameCount, match.addEscapeListener, match.capableOfOnnx,
               match.playMusic);
    const BattleRoyaleScenerySources sources = ScenerySources();
    // labelText is filled only once UseClassifier has supplied a judge, so a census taken before
    // that finds it empty. Hooks that depend on a classifier, a dictionary or an inventory are
    // left out of the check.
    gaps.Check(sources.labelText, sources.archiveLanguage, sources.archiveBaseUrl, sources.musicTransition,
               sources.drawingCursor);
    if (const auto& scenery = sources.scenery)
        gaps.Check(scenery->ownTitleUserId, scenery->playSound, scenery->menuSound, scenery->markShouldSendLogs);
    const BRLeaderboardHooks board = LeaderboardHooks();
    // The character hooks are not listed, since they are legitimately empty on a client without a
    // dictionary.
    gaps.Check(board.ownTitleUserId, board.localYearMonth, board.monthName, board.formatNumber,
               board.formatLocalDateTime, board.lastUsedCharacterId, board.playSound);
}

}  // namespace scrivora
