// Adapts the catalogue's head pictures and skeletons to the screens' head and character views; an
// unknown id falls back to the catalogue's default.
#include "client/CatalogueCharacterViews.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "cosmetics/display/CharacterAdjusters.h"
#include "cosmetics/display/AssetSprites.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// The catalogue's head as a PlayerHeadView: the screens name characters by id, the head
// takes the catalogue entry (its fallback for an unknown id).
class CatalogueHead final : public PlayerHeadView {
public:
    CatalogueHead(CharacterDictionary& characters, PlayerAvatarHead& head,
                  std::vector<platform::Handle<CharacterHeadPlacer>> placers = {})
        : characters_(&characters), head_(&head), placers_(std::move(placers)) {}

    void Init(const std::string& characterId, const std::string& nick, HeadState state, bool isLocalPlayer,
              bool) override {
        Remember(characterId, state, isLocalPlayer);
        PlayerAvatarHead* head = head_.Get();
        if (head == nullptr) return;
        const CharacterObject* character = characterId.empty() ? nullptr : characters_->SafeRetrieve(characterId);
        // The screens know no streaming service of a player: the icon stays hidden.
        head->Init(character, nick, Mapped(state), isLocalPlayer);
        for (const auto& placer : placers_)
            if (CharacterHeadPlacer* p = placer.Get()) p->SetCharacterHead(character);
    }
    void TransitionTo(HeadState state) override {
        RememberState(state);
        if (PlayerAvatarHead* head = head_.Get()) head->TransitionTo(Mapped(state));
    }
    void ResetAvatarState() override {
        PlayerAvatarHead* head = head_.Get();
        if (head == nullptr) return;
        for (platform::Image* image : {head->HeadColored, head->HeadGreyscale})
            if (image != nullptr) image->color.a = 1;
    }

private:
    static PlayerAvatarHead::HeadState Mapped(HeadState state) {
        return state == HeadState::Gray ? PlayerAvatarHead::HeadState::Gray : PlayerAvatarHead::HeadState::Colored;
    }
    CharacterDictionary* characters_;
    platform::Handle<PlayerAvatarHead> head_;
    std::vector<platform::Handle<CharacterHeadPlacer>> placers_;
};

// A player card's head (a head without its nick) stands per character: the characters of
// the older skeleton sit a little lower, as they do in the lobby slots. In fractions of the
// head's side; every base character has an entry, so a reused head never keeps the
// previous character's place.
struct CardHeadPlacement {
    const char* character;
    platform::Vector2 offset;
};
constexpr CardHeadPlacement kCardHeads[] = {{"Tomble", {0, -0.05f}}, {"Wanderer", {0, -0.04f}}, {"Marlo", {0, -0.04f}}};

std::vector<platform::Handle<CharacterHeadPlacer>> CardHeadPlacers(const CharacterCatalogue& catalogue,
                                                                   std::initializer_list<platform::Image*> looks,
                                                                   platform::Vector2 centre, float side) {
    std::vector<CharacterOffsetEntry> entries;
    for (const CharacterObject* character : catalogue.BaseCharacterObjectsList()) {
        platform::Vector2 offset{0, 0};
        for (const CardHeadPlacement& p : kCardHeads)
            if (character->Name == p.character) offset = p.offset;
        entries.push_back(
            {character->Name, character, {centre.x + offset.x * side, centre.y + offset.y * side}, {0, 0}});
    }
    std::vector<platform::Handle<CharacterHeadPlacer>> placers;
    for (platform::Image* look : looks) {
        auto* placer = look->Object().AddComponent<CharacterHeadPlacer>();
        placer->HeadImg = look;  // its picture stays PlayerAvatarHead's (it waits for the catalogue)
        placer->HeadTransform = &platform::RectTransform::Of(look->Object());
        placer->PositionTypeToSet = PositionType::AnchoredPosition;
        placer->Catalogue = &catalogue;
        placer->Avatars = entries;
        placers.emplace_back(placer);
    }
    return placers;
}

// Keeps a placed character's shadow on the character the placer shows and copies its
// animation after the frame's updates (cheap while the animation does not change).
class ShadowFollower final : public platform::Component {
public:
    explicit ShadowFollower(CharacterShadow& shadow) : shadow_(&shadow) {}

protected:
    void OnLateUpdate() override {
        CharacterShadow* shadow = shadow_.Get();
        if (shadow == nullptr || !shadow->IsActiveAndEnabled() || shadow->characterPlacer == nullptr) return;
        if (shadow->characterPlacer->CurrentlySetCharacter != followed_) {
            followed_ = shadow->characterPlacer->CurrentlySetCharacter;
            shadow->SetUp();
        }
        shadow->Sync();
    }

private:
    platform::Handle<CharacterShadow> shadow_;
    const CharacterObject* followed_ = nullptr;
};

// The grey look of a head: the picture darkened (the stand-in renderer has no
// desaturating material).
constexpr platform::Color kGreyscaleTint{0.5f, 0.5f, 0.5f, 1};
// The nick's tooltip over a waiting row's head.
constexpr platform::Vector2 kTooltip{150, 30};
constexpr platform::Color kTooltipColour{0.12f, 0.13f, 0.16f, 0.92f};

platform::Image* HeadImage(platform::SceneObject& host, const char* name, platform::Vector2 centre, float side) {
    auto* image = boxwidgets::Panel(host, name, centre, {side, side}, platform::Color::White());
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

float ClipSeconds(const SkeletonData& data, CharacterPlacer::CharAnimation animation) {
    const std::string wanted = CharAnimController::LowerName(animation);
    for (const auto& clip : data.Animations)
        if (clip && Lower(clip->Name) == wanted) return clip->Duration;
    return 0;
}

// The skeleton stand-in draws through one process-wide resolver: the first client's views
// install it and the last one's take it away (the catalogue is the process's).
// Clients on several threads come and go at once.
std::mutex& ResolverMutex() {
    static std::mutex mutex;
    return mutex;
}
int& ResolverUsers() {
    static int users = 0;
    return users;
}

}  // namespace

CharacterPlacer::CharAnimation PlacerAnimation(CharacterAnim anim) {
    using A = CharacterPlacer::CharAnimation;
    switch (anim) {
        case CharacterAnim::Idle: return A::Idle;
        case CharacterAnim::Draw: return A::Draw;
        case CharacterAnim::Think: return A::Think;
        case CharacterAnim::Correct_StartThenLoop: return A::Correct_StartThenLoop;
        case CharacterAnim::Wrong_StartThenLoop: return A::Wrong_StartThenLoop;
        case CharacterAnim::Win_StartThenLoop: return A::Win_StartThenLoop;
    }
    return A::Idle;
}

CharacterPlacer& AnimatedPlacer(platform::SceneObject& area, CharacterDictionary& characters) {
    platform::SceneObject* object = area.FindChild("AnimatedCharacter");
    if (object == nullptr) {
        object = platform::SceneObject::Create("AnimatedCharacter", &area);
        const platform::Vector2 size = platform::RectTransform::Of(area).SizeDelta();
        platform::RectTransform::Of(*object).SetSizeDelta(size);
        auto* placer = object->AddComponent<CharacterPlacer>();
        platform::SceneObject* skeleton = platform::SceneObject::Create("Skeleton", object);
        platform::RectTransform::Of(*skeleton).SetSizeDelta(size);
        placer->Characters = &characters;
        placer->SkelGraphic = skeleton->AddComponent<SkeletonView>();
        placer->SkelGraphic->raycastTarget = false;
        placer->SkelTransform = &platform::RectTransform::Of(*skeleton);
    }
    return *object->GetComponent<CharacterPlacer>();
}

CatalogueCharacterViews::CatalogueCharacterViews(CharacterDictionary& characters, std::filesystem::path assetsFolder,
                                                 std::function<bool()> shadowsOn)
    : characters_(characters),
      sprites_(std::make_shared<AssetSprites>(std::move(assetsFolder))),
      shadowsOn_(std::move(shadowsOn)) {
    shadows_.characters = &characters_;
    heads_.characters = &characters_;
    heads_.loadSprite = [sprites = sprites_](const std::string& path) { return sprites->Get(path); };
    // Without it every skeleton draws as a blank rectangle.
    std::lock_guard lock(ResolverMutex());
    if (ResolverUsers()++ == 0)
        SkeletonView::SetSpriteResolver(PortraitSkeletonSprites(characters_.SharedCatalogue(), sprites_));
}

CatalogueCharacterViews::~CatalogueCharacterViews() {
    std::lock_guard lock(ResolverMutex());
    if (--ResolverUsers() == 0) SkeletonView::SetSpriteResolver({});
}

PlayerHeadView& CatalogueCharacterViews::AddHead(platform::SceneObject& host, bool withNick) {
    const platform::Vector2 size = platform::RectTransform::Of(host).SizeDelta();
    // With a nick the picture leaves a band of a quarter of the height for it below.
    const float band = withNick ? size.y / 4 : 0;
    const float side = std::max(1.0f, std::min(size.x, size.y - band));
    const platform::Vector2 centre{0, band / 2};
    auto* head = host.AddComponent<PlayerAvatarHead>();
    head->Services = &heads_;
    head->HeadColored = HeadImage(host, "HeadColored", centre, side);
    head->HeadGreyscale = HeadImage(host, "HeadGreyscale", centre, side);
    head->HeadGreyscale->color = kGreyscaleTint;
    if (withNick) {
        head->Nick = boxwidgets::Text(host, "Nick", {0, -size.y / 2 + band / 2}, {size.x + 16, band}, "",
                                      std::max(10.0f, band * 0.8f));
        head->Nick->raycastTarget = false;
        return *host.AddComponent<CatalogueHead>(characters_, *head);
    }
    return *host.AddComponent<CatalogueHead>(
        characters_, *head,
        CardHeadPlacers(characters_.Catalogue(), {head->HeadColored, head->HeadGreyscale}, centre, side));
}

PlayerHeadView& CatalogueCharacterViews::AddHoverHead(platform::SceneObject& host) {
    const platform::Vector2 size = platform::RectTransform::Of(host).SizeDelta();
    const float side = std::max(1.0f, std::min(size.x, size.y));
    auto* head = host.AddComponent<PlayerAvatarHead_NameOnHover_ReadyState>();
    head->Services = &heads_;
    head->HeadColored = HeadImage(host, "HeadColored", {0, 0}, side);
    head->HeadGreyscale = HeadImage(host, "HeadGreyscale", {0, 0}, side);
    head->HeadGreyscale->color = kGreyscaleTint;
    // The picture under the pointer (either look) is what lets the head hear it enter and leave.
    head->HeadColored->raycastTarget = head->HeadGreyscale->raycastTarget = true;
    // The tooltip stands above the head; the head shows it when the pointer comes in.
    auto* tip = boxwidgets::Panel(host, "NickTooltip", {0, side / 2 + kTooltip.y / 2 + 4}, kTooltip, kTooltipColour);
    tip->raycastTarget = false;
    head->Nick = boxwidgets::Text(tip->Object(), "Nick", {0, 0}, {kTooltip.x - 10, kTooltip.y - 4}, "", 18);
    head->Nick->raycastTarget = false;
    head->Nick->color = platform::Color::White();
    boxwidgets::ShrinkToFit(*head->Nick);
    auto* group = tip->Object().AddComponent<platform::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    head->NickTooltip = group;
    tip->Object().SetActive(false);
    return *host.AddComponent<CatalogueHead>(characters_, *head);
}

void CatalogueCharacterViews::PlaceCharacter(platform::SceneObject& area, const std::string& characterId,
                                             CharacterAnim anim) {
    const CharacterObject* character = characterId.empty() ? nullptr : characters_.SafeRetrieve(characterId);
    if (character == nullptr) {
        if (platform::SceneObject* animated = area.FindChild("AnimatedCharacter")) animated->SetActive(false);
        return;
    }
    CharacterPlacer& placer = AnimatedPlacer(area, characters_);
    placer.Object().SetActive(true);
    placer.SetCharacter(character, PlacerAnimation(anim));
    FollowWithShadow(placer, area);
}

void CatalogueCharacterViews::FollowWithShadow(CharacterPlacer& placer, platform::SceneObject& area) {
    const bool wanted = shadowsOn_();
    auto* shadow = placer.Object().GetComponent<CharacterShadow>();
    if (shadow == nullptr) {
        if (!wanted) return;
        // The shadow lies at the character's feet, behind it: the lower third of the area.
        const platform::Vector2 size = platform::RectTransform::Of(area).SizeDelta();
        platform::SceneObject* host = platform::SceneObject::Create("Shadow", &area);
        host->SetAsFirstSibling();
        auto& rect = platform::RectTransform::Of(*host);
        rect.SetSizeDelta({size.x, size.y / 3});
        rect.SetAnchoredPosition({0, -size.y / 3});
        shadow = placer.Object().AddComponent<CharacterShadow>();
        shadow->Services = &shadows_;
        shadow->ShadowHost = &rect;
        shadow->characterPlacer = &placer;
        placer.Object().AddComponent<ShadowFollower>(*shadow);
    }
    // The setting is read at each placement: turning it off hides the shadows placed next.
    shadow->SetEnabled(wanted);
    if (wanted) shadow->SetUp();
}

std::shared_ptr<const platform::Sprite> CatalogueCharacterViews::HeadSprite(const std::string& characterId) {
    const CharacterObject* character = characterId.empty() ? nullptr : characters_.SafeRetrieve(characterId);
    return character == nullptr || character->Sprite.empty() ? nullptr : sprites_->Get(character->Sprite);
}

std::shared_ptr<const platform::Sprite> CatalogueCharacterViews::SmallAvatar(const std::string& characterId) {
    const CharacterObject* character = characterId.empty() ? nullptr : characters_.SafeRetrieve(characterId);
    if (character == nullptr) return nullptr;
    const std::string& path = !character->SmallAvatar.empty() ? character->SmallAvatar : character->Sprite;
    return path.empty() ? nullptr : sprites_->Get(path);
}

float CatalogueCharacterViews::AnimationSeconds(CharacterAnim anim) {
    // Every character shares the clip lengths of the first preloaded placeholder; 0 until
    // the placeholders are in (callers then use their own table).
    if (characters_.PreloadedFallbackCount() == 0) return 0;
    const auto& data = characters_.PreloadedFallbackAt(0).second;
    if (!data) return 0;
    const CharacterPlacer::CharAnimation animation = PlacerAnimation(anim);
    if (!CharAnimController::IsStartThenLoop(animation)) return ClipSeconds(*data, animation);
    // The combined animation: its start part (two below it), then one run of its loop part.
    const auto part = [&](int below) {
        return ClipSeconds(*data, static_cast<CharacterPlacer::CharAnimation>(static_cast<int>(animation) - below));
    };
    return part(2) + part(1);
}

}  // namespace scrivora
