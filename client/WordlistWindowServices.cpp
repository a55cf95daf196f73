// Fills a word-list window's services from the client, the same in the lobby and the word editor.
#include "client/WordlistWindowServices.h"

#include "app/text/SmartFormatter.h"
#include "core/GlobalVars.h"
#include "account/MakersService.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "menus/widgets/MenuWidgetServices.h"

namespace scrivora {

namespace {

// The language flags of the scene tables, as pictures of the assets folder.
std::function<std::shared_ptr<const platform::Sprite>(Language)> LanguageFlags(const std::filesystem::path& assets) {
    // Null when the scene tables cannot be loaded; the empty function returned then is what leaves
    // the rows without flags.
    std::shared_ptr<const SceneLookupTables> tables = LoadSceneTables(DefaultSceneTablesFile(assets));
    if (!tables) return {};
    auto sprites = std::make_shared<AssetSprites>(assets);
    // The closure shares ownership of the tables and the sprites, so both live as long as some
    // copy of the services does. A language without a flag sprite gives null, not an error.
    return [tables, sprites](Language language) -> std::shared_ptr<const platform::Sprite> {
        const std::optional<std::string> sprite = tables->Flags.GetSpriteFor(language);
        return sprite ? sprites->Get(*sprite) : nullptr;
    };
}

}  // namespace

// Several hooks capture app and online by reference, and the services keep plain pointers into app
// and lists. All three must therefore outlive the returned services and every copy of them; only
// assets is needed just for the call.
WordlistWindowServices WordlistWindowServicesOf(ClientApp& app, OnlineServices& online, WordlistRoot& lists,
                                                const std::filesystem::path& assets) {
    WordlistWindowServices services;
    MenuWidgetServices sounds;
    sounds.audio = &app.Audio();
    // Both sound hooks copy sounds by value, so its audio pointer has to be set before them;
    // setting it later would not reach the copies.
    services.clickSound = [sounds] { sounds.ClickSound(); };
    services.backSound = [sounds] { sounds.BackSound(); };
    // Looks the user up on each call, so a login that ends after the window was built is still
    // seen. Until then the id is empty.
    services.rows.localPlayerId = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabTitleUserId : std::string();
    };
    services.rows.uiTexts = &app.Client().Text();
    services.rows.languageFlag = LanguageFlags(assets);
    services.localiseSmart = [&app](const std::string& key, const std::map<std::string, std::string>& args) {
        const std::string pattern = app.Loc().GetSmartPattern(key);
        const SmartFormatResult filled = SmartFormatter::Format(pattern, SmartArgs(args.begin(), args.end()));
        // When the arguments do not fit the pattern, the unfilled pattern is shown, so the text
        // never turns blank.
        return filled.ok ? filled.text : pattern;
    };
    services.isMobile = [] { return GlobalVars::IsMobile(); };
    services.showInfo = [&app](const std::string& text) { app.Boxes().ShowInfoBox(text); };
    services.showWaitBox = [&app] { return app.Boxes().ShowWaitBox(); };
    services.showCancellableWaitBox = [&app](std::function<void()> onCancel) {
        return app.Boxes().ShowWaitBox(std::move(onCancel));
    };
    services.showPrompt = [&app](const std::string& text, std::function<void()> onYes) {
        app.Boxes().ShowPromptBox(text, std::move(onYes));
    };
    // Copies localiseSmart rather than referring to the local services, which is gone after the
    // return. localiseSmart must be assigned first, or an empty function is copied. A time of 5
    // reaches the pattern as the argument "time" with the text "5".
    services.timeTexts.smart = [smart = services.localiseSmart](std::string_view key, long long time) {
        return smart(std::string(key), {{"time", std::to_string(time)}});
    };
    services.playerName = [&online] {
        return online.network.PlayfabUser ? online.network.PlayfabUser->PlayfabUserName : std::string();
    };
    services.nowTicks = [] { return Ticks::LocalNow(); };
    services.design = &app.Client().Design();
    services.jira = &app.Jira();
    services.hub = &lists.hub;
    services.registry = &lists.registry;
    services.files = &app.Client().Files();
    services.flags = &lists.flags;
    services.widgets.audio = &app.Audio();
    services.widgets.store = &app.Client().Preferences();
    services.widgets.loc = &app.Loc();
    services.widgets.store = &app.Client().Preferences();
    return services;
}

void ListWordlistWiring(const WordlistWindowServices& services, WiringGaps& gaps) {
    // The language flag hook is left out of this list because it may rightly be empty, when the
    // assets folder has no scene tables.
    gaps.Check(services.rows.localPlayerId, services.isMobile, services.localiseSmart, services.showInfo,
               services.showWaitBox, services.showPrompt, services.showCancellableWaitBox, services.playerName,
               services.nowTicks, services.timeTexts.smart, services.clickSound, services.backSound);
    // The hub pointer is optional here; without one, only the window's own hooks are counted.
    if (const WordlistHubConnector* hub = services.hub) {
        const WordlistHubDependencies& d = hub->WiringDependencies();
        gaps.Check(d.baseUrl, d.identity, d.nowTicks);
    }
}

}  // namespace scrivora
