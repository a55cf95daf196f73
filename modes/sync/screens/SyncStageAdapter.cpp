// Reaches the scene's published stage pieces for the local Sync player, skipping any that are
// missing.
#include "modes/sync/screens/SyncStageAdapter.h"

#include <deque>

#include "modes/sync/stage/Audience_Abstract.h"
#include "modes/sync/stage/BigCurtain.h"
#include "modes/sync/stage/NeonSign.h"
#include "modes/sync/stage/PhoneCurtain.h"
#include "modes/sync/stage/PlayerCellManager.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {

// Passes the local player's stage calls on to the audience, curtain, word sign and turn strip
// published at that moment. The adapter keeps no state of its own, so what a call reaches depends
// on the scene alone. Commands to an absent piece do nothing, and the Has queries let a caller
// tell that case apart. Desk rows are first turned into the audience's own records, while the two
// kinds of curtain are treated as one, the big curtain taking precedence.
std::vector<AudienceSlotData> Slots(const std::vector<SyncDeskEntry>& entries) {
    std::vector<AudienceSlotData> slots;
    slots.reserve(entries.size());
    for (const SyncDeskEntry& e : entries)
        slots.push_back(
            AudienceSlotData{e.Id, e.Nick, e.Character, e.StreamingPlatform, e.Score, e.IsOwn, e.IsDisconnected});
    return slots;
}

}  // namespace

bool SyncStageAdapter::HasAudience() const { return Audience_Abstract::Instance() != nullptr; }

// Has to come before SetPlayers: the desktop audience seats entries on desks that already exist
// and leaves out those that find none.
void SyncStageAdapter::SetUpDesks(int playerCount, bool withAudienceDesks) {
    if (auto* a = Audience_Abstract::Instance()) a->SetUpDesks(playerCount, withAudienceDesks);
}

void SyncStageAdapter::SetPlayers(const std::vector<SyncDeskEntry>& entries) {
    if (auto* a = Audience_Abstract::Instance()) a->SetPlayers(Slots(entries));
}

// Viewers travel in a smaller record than players: the character and the own and disconnected
// flags are left behind. The desktop audience picks a character itself and starts these desks at
// score 0, whatever score is passed here.
void SyncStageAdapter::AddAudiencePlayers(const std::vector<SyncDeskEntry>& entries) {
    auto* a = Audience_Abstract::Instance();
    if (a == nullptr) return;
    std::vector<EndingPlayerInfo> viewers;
    for (const SyncDeskEntry& e : entries) {
        EndingPlayerInfo info;
        info.PlayerId = e.Id;
        info.Nick = e.Nick;
        info.Score = e.Score;
        info.StreamerService = e.StreamingPlatform;
        viewers.push_back(std::move(info));
    }
    a->AddAudiencePlayers(viewers);
}

void SyncStageAdapter::UpdatePlayerScores(const std::vector<SyncDeskEntry>& entries) {
    if (auto* a = Audience_Abstract::Instance()) a->UpdatePlayerScores(Slots(entries));
}

void SyncStageAdapter::SetCorrect(const std::string& playerId) {
    if (auto* a = Audience_Abstract::Instance()) a->SetCorrect(playerId);
}

void SyncStageAdapter::SetBrb(const std::string& playerId) {
    if (auto* a = Audience_Abstract::Instance()) a->SetBrb(playerId);
}

void SyncStageAdapter::ResetHighlighting() {
    if (auto* a = Audience_Abstract::Instance()) a->ResetHighlighting();
}

void SyncStageAdapter::SetDarkExceptCorrect() {
    if (auto* a = Audience_Abstract::Instance()) a->SetDarkExceptCorrect();
}

// Switches off the whole audience object and leaves its desks filled. While it is off, the desktop
// audience still takes new scores but starts no reordering.
void SyncStageAdapter::DeactivateAudience() {
    if (auto* a = Audience_Abstract::Instance()) a->Object().SetActive(false);
}

// The stage curtain, or on phones the phone curtain.
bool SyncStageAdapter::HasCurtain() const {
    return BigCurtain::Instance() != nullptr || PhoneCurtain::Instance() != nullptr;
}

// With no curtain at all the stage counts as open, so HasCurtain false goes together with
// CurtainIsOpen true. If both curtains exist, the big one alone gives the answer.
bool SyncStageAdapter::CurtainIsOpen() const {
    if (const BigCurtain* c = BigCurtain::Instance()) return c->IsOpen();
    const PhoneCurtain* phone = PhoneCurtain::Instance();
    return phone == nullptr || phone->IsOpen();
}

// Picks the curtain in the same order as CurtainIsOpen, so the one that moves is the one whose
// state is reported.
void SyncStageAdapter::OpenCurtain() {
    if (auto* c = BigCurtain::Instance()) c->OpenCurtain();
    else if (auto* phone = PhoneCurtain::Instance())
        phone->Open();
}

// Without a curtain nothing closes and CurtainIsOpen stays true, so code that waits for a closed
// curtain must ask HasCurtain first.
void SyncStageAdapter::CloseCurtain() {
    if (auto* c = BigCurtain::Instance()) c->CloseCurtain();
    else if (auto* phone = PhoneCurtain::Instance())
        phone->Close();
}

// Applies to the big curtain alone; the phone curtain is not told.
void SyncStageAdapter::EnsureShadowVisibility(bool visible) {
    if (auto* c = BigCurtain::Instance()) c->EnsureShadowVisibility(visible);
}

void SyncStageAdapter::HideSign() {
    if (auto* s = NeonSign::Instance()) s->Hide();
}

// The sign takes its blank positions as a deque, so they are copied over in the same order and the
// caller's vector stays as it was.
void SyncStageAdapter::SetWordInfo(std::uint8_t count, const std::vector<std::uint8_t>& blankPositions) {
    if (auto* s = NeonSign::Instance())
        s->SetWordInfo(count, std::deque<std::uint8_t>(blankPositions.begin(), blankPositions.end()));
}

void SyncStageAdapter::SetWord(const std::string& word) {
    if (auto* s = NeonSign::Instance()) s->SetText(word);
}

void SyncStageAdapter::SetNormal() {
    if (auto* s = NeonSign::Instance()) s->SetNormal();
}

void SyncStageAdapter::SetIncorrect() {
    if (auto* s = NeonSign::Instance()) s->SetIncorrect();
}

void SyncStageAdapter::SetPartialCorrect() {
    if (auto* s = NeonSign::Instance()) s->SetPartialCorrect();
}

// Named apart from SetCorrect, which marks one player's desk; this one changes the sign.
void SyncStageAdapter::SetCorrectSign() {
    if (auto* s = NeonSign::Instance()) s->SetCorrect();
}

bool SyncStageAdapter::HasStrip() const { return PlayerCellManager::Instance() != nullptr; }

// Count is static, so it is asked directly, without looking up an instance as the other strip
// calls do.
int SyncStageAdapter::StripCount() const { return PlayerCellManager::Count(); }

void SyncStageAdapter::ResetStrip() {
    if (auto* m = PlayerCellManager::Instance()) m->Reset();
}

// A player without a colour gets opaque white, all four channels at 1.
void SyncStageAdapter::AddStripPlayer(const std::string& id, const std::string& nick, const std::string& character,
                                      std::optional<platform::Color> color) {
    if (auto* m = PlayerCellManager::Instance())
        m->AddPlayer(id, nick, character, color.value_or(platform::Color{1, 1, 1, 1}));
}

void SyncStageAdapter::StartRound() {
    if (auto* m = PlayerCellManager::Instance()) m->StartRound();
}

void SyncStageAdapter::NextPlayer() {
    if (auto* m = PlayerCellManager::Instance()) m->NextPlayer();
}

}  // namespace scrivora
