// The phone audience grid of 4, 9 or 16 slots in entry order, with its bubble.
#include "modes/sync/stage/Audience_M.h"

#include <algorithm>
#include <set>

#include "app/dialogs/BoxWidgets.h"
#include "core/text/TalvenStringExt.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

using stageart::Picture;

// Builds and drives a square grid of audience slots, in a full form with a figure behind a desk or
// a reduced one with just a head. SetPlayers picks the grid size, creates the slots and fills the
// id map, and later calls find their slot through that map and change its look. The look is a set
// of swapped sprites and toggled overlays, so the order of calls inside a slot decides what stays
// visible. Chat lines arrive through a subscription and pop up as bubbles while the local player
// draws.
std::string OrDash(const std::string& text) { return text.empty() ? " - " : text; }

// The parts every phone slot has; `content` is scaled to the grid's cell size (200 base).
template <class TSlot>
TSlot& BuildSlotBase(platform::SceneObject& container, float scale) {
    // The root takes the real size and the content keeps 200 by 200 units under a scale, so
    // positions in the builders are written once for all grids. At scale 1.5 the root is 300 wide,
    // at 0.75 it is 150.
    auto* root = platform::SceneObject::Create("AudienceSlot_M", &container);
    platform::RectTransform::Of(*root).SetSizeDelta({200 * scale, 200 * scale});
    auto* slot = root->AddComponent<TSlot>();
    // BuildFull and BuildReduced look this child up by the name "Content" and dereference the
    // result unchecked, so the name must stay the same in all three places.
    auto* content = platform::SceneObject::Create("Content", root);
    auto& contentRect = platform::RectTransform::Of(*content);
    contentRect.SetSizeDelta({200, 200});
    contentRect.SetLocalScale({scale, scale, 1});

    slot->LightBG = stageart::RoundedBox(188, 188, 18, {0.36f, 0.30f, 0.46f, 1});
    slot->DarkBG = stageart::RoundedBox(188, 188, 18, {0.10f, 0.09f, 0.14f, 1});
    slot->NormalFrame = stageart::Frame(196, 196, 20, 6, {0.85f, 0.82f, 0.9f, 1});
    slot->YouFrame = stageart::Frame(196, 196, 20, 6, {0.98f, 0.62f, 0.2f, 1});
    slot->CorrectFrame = stageart::Frame(196, 196, 20, 6, {0.35f, 0.85f, 0.4f, 1});
    slot->BG = Picture(*content, "BG", {0, 0}, {188, 188}, slot->LightBG);
    return *slot;
}

// The parts drawn over the character: texts, signs, shadows, frame and bubble.
void BuildSlotTop(AudienceSlot_M& slot, platform::SceneObject& content) {
    // Created before the texts, sign and frame, so the shadow dims the character and desk but lies
    // under what must stay readable.
    auto* deskShadow =
        Picture(content, "DeskShadow", {0, 0}, {188, 188}, stageart::RoundedBox(188, 188, 18), {0, 0, 0, 0.5f});
    deskShadow->Object().SetActive(false);
    slot.DeskShadow = &deskShadow->Object();
    auto* nick = boxwidgets::Text(content, "Nick", {0, -46}, {176, 28}, "", 22);
    nick->color = {0.97f, 0.96f, 0.92f, 1};
    auto* score = boxwidgets::Text(content, "Score", {0, -76}, {120, 26}, "", 22);
    auto* lead = Picture(content, "LeadBorder", {0, -76}, {76, 30}, stageart::Frame(76, 30, 12, 3), slot.LeadColor);
    lead->Object().SetActive(false);
    auto* brb =
        Picture(content, "BrbSign", {0, 26}, {86, 52}, stageart::RoundedBox(86, 52, 12, {0.98f, 0.62f, 0.2f, 1}));
    boxwidgets::Text(brb->Object(), "BrbText", {0, 0}, {86, 52}, "BRB", 24)->color = {0.2f, 0.1f, 0.05f, 1};
    brb->Object().SetActive(false);
    auto* disconnect =
        Picture(content, "DisconnectIcon", {72, 72}, {34, 34}, stageart::Disc(34), {0.9f, 0.2f, 0.2f, 1});
    boxwidgets::Text(disconnect->Object(), "X", {0, 0}, {34, 34}, "x", 22)->color = platform::Color::White();
    disconnect->Object().SetActive(false);
    // Starts from NormalFrame, so BuildSlotBase must have made the sprites before this runs.
    auto* frame = Picture(content, "Frame", {0, 0}, {196, 196}, slot.NormalFrame);

    // The component sits on an object of its own and only the child "UI" is hidden, so the bubble
    // can still run its hide timer and measure text while nothing shows.
    auto* bubbleObject = platform::SceneObject::Create("SpeechBubble", &content);
    boxwidgets::Fill(*bubbleObject);
    auto* bubble = bubbleObject->AddComponent<SpeechBubb_M>();
    auto& ui = boxwidgets::Place(*bubbleObject, "UI", {0, 90}, {120, 50});
    // The pivot is the point that stays put when ShowText resizes the bubble: the bottom edge, a
    // fifth in from the left. Growing from 120 to 220 wide adds 20 on the left and 80 on the
    // right, and extra height goes upwards.
    ui.SetPivot({0.2f, 0});
    auto* bubbleImage = ui.Object().AddComponent<platform::Image>();
    bubbleImage->SetSprite(stageart::Bubble(120, 60));
    bubbleImage->type = platform::ImageType::Simple;
    bubbleImage->raycastTarget = false;
    auto* actual = boxwidgets::Text(ui.Object(), "ActualText", {0, 0}, {120, 50}, "", 18);
    boxwidgets::Fill(actual->Object());
    // Chat text is shown literally, tags included. TestText needs the same setting, or it would
    // measure a different text from the one shown.
    actual->SetRichText(false);
    // Half the margin on each side adds up to the full Margins.x that ShowText adds to the
    // measured text width.
    actual->EditSettings().margins = {bubble->Margins.x / 2, bubble->Margins.y / 2, bubble->Margins.x / 2,
                                      bubble->Margins.y / 2 + 8};
    auto* test = boxwidgets::Text(*bubbleObject, "TestText", {0, 0}, {120, 50}, "", 18);
    test->SetRichText(false);
    test->Object().SetActive(false);
    bubble->BubbleRect = &ui;
    bubble->UI = &ui.Object();
    bubble->ActualText = actual;
    bubble->TestText = test;
    ui.Object().SetActive(false);

    slot.Nick = nick;
    slot.Score = score;
    slot.LeadBorder = lead;
    slot.BrbSign = brb;
    slot.DisconnectIcon = &disconnect->Object();
    slot.Frame = frame;
    slot.SpeechBubb = bubble;
    // These parts vanish on a spare cell. The background is left out on purpose of the list's use:
    // a dummy still shows an empty plate. The full and reduced builders add their own character
    // parts.
    for (platform::SceneObject* part : {&nick->Object(), &score->Object(), &brb->Object(), &frame->Object()})
        slot.DisableForDummy.emplace_back(part);
}

AudienceSlot_M& BuildFull(platform::SceneObject& container, float scale, const SyncStageServices& services) {
    auto& slot = BuildSlotBase<AudienceSlot_M_Full>(container, scale);
    platform::SceneObject& content = *slot.Object().FindChild("Content");
    auto& holder = boxwidgets::Place(content, "CharPlacer", {0, 24}, {96, 116});
    slot.Figure = Picture(holder.Object(), "Figure", {0, 0}, {96, 116}, stageart::Figure(96, 116));
    slot.CharPlacer = &holder.Object();
    // The shadow is a child of the holder and not of the figure, so it can stand in as a
    // silhouette while SetCharVisible hides the figure. Hiding the holder for a dummy removes
    // both.
    auto* charShadow = Picture(holder.Object(), "CharShadow", {0, 0}, {96, 116}, stageart::Figure(96, 116),
                               {0.05f, 0.04f, 0.08f, 0.7f});
    charShadow->Object().SetActive(false);
    slot.CharShadow = &charShadow->Object();
    slot.NormalDesk = stageart::RoundedBox(168, 54, 10, {0.55f, 0.36f, 0.22f, 1});
    slot.YouDesk = stageart::RoundedBox(168, 54, 10, {0.25f, 0.45f, 0.85f, 1});
    slot.CorrectDesk = stageart::RoundedBox(168, 54, 10, {0.3f, 0.72f, 0.36f, 1});
    slot.Desk = Picture(content, "Desk", {0, -58}, {168, 54}, slot.NormalDesk);
    // The lambda keeps a reference to the services, so they must outlive the slot.
    slot.PlaceCharacter = [&services](platform::SceneObject& area, const std::string& character) {
        services.PlaceCharacter(area, character, CharacterAnim::Idle);
    };
    // Called after the figure and desk exist, because later children draw over earlier ones.
    BuildSlotTop(slot, content);
    slot.DisableForDummy.emplace_back(&holder.Object());
    slot.DisableForDummy.emplace_back(&slot.Desk->Object());
    return slot;
}

AudienceSlot_M& BuildReduced(platform::SceneObject& container, float scale, const SyncStageServices& services) {
    auto& slot = BuildSlotBase<AudienceSlot_M_Reduced>(container, scale);
    platform::SceneObject& content = *slot.Object().FindChild("Content");
    slot.YouBG = stageart::RoundedBox(188, 188, 18, {0.95f, 0.78f, 0.35f, 1});
    slot.CharHead = Picture(content, "CharHead", {0, 20}, {104, 104}, stageart::Disc(104));
    auto* charShadow =
        Picture(content, "CharShadow", {0, 20}, {104, 104}, stageart::Disc(104), {0.05f, 0.04f, 0.08f, 0.7f});
    charShadow->Object().SetActive(false);
    slot.CharShadow = &charShadow->Object();
    slot.HeadSprite = [&services](const std::string& character) { return services.characterHead(character); };
    BuildSlotTop(slot, content);
    // Larger than the full slot's 22 to make up for the smaller scale: 28 at 0.75 comes out as 21,
    // close to 22 at scale 1.
    slot.Nick->SetFontSize(28);
    slot.DisableForDummy.emplace_back(&slot.CharHead->Object());
    return slot;
}

}  // namespace

// ---- the bubble ----------------------------------------------------------------------------

void SpeechBubb_M::ShowText(const std::string& text) {
    Object().SetActive(true);
    // Without this the timer of the previous message would hide the new one too early.
    StopStep(timer_);
    if (auto* ui = UI.Get()) ui->SetActive(true);
    platform::Vector2 preferred{0, 0};
    // Wraps at the width left inside the widest bubble, so the measured height already counts the
    // line breaks.
    if (auto* test = TestText.Get()) preferred = test->GetPreferredValues(text, MaxSize.x - Margins.x);
    // MinSize bounds the text area while MaxSize bounds the whole bubble with margins. With
    // margins of 20 and 10, a text of 90 by 30 above the minimum gives a bubble of 110 by 40. Once
    // the height would pass MaxSize.y the bubble takes MaxSize in both directions.
    const float h = Margins.y + std::max(preferred.y, MinSize.y);
    platform::Vector2 size = MaxSize;
    if (h <= MaxSize.y) size = {Margins.x + std::max(preferred.x, MinSize.x), h};
    if (auto* rect = BubbleRect.Get()) rect->SetSizeDelta(size);
    if (auto* actual = ActualText.Get()) actual->SetText(text);
    if (IsActiveAndEnabled()) timer_ = StartStep(HideAfter(ShowTime));
}

platform::TimedStep SpeechBubb_M::HideAfter(float seconds) {
    co_await platform::WaitSeconds(seconds);
    // The handle is resolved after the wait, since the bubble's parts may be gone by then.
    if (auto* ui = UI.Get()) ui->SetActive(false);
}

void SpeechBubb_M::ForceHideText() {
    StopStep(timer_);
    if (auto* ui = UI.Get()) ui->SetActive(false);
}

bool SpeechBubb_M::IsShowing() const {
    auto* ui = UI.Get();
    // Asks the whole hierarchy, so a bubble under a hidden parent does not count as showing.
    return ui != nullptr && ui->ActiveInHierarchy();
}

// ---- the slot ------------------------------------------------------------------------------

void AudienceSlot_M::SetShown(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
void AudienceSlot_M::SetFrame(const std::shared_ptr<const platform::Sprite>& sprite) {
    if (auto* frame = Frame.Get()) frame->SetSprite(sprite);
}
void AudienceSlot_M::SetBackground(const std::shared_ptr<const platform::Sprite>& sprite) {
    if (auto* bg = BG.Get()) bg->SetSprite(sprite);
}
void AudienceSlot_M::HideBubble() {
    if (auto* bubble = SpeechBubb.Get()) bubble->ForceHideText();
}

void AudienceSlot_M::Initialise(const AudienceSlotData& data) {
    Initialise(data.UserId, data.NickName, data.Character, data.IsYou, data.IsDisconnected, data.Score);
}

// The character is ignored here and drawn by the full and reduced slots. Backgrounds, shadows and
// IsCorrect are not reset, which fits SetPlayers, where each slot is freshly built. Going back to
// the lit look on a used slot is the work of SetNormal. A missing score counts as 0.
void AudienceSlot_M::Initialise(const std::string& id, const std::string& nick, const std::string&, bool isYou,
                                bool isDisconnected, std::optional<std::int32_t> score) {
    PlayerId = id;
    PlayerName = TalvenStringExt::SanitizeNick(nick);
    IsYou = isYou;
    IsDisconnected = isDisconnected;
    IsPopulated = true;
    SetScore(score.value_or(0), false, false);
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(false);
    if (auto* n = Nick.Get()) n->SetText(PlayerName);
    if (auto* s = Score.Get()) s->SetText(std::to_string(LastScore));
    SetFrame(NormalFrame);
    if (isDisconnected) {
        SetDisconnected(false);
    } else {
        SetShown(DisconnectIcon, false);
    }
}

void AudienceSlot_M::SetNormal() {
    SetCharVisible(true);
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(false);
    IsCorrect = false;
    // The disconnected flag outlives a round's highlighting, so the icon is put back here and not
    // cleared.
    if (IsDisconnected) {
        SetDisconnected(false);
    } else {
        SetShown(DisconnectIcon, false);
    }
    SetShown(DeskShadow, false);
    SetBackground(LightBG);
    SetFrame(NormalFrame);
}

void AudienceSlot_M::SetCorrect() {
    // A disconnected player never gets IsCorrect from here, so the round end treats the slot as
    // not correct.
    if (IsDisconnected) return;
    IsCorrect = true;
    SetFrame(CorrectFrame);
}

void AudienceSlot_M::SetBrb() {
    if (IsDisconnected) return;
    // The character gives way to its shadow, as the drawer is away from the desk. The frame is
    // YouFrame for whoever draws, not just for the local player.
    SetCharVisible(false);
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(true);
    SetFrame(YouFrame);
    SetDark(false);
}

// The base look is the same for both values of the flag; the reduced slot is the one that tells
// them apart.
void AudienceSlot_M::SetDark(bool) {
    if (IsDisconnected) SetShown(DisconnectIcon, true);
    SetShown(DeskShadow, true);
    SetShown(CharShadow, true);
    SetBackground(DarkBG);
}

// With debounce set only the icon appears and the slot keeps its light. The IsDisconnected flag is
// not touched, so callers set it themselves, or the next SetNormal would remove the icon.
void AudienceSlot_M::SetDisconnected(bool debounce) {
    SetShown(DisconnectIcon, true);
    if (!debounce) SetDark(false);
}

void AudienceSlot_M::SetCharVisible(bool visible) { SetShown(CharShadow, !visible); }

void AudienceSlot_M::ResetSlot() {
    SetCharVisible(false);
    if (auto* brb = BrbSign.Get()) brb->Object().SetActive(false);
    IsCorrect = false;
    PlayerId.clear();
    PlayerName.clear();
    // Cleared before SetDark below, which would switch the disconnect icon on for a slot still
    // flagged as disconnected.
    IsYou = IsPopulated = IsDisconnected = false;
    if (auto* n = Nick.Get()) n->SetText("");
    if (auto* s = Score.Get()) s->SetText("");
    SetFrame(NormalFrame);
    SetDark(false);
}

void AudienceSlot_M::SetScore(std::int32_t newScore, bool isHighestScore, bool withAnim) {
    stageart::SetScore(*this, {Score.Get(), LeadBorder.Get(), LeadColor, NormalScoreColor}, LastScore, newScore,
                       isHighestScore, withAnim, 1.0f);
}

// The slot has no call that brings back the nick, score and frame, so a dummy does not turn into a
// filled slot. SetPlayers builds new slots instead.
void AudienceSlot_M::SetDummy() {
    for (auto& object : DisableForDummy) SetShown(object, false);
}

// Looks at each part's own switch, so hiding the whole grid does not make filled slots look like
// dummies. Parts already destroyed count as hidden, and an empty list gives false.
bool AudienceSlot_M::IsDummy() const {
    for (const auto& object : DisableForDummy)
        if (auto* o = object.Get(); o != nullptr && o->ActiveSelf()) return false;
    return !DisableForDummy.empty();
}

const platform::Sprite* AudienceSlot_M::FrameSprite() const {
    auto* frame = Frame.Get();
    return frame ? frame->GetSprite().get() : nullptr;
}

bool AudienceSlot_M::IsDark() const {
    auto* bg = BG.Get();
    // Compares which sprite object is set, not its picture, so DarkBG must remain a sprite of its
    // own.
    return bg != nullptr && bg->GetSprite() == DarkBG;
}

void AudienceSlot_M::ForwardMessage(const std::string& text) {
    if (auto* bubble = SpeechBubb.Get()) bubble->ShowText(text);
}

AudienceSlotData AudienceSlot_M::GetData() const {
    // The base stores neither character nor stream platform, so a viewer read back this way no
    // longer counts as stream audience. The full slot adds its character.
    return {PlayerId, PlayerName, std::string(), Platform::None, LastScore, IsYou, IsDisconnected};
}

std::string AudienceSlot_M::ToString() const {
    if (PlayerId.empty() || !IsPopulated) return " < empty >";
    return "Audience: ID " + OrDash(PlayerId) + " / Name " + OrDash(PlayerName) +
           " / Score: " + std::to_string(LastScore);
}

// ---- full and reduced ----------------------------------------------------------------------

void AudienceSlot_M_Full::SetDesk(const std::shared_ptr<const platform::Sprite>& sprite) {
    if (auto* desk = Desk.Get()) desk->SetSprite(sprite);
}

void AudienceSlot_M_Full::Initialise(const std::string& id, const std::string& nick, const std::string& character,
                                     bool isYou, bool isDisconnected, std::optional<std::int32_t> score) {
    AudienceSlot_M::Initialise(id, nick, character, isYou, isDisconnected, score);
    SetDesk(DefaultDesk());
    character_ = character;
    // The tint is applied even when no PlaceCharacter hook is set, so the figure still takes the
    // character's colour.
    if (auto* figure = Figure.Get()) figure->color = stageart::CharacterColour(character);
    if (auto* holder = CharPlacer.Get(); holder != nullptr && PlaceCharacter) PlaceCharacter(*holder, character);
    HideBubble();
}

void AudienceSlot_M_Full::ResetSlot() {
    AudienceSlot_M::ResetSlot();
    character_.clear();
    SetDesk(DefaultDesk());
    HideBubble();
}

void AudienceSlot_M_Full::SetCharVisible(bool visible) {
    AudienceSlot_M::SetCharVisible(visible);
    if (auto* figure = Figure.Get()) figure->Object().SetActive(visible);
}

void AudienceSlot_M_Full::SetNormal() {
    AudienceSlot_M::SetNormal();
    SetDesk(DefaultDesk());
}

void AudienceSlot_M_Full::SetCorrect() {
    // The guard is repeated because the return in the base version would not stop the desk below
    // from changing.
    if (IsDisconnected) return;
    AudienceSlot_M::SetCorrect();
    SetDesk(CorrectDesk);
}

AudienceSlotData AudienceSlot_M_Full::GetData() const {
    AudienceSlotData data = AudienceSlot_M::GetData();
    data.Character = character_;
    return data;
}

void AudienceSlot_M_Reduced::OwnLook() {
    // The nick colour goes with the background: black on the own slot's bright plate, yellow on
    // the others.
    SetBackground(IsYou ? YouBG : LightBG);
    if (auto* n = Nick.Get()) n->color = IsYou ? Black : Yellow;
}

void AudienceSlot_M_Reduced::Initialise(const std::string& id, const std::string& nick, const std::string& character,
                                        bool isYou, bool isDisconnected, std::optional<std::int32_t> score) {
    AudienceSlot_M::Initialise(id, nick, character, isYou, isDisconnected, score);
    if (auto* head = CharHead.Get()) {
        // With no hook, or no sprite from it, the plain disc stays and is tinted in the
        // character's colour.
        auto sprite = HeadSprite ? HeadSprite(character) : nullptr;
        if (sprite) {
            head->SetSprite(sprite);
            // An image's colour multiplies its sprite, so anything but white would tint the head
            // picture.
            head->color = platform::Color::White();
        } else {
            head->color = stageart::CharacterColour(character);
        }
    }
    // The own look, unless the disconnect look above darkened the slot.
    if (!isDisconnected) SetBackground(IsYou ? YouBG : LightBG);
    HideBubble();
    if (auto* n = Nick.Get()) n->color = IsYou ? Black : Yellow;
}

void AudienceSlot_M_Reduced::ResetSlot() {
    AudienceSlot_M::ResetSlot();
    // The base reset left DarkBG. IsYou is already false here, so this puts LightBG back and
    // IsDark reports false for an empty reduced slot, unlike a full one.
    OwnLook();
    HideBubble();
    // The base reset turned the shadow on, and it is not in DisableForDummy, so SetDummy would
    // leave it standing on a spare cell.
    SetShown(CharShadow, false);
}

void AudienceSlot_M_Reduced::SetCharVisible(bool visible) {
    AudienceSlot_M::SetCharVisible(visible);
    if (auto* head = CharHead.Get()) head->Object().SetActive(visible);
}

void AudienceSlot_M_Reduced::SetBrb() {
    if (IsDisconnected) return;
    AudienceSlot_M::SetBrb();
    // The base has just set DarkBG, on which the own slot's black nick would be hard to read.
    if (auto* n = Nick.Get()) n->color = Yellow;
    SetShown(CharShadow, false);
}

void AudienceSlot_M_Reduced::SetDark(bool isReveal) {
    // SetDarkExceptCorrect passes true, so the round end leaves a reduced slot as it is. The away
    // and disconnect looks pass false and still darken it.
    if (!isReveal) AudienceSlot_M::SetDark(isReveal);
}

void AudienceSlot_M_Reduced::SetNormal() {
    AudienceSlot_M::SetNormal();
    // Must follow the base call, which sets LightBG for everyone and would leave the own slot
    // without YouBG.
    OwnLook();
    // Matters for a disconnected slot, where the disconnect look applied in the base turned the
    // shadow on again.
    SetShown(CharShadow, false);
}

void AudienceSlot_M_Reduced::SetCorrect() {
    if (IsDisconnected) return;
    AudienceSlot_M::SetCorrect();
    SetShown(CharShadow, false);
}

// ---- the grid ------------------------------------------------------------------------------

Audience_M& Audience_M::Build(platform::SceneObject& parent, const SyncStageServices& services) {
    auto* root = platform::SceneObject::Create("Audience_M", &parent);
    boxwidgets::Fill(*root);
    auto* stage = root->AddComponent<Audience_M>();
    // Has to be set before ListenToChat below, which returns without subscribing when it is null.
    stage->services_ = &services;
    auto& container = boxwidgets::Place(*root, "SlotContainer", {300, 0}, {620, 620});
    auto* grid = container.Object().AddComponent<platform::GridLayoutGroup>();
    grid->Edit().spacing = {4, 4};
    grid->Edit().constraint = platform::GridConstraint::FixedColumnCount;
    grid->SetChildAlignment(platform::TextAnchor::MiddleCenter);
    stage->SlotContainer = &container.Object();
    stage->ContainerLG = grid;
    // Each prototype is a factory that builds a new slot into the container. The scales give slots
    // of 300, 200 and 150 units, so two, three or four in a row with gaps of 4 take 604, 608 or
    // 612 of the container's 620.
    stage->AudienceSlotPrototype_4 = [&services](platform::SceneObject& into) -> AudienceSlot_M& {
        return BuildFull(into, 1.5f, services);
    };
    stage->AudienceSlotPrototype_9 = [&services](platform::SceneObject& into) -> AudienceSlot_M& {
        return BuildFull(into, 1.0f, services);
    };
    stage->AudienceSlotPrototype_16 = [&services](platform::SceneObject& into) -> AudienceSlot_M& {
        return BuildReduced(into, 0.75f, services);
    };
    stage->ListenToChat();
    return *stage;
}

void Audience_M::ListenToChat() {
    ChatManager* chat = services_ ? services_->chatLog() : nullptr;
    if (chat == nullptr) return;
    // The callback holds a handle and not a bare pointer, so a message that arrives after the
    // stage is gone finds nothing and is dropped.
    platform::Handle<Audience_M> self(this);
    chatSub_ = platform::Event<const ChatManager::Entry&>::Scoped(chat->OnNewChatMessage,
                                                                  [self](const ChatManager::Entry& entry) {
                                                                      if (auto* stage = self.Get())
                                                                          stage->OnChatLine(entry);
                                                                  });
}

void Audience_M::OnDestroyed() {
    chatSub_.Reset();
    // The base call withdraws the published stage; without it that step would be skipped.
    Audience_Abstract::OnDestroyed();
}

void Audience_M::OnChatLine(const ChatManager::Entry& entry) {
    // Bubbles are for the drawer alone. The role is asked per message, so the subscription can
    // stay in place when the drawer changes.
    if (services_ == nullptr || !services_->localPlayerIsDrawer()) return;
    const auto* line = dynamic_cast<const PlayerMessageLogEntry*>(entry.get());
    // The cast drops log entries that are not player messages, and lines marked as hidden from
    // guessing players stay out of the bubbles too.
    if (line == nullptr || line->HiddenForGuessingPlayersInSync) return;
    if (AudienceSlot_M* slot = SlotOf(line->SenderId)) slot->ForwardMessage(line->Text);
}

// Entries that fit are returned in their order. Beyond the limit, a first pass takes the players
// and a second fills up with viewers, so viewers are cut first. With a limit of 16, 12 players and
// 6 viewers give 12 players and the first 4 viewers.
std::vector<AudienceSlotData> Audience_M::Shown(const std::vector<AudienceSlotData>& entries) {
    if (entries.size() <= kMaxSlots) return entries;
    std::vector<AudienceSlotData> shown;
    for (bool viewers : {false, true})
        for (const auto& entry : entries)
            if (entry.IsStreamAudience() == viewers && shown.size() < kMaxSlots) shown.push_back(entry);
    return shown;
}

// Takes the smallest square that fits: 5 entries get 9 slots, 4 of them dummies, and 10 entries
// get 16 with 6 dummies. No entries still give 4.
int Audience_M::GridSlotCount(std::size_t n) {
    if (n >= 10) return 16;
    if (n >= 5) return 9;
    return 4;
}

void Audience_M::SetPlayers(const std::vector<AudienceSlotData>& entries) {
    const auto shown = Shown(entries);
    std::set<std::string> ids;
    for (const auto& entry : shown) ids.insert(entry.UserId);
    std::set<std::string> current;
    for (const auto& [id, slot] : idToSlot) current.insert(id);
    // The same members keep their grid (a same-size change of members rebuilds it).
    if (!slots_.empty() && ids == current && ids.size() == shown.size()) return;

    for (auto& slot : slots_)
        if (auto* s = slot.Get()) platform::SceneObject::DestroyImmediate(&s->Object());
    slots_.clear();
    idToSlot.clear();
    auto* container = SlotContainer.Get();
    if (container == nullptr) return;
    const int count = GridSlotCount(shown.size());
    const SlotPrototype& prototype =
        count == 16 ? AudienceSlotPrototype_16 : (count == 9 ? AudienceSlotPrototype_9 : AudienceSlotPrototype_4);
    if (auto* grid = ContainerLG.Get()) {
        grid->Edit().cellSize = GridSizes[count == 16 ? 2 : (count == 9 ? 1 : 0)];
        // The column count is the square root of the slot count, so 9 slots make 3 columns.
        grid->Edit().constraintCount = count == 16 ? 4 : (count == 9 ? 3 : 2);
    }
    if (!prototype) return;
    for (int i = 0; i < count; ++i) slots_.emplace_back(&prototype(*container));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        AudienceSlot_M* slot = slots_[i].Get();
        if (i < shown.size()) {
            slot->Initialise(shown[i]);
            // If an id occurs twice, both slots are shown but the later one gets the updates.
            idToSlot[shown[i].UserId] = slot;
        } else {
            slot->ResetSlot();
            // After the reset, because the reset still works on parts that the dummy look then
            // hides.
            slot->SetDummy();
        }
    }
}

void Audience_M::UpdatePlayerScores(const std::vector<AudienceSlotData>& entries) {
    CurrentHighestScore = 0;
    // The first entry replaces the starting 0, so scores of -5 and -2 give -2 as the highest.
    for (std::size_t i = 0; i < entries.size(); ++i)
        CurrentHighestScore = i == 0 ? entries[i].Score : std::max(CurrentHighestScore, entries[i].Score);
    // The maximum covers all entries, also those cut from the grid, so the leader may have no slot
    // here. On a tie each slot with that score is passed as highest.
    for (const auto& entry : entries)
        if (AudienceSlot_M* slot = SlotOf(entry.UserId))
            slot->SetScore(entry.Score, entry.Score == CurrentHighestScore, true);
}

AudienceSlot_M* Audience_M::SlotOf(const std::string& id) const {
    auto found = idToSlot.find(id);
    // Null means either an id that is not in the grid or a slot already destroyed, and callers
    // skip both alike.
    return found == idToSlot.end() ? nullptr : found->second.Get();
}

void Audience_M::SetCorrect(const std::string& id) {
    if (AudienceSlot_M* slot = SlotOf(id)) slot->SetCorrect();
}
void Audience_M::SetBrb(const std::string& id) {
    if (AudienceSlot_M* slot = SlotOf(id)) slot->SetBrb();
}
void Audience_M::SetPlayerDisconnected(const std::string& id) {
    if (AudienceSlot_M* slot = SlotOf(id)) {
        // Set before the look, so that later calls such as SetCorrect and SetNormal respect it.
        slot->IsDisconnected = true;
        slot->SetDisconnected(false);
    }
}
void Audience_M::SetDarkExceptCorrect() {
    // The map holds filled slots only, so dummies are left alone.
    for (auto& [id, handle] : idToSlot)
        if (AudienceSlot_M* slot = handle.Get(); slot != nullptr && !slot->IsCorrect) slot->SetDark(true);
}
void Audience_M::ResetHighlighting() {
    // SetNormal also clears IsCorrect, so a correct guess does not carry over to the next
    // SetDarkExceptCorrect.
    for (auto& [id, handle] : idToSlot)
        if (AudienceSlot_M* slot = handle.Get()) slot->SetNormal();
}

}  // namespace scrivora
