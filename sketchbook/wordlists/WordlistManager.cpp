#include "sketchbook/wordlists/WordlistManager.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/LogHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sketchbook/wordlists/WordlistHubConnector.h"
#include "sketchbook/wordlists/WordlistRegistry.h"

namespace scrivora {

// ---- the window

void WordlistManager::OnStarted() {
    const bool lobby = !InEditorContext;
    const bool phone = services_.isMobile && services_.isMobile();
    if (auto* close = CornerCloseButton.Get()) close->SetActive(lobby);
    if (auto* block = RaycastBlock.Get()) block->SetActive(lobby);
    if (auto* blue = BlueBackground.Get()) blue->SetActive(lobby || phone);
    for (const auto& button : SelectButtons) {
        if (auto* object = button.Get()) object->SetActive(lobby);
    }
    for (const auto& browser : {LocalWordlist, RemoteWordlist, RemoteRecentWordlist}) {
        if (auto* b = browser.Get()) b->InformOfContext(InEditorContext);
    }
}

void WordlistManager::OnDisabled() {
    if (services_.backSound) services_.backSound();
}

void WordlistManager::ViewList(const std::shared_ptr<ZoWordlist>& list) {
    if (services_.clickSound) services_.clickSound();
    if (auto* editor = Editor.Get(); editor && list) editor->Open(list, InEditorContext);
}

void WordlistManager::CreateNew() {
    if (services_.clickSound) services_.clickSound();
    if (auto* editor = Editor.Get()) editor->Open();
}

void WordlistManager::SelectList(const std::shared_ptr<ZoWordlist>& list) {
    if (!list) return;
    if (InEditorContext) {
        ViewList(list);
        return;
    }
    if (list->Words.size() < ZoWordlist::MIN_WORDSET_WORDS) {
        const std::string text =
            services_.localiseSmart
                ? services_.localiseSmart("NotEnoughWords", {{"minwords", std::to_string(kMinWords)}})
                : std::string("NotEnoughWords");
        if (services_.showInfo) services_.showInfo(text);
        return;
    }
    GameSpec* spec = services_.gameSpec ? services_.gameSpec() : nullptr;
    if (spec == nullptr) return;
    spec->WordListName = list->Name;
    if (list->Status(services_.rows.localPlayerId ? services_.rows.localPlayerId() : std::string()) !=
        WordlistStatus::OwnOnlyLocal) {
        Choose(*list, list->Id);
        return;
    }
    if (services_.hub == nullptr) {
        LogHelper::Warn("No word-list hub for the temporary list " + list->ToString());
        return;
    }
    closeWaitBox_ = services_.showWaitBox ? services_.showWaitBox() : std::function<void()>([] {});
    if (!closeWaitBox_) closeWaitBox_ = [] {};
    services_.hub->StoreTempWordlist(
        *this, *list,
        [this, list](const std::string& temporaryId) {
            std::exchange(closeWaitBox_, nullptr)();
            GameSpec* now = services_.gameSpec ? services_.gameSpec() : nullptr;
            if (now == nullptr) return;
            Choose(*list, temporaryId);
        },
        [this] {
            std::exchange(closeWaitBox_, nullptr)();
            GameSpec* now = services_.gameSpec ? services_.gameSpec() : nullptr;
            if (now != nullptr) {
                now->LoadWordlistForCurrentLanguage();
                if (services_.updateGameSpec) services_.updateGameSpec();
            }
            if (services_.showInfo)
                services_.showInfo(services_.rows.localise ? services_.rows.localise("FailedFetchWordlist")
                                                           : std::string("FailedFetchWordlist"));
        });
}

void WordlistManager::Choose(const ZoWordlist& list, const std::string& assetId) {
    GameSpec* spec = services_.gameSpec ? services_.gameSpec() : nullptr;
    if (spec == nullptr) return;
    spec->WordListAssetId = assetId;
    if (services_.updateGameSpec) services_.updateGameSpec();
    if (services_.assignActiveWordsList) services_.assignActiveWordsList(list);
    Hide();
}

// ---- the list browser and its rows

namespace {

constexpr float kRowWidth = 720;
constexpr float kRowHeight = 44;
constexpr float kRowsTop = 150;
constexpr std::size_t kMaxRows = 7;  // what the panel shows; the rest wait for the real browser's paging

class HostedWordlistEntry final : public WordlistEntry {
public:
    HostedWordlistBrowser* browser = nullptr;
    std::shared_ptr<ZoWordlist> list;

protected:
    void OnClick() override {
        if (browser) browser->RowClicked(list);
    }
    void Confirm() override {
        if (browser) browser->RowConfirmed(list);
    }
    bool ExitCondition() override { return false; }
};

platform::Color RowColour(bool even) {
    return even ? platform::Color{0.97f, 0.96f, 0.92f, 1} : platform::Color{0.9f, 0.89f, 0.85f, 1};
}

}  // namespace

void HostedWordlistBrowser::Refresh() {
    auto* parent = Parent.Get();
    if (parent == nullptr || wordlistManager == nullptr) return;
    parent->DestroyAllChildren();
    selected_.reset();
    const WordlistWindowServices& services = wordlistManager->Services();
    if (services.registry == nullptr) return;
    std::vector<std::shared_ptr<ZoWordlist>> lists;
    for (const auto& builtIn : services.registry->BuiltInLists()) lists.push_back(builtIn);
    for (const auto& hosted : services.registry->HostedLists()) lists.push_back(hosted);
    if (lists.size() > kMaxRows) lists.resize(kMaxRows);

    float y = kRowsTop;
    for (const auto& list : lists) {
        auto& rt = boxwidgets::Place(*parent, "Row:" + (list->SaveId.empty() ? list->Id : list->SaveId), {0, y},
                                     {kRowWidth, kRowHeight});
        y -= kRowHeight + 4;
        platform::SceneObject& row = rt.Object();
        auto* background = row.AddComponent<platform::Image>();
        auto* entry = row.AddComponent<HostedWordlistEntry>();
        entry->browser = this;
        entry->list = list;
        entry->Background = background;
        entry->Services = &services.rows;
        auto* button = row.AddComponent<platform::Button>();
        button->targetGraphic = background;
        button->onClick.Subscribe([entry] { entry->Click(); });

        auto* flagPicture = boxwidgets::Panel(row, "Language", {-330, 0}, {36, 24}, {0.6f, 0.7f, 0.85f, 1});
        flagPicture->raycastTarget = false;
        entry->LanguageImage = flagPicture;
        entry->Title = boxwidgets::Text(row, "Title", {-120, 0}, {340, 40}, "", 22);
        entry->Author = boxwidgets::Text(row, "Author", {110, 0}, {160, 40}, "", 20);
        entry->WordCount = boxwidgets::Text(row, "WordCount", {225, 0}, {70, 40}, "", 22);
        for (auto* label : {entry->Title.Get(), entry->Author.Get(), entry->WordCount.Get()})
            label->raycastTarget = false;

        auto* badgeObject = &boxwidgets::Place(row, "Badge", {330, 0}, {80, 30}).Object();
        auto* badge = badgeObject->AddComponent<scrivora::WordlistFlag>();
        badge->Registry = services.flags;
        auto* glyph = boxwidgets::Panel(*badgeObject, "Glyph", {0, 0}, {26, 26}, {1, 1, 1, 1});
        glyph->raycastTarget = false;
        badge->Flag = &glyph->Object();
        badge->FlagGlyphBG = glyph;
        auto* subbed = boxwidgets::Panel(*badgeObject, "Subbed", {-34, 0}, {14, 14}, {0.3f, 0.6f, 0.3f, 1});
        subbed->raycastTarget = false;
        badge->Subbed = &subbed->Object();
        auto* uploaded = boxwidgets::Panel(*badgeObject, "Uploaded", {-52, 0}, {14, 14}, {0.3f, 0.45f, 0.8f, 1});
        uploaded->raycastTarget = false;
        badge->Uploaded = &uploaded->Object();
        entry->WordlistFlag = badge;

        entry->Initialise(list->Lang, list->Name, list->CreatedByNick, list->Words.size(), list->CreatedById);
        const std::string player = services.rows.localPlayerId ? services.rows.localPlayerId() : std::string();
        const WordlistStatus status = list->Status(player);
        badge->Configure(*list, services.registry->SubscribedLists().contains(list->Id),
                         status == WordlistStatus::OwnPublished);
    }
    ColorOddEven();
    for (platform::SceneObject* child : parent->Children()) {
        auto* row = child->GetComponent<ZoRow>();
        auto* background = child->GetComponent<platform::Image>();
        if (row && background) background->color = RowColour(row->Even());
    }
}

void HostedWordlistBrowser::RowClicked(const std::shared_ptr<ZoWordlist>& list) {
    if (selected_ == list) return;
    selected_ = list;
    if (auto* parent = Parent.Get()) {
        for (platform::SceneObject* child : parent->Children()) {
            auto* entry = child->GetComponent<HostedWordlistEntry>();
            if (entry && entry->list != list && entry->Selected()) entry->Deactivate();
        }
    }
}

void HostedWordlistBrowser::RowConfirmed(const std::shared_ptr<ZoWordlist>& list) {
    if (wordlistManager == nullptr) return;
    if (InEditorContext) wordlistManager->ViewList(list);
    else
        wordlistManager->SelectList(list);
}

// ---- the window built in code

WordlistManager& BuildWordlistWindow(platform::SceneObject& parent, WordlistWindowServices services,
                                     bool inEditorContext) {
    auto& rootRect = boxwidgets::Place(parent, "WordlistWindow", {0, 0}, {1280, 720});
    platform::SceneObject& root = rootRect.Object();
    root.SetActive(false);
    auto* cover = boxwidgets::Cover(root);
    auto* blue = boxwidgets::Panel(root, "BlueBackground", {0, 0}, {860, 620}, {0.22f, 0.42f, 0.7f, 1});
    auto* panel = boxwidgets::Panel(root, "Panel", {0, 0}, {820, 580}, boxwidgets::PanelColour());
    auto* manager = root.AddComponent<WordlistManager>(std::move(services));
    manager->InEditorContext = inEditorContext;
    manager->RaycastBlock = &cover->Object();
    manager->BlueBackground = &blue->Object();
    const WordlistWindowServices& s = manager->Services();
    const auto text = [&s](const char* key) { return s.rows.localise ? s.rows.localise(key) : std::string(key); };
    boxwidgets::Text(panel->Object(), "Title", {0, 240}, {600, 60}, text("Wordlists"), 34)->raycastTarget = false;

    auto* close = boxwidgets::TextButton(panel->Object(), "Close", {370, 250}, {56, 56}, "X",
                                         [manager] { manager->Object().SetActive(false); });
    manager->CornerCloseButton = &close->Object();

    auto* browserObject = &boxwidgets::Place(panel->Object(), "LocalWordlist", {0, 0}, {kRowWidth, 400}).Object();
    auto& rows = boxwidgets::Place(*browserObject, "Rows", {0, 0}, {kRowWidth, 380});
    auto* browser = browserObject->AddComponent<HostedWordlistBrowser>();
    browser->wordlistManager = manager;
    browser->Parent = &rows.Object();
    auto* view = boxwidgets::TextButton(panel->Object(), "View", {-140, -240}, {220, 56}, text("View"), [browser] {
        if (auto list = browser->SelectedList()) browser->wordlistManager->ViewList(list);
    });
    auto* select = boxwidgets::TextButton(panel->Object(), "Select", {140, -240}, {220, 56}, text("Select"), [browser] {
        if (auto list = browser->SelectedList()) browser->wordlistManager->SelectList(list);
    });
    browser->ViewButton = view;
    browser->SelectButton = select;
    manager->SelectButtons.push_back(&select->Object());
    manager->LocalWordlist = browser;
    return *manager;
}

}  // namespace scrivora
