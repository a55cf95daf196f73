// The turn-order strip: a cell per player still to draw, the current drawer first and big, cells
// leaving with an escape animation.
#include "modes/sync/stage/PlayerCellManager.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "core/text/TalvenStringExt.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/StagePublished.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/CanvasGroup.h"

namespace scrivora {

namespace {

const SyncStageServices kNoServices{};
constexpr float kGap = 6;

platform::Vector2 Lerp2(platform::Vector2 a, platform::Vector2 b, float t) {
    return {platform::Lerp(a.x, b.x, t), platform::Lerp(a.y, b.y, t)};
}

}  // namespace

// ---- a cell --------------------------------------------------------------------------------

void PlayerCell::AssignProfile(const std::string& id, const PlayerCellProfile& profile, PlayerCellManager& manager) {
    const SyncStageServices& services = manager.Services();
    Object().SetName("[" + id + "] " + profile.Username + " (" + services.CharName(profile.Character) + ")");
    Id = id;
    Manager = &manager;
    if (auto* head = HeadshotObj.Get()) {
        auto sprite = services.characterHead(profile.Character);
        if (sprite) {
            head->SetSprite(sprite);
            head->color = platform::Color::White();
        } else {
            head->color = stageart::CharacterColour(profile.Character);
        }
    }
    if (auto* area = CharPlacer.Get()) services.PlaceCharacter(*area, profile.Character, CharacterAnim::Draw);
    if (auto* name = UsernameObj.Get()) name->SetText(profile.Username);
    if (auto* background = BackgroundObj.Get()) background->color = profile.Colour;
}

void PlayerCell::Play(const std::string& state) {
    playing_ = state;
    if (auto* anim = Anim.Get()) anim->Play(state);
    if (state == kBigEscape && IsActiveAndEnabled()) {
        StopStep(escape_);
        escape_ = StartStep(EscapeThenDestruct(kBigEscapeSeconds));
    }
}

platform::TimedStep PlayerCell::EscapeThenDestruct(float seconds) {
    co_await platform::WaitSeconds(seconds);
    AnimSelfDestruct();
}

void PlayerCell::AnimSelfDestruct() {
    if (destructing_) return;
    destructing_ = true;
    if (auto* manager = Manager.Get()) manager->InformDestroyed();
    platform::SceneObject::Destroy(&Object());
}

platform::Vector2 PlayerCell::CurrentSize() const { return platform::RectTransform::Of(Object()).SizeDelta(); }

// ---- the strip -----------------------------------------------------------------------------

PlayerCellManager* PlayerCellManager::Instance() { return StagePublished<PlayerCellManager>::Get(); }

int PlayerCellManager::Count() {
    auto* manager = Instance();
    return manager ? manager->CellCount() : 0;
}

PlayerCellManager& PlayerCellManager::Build(platform::SceneObject& parent, platform::Vector2 position,
                                            const SyncStageServices& services) {
    auto& rect = boxwidgets::Place(parent, "PlayerCellManager", position, {PlayerCell::kBigSize.x, 0});
    rect.SetPivot({0, 1});
    auto* manager = rect.Object().AddComponent<PlayerCellManager>();
    manager->services_ = &services;
    auto* overflow =
        boxwidgets::Panel(rect.Object(), "TextCell", {0, 0}, PlayerCell::kSmallSize, {0.2f, 0.18f, 0.26f, 1});
    overflow->SetSprite(stageart::RoundedBox(64, 84, 12));
    overflow->GetRectTransform().SetPivot({0, 1});
    auto* count = boxwidgets::Text(overflow->Object(), "TextCellText", {0, 0}, PlayerCell::kSmallSize, "", 24);
    count->color = platform::Color::White();
    manager->TextCell = &overflow->Object();
    manager->TextCellText = count;
    overflow->Object().SetActive(false);
    return *manager;
}

const SyncStageServices& PlayerCellManager::Services() const { return services_ ? *services_ : kNoServices; }

void PlayerCellManager::OnCreated() { StagePublished<PlayerCellManager>::Publish(GetRuntime(), this); }
void PlayerCellManager::OnDestroyed() { StagePublished<PlayerCellManager>::Withdraw(GetRuntime(), this); }

PlayerCell& PlayerCellManager::MakeCell() {
    auto& rect = boxwidgets::Place(Object(), "PlayerCell", {0, 0}, PlayerCell::kSmallSize);
    rect.SetPivot({0, 1});
    auto* cell = rect.Object().AddComponent<PlayerCell>();
    auto* group = rect.Object().AddComponent<platform::CanvasGroup>();
    auto* background = rect.Object().AddComponent<platform::Image>();
    background->SetSprite(stageart::RoundedBox(92, 116, 14));
    background->raycastTarget = false;
    cell->BackgroundObj = background;
    auto& headRect = boxwidgets::Place(rect.Object(), "Headshot", {0, 10}, {46, 46});
    headRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto* head = headRect.Object().AddComponent<platform::Image>();
    head->SetSprite(stageart::Disc(46));
    head->raycastTarget = false;
    cell->HeadshotObj = head;
    cell->CharPlacer = &headRect.Object();
    auto* name = boxwidgets::Text(rect.Object(), "Username", {0, 0}, {88, 22}, "", 15);
    name->color = {0.08f, 0.08f, 0.1f, 1};
    auto& nameRect = name->GetRectTransform();
    nameRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    nameRect.SetAnchoredPosition({0, 14});
    cell->UsernameObj = name;

    auto* anim = rect.Object().AddComponent<platform::StateAnimator>();
    platform::Handle<platform::RectTransform> self(&rect);
    platform::Handle<platform::CanvasGroup> fade(group);
    platform::Handle<platform::Label> nick(name);
    platform::Handle<platform::RectTransform> headHandle(&headRect);
    auto setSize = [self, headHandle](platform::Vector2 size) {
        if (auto* r = self.Get()) r->SetSizeDelta(size);
        if (auto* h = headHandle.Get()) {
            const float d = size.x * 0.52f;
            h->SetSizeDelta({d, d});
        }
    };
    anim->AddState("Idle", 1, [setSize, fade, nick](float, float) {
        setSize(PlayerCell::kSmallSize);
        if (auto* g = fade.Get()) g->alpha = 1;
        if (auto* n = nick.Get()) n->color.a = 1;
    });
    anim->AddState(PlayerCell::kSmallToBig, PlayerCell::kSmallToBigSeconds, [setSize, fade](float, float t) {
        const float u = std::min(1.0f, t / PlayerCell::kSmallToBigSeconds);
        setSize(Lerp2(PlayerCell::kSmallSize, PlayerCell::kBigSize, u * u * (3 - 2 * u)));
        if (auto* g = fade.Get()) g->alpha = 1;
    });
    anim->AddState(PlayerCell::kBigEscape, PlayerCell::kBigEscapeSeconds, [setSize, fade](float, float t) {
        setSize(PlayerCell::kBigSize);
        if (auto* g = fade.Get()) g->alpha = 1 - std::min(1.0f, t / PlayerCell::kBigEscapeSeconds);
    });
    anim->AddState(PlayerCell::kNickDisappear, PlayerCell::kNickDisappearSeconds, [setSize, nick](float, float t) {
        setSize(PlayerCell::kBigSize);
        if (auto* n = nick.Get()) n->color.a = 1 - std::min(1.0f, t / PlayerCell::kNickDisappearSeconds);
    });
    anim->Play("Idle");
    cell->Anim = anim;
    return *cell;
}

void PlayerCellManager::AddPlayer(const std::string& id, const std::string& nick, const std::string& character,
                                  platform::Color colour) {
    PlayerCell& cell = MakeCell();
    cell.AssignProfile(id, {colour, TalvenStringExt::SanitizeNick(nick), character}, *this);
    PlayerCells.emplace_back(&cell);
    UpdateOverflow();
}

void PlayerCellManager::UpdateOverflow() {
    std::erase_if(PlayerCells, [](const auto& cell) { return !cell; });
    if (auto* overflow = TextCell.Get()) overflow->SetAsLastSibling();
    const int count = CellCount();
    for (int i = 0; i < count; ++i) PlayerCells[i]->Object().SetActive(i < MaxCapacity);
    if (auto* overflow = TextCell.Get()) overflow->SetActive(count > MaxCapacity);
    if (auto* text = TextCellText.Get(); text != nullptr && count > MaxCapacity)
        text->SetText("+" + std::to_string(count - MaxCapacity));
}

void PlayerCellManager::StartRound() {
    if (PlayerCells.empty() || !PlayerCells.front()) return;
    PlayerCells.front()->Play(PlayerCell::kSmallToBig);
    StartNameTimer();
}

void PlayerCellManager::NextPlayer() {
    if (PlayerCells.empty() || !PlayerCells.front()) return;
    PlayerCells.front()->Play(PlayerCell::kBigEscape);
    StartNameTimer();
}

void PlayerCellManager::InformDestroyed() {
    if (!PlayerCells.empty()) PlayerCells.erase(PlayerCells.begin());
    std::erase_if(PlayerCells, [](const auto& cell) { return !cell; });
    if (!PlayerCells.empty()) {
        PlayerCells.front()->Play(PlayerCell::kSmallToBig);
        UpdateOverflow();
    }
}

void PlayerCellManager::RemovePlayer(const std::string& id) {
    auto found = std::find_if(PlayerCells.begin(), PlayerCells.end(),
                              [&id](const auto& cell) { return cell && cell->Id == id; });
    if (found == PlayerCells.end()) return;
    PlayerCell* cell = found->Get();
    PlayerCells.erase(found);
    platform::SceneObject::Destroy(&cell->Object());
    StartRound();
}

void PlayerCellManager::Reset() {
    PlayerCells.clear();
    for (platform::SceneObject* child : Object().Children())
        if (child != TextCell.Get()) platform::SceneObject::Destroy(child);
}

void PlayerCellManager::StartNameTimer() {
    StopStep(nameTimer_);
    if (IsActiveAndEnabled()) nameTimer_ = StartStep(NameTimer());
}

platform::TimedStep PlayerCellManager::NameTimer() {
    co_await platform::WaitSeconds(kNameShowSeconds);
    std::erase_if(PlayerCells, [](const auto& cell) { return !cell; });
    if (!PlayerCells.empty()) PlayerCells.front()->Play(PlayerCell::kNickDisappear);
}

void PlayerCellManager::OnLateUpdate() {
    float x = 0;
    for (platform::SceneObject* child : Object().Children()) {
        if (!child->ActiveSelf()) continue;
        if (auto* cell = child->GetComponent<PlayerCell>();
            cell != nullptr && cell->PlayingState() == PlayerCell::kBigEscape)
            continue;  // an escaping cell leaves its place to the next
        auto& rect = platform::RectTransform::Of(*child);
        rect.SetAnchoredPosition({x, 0});
        x += rect.SizeDelta().x + kGap;
    }
}

}  // namespace scrivora
