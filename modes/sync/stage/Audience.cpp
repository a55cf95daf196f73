// The desktop audience desks: one per player and extra ones for stream viewers, with their
// orientation and growth kept bounded.
#include "modes/sync/stage/Audience.h"

#include <algorithm>
#include <set>

#include "app/dialogs/BoxWidgets.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Builds the row of desks and keeps the right person at each one through a match. SetUpDesks fixes
// how many desks there are and how they face, then SetPlayers sorts the entries and seats them.
// UpdatePlayerScores shows new scores at once and changes the seating after a pause, through the
// swap animator. The calls that take an id find their desk in idToSlot, which must therefore
// follow every change of seating. Desks are held by handles that can go dead, so dead ones are
// dropped before desk indices are used.
Audience& Audience::Build(platform::SceneObject& parent, const SyncStageServices& services) {
    auto* root = platform::SceneObject::Create("Audience", &parent);
    boxwidgets::Fill(*root);
    auto* stage = root->AddComponent<Audience>();
    stage->services_ = &services;

    // Backdrop and tiles are mere decoration; with raycastTarget off they do not catch pointer
    // input.
    auto* backdrop = boxwidgets::Panel(*root, "StageBackdrop", {0, -232}, {1280, 256}, {0.16f, 0.12f, 0.2f, 1});
    backdrop->raycastTarget = false;
    auto* tiles = boxwidgets::Panel(backdrop->Object(), "Tiles", {0, 0}, {1416, 256}, {0.2f, 0.15f, 0.25f, 1});
    tiles->raycastTarget = false;
    auto* stageBG = backdrop->Object().AddComponent<AudienceBG>();
    stageBG->Background = tiles;
    stageBG->LargeTile = stageart::Frame(136, 256, 4, 3, {0.24f, 0.18f, 0.3f, 1});
    stageBG->SmallTile = stageart::Frame(92, 256, 4, 3, {0.24f, 0.18f, 0.3f, 1});
    stage->Backdrop = stageBG;

    // Stretched along the parent's bottom edge, 8 units up and 16 narrower than the parent: a 1280
    // wide parent gives a 1264 wide row.
    auto* container = platform::SceneObject::Create("SlotContainer", root);
    auto& rect = platform::RectTransform::Of(*container);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, 8});
    rect.SetSizeDelta({-16, 240});
    auto* layout = container->AddComponent<platform::HorizontalLayoutGroup>();
    layout->SetSpacing(2);
    layout->SetChildAlignment(platform::TextAnchor::LowerCenter);
    stage->SlotContainer = container;
    stage->ContainerLG = layout;
    stage->LayoutGroups.emplace_back(layout);
    // Used by SetUpDesks when viewers' desks are shown; otherwise the row has zero padding.
    stage->LayoutOffsetWhenStream = {24, 24, 0, 0};

    auto* curtain = boxwidgets::Panel(*root, "RightCurtain", {628, -232}, {40, 256}, platform::Color::White());
    curtain->SetSprite(stageart::CurtainCloth(40, 256));
    curtain->raycastTarget = false;
    stage->RightCurtain = &curtain->Object();

    stage->SwapAnimator = root->AddComponent<AudienceSwapAnimator>();
    // This callback and the desk prototype below capture the services by reference, so the
    // services must outlive the audience.
    stage->SwapAnimator->Random01 = [&services] { return services.Random01(); };
    stage->AudienceSlotPrototype = [&services](platform::SceneObject& into) -> AudienceSlot& {
        return AudienceSlot::Build(into, services);
    };
    return *stage;
}

// ---- desks ---------------------------------------------------------------------------------

std::vector<Audience::DeskLook> Audience::Orientation(int n, bool streaming, int maxCountForLargeDesks) {
    // From three desks up the row is split into left, centre and right parts. For n = 7: c = 9 / 3
    // = 3, r = 5 / 2 = 2, l = 2, so desks 0-1 are left, 2-4 centre and 5-6 right.
    std::vector<DeskLook> looks;
    if (n <= 0) return looks;
    // One or two desks are all centred and large, even while streaming, and the first is mirrored.
    if (n < 3) {
        for (int i = 0; i < n; ++i) looks.push_back({DeskSideInSlot::Center, true, i == 0});
        return looks;
    }
    const bool large = !streaming && n <= maxCountForLargeDesks;
    // The centre gets a third, rounded up; when the rest is odd, the right side gets the extra
    // desk. For n = 8 that is 2 left, 3 centre, 3 right.
    const int c = (n + 2) / 3;
    const int r = (n - c + 1) / 2;
    const int l = n - c - r;
    for (int i = 0; i < n; ++i) {
        if (i < l) {
            looks.push_back({DeskSideInSlot::Left, large, false});
        } else if (i < l + c) {
            // Centre desks in the first half of the row are mirrored: with n = 5 the centre is
            // desks 1 and 2, and only desk 1 is.
            looks.push_back({DeskSideInSlot::Center, large, i < n / 2});
        } else {
            looks.push_back({DeskSideInSlot::Right, large, false});
        }
    }
    return looks;
}

// The position in _spawnedSlots is the desk's place in the row. The new object is still the
// container's last child until SetUpDesks puts the siblings in order.
AudienceSlot* Audience::AddDesk(bool atFront) {
    auto* container = SlotContainer.Get();
    if (container == nullptr || !AudienceSlotPrototype) return nullptr;
    AudienceSlot& slot = AudienceSlotPrototype(*container);
    slot.Stage = platform::Handle<Audience_Abstract>(this);
    if (atFront) {
        _spawnedSlots.insert(_spawnedSlots.begin(), platform::Handle<AudienceSlot>(&slot));
    } else {
        _spawnedSlots.emplace_back(&slot);
    }
    // The desk's own layout groups, inactive ones included, join the list that RebuildLayouts
    // refreshes.
    for (auto* group : slot.Object().GetComponentsInChildren<platform::LayoutGroup>(true))
        LayoutGroups.emplace_back(group);
    return &slot;
}

// Changes the row by the difference between the old and new distribution, so remaining desks keep
// their players. Going from {4, 0} to {6, 0} adds two desks; going on to {3, 0} removes three from
// the end.
void Audience::SetUpDesks(int numRealPlayers, bool showAudienceDesks) {
    const std::pair<int, int> old = _deskDistribution;
    std::pair<int, int> target;
    platform::RectOffset padding{};
    if (showAudienceDesks) {
        // Players over the limit get no desk. Viewers receive what is left of the streaming
        // maximum, never less than zero.
        target.first = std::min(std::max(numRealPlayers, 0), _realPlayerLimit);
        target.second = std::max(0, _maxDeskCountWhenStreaming - target.first);
        padding = LayoutOffsetWhenStream;
    } else {
        target = {std::max(numRealPlayers, 0), 0};
    }
    if (auto* layout = ContainerLG.Get()) layout->SetPadding(padding);
    _deskDistribution = target;
    _isStreaming = showAudienceDesks;

    // removeLast and the loops below use the handles unchecked, so dead ones have to go first.
    std::erase_if(_spawnedSlots, [](const auto& slot) { return !slot; });
    // Empty desks are reset as viewers' desks, so a surplus of player desks that are all
    // empty would find none to remove and the row would keep growing: then the last
    // empty desk goes instead.
    auto removeLast = [this](bool streamDesk) {
        for (int pass = 0; pass < 2; ++pass) {
            for (auto it = _spawnedSlots.rbegin(); it != _spawnedSlots.rend(); ++it) {
                AudienceSlot* slot = it->Get();
                const bool fits = pass == 0 ? slot->IsStreamAudience() == streamDesk : !slot->IsPopulated;
                if (!fits) continue;
                if (!slot->PlayerId.empty()) idToSlot.erase(slot->PlayerId);
                // next(it).base() is the forward iterator to the same desk. The erase invalidates
                // the reverse iterators, so the search must end here.
                _spawnedSlots.erase(std::next(it).base());
                platform::SceneObject::DestroyImmediate(&slot->Object());
                return true;
            }
        }
        return false;
    };
    for (int i = target.first; i < old.first; ++i)
        if (!removeLast(false)) break;
    for (int i = target.second; i < old.second; ++i)
        if (!removeLast(true)) break;
    // While streaming, new player desks go to the front, because Map treats the first desks of the
    // row as the players'.
    for (int i = old.first; i < target.first; ++i) AddDesk(showAudienceDesks);
    for (int i = old.second; i < target.second; ++i) AddDesk(false);

    // The layout group places children by sibling order, so the scene must follow the list, above
    // all after an insert at the front.
    for (std::size_t i = 0; i < _spawnedSlots.size(); ++i) _spawnedSlots[i]->Object().SetSiblingIndex(i);
    if (auto* curtain = RightCurtain.Get()) curtain->SetAsLastSibling();

    OrientDesks();
    for (auto& handle : _spawnedSlots) {
        AudienceSlot* slot = handle.Get();
        if (slot->PlayerId.empty() || !slot->IsPopulated) slot->ResetSlot(Platform::Twitch);
    }
    RebuildLayouts();
}

// A desk's look depends on its place and on the total, so this runs once the row has its final
// length.
void Audience::OrientDesks() {
    const auto looks = Orientation(static_cast<int>(_spawnedSlots.size()), _isStreaming, _maxCountForLargeDesks);
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (auto* slot = _spawnedSlots[i].Get()) slot->SetAppearance(looks[i].side, looks[i].large, looks[i].mirrored);
    // All desks in a row share one size, so the first speaks for the backdrop too; the second
    // argument tells whether the count is even.
    if (auto* backdrop = Backdrop.Get(); backdrop != nullptr && !looks.empty())
        backdrop->SetBG(looks.front().large, looks.size() % 2 == 0);
}

// Groups of destroyed desks are dropped before the loop uses the handles unchecked; switching the
// others off and on makes them lay out again.
void Audience::RebuildLayouts() {
    std::erase_if(LayoutGroups, [](const auto& group) { return !group; });
    for (auto& group : LayoutGroups) {
        group->SetEnabled(false);
        group->SetEnabled(true);
    }
}

// ---- entries -------------------------------------------------------------------------------

std::vector<AudienceSlotData> Audience::Sorted(std::vector<AudienceSlotData> entries) {
    // The own entry comes first, then players before viewers, then higher scores. Own 10, viewer
    // 90 and player 40 become own, player, viewer. The sort is stable, so ties keep their incoming
    // order.
    std::stable_sort(entries.begin(), entries.end(), [](const AudienceSlotData& a, const AudienceSlotData& b) {
        if (a.IsYou != b.IsYou) return a.IsYou;
        if (a.IsStreamAudience() != b.IsStreamAudience()) return !a.IsStreamAudience();
        return a.Score > b.Score;
    });
    return entries;
}

// Expects entries ordered by Sorted. With distribution {2, 2} and players A, B, C and viewer V,
// desks 0 and 1 take A and B, desk 2 passes over C to seat V, and desk 3 gets nobody.
std::vector<std::pair<std::size_t, AudienceSlotData>> Audience::Map(const std::vector<AudienceSlotData>& sorted) const {
    std::vector<std::pair<std::size_t, AudienceSlotData>> mapped;
    std::size_t next = 0;
    for (std::size_t desk = 0; desk < _spawnedSlots.size() && next < sorted.size(); ++desk) {
        // A player desk takes the next entry of either kind, so a viewer may sit there when
        // players are few.
        if (static_cast<int>(desk) < _deskDistribution.first) {
            mapped.emplace_back(desk, sorted[next++]);
            continue;
        }
        if (!_isStreaming) break;
        while (next < sorted.size() && !sorted[next].IsStreamAudience()) ++next;
        if (next < sorted.size()) mapped.emplace_back(desk, sorted[next++]);
    }
    return mapped;
}

// Replaces the whole seating at once, without animation, and clears earlier highlighting on the
// desks it fills.
void Audience::SetPlayers(const std::vector<AudienceSlotData>& entries) {
    std::erase_if(_spawnedSlots, [](const auto& slot) { return !slot; });
    const auto mapped = Map(Sorted(entries));
    idToSlot.clear();
    std::set<std::string> shown;
    for (const auto& [desk, entry] : mapped) {
        AudienceSlot* slot = _spawnedSlots[desk].Get();
        slot->Initialise(entry);
        idToSlot[entry.UserId] = slot;
        shown.insert(entry.UserId);
        slot->SetNormal();
    }
    // A desk may still hold someone from the previous seating; the check against shown empties it
    // too.
    for (auto& handle : _spawnedSlots) {
        AudienceSlot* slot = handle.Get();
        if (slot->PlayerId.empty() || !slot->IsPopulated || !shown.contains(slot->PlayerId))
            slot->ResetSlot(Platform::Twitch);
    }
}

void Audience::UpdatePlayerScores(const std::vector<AudienceSlotData>& entries) {
    auto sorted = Sorted(entries);
    CurrentHighestScore = 0;
    // The first score is taken as it is, not compared with the initial 0, so scores of -5 and -20
    // give -5.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        CurrentHighestScore = i == 0 ? sorted[i].Score : std::max(CurrentHighestScore, sorted[i].Score);
    // Runs on the current seating. Everyone level with the highest score is flagged, so a tie
    // marks several desks.
    for (const auto& entry : sorted)
        if (AudienceSlot* slot = SlotOf(entry.UserId))
            slot->SetScore(entry.Score, entry.Score == CurrentHighestScore, true);
    // A newer update cancels the waiting reorder, so an outdated order is not applied after it.
    StopStep(reorder_);
    if (IsActiveAndEnabled()) reorder_ = StartStep(ReorderAfterWait(std::move(sorted)));
}

// Takes the list by value, since the step goes on after UpdatePlayerScores has returned.
platform::TimedStep Audience::ReorderAfterWait(std::vector<AudienceSlotData> sorted) {
    co_await platform::WaitSeconds(_waitBetweenScoreAndReorder);
    // Desks can change during the wait, so the mapping is made only now, from the row as it
    // stands.
    std::erase_if(_spawnedSlots, [](const auto& slot) { return !slot; });
    const auto mapped = Map(sorted);
    idToSlot.clear();
    for (const auto& [desk, entry] : mapped) {
        AudienceSlot* slot = _spawnedSlots[desk].Get();
        // The id points to its new desk before the swap is requested, so calls by id go there from
        // now on. A desk that keeps its player is not animated.
        idToSlot[entry.UserId] = slot;
        if (slot->PlayerId != entry.UserId) {
            if (auto* animator = SwapAnimator.Get()) animator->Replace(*slot, entry);
        }
    }
}

// Seats viewers on empty desks in row order and moves nobody. With two empty desks and three new
// viewers, the third is left out.
void Audience::AddAudiencePlayers(const std::vector<EndingPlayerInfo>& viewers) {
    std::vector<AudienceSlot*> empty;
    for (auto& handle : _spawnedSlots)
        if (AudienceSlot* slot = handle.Get(); slot != nullptr && !slot->IsPopulated) empty.push_back(slot);
    if (empty.empty()) return;
    std::size_t k = 0;
    for (const auto& viewer : viewers) {
        if (k >= empty.size()) break;
        // contains is asked first because operator[] would insert an entry for an unknown id. A
        // viewer already seated uses up no empty desk; one whose desk is gone gets a new one.
        if (idToSlot.contains(viewer.PlayerId) && idToSlot[viewer.PlayerId]) continue;
        const std::string character = services_ ? services_->FreeChar(viewer.Nick) : std::string();
        AudienceSlotData entry{viewer.PlayerId, viewer.Nick, character, viewer.StreamerService, 0, false, false};
        AudienceSlot* slot = empty[k++];
        slot->Initialise(entry);
        idToSlot[entry.UserId] = slot;
        slot->SetNormal();
    }
}

// ---- by id ---------------------------------------------------------------------------------

AudienceSlot* Audience::SlotOf(const std::string& id) const {
    // An unknown id and a destroyed desk both give null, so callers need a single check.
    auto found = idToSlot.find(id);
    return found == idToSlot.end() ? nullptr : found->second.Get();
}

// Dead handles are skipped but stay in the list, so an index here can differ from the desk's index
// in _spawnedSlots.
std::vector<AudienceSlot*> Audience::Slots() const {
    std::vector<AudienceSlot*> slots;
    for (const auto& handle : _spawnedSlots)
        if (auto* slot = handle.Get()) slots.push_back(slot);
    return slots;
}

void Audience::SetCorrect(const std::string& id) {
    if (AudienceSlot* slot = SlotOf(id)) slot->SetCorrect();
}
void Audience::SetBrb(const std::string& id) {
    if (AudienceSlot* slot = SlotOf(id)) slot->SetBrb();
}
void Audience::SetPlayerDisconnected(const std::string& id) {
    if (AudienceSlot* slot = SlotOf(id)) slot->SetDisconnected();
}
// Goes through the seated ids, so desks without an entry are untouched. SetCorrect has to come
// first for those that should stay lit.
void Audience::SetDarkExceptCorrect() {
    for (auto& [id, handle] : idToSlot)
        if (AudienceSlot* slot = handle.Get(); slot != nullptr && !slot->IsCorrect) slot->SetDark(false);
}
// Returns the seated desks to normal, correct ones included.
void Audience::ResetHighlighting() {
    for (auto& [id, handle] : idToSlot)
        if (AudienceSlot* slot = handle.Get()) slot->SetNormal();
}

}  // namespace scrivora
