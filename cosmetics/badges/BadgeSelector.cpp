// The badge picker panel with one option per enabled badge, and the badge displays.
#include "cosmetics/badges/BadgeSelector.h"

#include <exception>

#include "app/dialogs/BoxWidgets.h"
#include "app/dialogs/DialogServices.h"
#include "app/text/Localisation.h"
#include "core/EnumNames.h"
#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/GridLayoutGroup.h"

namespace scrivora {
namespace {

// Fills the badge picker and the badge displays from the badge dictionary, where a missing
// dictionary counts as having no entry. Opening the picker makes its options once, then shows the
// badges held, at once if the cache is valid and otherwise after a download. A click goes from the
// option to the shared state; the picker closes when the state raises BadgeWasSelected, and
// displays of the player's own badge follow SelectedBadgeChanged. Callbacks that may outlive their
// component go through a handle or a weak pointer and do nothing once it is gone.
const BadgeDictionary::BadgeDictEntry* Entry(const BadgeViewServices& services, BadgeType type) {
    if (services.badges == nullptr) return nullptr;
    const auto found = services.badges->BadgeDict.find(type);
    return found == services.badges->BadgeDict.end() ? nullptr : &found->second;
}

std::shared_ptr<const platform::Sprite> Sprite(const BadgeViewServices& services, const std::string& path) {
    return path.empty() || !services.sprite ? nullptr : services.sprite(path);
}

// A badge without a hover picture hides the whole object, so no blank image covers the icon; the
// next badge that has one switches it on again.
void ShowHover(platform::Image* hover, const BadgeViewServices& services, const std::string& path) {
    if (hover == nullptr) return;
    if (path.empty()) {
        hover->SetSprite(nullptr);
        hover->Object().SetActive(false);
        return;
    }
    hover->SetSprite(Sprite(services, path));
    hover->Object().SetActive(true);
}

void MissingBadge(BadgeType type) {
    LogHelper::Warn("Unable to find data about badgetype '" + EnumToString(type) + "' - disabling selector!");
}

}  // namespace

// ---- one option

bool BadgeSelectionOption::Setup(BadgeType type, bool equipped) {
    type_ = type;
    SetEquippedFlag(equipped);
    const auto* entry = Entry(services_, type);
    if (entry == nullptr) {
        MissingBadge(type);
        Object().SetActive(false);
        return false;
    }
    if (auto* icon = Icon.Get()) icon->SetSprite(Sprite(services_, entry->BadgeSprite));
    ShowHover(IconOnHover.Get(), services_, entry->OnHoverSprite);
    // The key is kept, not just the text, so that OnEnabled can translate it again.
    translationKey_ = entry->TranslationKey;
    ReadTitle();
    return true;
}

void BadgeSelectionOption::SetEquippedFlag(bool equipped) {
    if (auto* flag = IsEquippedFlag.Get()) flag->SetActive(equipped);
}

// The key is empty until Setup has found an entry, and then the title is left alone. Without a
// text service the raw key is shown.
void BadgeSelectionOption::ReadTitle() {
    auto* title = TitleTMP.Get();
    if (title == nullptr || translationKey_.empty()) return;
    title->SetText(services_.texts ? services_.texts->GetLocFromUIKeys(translationKey_) : translationKey_);
}

void BadgeSelectionOption::OnEnabled() {
    ReadTitle();  // the language may have changed while the option was hidden
    // click_ marks a live subscription, so one click cannot select the badge twice.
    if (auto* button = OnClickHandler.Get(); button && !click_) {
        platform::Handle<BadgeSelectionOption> self(this);
        click_ = button->onClick.Subscribe([self] {
            if (auto* option = self.Get()) option->state_.OnBadgeSelected(option->type_);
        });
    }
}

void BadgeSelectionOption::OnDisabled() {
    if (auto* button = OnClickHandler.Get(); button && click_) button->onClick.Unsubscribe(*click_);
    // Cleared so that the next OnEnabled subscribes again.
    click_.reset();
}

// ---- the picker

int BadgeSelector::SizeClass(int options) {
    if (options <= 5) return 0;
    if (options <= 10) return 1;
    if (options <= 15) return 2;
    return 3;
}

int BadgeSelector::ShownOptions() const {
    int shown = 1;  // "no badge"
    for (const BadgeSelectionOption* option : spawned_)
        if (option->Object().ActiveSelf()) ++shown;
    return shown;
}

void BadgeSelector::SizeBackground() {
    const int shown = ShownOptions();
    const int sizeClass = SizeClass(shown);
    // Above 15 options, which is also where size class 3 begins, the three rows are full and the
    // slider appears.
    if (auto* slider = Slider.Get()) slider->SetActive(shown > 15);
    if (auto* background = BGRect.Get()) {
        background->SetSizeDelta(Sizes[static_cast<std::size_t>(sizeClass)]);
        // Computed from BasePosition each time, so repeated calls do not add up.
        background->SetAnchoredPosition(BasePosition + Offsets[static_cast<std::size_t>(sizeClass)]);
    }
}

// Makes the options on the first call only; later calls find children in the container and just
// sort them into spawned_ and noBadge_.
void BadgeSelector::SpawnBadges() {
    platform::SceneObject* container = BadgeContainer.Get();
    if (container == nullptr) return;
    if (!container->Children().empty()) {
        // Adopt the options made before (active or not).
        for (platform::SceneObject* child : container->Children()) {
            auto* option = child->GetComponent<BadgeSelectionOption>();
            if (option == nullptr) continue;
            if (option->Type() == BadgeType::None) noBadge_ = option;
            else
                spawned_.insert(option);
        }
        SizeBackground();
        return;
    }
    const BadgeType selected = state_.SelectedBadge();
    if (services_.badges != nullptr)
        for (const auto& [type, entry] : services_.badges->BadgeDict) {
            // None is skipped here because it gets its own template and place below.
            if (!entry.IsEnabled || type == BadgeType::None) continue;
            platform::SceneObject* made = platform::SceneObject::Instantiate(BadgeTemplate, container);
            auto* option = made ? made->GetComponent<BadgeSelectionOption>() : nullptr;
            if (option != nullptr && option->Setup(type, type == selected)) {
                spawned_.insert(option);
            } else if (made != nullptr) {
                // A copy left behind would stay a child of the container and could be adopted at
                // the next opening.
                platform::SceneObject::DestroyImmediate(made);
            }
        }
    platform::SceneObject* none = platform::SceneObject::Instantiate(BadgeNoBadgeTemplate, container);
    if (auto* option = none ? none->GetComponent<BadgeSelectionOption>() : nullptr) {
        option->Setup(BadgeType::None, selected == BadgeType::None);
        noBadge_ = option;
        // Keeps the option for no badge after all the others in the grid.
        none->SetAsLastSibling();
    }
    SizeBackground();
}

// Shows the options of the badges held and marks the selected one. An exception is logged and the
// panel stays usable.
void BadgeSelector::EnableFromCache() {
    try {
        SpawnBadges();
        const BadgeType selected = state_.SelectedBadge();
        for (BadgeSelectionOption* option : spawned_) {
            option->Object().SetActive(state_.Holds(option->Type()));
            option->SetEquippedFlag(option->Type() == selected);
        }
        if (noBadge_ != nullptr) noBadge_->SetEquippedFlag(selected == BadgeType::None);
    } catch (const std::exception& e) {
        LogHelper::Error(std::string("Failed to configure badges: ") + e.what());
    }
    // SpawnBadges sized the panel before the filter ran. With 12 options made and 3 held, it
    // counted 13, class 2; now it counts 4, class 0.
    SizeBackground();
}

void BadgeSelector::Close() { Object().SetActive(false); }

void BadgeSelector::OnEnabled() {
    // The panel opens in the middle of its parent, whatever moved it before.
    auto& transform = platform::RectTransform::Of(Object());
    const platform::Vector3 position = transform.AnchoredPosition3D();
    transform.SetAnchoredPosition3D({0, 0, position.z});
    // Shared by the selection event and the Escape key, both of which may call back later, so it
    // checks that the picker still exists.
    platform::Handle<BadgeSelector> self(this);
    const auto close = [self] {
        if (auto* picker = self.Get()) picker->Close();
    };
    selected_.emplace(state_.BadgeWasSelected, close);
    if (services_.keys != nullptr && !escape_) escape_ = services_.keys->AddListener(platform::KeyCode::Escape, close);
    if (state_.CacheStillValid()) {
        EnableFromCache();
        return;
    }
    SpawnBadges();
    // Nothing but the option for no badge is offered until the download answers.
    for (BadgeSelectionOption* option : spawned_) option->Object().SetActive(false);
    // The download may answer after the picker is destroyed. The token expires with it and must be
    // checked before any member is touched.
    std::weak_ptr<int> alive = alive_;
    state_.DownloadBadges([this, alive](bool ok) {
        if (alive.expired()) return;
        if (!ok) {
            LogHelper::Warn("Failed to retrieve badges, showing cached badges!");
            EnableFromCache();
        } else if (Object().ActiveInHierarchy()) {
            // If the panel was closed in the meantime nothing is done, since the next opening runs
            // OnEnabled again.
            EnableFromCache();
        }
    });
}

// Undoes the subscriptions of OnEnabled, so a closed picker no longer listens for Escape.
void BadgeSelector::OnDisabled() {
    selected_.reset();
    if (services_.keys != nullptr && escape_) services_.keys->RemoveListener(platform::KeyCode::Escape, *escape_);
    escape_.reset();
}

// ---- displays

void BadgeDisplayer::OnEnabled() {
    // Displays of other kinds do not follow the state; they change through SetBadge.
    if (displayerType != DisplayerType::OwnBadge) return;
    Type = state_.SelectedBadge();
    // Called directly, because SetBadge would skip a badge that has not changed since the last
    // time.
    Apply();
    platform::Handle<BadgeDisplayer> self(this);
    changed_.emplace(state_.SelectedBadgeChanged, [self](BadgeType badge) {
        if (auto* display = self.Get()) display->SetBadge(badge);
    });
}

void BadgeDisplayer::OnDisabled() { changed_.reset(); }

void BadgeDisplayer::SetBadge(BadgeType badge) {
    // An unchanged badge is not drawn again, but None always passes, so its display or hiding is
    // applied each time.
    if (badge != BadgeType::None && badge == Type) return;
    Type = badge;
    Apply();
}

void BadgeDisplayer::RefreshOwnBadge() { SetBadge(state_.SelectedBadge()); }

// A badge that is missing or disabled hides the whole display; the next valid one brings it back,
// because the object is activated before anything is drawn.
void BadgeDisplayer::Apply() {
    const auto* entry = Entry(services_, Type);
    if (entry == nullptr || !entry->IsEnabled) {
        if (entry == nullptr) MissingBadge(Type);
        else
            LogHelper::Warn("Unable to show disabled badgetype '" + EnumToString(Type) + "' - disabling selector!");
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (auto* icon = Icon.Get()) icon->SetSprite(Sprite(services_, entry->BadgeSprite));
    // A foreign badge never shows the hover picture, even when its entry has one.
    if (displayerType == DisplayerType::ForeignBadge) {
        if (auto* hover = IconOnHover.Get()) hover->Object().SetActive(false);
    } else {
        ShowHover(IconOnHover.Get(), services_, entry->OnHoverSprite);
    }
    // Must follow the activation above. A foreign display without a badge disappears, while the
    // player's own shows the icon of the None entry.
    if (displayerType == DisplayerType::ForeignBadge && Type == BadgeType::None) Object().SetActive(false);
}

// ---- the built panel

BadgeSelector* BuildBadgeSelector(platform::SceneObject& parent, BadgeSelectorState& state,
                                  BadgeViewServices services) {
    namespace bw = boxwidgets;
    auto* root = platform::SceneObject::Create("BadgeSelector", &parent);
    root->SetActive(false);  // closed: opening it fetches the badges
    platform::RectTransform::Of(*root).SetSizeDelta({560, 420});
    // Larger than any screen, whatever the parent's size: a click anywhere beside the panel
    // lands here and closes it.
    auto* backdrop = bw::Panel(*root, "Backdrop", {0, 0}, {8000, 8000}, platform::Color{0, 0, 0, 0.35f});
    auto* dismiss = backdrop->Object().AddComponent<platform::Button>();
    // Made after the backdrop and so lies over it; a click on the panel itself does not close it.
    auto* background = bw::Panel(*root, "Background", {0, 0}, {560, 420}, platform::Color{0.98f, 0.96f, 0.90f, 1});
    platform::SceneObject& container = bw::Place(*root, "Badges", {0, 20}, {520, 320}).Object();
    platform::GridLayoutSettings& grid = container.AddComponent<platform::GridLayoutGroup>()->Edit();
    grid.cellSize = {96, 110};
    grid.spacing = {8, 8};
    grid.constraint = platform::GridConstraint::FixedColumnCount;
    // Matches the steps of five in SizeClass. Five cells of 96 and four gaps of 8 take 512 of the
    // container's 520.
    grid.constraintCount = 5;
    platform::SceneObject& slider =
        bw::Panel(*root, "Slider", {265, 0}, {10, 300}, platform::Color{0.6f, 0.6f, 0.6f, 1})->Object();
    // The builders run later, when SpawnBadges instantiates them, so services is held by copy. The
    // state is held by reference and must outlive the picker.
    auto makeOption = [&state, services](bool noBadge) {
        return platform::ObjectTemplate{
            noBadge ? "NoBadge" : "Badge", [&state, services](platform::SceneObject& o) {
                platform::RectTransform::Of(o).SetSizeDelta({96, 110});
                auto* button = bw::Panel(o, "Frame", {0, 0}, {96, 110}, platform::Color{1, 1, 1, 1})
                                   ->Object()
                                   .AddComponent<platform::Button>();
                auto* icon = bw::Panel(o, "Icon", {0, 15}, {56, 56}, platform::Color{1, 1, 1, 1});
                auto* hover = bw::Panel(o, "IconOnHover", {0, 15}, {56, 56}, platform::Color{1, 1, 1, 1});
                auto* title = bw::Text(o, "Title", {0, -38}, {96, 28}, "", 14);
                auto* flag = bw::Panel(o, "Equipped", {38, 45}, {16, 16}, platform::Color{0.30f, 0.70f, 0.40f, 1});
                // The pictures lie over the frame: a click on them must reach its button.
                for (platform::Image* picture : {icon, hover, flag}) picture->raycastTarget = false;
                auto* option = o.AddComponent<BadgeSelectionOption>(state, services);
                option->Icon = icon;  // the option without badge shows the None entry's icon
                option->IconOnHover = hover;
                option->TitleTMP = title;
                option->IsEquippedFlag = &flag->Object();
                option->OnClickHandler = button;
            }};
    };
    // services may be moved only now, after makeOption has taken its copy. The root is still
    // inactive, so the fields below are set before the panel is first opened.
    auto* picker = root->AddComponent<BadgeSelector>(state, std::move(services));
    picker->BadgeTemplate = makeOption(false);
    picker->BadgeNoBadgeTemplate = makeOption(true);
    picker->BadgeContainer = &container;
    picker->Slider = &slider;
    picker->BGRect = &platform::RectTransform::Of(background->Object());
    // One entry for each size class: each further row adds 120 to the height.
    picker->Sizes = {platform::Vector2{560, 160}, {560, 280}, {560, 400}, {560, 420}};
    // Half of the height saved, so the top edge stays put: 120 + 160 / 2, 60 + 280 / 2 and 0 + 400
    // / 2 all give 200.
    picker->Offsets = {platform::Vector2{0, 120}, {0, 60}, {0, 0}, {0, 0}};
    platform::Handle<BadgeSelector> self(picker);
    dismiss->onClick.Subscribe([self] {
        if (auto* p = self.Get()) p->Close();
    });
    return picker;
}

}  // namespace scrivora
