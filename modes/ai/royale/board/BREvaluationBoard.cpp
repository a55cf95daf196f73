// BR: battle royale. The evaluation board: the own and the best drawing of a round with labels and
// status badges.
#include "modes/ai/royale/board/BREvaluationBoard.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "core/text/TalvenStringExt.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/StagePublished.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/ScaleAnimation.h"
#include "ui/progress/ComplexProgressBar.h"
#include "ui/progress/ProgressBarEffects.h"

namespace scrivora {

namespace {

// The handle is resolved on each call and a null result is skipped, so callers can pass parts that
// were never set.
void Show(const platform::Handle<platform::SceneObject>& object, bool on) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(on);
}

void Write(const platform::Handle<platform::Label>& label, const std::string& text) {
    if (platform::Label* l = label.Get()) l->SetText(text);
}

}  // namespace

std::string BRBoardHooks::Label(int index) const {
    return localisedLabel ? localisedLabel(index) : "label#" + std::to_string(index);
}

// ---- badge

void BREvalStatusBobble::Set(EvalStatus status, const std::string& name) {
    // Each disc is compared with the same status, so at most one of the three is on. FinalEval is
    // switched off as well, which brings a badge last used in a finale back to its single-status
    // look.
    Show(LeaderBobb, status == EvalStatus::Lead);
    Show(AcceptBobb, status == EvalStatus::Accepted);
    Show(LossBob, status == EvalStatus::Lost);
    Show(FinalEval, false);
    Write(NickText, name);
}

void BREvalStatusBobble::SetFinalEval(const std::vector<EvalStatus>& statuses) {
    Show(LeaderBobb, false);
    Show(AcceptBobb, false);
    Show(LossBob, false);
    Show(FinalEval, true);
    // Badges with fewer images than rounds show the rounds they have room for.
    const std::size_t n = std::min(statuses.size(), FinalBobbs.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Accepted stands for a round still to come here, so its image keeps the sprite it has.
        // With {Lost, Accepted, Accepted} only the first image changes.
        if (statuses[i] == EvalStatus::Accepted) continue;
        if (platform::Image* image = FinalBobbs[i].Get())
            image->SetSprite(statuses[i] == EvalStatus::Lead ? FinalWinSprite : FinalLossSprite);
    }
}

// ---- panel

void BREvaluationPanel::Fill(const std::string& name, const std::string& guess, float confidence,
                             std::shared_ptr<const platform::Sprite> head, const std::vector<LineInformation>& drawing,
                             bool reset) {
    // The strokes of the last drawing go first, because the new ones are spawned under the same
    // parent and would otherwise lie over them. This also happens for an empty drawing, which then
    // leaves the area blank.
    platform::RectTransform* lineParent = LineParent.Get();
    if (lineParent) lineParent->Object().DestroyAllChildren();
    // Needed on every fill: Set may have hidden this panel in an earlier round, when the own entry
    // was also the best.
    Object().SetActive(true);
    if (ComplexProgressBar* bar = ProgressBar.Get()) {
        bar->Object().SetActive(true);
        bar->SetProgress(confidence, reset);
    }
    if (platform::Image* image = HeadSprite.Get()) image->SetSprite(std::move(head));
    Write(Guess, guess + "!");
    Write(Nick, name);
    // The count starts at zero so that an empty drawing does not keep the number of the one
    // before.
    shownStrokes_ = 0;
    if (!drawing.empty() && lineParent && hooks && hooks->spawnStrokes) {
        // The spawner takes a non-const list and may remove strokes from it, so it gets a copy and
        // the caller's drawing stays whole. The count is read after the call: if 2 of 5 strokes
        // are dropped, ShownStrokes() answers 3.
        std::vector<LineInformation> lines = drawing;
        hooks->spawnStrokes(lineParent->Object(), lines);
        shownStrokes_ = lines.size();
    } else if (!drawing.empty()) {
        // With no line parent or no spawner nothing is drawn, and the untrimmed size is reported
        // instead.
        shownStrokes_ = drawing.size();
    }
}

// Used for a normal round: Fill sets the content, SetStatus the colours, and the badge shows one
// status with the nick. `hooks` must be set beforehand, or Fill spawns no strokes.
void BREvaluationPanel::Activate(const std::string& name, const std::string& guess, float confidence,
                                 std::shared_ptr<const platform::Sprite> head, EvalStatus status,
                                 const std::vector<LineInformation>& drawing) {
    Fill(name, guess, confidence, std::move(head), drawing, true);
    SetStatus(status);
    if (BREvalStatusBobble* badge = EvalStatusBobble.Get()) badge->Set(status, name);
}

// The finale's counterpart of Activate: the badge gets a list with one status per round, and the
// panel's own status is worked out from that list.
void BREvaluationPanel::ActivateFinalEval(const std::string& name, const std::string& guess, float confidence,
                                          std::shared_ptr<const platform::Sprite> head,
                                          const std::vector<LineInformation>& drawing,
                                          const std::vector<EvalStatus>& statuses) {
    Fill(name, guess, confidence, std::move(head), drawing, false);
    if (BREvalStatusBobble* badge = EvalStatusBobble.Get()) badge->SetFinalEval(statuses);
    // The loop runs to the end, so the last entry that is not Accepted wins. The finale fills its
    // lists from the front, which makes that the round now on show: {Lead, Lost, Accepted} gives
    // Lost. An empty or wholly undecided list gives Accepted.
    EvalStatus latest = EvalStatus::Accepted;
    for (EvalStatus s : statuses)
        if (s != EvalStatus::Accepted) latest = s;
    SetStatus(latest);
}

void BREvaluationPanel::SetStatus(EvalStatus status) {
    // Stored before any part is looked up, so ShownStatus() is right even on a panel without
    // images.
    status_ = status;
    // All three choices are members of the same type, so the reference binds to the chosen one
    // without copying the shared pointer. Any status other than Lead or Lost takes the Accepted
    // look, here and for the colour.
    const auto& sprite = status == EvalStatus::Lead ? LeaderBG : status == EvalStatus::Lost ? LostBG : AcceptedBG;
    const platform::Color colour = status == EvalStatus::Lead   ? LeadColor
                                   : status == EvalStatus::Lost ? LostColor
                                                                : AcceptedColor;
    if (platform::Image* bg = BG.Get()) bg->SetSprite(sprite);
    if (platform::Image* border = DrawHostBorder.Get()) border->color = colour;
    // The bar's end colour and the drawing's border share one colour, so both have to change
    // together with the status.
    if (auto* effect = ProgressBarColorEffect.Get()) effect->EndColor = colour;
}

void BREvaluationPanel::Hide() { Object().SetActive(false); }

// ---- board

BREvaluationBoard::BREvaluationBoard(std::shared_ptr<const BRSceneryServices> services, BRBoardHooks hooks)
    : services_(std::move(services)), hooks_(std::move(hooks)) {}

BREvaluationBoard* BREvaluationBoard::Instance() { return StagePublished<BREvaluationBoard>::Get(); }

void BREvaluationBoard::OnCreated() {
    StagePublished<BREvaluationBoard>::Publish(GetRuntime(), this);
    // Has no effect while QuitButton is unset. BuildEvaluationBoard assigns the handle only after
    // adding the component, and therefore switches the button off itself.
    Show(QuitButton, false);
}

// Pairs with the Publish in OnCreated, with the same runtime and the same board.
void BREvaluationBoard::OnDestroyed() { StagePublished<BREvaluationBoard>::Withdraw(GetRuntime(), this); }

// The id goes through SafeCharacter before the lookup, so headSprite gets that result and not the
// id from the entry. Without a headSprite callback the answer is null. `services_` is used
// unchecked here and in the other methods, so the board must be built with a non-null pointer.
std::shared_ptr<const platform::Sprite> BREvaluationBoard::Head(const std::string& characterId) const {
    const std::string character = services_->SafeCharacter(characterId);
    return services_->headSprite ? services_->headSprite(character) : nullptr;
}

void BREvaluationBoard::ActivatePanel(BREvaluationPanel* panel, const BRMLPlayerInfoWithDrawing& entry,
                                      EvalStatus status) {
    if (panel == nullptr) return;
    // Set before Activate, because Fill reads the stroke spawner through this pointer. It points
    // at the board's own member, so a panel must not be filled after its board is gone.
    panel->hooks = &hooks_;
    panel->Activate(TalvenStringExt::SanitizeNick(entry.PlayerName), hooks_.Label(entry.GuessedLabel), entry.Confidence,
                    Head(entry.CharacterId), status, entry.Drawing);
}

void BREvaluationBoard::Set(EvalStatus status, const BRMLPlayerInfoWithDrawing* self,
                            const BRMLPlayerInfoWithDrawing* first, int roundCount, int elim) {
    if (self == nullptr || first == nullptr) return;
    Object().SetActive(true);
    ActivatePanel(SmallPanel.Get(), *self, status);
    // The big panel gets Lead whatever `status` says, since `first` is the best entry of the
    // round. `status` describes the local player only.
    ActivatePanel(BigPanel.Get(), *first, EvalStatus::Lead);
    // When the player is also the best, both panels would show the same drawing, so the small one
    // goes. This has to follow ActivatePanel, because Fill makes the panel active again. The
    // entries are compared by PlayerID, so two separate copies of one player count as the same.
    if (self->PlayerID == first->PlayerID)
        if (BREvaluationPanel* small = SmallPanel.Get()) small->Hide();
    const BattleRoyalTexts& t = hooks_.texts;
    if (status == EvalStatus::Lost) {
        services_->Sound(FailSound, kVolume);
        // A rank below 1 counts as no rank, and the number of starters takes its place: rank 5
        // stays 5, while rank 0 in a match of 16 becomes 16. Without the startPlayers hook it
        // becomes 0.
        const int rank = self->Rank >= 1 ? self->Rank : (hooks_.startPlayers ? hooks_.startPlayers() : 0);
        Write(BigInfo, t.Smart(SmartTLKey::BRPlacedPoints,
                               {{"rank", std::to_string(rank)}, {"points", std::to_string(self->Points)}}));
        Write(SmallInfo, t.Smart(SmartTLKey::BREliminated, {{"num", std::to_string(roundCount)}}));
        // Leaves here so that the sound and texts for players who go on do not replace those of
        // the elimination.
        return;
    }
    services_->Sound(status == EvalStatus::Lead ? WinSound : AcceptSound, kVolume);
    Write(BigInfo, t.Ui(TranslateKey::GetReadyToDraw));
    // With nobody eliminated the round is announced as a warm-up. Otherwise round 3 with 5 players
    // out gives BRPassed with num 3 and players 5.
    Write(SmallInfo, elim < 1 ? t.Ui(TranslateKey::BRWarmup)
                              : t.Smart(SmartTLKey::BRPassed,
                                        {{"num", std::to_string(roundCount)}, {"players", std::to_string(elim)}}));
}

void BREvaluationBoard::DisplayFinale(std::vector<BRMLPlayerInfoWithDrawing> self,
                                      std::vector<BRMLPlayerInfoWithDrawing> other, std::vector<bool> selfWins,
                                      std::vector<std::int16_t> labelHistory, std::function<void()> onDone) {
    Object().SetActive(true);
    // Counted before the list is moved into the step, so HasWon() has its answer as soon as the
    // finale starts. The whole list counts, including rounds that a shorter list keeps off the
    // screen: {true, false, true} holds 2 wins and meets REQ_WINS_BRML.
    hasWon_ = std::count(selfWins.begin(), selfWins.end(), true) >= REQ_WINS_BRML;
    StartStep(
        Finale(std::move(self), std::move(other), std::move(selfWins), std::move(labelHistory), std::move(onDone)));
}

// Runs across many frames, so all lists are taken by value: the coroutine keeps its own copies and
// the caller's may go away during the waits. With no rounds to show, the closing sound, the last
// wait and `onDone` still follow.
platform::TimedStep BREvaluationBoard::Finale(std::vector<BRMLPlayerInfoWithDrawing> self,
                                              std::vector<BRMLPlayerInfoWithDrawing> other, std::vector<bool> selfWins,
                                              std::vector<std::int16_t> labelHistory, std::function<void()> onDone) {
    // Sized by the labels, and `rounds` is never larger than that, so the writes to own[i] and
    // theirs[i] stay in range. Rounds not yet played stay Accepted, which the badge leaves
    // untouched.
    std::vector<EvalStatus> own(labelHistory.size(), EvalStatus::Accepted);
    std::vector<EvalStatus> theirs(labelHistory.size(), EvalStatus::Accepted);
    for (BREvaluationPanel* panel : {SmallPanel.Get(), BigPanel.Get()}) {
        if (panel == nullptr) continue;
        // ActivateFinalEval is called directly and not through ActivatePanel, so the hooks have to
        // be set here. Both panels are also sent to their small size before the first winner
        // grows.
        panel->hooks = &hooks_;
        if (ScaleAnimation* scale = panel->Scale.Get()) scale->GoSmall(true);
    }
    // Every list should hold one entry per epic round; a shorter one limits the rounds shown.
    const std::size_t rounds = std::min({selfWins.size(), labelHistory.size(), self.size(), other.size()});
    // Only a loss against the list of wins is logged: 3 wins with 2 labels warns, while 2 wins
    // with 3 labels does not.
    if (rounds < selfWins.size())
        LogHelper::Warn("Finale shows " + std::to_string(rounds) + " of " + std::to_string(selfWins.size()) +
                        " rounds: labels " + std::to_string(labelHistory.size()) + ", own entries " +
                        std::to_string(self.size()) + ", opponent entries " + std::to_string(other.size()));
    const BattleRoyalTexts& t = hooks_.texts;
    for (std::size_t i = 0; i < rounds; ++i) {
        const bool won = selfWins[i];
        // The two lists mirror each other, so every round shown has exactly one winner.
        own[i] = won ? EvalStatus::Lead : EvalStatus::Lost;
        theirs[i] = won ? EvalStatus::Lost : EvalStatus::Lead;
        // This is the label from the match's history. The panels below show what each player's
        // drawing was taken for, which may be another label.
        Write(BigInfo, hooks_.Label(labelHistory[i]));
        Write(SmallInfo, t.Smart(SmartTLKey::Round, {{"round", std::to_string(i + 1)},
                                                     {"totalRoundCount", std::to_string(labelHistory.size())}}));
        // The handles are resolved again in each round, because a panel may be destroyed during a
        // wait. No raw panel pointer is used across a co_await.
        BREvaluationPanel* small = SmallPanel.Get();
        BREvaluationPanel* big = BigPanel.Get();
        if (small)
            small->ActivateFinalEval(TalvenStringExt::SanitizeNick(self[i].PlayerName),
                                     hooks_.Label(self[i].GuessedLabel), self[i].Confidence, Head(self[i].CharacterId),
                                     self[i].Drawing, own);
        if (big)
            big->ActivateFinalEval(TalvenStringExt::SanitizeNick(other[i].PlayerName),
                                   hooks_.Label(other[i].GuessedLabel), other[i].Confidence, Head(other[i].CharacterId),
                                   other[i].Drawing, theirs);
        BREvaluationPanel* winner = won ? small : big;
        if (winner)
            if (ScaleAnimation* scale = winner->Scale.Get()) scale->GoBig(false);
        // A round won plays AcceptSound. WinSound is kept for the result of the whole finale after
        // the loop.
        services_->Sound(won ? AcceptSound : FailSound, kVolume);
        co_await platform::WaitSeconds(kRoundShowSeconds);
        // Both panels are sent back, though only one was enlarged, so the winner need not be
        // remembered over the wait.
        for (BREvaluationPanel* panel : {SmallPanel.Get(), BigPanel.Get()})
            if (panel)
                if (ScaleAnimation* scale = panel->Scale.Get()) scale->GoSmall(false);
        // Show time and gap make 4.3 + 0.7 = 5 seconds a round. Three rounds with the closing 0.75
        // seconds take 15.75 seconds.
        co_await platform::WaitSeconds(kRoundGapSeconds);
    }
    services_->Sound(hasWon_ ? WinSound : FinalFailSound, kFinalVolume);
    co_await platform::WaitSeconds(kEndSeconds);
    // The board is hidden before the callback, so `onDone` finds it out of the way. The callback
    // comes last and nothing of the board is used after it.
    Hide();
    if (onDone) onDone();
}

void BREvaluationBoard::EnableQuitButton() { Show(QuitButton, true); }

void BREvaluationBoard::Hide() { Object().SetActive(false); }

// Does not hide the board; leaving the scene is up to the loadMenu hook. Without that hook only
// the sound is played.
void BREvaluationBoard::Quit() {
    services_->MenuSound("back");
    if (hooks_.loadMenu) hooks_.loadMenu();
}

// ---- generated art

namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

platform::Label* Caption(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size, float fontSize) {
    platform::Label* label = boxwidgets::Text(parent, name, centre, size, "", fontSize);
    // Captions are for display only, so they are taken out of pointer hit tests. Their text starts
    // empty and is written later by the panel, the badge or the board.
    label->raycastTarget = false;
    return label;
}

// Builds one card with its parts and sets the panel's handles to them. Positions are measured from
// the card's centre with y upwards, so on a 260 by 260 card the head sits at (-100, 100), near the
// top left corner.
BREvaluationPanel& BuildPanel(SceneObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
    auto& rect = boxwidgets::Place(parent, name, centre, size);
    SceneObject& root = rect.Object();
    auto* panel = root.AddComponent<BREvaluationPanel>();
    const int w = int(size.x), h = int(size.y);
    panel->LeaderBG = stageart::RoundedBox(w, h, 14, {1.0f, 0.95f, 0.8f, 1});
    panel->AcceptedBG = stageart::RoundedBox(w, h, 14, {0.88f, 0.96f, 0.9f, 1});
    panel->LostBG = stageart::RoundedBox(w, h, 14, {0.96f, 0.86f, 0.86f, 1});
    panel->BG = stageart::Picture(root, "BG", {0, 0}, size, panel->AcceptedBG);
    // The drawing takes just over half the card's height and sits a little above the middle: on
    // the 340 by 300 card it is 316 by 165, centred at y 24. That leaves room below for the guess
    // at -84 and the bar at -120.
    const Vector2 drawSize{size.x - 24, size.y * 0.55f};
    const Vector2 drawCentre{0, size.y * 0.08f};
    // Larger than the drawing area by 8 in each direction, so 4 units show on every side as the
    // frame that SetStatus colours.
    panel->DrawHostBorder = stageart::Picture(root, "DrawHostBorder", drawCentre, drawSize + Vector2{8, 8},
                                              stageart::RoundedBox(int(drawSize.x) + 8, int(drawSize.y) + 8, 6));
    stageart::Picture(root, "DrawArea", drawCentre, drawSize,
                      stageart::RoundedBox(int(drawSize.x), int(drawSize.y), 4));
    // Covers the same rectangle as DrawArea but must hold nothing except strokes, since Fill
    // destroys all its children.
    panel->LineParent = &boxwidgets::Place(root, "LineParent", drawCentre, drawSize);
    // The grey disc is a placeholder until Fill sets the player's head.
    panel->HeadSprite = stageart::Picture(root, "HeadSprite", {-size.x / 2 + 30, size.y / 2 - 30}, {44, 44},
                                          stageart::Disc(44), {0.8f, 0.8f, 0.85f, 1});
    panel->Nick = Caption(root, "Nick", {20, size.y / 2 - 30}, {size.x - 90, 30}, 20);
    panel->Guess = Caption(root, "Guess", {0, -size.y * 0.28f}, {size.x - 24, 30}, 22);

    auto& barRect = boxwidgets::Place(root, "ProgressBar", {0, -size.y * 0.4f}, {size.x - 40, 16});
    stageart::Picture(barRect.Object(), "Back", {0, 0}, {size.x - 40, 16},
                      stageart::RoundedBox(int(size.x) - 40, 16, 8), {0.2f, 0.2f, 0.25f, 1});
    platform::Image* fill = stageart::Picture(barRect.Object(), "Fill", {0, 0}, {size.x - 40, 16},
                                              stageart::RoundedBox(int(size.x) - 40, 16, 8));
    auto* fillSize = barRect.Object().AddComponent<ProgressBarTransformSizeEffect>();
    fillSize->Transform = &fill->GetRectTransform();
    // Only the width changes with the progress: from 0 to 220 on the 260-wide card, at a constant
    // height of 16.
    fillSize->MinVal = {0, 16};
    fillSize->MaxVal = {size.x - 40, 16};
    auto* colour = barRect.Object().AddComponent<ProgressBarColorEffect>();
    colour->StartColor = {0.6f, 0.6f, 0.65f, 1};
    // Matches the panel's initial Accepted status. SetStatus replaces it through the handle kept
    // below.
    colour->EndColor = panel->AcceptedColor;
    colour->TargetGraphic.emplace_back(fill);
    auto* bar = barRect.Object().AddComponent<ComplexProgressBar>();
    // Comes after both effects are added to the object, so that they are there to be gathered.
    bar->GatherEffects();
    panel->ProgressBar = bar;
    panel->ProgressBarColorEffect = colour;

    // Below the card, clear of its edge: the nick stands on the board's dark back.
    SceneObject& badgeRoot = boxwidgets::Place(root, "EvalStatusBobble", {0, -size.y / 2 - 12}, {size.x, 28}).Object();
    auto* badge = badgeRoot.AddComponent<BREvalStatusBobble>();
    // The three discs share one position, which works because Set never shows more than one of
    // them.
    badge->LeaderBobb = &stageart::Picture(badgeRoot, "LeaderBobb", {size.x / 2 - 18, 0}, {26, 26}, stageart::Disc(26),
                                           panel->LeadColor)
                             ->Object();
    badge->AcceptBobb = &stageart::Picture(badgeRoot, "AcceptBobb", {size.x / 2 - 18, 0}, {26, 26}, stageart::Disc(26),
                                           panel->AcceptedColor)
                             ->Object();
    badge->LossBob =
        &stageart::Picture(badgeRoot, "LossBob", {size.x / 2 - 18, 0}, {26, 26}, stageart::Disc(26), panel->LostColor)
             ->Object();
    SceneObject& finalEval = boxwidgets::Place(badgeRoot, "FinalEval", {size.x / 2 - 50, 0}, {90, 26}).Object();
    badge->FinalEval = &finalEval;
    badge->FinalWinSprite = stageart::RoundedBox(20, 20, 10, panel->LeadColor);
    badge->FinalLossSprite = stageart::RoundedBox(20, 20, 10, panel->LostColor);
    // The images stand at x -28, 0 and 28 and are grey until their round is decided. SetFinalEval
    // has no place for a fourth status.
    for (int i = 0; i < 3; ++i)
        badge->FinalBobbs.emplace_back(stageart::Picture(finalEval, "FinalBobb" + std::to_string(i),
                                                         {-28.0f + 28.0f * float(i), 0}, {20, 20},
                                                         stageart::RoundedBox(20, 20, 10, {0.7f, 0.7f, 0.75f, 1})));
    badge->NickText = Caption(badgeRoot, "NickText", {-30, 0}, {size.x - 100, 26}, 16);
    badge->NickText->color = {0.8f, 0.85f, 0.95f, 1};
    // The row of round results covers part of the place of the single discs, so it stays off until
    // SetFinalEval shows it.
    finalEval.SetActive(false);
    panel->EvalStatusBobble = badge;

    auto* scale = root.AddComponent<ScaleAnimation>();
    scale->SmallScale = {1, 1, 1};
    // The enlarged card must not reach its neighbour. Grown about their centres, the small card's
    // right edge goes to x -44 with the big one starting at -20, and the big card's left edge goes
    // to -54 with the small one ending at -70.
    scale->BigScale = {1.2f, 1.2f, 1};
    scale->AnimationTime = 0.3f;
    panel->Scale = scale;
    return *panel;
}

}  // namespace

BREvaluationBoard& BuildEvaluationBoard(SceneObject& parent, std::shared_ptr<const BRSceneryServices> services,
                                        BRBoardHooks hooks) {
    SceneObject& root = boxwidgets::Place(parent, "BREvaluationBoard", {0, 20}, {760, 460}).Object();
    stageart::Picture(root, "Back", {0, 0}, {760, 460}, stageart::RoundedBox(760, 460, 20),
                      {0.12f, 0.14f, 0.24f, 0.94f});
    auto* board = root.AddComponent<BREvaluationBoard>(std::move(services), std::move(hooks));
    // The button's callback holds a handle and not the raw pointer, so a click after the board is
    // destroyed does nothing.
    platform::Handle<BREvaluationBoard> weak(board);
    auto* quit = boxwidgets::TextButton(root, "QuitButton", {300, -200}, {120, 40}, "X", [weak] {
        if (BREvaluationBoard* b = weak.Get()) b->Quit();
    });
    board->QuitButton = &quit->Object();
    // Stays off until EnableQuitButton is called.
    quit->Object().SetActive(false);
    board->BigInfo = Caption(root, "BigInfo", {0, 195}, {700, 40}, 28);
    board->SmallInfo = Caption(root, "SmallInfo", {0, 160}, {700, 30}, 20);
    if (platform::Label* l = board->BigInfo.Get()) l->color = Color::White();
    if (platform::Label* l = board->SmallInfo.Get()) l->color = {0.8f, 0.85f, 0.95f, 1};
    board->SmallPanel = &BuildPanel(root, "SmallPanel", {-200, -20}, {260, 260});
    board->BigPanel = &BuildPanel(root, "BigPanel", {150, -20}, {340, 300});
    // Set and DisplayFinale switch the root on again, so nothing of the board is seen before its
    // first result.
    root.SetActive(false);
    return *board;
}

}  // namespace scrivora
