// BR ML: battle royale, machine learning. The player tabs naming the seated players: an overlay
// toggled by Tab on desktop, a list on phones.
#include "modes/ai/royale/ships/BRMLTab.h"

#include <algorithm>

#include "core/text/TalvenStringExt.h"
#include "modes/ai/royale/ships/SceneryEffects.h"
#include "modes/ai/royale/ships/ShipSlot.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/StagePublished.h"
#include "ui/anim/WaitThenFade.h"

namespace scrivora {

// ---- BRMLTab

BRMLTab* BRMLTab::Instance() { return StagePublished<BRMLTab>::Get(); }

// Publishing makes this tab reachable through Instance(), which the entries use to register
// themselves. The shortcut is registered under `this`, the same owner OnDestroyed passes to remove
// it.
void BRMLTab::OnCreated() {
    StagePublished<BRMLTab>::Publish(GetRuntime(), this);
    services_->Shortcuts().AddListener(this, platform::KeyCode::Tab, [this] { Toggle(); });
}

// The listener captures `this`, so it has to be removed before the component goes.
void BRMLTab::OnDestroyed() {
    services_->Shortcuts().RemoveListener(this, platform::KeyCode::Tab);
    StagePublished<BRMLTab>::Withdraw(GetRuntime(), this);
}

// The epic rounds block regardless of the list. A listed object blocks only while it and its
// parents are active; one already destroyed does not count.
bool BRMLTab::Prevent() const {
    if (services_->IsEpic()) return true;
    return std::any_of(ObjectsThatNeedToBeInactive.begin(), ObjectsThatNeedToBeInactive.end(),
                       [](const auto& o) { return o.Get() && o.Get()->ActiveInHierarchy(); });
}

// Closes an open overlay when a blocking condition arises later. ToggleOff clears Toggled, so the
// closing and its sound happen once.
void BRMLTab::OnUpdate() {
    if (Toggled && Prevent()) ToggleOff();
}

// While prevented, the key does nothing in either direction; closing is then left to OnUpdate.
void BRMLTab::Toggle() {
    if (Prevent()) return;
    Toggled ? ToggleOff() : ToggleOn();
}

void BRMLTab::ToggleOn() {
    Toggled = true;
    // Walks a copy of the handles, so a change to entries_ during Show cannot invalidate the loop.
    for (const auto& entry : std::vector(entries_))
        if (BRMLTabEntry* e = entry.Get()) e->Show();
    services_->MenuSound("click");
    if (platform::SceneObject* ui = UI.Get()) ui->SetActive(true);
}

// Does not test Toggled: a direct call while closed hides everything again and still plays the
// "back" sound.
void BRMLTab::ToggleOff() {
    Toggled = false;
    for (const auto& entry : std::vector(entries_))
        if (BRMLTabEntry* e = entry.Get()) e->Hide();
    services_->MenuSound("back");
    if (platform::SceneObject* ui = UI.Get()) ui->SetActive(false);
}

// Drops the handles of destroyed entries first, then adds this one unless it is present. An entry
// configured twice is thus still shown once per toggle.
void BRMLTab::Register(BRMLTabEntry& entry) {
    std::erase_if(entries_, [](const auto& e) { return e.Get() == nullptr; });
    if (std::none_of(entries_.begin(), entries_.end(), [&entry](const auto& e) { return e.Get() == &entry; }))
        entries_.emplace_back(&entry);
}

// ---- BRMLTabEntry

void BRMLTabEntry::Configure(bool upper, ShipSlot* slot, const std::string& character, const std::string& name) {
    // Only an entry that is not shown has its bubbles hidden, so configuring it again under an
    // open overlay does not blank it.
    if (!IsShown) {
        if (platform::SceneObject* b = UpperBubb.Get()) b->SetActive(false);
        if (platform::SceneObject* b = LowerBubb.Get()) b->SetActive(false);
    }
    slot_ = slot;
    upper_ = upper;
    const std::string nick = TalvenStringExt::SanitizeNick(name);
    for (const auto& label : Nicks)
        if (platform::Label* l = label.Get()) l->SetText(nick);
    if (platform::Image* avatar = CharAvatar.Get()) {
        if (services_->smallAvatar) {
            std::shared_ptr<const platform::Sprite> sprite = services_->smallAvatar(character);
            // Has to come before the move below, which leaves `sprite` empty. A character without
            // an avatar gets its image disabled.
            avatar->SetEnabled(sprite != nullptr);
            avatar->SetSprite(std::move(sprite));
        } else {
            // Until the characters batch: a disc in the character's colour.
            avatar->SetEnabled(true);
            avatar->SetSprite(stageart::Disc(32));
            avatar->color = stageart::CharacterColour(character);
        }
    }
    for (const auto& target : ColorTargets)
        if (platform::Graphic* g = target.Get()) g->color = upper ? UpperColor : LowerColor;
    // Without a published tab the entry is not registered, so the tab must exist before its
    // entries are configured. Register only stores the entry and does not show it.
    if (BRMLTab* tab = BRMLTab::Instance()) tab->Register(*this);
}

// An empty seat returns before IsShown is set, so its bubble stays hidden while the overlay is
// open.
void BRMLTabEntry::Show() {
    const ShipSlot* slot = slot_.Get();
    if (slot == nullptr || !slot->Assigned) return;
    IsShown = true;
    if (platform::SceneObject* ui = UI.Get()) ui->SetActive(true);
    if (platform::SceneObject* bubble = MyBubb()) bubble->SetActive(true);
    if (LineAnimation* line = MyLine()) line->Animate();
    if (WaitThenFade* fade = MyFade()) fade->PerformAnimation();
    // While shown, the canvas sorts by its own order instead of its parent's; Hide turns this off
    // again.
    if (platform::Canvas* c = canvas.Get()) c->SetOverrideSorting(true);
}

// Unlike Show, this does not look at the seat, so a bubble also closes when its seat was vacated
// in the meantime.
void BRMLTabEntry::Hide() {
    IsShown = false;
    if (platform::SceneObject* ui = UI.Get()) ui->SetActive(false);
    if (platform::SceneObject* bubble = MyBubb()) bubble->SetActive(false);
    if (platform::Canvas* c = canvas.Get()) c->SetOverrideSorting(false);
}

// ---- BRMLTabEntry_M

void BRMLTabEntry_M::Set(const std::string& name, std::shared_ptr<const platform::Sprite> head, bool isOwn) {
    if (platform::Label* n = Nick.Get()) n->SetText(TalvenStringExt::SanitizeNick(name));
    // Both images get the same head, so SetDC only has to switch which of the two is active.
    for (platform::Image* image : {ColorHead.Get(), GSHead.Get()})
        if (image) image->SetSprite(head);
    if (platform::Image* h = ColorHead.Get()) h->Object().SetActive(true);
    if (platform::Image* h = GSHead.Get()) h->Object().SetActive(false);
    if (platform::Image* bg = BG.Get()) bg->SetSprite(isOwn ? OwnBG : OtherBG);
}

void BRMLTabEntry_M::SetDC() {
    if (platform::Image* h = ColorHead.Get()) h->Object().SetActive(false);
    if (platform::Image* h = GSHead.Get()) h->Object().SetActive(true);
    if (platform::SceneObject* dc = EnableOnDC.Get()) dc->SetActive(true);
    if (platform::Image* bg = BG.Get()) {
        bg->SetSprite(DCBG);
        // White leaves the sprite's colours as they are; only the opacity drops, to 0.35 by
        // default.
        bg->color = {1, 1, 1, DCOpac};
    }
}

// ---- BRMLTab_M

BRMLTab_M* BRMLTab_M::Instance() { return StagePublished<BRMLTab_M>::Get(); }

void BRMLTab_M::OnCreated() { StagePublished<BRMLTab_M>::Publish(GetRuntime(), this); }

void BRMLTab_M::OnDestroyed() { StagePublished<BRMLTab_M>::Withdraw(GetRuntime(), this); }

// Null stands both for an unknown id and for a row that has been destroyed.
BRMLTabEntry_M* BRMLTab_M::RowOf(const std::string& id) const {
    auto found = entries_.find(id);
    return found == entries_.end() ? nullptr : found->second.Get();
}

// A known id updates its row in place, so registering a player twice does not add a second row.
void BRMLTab_M::Register(const std::string& id, const std::string& character, const std::string& name) {
    BRMLTabEntry_M* row = RowOf(id);
    if (row == nullptr) {
        platform::SceneObject* parent = Parent.Get();
        // Nothing is stored on this path, so a later call for the same id tries again.
        if (parent == nullptr || !Proto) return;
        row = Proto(*parent);
        if (row == nullptr) return;
        // Also replaces the handle of a destroyed row, so the count does not grow for that id.
        entries_[id] = platform::Handle<BRMLTabEntry_M>(row);
    }
    std::shared_ptr<const platform::Sprite> head;
    if (services_->headSprite) head = services_->headSprite(character);
    // OwnId() is empty when its hook is unset; the test for an empty id keeps such a row from
    // being marked as the own one.
    row->Set(name, std::move(head), !id.empty() && id == services_->OwnId());
    // Until the characters batch: the stand-in head is a disc in the character's colour.
    if (!services_->headSprite) {
        // Has to follow Set, which has just written the empty head to both images.
        for (platform::Image* image : {row->ColorHead.Get(), row->GSHead.Get()})
            if (image) {
                image->SetSprite(stageart::Disc(40));
                image->color = stageart::CharacterColour(character);
            }
        // Both images carry the same coloured disc, so this flag is what sets the removed player's
        // head apart.
        if (platform::Image* gs = row->GSHead.Get()) gs->greyscale = true;
    }
}

// An id without a live row is ignored.
void BRMLTab_M::InformDC(const std::string& id) {
    if (BRMLTabEntry_M* row = RowOf(id)) row->SetDC();
}

}  // namespace scrivora
