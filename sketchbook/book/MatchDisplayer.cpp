// The saved-match viewer: draws one drawing of the match and steps through chains, rounds and
// players; peers' texts show without markup.
#include "sketchbook/book/MatchDisplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/scene/TransformExtensions.h"
#include "core/text/TalvenStringExt.h"
#include "drawing/factory/DrawHelpers.h"

namespace scrivora {
namespace {

// Fills and links the saved-match viewer: the displayer picks the selector that fits the match's
// type, and that selector narrows from player to round (and to step, for a chain) before handing
// one drawing back through SetSelectedLines. The flow runs one way: a player change refills the
// rounds and calls the round handler, which in turn looks up the drawing. The current nick, round
// and step say what is shown, so handlers can skip repeats, and resetting them forces a redraw.
// The layout hook must run before a selector's Show, because it sets the parent and scaling that
// the first drawing uses. Selectors without a host or services fall back to the empty set declared
// here.
const SketchbookServices kNoServices{};

// Peers' text as a label shows it: no markup.
std::string Shown(const std::string& text) { return TalvenStringExt::SanitizeChat(text); }

// Goes through Shown, so recorded text loses its markup on the way to the label; an unset label is
// skipped.
void SetText(platform::Handle<platform::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(Shown(text));
}

// A linear search that keeps the order of first appearance, which fixes the order of entries in
// the player list.
void AddDistinct(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace

// --- SBMChoice ---

void SBMChoice::SetOptions(std::vector<std::string> options) {
    // The index returns to 0 because the old one may lie past the end of the new list. OnChanged
    // is not raised here; a caller that needs to react must do so itself.
    options_ = std::move(options);
    index_ = 0;
    Refresh();
}

void SBMChoice::SetIndex(int index, bool notify) {
    // With no options last is 0, so the clamp range stays valid. With three options, 5 becomes 2
    // and -1 becomes 0.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    index_ = std::clamp(index, 0, last);
    Refresh();
    // Raised even when the clamped index equals the previous one, so listeners may be told of the
    // same choice twice.
    if (notify) OnChanged.Invoke(index_);
}

void SBMChoice::Refresh() {
    auto* label = Text.Get();
    if (label == nullptr) return;
    // Must come before the other branches: with an empty list index_ is still 0, and options_[0]
    // would read past the end.
    if (options_.empty()) {
        label->SetText("");
    } else if (ShowNumber) {
        // The index counts from 0 and the label from 1: index 1 with Postfix "/3" reads "2/3".
        label->SetText(std::to_string(index_ + 1) + Postfix);
    } else {
        label->SetText(Shown(options_[static_cast<std::size_t>(index_)]));
    }
}

// --- SBMSelector ---

const SketchbookServices& SBMSelector::Services() const {
    // Returns a reference, so the fallback has to be an object that outlives the call. Callers
    // still test the single callbacks, which may be empty.
    return host != nullptr && host->Services != nullptr ? *host->Services : kNoServices;
}

// Resetting the scoped subscriptions detaches the handlers. It is virtual so that derived
// selectors can drop their own listeners in the same call.
void SBMSelector::RemoveListeners() {
    playerListener_.Reset();
    roundListener_.Reset();
    playerPopListener_.Reset();
    roundPopListener_.Reset();
}

void SBMSelector::RestoreListeners() {
    // Dropping the old subscriptions first makes a repeated call harmless. The call is virtual, so
    // it also clears listeners of derived classes; these must therefore subscribe after this base
    // method, not before it.
    RemoveListeners();
    // filling_ is tested when the event fires, not when it is subscribed, so the listeners can
    // stay attached while the selector refills its own controls.
    const auto round = [this] {
        if (!filling_) OnRoundChanged();
    };
    const auto player = [this] {
        if (!filling_) OnPlayerChanged();
    };
    // The drop-downs send an int and the pop-ups send nothing. The value is ignored, and the
    // handlers read the control again through RoundIndex and PlayerIndex, so both layouts share
    // one path.
    if (auto* rounds = Rounds.Get()) roundListener_ = rounds->onValueChanged.SubscribeScoped([round](int) { round(); });
    if (auto* p = Player.Get()) playerListener_ = p->onValueChanged.SubscribeScoped([player](int) { player(); });
    if (auto* rounds = RoundsPop.Get()) roundPopListener_ = rounds->OnValueChanged.SubscribeScoped(round);
    if (auto* p = PlayerPop.Get()) playerPopListener_ = p->OnValueChanged.SubscribeScoped(player);
}

// Fills whichever player control is set and selects entry 0; callers run OnPlayerChanged
// themselves afterwards. Entries stay in the order of nickList, even if two nicks look alike
// without markup, so a chosen index still points at the right raw nick.
void SBMSelector::AddPlayerOptions(const std::vector<std::string>& nickList) {
    std::vector<std::string> shown;
    for (const auto& nick : nickList) shown.push_back(Shown(nick));
    // Keeps the selection made below from being taken for the player's choice, which would run the
    // handlers in the middle of the fill.
    filling_ = true;
    if (auto* player = Player.Get()) {
        player->ClearOptions();
        player->AddOptions(shown);
        player->SetValueWithoutNotify(0);
        player->RefreshShownValue();
    } else if (auto* pop = PlayerPop.Get()) {
        // Each entry shows the head of the nick's character (none when it has none).
        pop->DefaultValues = {0};
        // One slot per nick, left null where there is no head. The lists are matched by position,
        // so heads must be filled in the same order as nicks before this method runs.
        std::vector<std::shared_ptr<const platform::Sprite>> pictures(shown.size());
        const auto& headSprite = Services().headSprite;
        for (std::size_t i = 0; i < pictures.size() && i < heads.size(); ++i)
            if (headSprite && !heads[i].empty()) pictures[i] = headSprite(heads[i]);
        if (auto* creator = PlayerCreator.Get()) creator->Create(shown, pictures);
        pop->StaticMap = shown;
        pop->SetValue(0);
    }
    filling_ = false;
}

// Same scheme as for the players: entry 0 is selected silently and the caller then runs
// OnRoundChanged. The labels reach the drop-down as text, while the pop-up uses their number
// alone.
void SBMSelector::AddRoundsOptions(const std::vector<std::string>& labels) {
    filling_ = true;
    if (auto* rounds = Rounds.Get()) {
        rounds->ClearOptions();
        rounds->AddOptions(labels);
        rounds->SetValueWithoutNotify(0);
        rounds->RefreshShownValue();
    } else if (auto* pop = RoundsPop.Get()) {
        // The pop-up numbers the rounds 1 to N and shows "/N" after the chosen one.
        if (auto* post = RoundsPopPostPro.Get()) post->Postfix = "/" + std::to_string(labels.size());
        pop->DefaultValues = {0};
        if (auto* creator = RoundsCreator.Get()) creator->Create(static_cast<std::int32_t>(labels.size()));
        pop->SetValue(0);
    }
    filling_ = false;
}

// The index is a position in validRounds, not a round number, and the caller must keep it in
// range. The drawing does not change until OnRoundChanged runs.
void SBMSelector::SetRoundIndex(int index) {
    filling_ = true;
    if (auto* rounds = Rounds.Get()) {
        rounds->SetValueWithoutNotify(index);
        rounds->RefreshShownValue();
    } else if (auto* pop = RoundsPop.Get()) {
        pop->SetValue(index);
    }
    filling_ = false;
}

// Builds one label per entry of validRounds, in the same order, so a position in the control maps
// back to its round. For rounds 2 and 5 the fallback gives "Round 2" and "Round 5", while the
// phone pop-up numbers them 1 and 2.
std::vector<std::string> SBMSelector::RoundLabels() const {
    std::vector<std::string> labels;
    const auto& s = Services();
    for (const std::int32_t round : validRounds) {
        const std::string number = std::to_string(round);
        labels.push_back(s.localiseSmart ? s.localiseSmart("BRRound", number) : "Round " + number);
    }
    return labels;
}

// Reads the drop-down first, then the pop-up, and gives 0 when neither is set. The result may not
// fit the current list, so the handlers check it against nicks before use.
int SBMSelector::PlayerIndex() const {
    if (const auto* player = Player.Get()) return player->Value();
    if (const auto* pop = PlayerPop.Get()) return pop->SingleItem();
    return 0;
}

// A position in validRounds, read in the same order of controls as PlayerIndex; the handlers turn
// it into a round number after a range check.
int SBMSelector::RoundIndex() const {
    if (const auto* rounds = Rounds.Get()) return rounds->Value();
    if (const auto* pop = RoundsPop.Get()) return pop->SingleItem();
    return 0;
}

// --- SBMSelectorChain ---

void SBMSelectorChain::Show(std::shared_ptr<const SavedMatch> match, MatchDisplayer& displayer) {
    Object().SetActive(true);
    // Clearing the nick, round and step makes the handlers treat the first selection as new.
    // Otherwise a match with the same first nick as the last one would keep the old drawing.
    currentNick.clear();
    currentRound = -1;
    currentStep = -1;
    // The listeners stay off until the first drawing is up. The phone's page listener does not
    // look at filling_, so it would otherwise react while the pages are being set up.
    RemoveListeners();
    host = &displayer;
    currentMatch = std::move(match);
    if (auto* title = Title.Get()) title->SetText(Services().Text("ChainModeName"));
    nicks.clear();
    heads.clear();
    const auto* chain = dynamic_cast<const SavedChainMatch*>(currentMatch.get());
    // A match of another type leaves the lists empty and the listeners detached.
    if (chain == nullptr) return;
    for (const auto& [round, chains] : chain->Chains)
        for (const auto& c : chains) AddDistinct(nicks, c.Starter);
    // Takes the head from the first step, in stored order, that the nick drew in any chain, not
    // just in its own. A nick that drew nothing gets "", which keeps heads the same length as
    // nicks.
    for (const auto& nick : nicks) {
        std::string head;
        bool found = false;
        for (const auto& [round, chains] : chain->Chains) {
            for (const auto& c : chains) {
                for (const auto& step : c.Steps) {
                    if (step.DrawerNick == nick) {
                        head = step.DrawerChar;
                        found = true;
                        break;
                    }
                }
                if (found) break;
            }
            if (found) break;
        }
        heads.push_back(head);
    }
    AddPlayerOptions(nicks);
    // Called directly, because filling the list raised no change for the handlers to follow.
    OnPlayerChanged();
    RestoreListeners();
}

void SBMSelectorChain::RemoveListeners() {
    SBMSelector::RemoveListeners();
    stepListener_.Reset();
}

void SBMSelectorChain::RestoreListeners() {
    // The base goes first: it calls the virtual RemoveListeners, which would reset a step listener
    // subscribed before it.
    SBMSelector::RestoreListeners();
    if (auto* steps = ChainStepSelector.Get())
        stepListener_ = steps->OnValueChanged.SubscribeScoped([this](int) {
            if (!filling_) OnChainStepChanged(false);
        });
}

// Rebuilds the list of rounds for the chosen nick and moves on to the first of them. An index
// outside nicks is ignored.
void SBMSelectorChain::OnPlayerChanged() {
    const auto* chain = dynamic_cast<const SavedChainMatch*>(currentMatch.get());
    const int index = PlayerIndex();
    if (chain == nullptr || index < 0 || index >= static_cast<int>(nicks.size())) return;
    const std::string& nick = nicks[static_cast<std::size_t>(index)];
    // Choosing the shown nick again keeps its round and step.
    if (nick == currentNick) return;
    currentNick = nick;
    validRounds.clear();
    // Keeps the rounds in which this nick has a chain, so positions in the round control may
    // differ from round numbers.
    for (const auto& [round, chains] : chain->Chains)
        if (chain->FindChain(round, nick) != nullptr) validRounds.push_back(round);
    AddRoundsOptions(RoundLabels());
    // The new nick may have the same round number as the one before. Without this reset
    // OnRoundChanged would take it for a repeat and leave the other player's drawing up.
    currentRound = -1;
    OnRoundChanged();
}

void SBMSelectorChain::OnRoundChanged() {
    const auto* chain = dynamic_cast<const SavedChainMatch*>(currentMatch.get());
    const int index = RoundIndex();
    if (chain == nullptr || index < 0 || index >= static_cast<int>(validRounds.size())) return;
    const std::int32_t round = validRounds[static_cast<std::size_t>(index)];
    if (round == currentRound) return;
    currentRound = round;
    const auto* steps = chain->FindChain(round, currentNick);
    // Must be set before SetUpSteps and the step lookup, since GetStepSelectorValue depends on it.
    stepCount = steps != nullptr ? static_cast<std::int32_t>(steps->size()) : 0;
    SetUpSteps(stepCount);
    currentStep = -1;
    // Forced, so the first step of the new chain is drawn whatever the step control reported
    // before.
    OnChainStepChanged(true);
}

void SBMSelectorChain::SetUpSteps(int count) {
    auto* steps = ChainStepSelector.Get();
    if (steps == nullptr) return;
    // A chain with one step or none has nothing to choose, so the slider is hidden and its buttons
    // are left as they were.
    steps->Object().SetActive(count > 1);
    if (count > 1) {
        filling_ = true;
        steps->ButtonCount = count;
        steps->CreateButtons();
        steps->SetValueWithoutNotify(0);
        filling_ = false;
    }
}

int SBMSelectorChain::GetStepSelectorValue() const {
    const auto* steps = ChainStepSelector.Get();
    // The hidden slider of a short chain may still hold a value from a longer one, so with
    // stepCount at 1 or 0 the answer is step 0.
    return steps != nullptr && stepCount > 1 ? steps->SelectedValue() : 0;
}

// Draws the chosen step and fills in its texts. Without force, a repeat of the current step does
// nothing; OnRoundChanged passes true because the chain itself has changed.
void SBMSelectorChain::OnChainStepChanged(bool force) {
    const auto* chain = dynamic_cast<const SavedChainMatch*>(currentMatch.get());
    if (chain == nullptr || host == nullptr) return;
    const int value = GetStepSelectorValue();
    if (value == currentStep && !force) return;
    const auto* steps = chain->FindChain(currentRound, currentNick);
    if (steps == nullptr || steps->empty()) return;
    // The clamp keeps the index inside the chain: with 4 steps a value of 6 shows step 3. The
    // check for an empty chain above is what makes the upper bound valid.
    currentStep = std::clamp(value, 0, static_cast<int>(steps->size()) - 1);
    const SavedChainMatchMeta& step = (*steps)[static_cast<std::size_t>(currentStep)];
    const bool pixel = step.DrawMode == GameSpecialMode::PixelArt;
    if (pixel) {
        // The converted lines live only inside this block. Passing their address is fine because
        // SetSelectedLines copies them before it returns. The recorded drawing goes along as the
        // original.
        const auto converted = chain->ConvertPixelArtToVector(step.Drawing);
        host->SetSelectedLines(&converted, true, &step.Drawing);
    } else {
        host->SetSelectedLines(&step.Drawing, false, &step.Drawing);
    }
    SetText(PromptLabel, step.Prompt);
    SetText(PromptLabelFull, step.Prompt);
    SetText(GuessLabel, step.Guess);
    SetText(GuessLabelFull, step.Guess);
    SetText(DrawerNick, step.DrawerNick);
    SetText(GuesserNick, step.GuessNick);
    DrawerHeadId = step.DrawerChar;
    GuesserHeadId = step.GuessChar;
}

// --- SBMSelectorChain_M ---

int SBMSelectorChain_M::GetStepSelectorValue() const {
    const auto* pages = PageDisplay.Get();
    // As with the slider, page dots left from a longer chain are ignored when there is a single
    // step.
    return pages != nullptr && stepCount > 1 ? pages->SelectedIndex : 0;
}

void SBMSelectorChain_M::SetUpSteps(int count) {
    const bool show = count > 1;
    if (auto* pages = PageDisplay.Get()) {
        pages->Object().SetActive(show);
        if (show) {
            pages->SelectedIndex = -1;  // SetUp selects the first page as a change
            pages->SetUp(count);
        }
    }
    if (auto* prev = PrevButton.Get()) {
        prev->Object().SetActive(show);
        // The buttons are set here by hand for the first page, because during Show the page
        // listener that normally updates them is not subscribed yet.
        prev->SetInteractable(false);
    }
    if (auto* next = NextButton.Get()) {
        next->Object().SetActive(show);
        next->SetInteractable(show);
    }
}

void SBMSelectorChain_M::RemoveListeners() {
    SBMSelectorChain::RemoveListeners();
    if (auto* pages = PageDisplay.Get()) pages->OnSelectionChangeClearListeners();
}

void SBMSelectorChain_M::RestoreListeners() {
    SBMSelectorChain::RestoreListeners();
    auto* pages = PageDisplay.Get();
    if (pages == nullptr) return;
    // This subscription is not a scoped one, so nothing drops it by itself. Clearing first keeps
    // repeated calls from stacking handlers that would each react to a page change.
    pages->OnSelectionChangeClearListeners();
    pages->OnSelectionChange.Subscribe([this](int page, bool last) {
        // No step back from page 0 and none forward from the last page. The buttons are updated
        // even when the step handler below returns early.
        if (auto* prev = PrevButton.Get()) prev->SetInteractable(page != 0);
        if (auto* next = NextButton.Get()) next->SetInteractable(!last);
        OnChainStepChanged(false);
    });
}

// Just moves the page; the drawing follows through the page listener, which calls
// OnChainStepChanged.
void SBMSelectorChain_M::Previous() {
    SketchbookServices::Play(Services().navigateLeftSound);
    if (auto* pages = PageDisplay.Get()) pages->Previous();
}

void SBMSelectorChain_M::Next() {
    SketchbookServices::Play(Services().navigateRightSound);
    if (auto* pages = PageDisplay.Get()) pages->Next();
}

// --- SBMSelectorSync ---

void SBMSelectorSync::Show(std::shared_ptr<const SavedMatch> match, MatchDisplayer& displayer) {
    Object().SetActive(true);
    // Reset so that the first player and round count as new, whatever the last match showed.
    currentRound = -1;
    currentNick.clear();
    RemoveListeners();
    host = &displayer;
    currentMatch = std::move(match);
    if (auto* title = Title.Get()) title->SetText(Services().Text("SyncModeName"));
    nicks.clear();
    heads.clear();
    const auto* sync = dynamic_cast<const SavedSyncMatch*>(currentMatch.get());
    if (sync == nullptr) return;
    for (const auto& [round, turns] : sync->Content) {
        for (const auto& turn : turns) {
            // Skipping known nicks here, rather than through AddDistinct, keeps heads in step:
            // both lists grow together, and the head comes from the nick's first turn.
            if (std::find(nicks.begin(), nicks.end(), turn.DrawerNick) != nicks.end()) continue;
            nicks.push_back(turn.DrawerNick);
            heads.push_back(turn.GuessChar);
        }
    }
    AddPlayerOptions(nicks);
    OnPlayerChanged();
    // Attached last, after the first drawing is shown, so from here on changes come from the
    // controls.
    RestoreListeners();
}

void SBMSelectorSync::OnPlayerChanged() {
    const auto* sync = dynamic_cast<const SavedSyncMatch*>(currentMatch.get());
    const int index = PlayerIndex();
    if (sync == nullptr || index < 0 || index >= static_cast<int>(nicks.size())) return;
    const std::string& nick = nicks[static_cast<std::size_t>(index)];
    // Set before the repeat check, so the label is refreshed even when the nick has not changed.
    SetText(NickLabel, nick);
    if (nick == currentNick) return;
    currentNick = nick;
    validRounds.clear();
    for (const auto& [round, turns] : sync->Content)
        if (std::any_of(turns.begin(), turns.end(), [&](const auto& t) { return t.DrawerNick == nick; }))
            validRounds.push_back(round);
    AddRoundsOptions(RoundLabels());
    // Lets the first round of the new nick through the repeat check in OnRoundChanged, even if its
    // number matches the round just shown.
    currentRound = -1;
    OnRoundChanged();
}

void SBMSelectorSync::OnRoundChanged() {
    const auto* sync = dynamic_cast<const SavedSyncMatch*>(currentMatch.get());
    const int index = RoundIndex();
    if (sync == nullptr || host == nullptr || index < 0 || index >= static_cast<int>(validRounds.size())) return;
    const std::int32_t round = validRounds[static_cast<std::size_t>(index)];
    if (round == currentRound) return;
    currentRound = round;
    const auto* turns = sync->Content.find_value(round);
    // Shows the nick's first turn in the round. If the round or the turn is not found, the drawing
    // and labels stay as they were.
    if (turns == nullptr) return;
    const auto turn =
        std::find_if(turns->begin(), turns->end(), [&](const auto& t) { return t.DrawerNick == currentNick; });
    if (turn == turns->end()) return;
    if (turn->DrawMode == GameSpecialMode::PixelArt) {
        // Local to this block, like the chain's converted steps; the displayer keeps its own copy.
        const auto converted = sync->ConvertPixelArtToVector(turn->Drawing);
        host->SetSelectedLines(&converted, true, &turn->Drawing);
    } else {
        host->SetSelectedLines(&turn->Drawing, false, &turn->Drawing);
    }
    SetText(WordLabel, turn->Prompt);
    CharacterHeadId = turn->GuessChar;
}

// --- SBMSelectorRobot ---

void SBMSelectorRobot::Show(std::shared_ptr<const SavedMatch> match, MatchDisplayer& displayer) {
    Object().SetActive(true);
    // This value does not hold back the first drawing, because this selector's OnRoundChanged has
    // no check for a repeated round.
    currentRound = 0;
    currentNick.clear();
    RemoveListeners();
    host = &displayer;
    currentMatch = std::move(match);
    if (auto* title = Title.Get()) title->SetText(Services().Text("MLModeName"));
    nicks.clear();
    heads.clear();
    const auto* ml = dynamic_cast<const SavedMLMatch*>(currentMatch.get());
    if (ml == nullptr) return;
    for (const auto& [round, drawings] : ml->Content) {
        for (const auto& d : drawings) {
            if (std::find(nicks.begin(), nicks.end(), d.DrawerNick) != nicks.end()) continue;
            nicks.push_back(d.DrawerNick);
            heads.push_back(d.GuessChar);
        }
    }
    AddPlayerOptions(nicks);
    OnPlayerChanged();
    RestoreListeners();
}

void SBMSelectorRobot::OnPlayerChanged() {
    const auto* ml = dynamic_cast<const SavedMLMatch*>(currentMatch.get());
    const int index = PlayerIndex();
    if (ml == nullptr || index < 0 || index >= static_cast<int>(nicks.size())) return;
    const std::string& nick = nicks[static_cast<std::size_t>(index)];
    SetText(NickLabel, nick);
    // Read before AddRoundsOptions puts the control back to entry 0. The position is kept, not the
    // round number, so stepping through players stays at the same place in the list.
    const int keptRound = RoundIndex();
    if (nick == currentNick) return;
    currentNick = nick;
    validRounds.clear();
    for (const auto& [round, drawings] : ml->Content)
        if (std::any_of(drawings.begin(), drawings.end(), [&](const auto& d) { return d.DrawerNick == nick; }))
            validRounds.push_back(round);
    AddRoundsOptions(RoundLabels());
    // Fits the kept position to the new list: position 3 with 2 rounds becomes 1. An empty list
    // gives -1 from the min, which the max raises to 0.
    SetRoundIndex(std::max(0, std::min(keptRound, static_cast<int>(validRounds.size()) - 1)));
    OnRoundChanged();
}

// Redraws on every call that finds a drawing, even for the round already shown: another player may
// have the same round number, and currentRound is not reset on a player change.
void SBMSelectorRobot::OnRoundChanged() {
    const auto* ml = dynamic_cast<const SavedMLMatch*>(currentMatch.get());
    const int index = RoundIndex();
    if (ml == nullptr || host == nullptr || index < 0 || index >= static_cast<int>(validRounds.size())) return;
    currentRound = validRounds[static_cast<std::size_t>(index)];
    const auto* drawings = ml->Content.find_value(currentRound);
    if (drawings == nullptr) return;
    const auto d =
        std::find_if(drawings->begin(), drawings->end(), [&](const auto& x) { return x.DrawerNick == currentNick; });
    if (d == drawings->end()) return;
    // The lines go over as stored, with just the pixel flag. No separate original is given, so the
    // displayer uses its prepared lines as the original too.
    host->SetSelectedLines(&d->Drawing, d->DrawMode == GameSpecialMode::PixelArt, nullptr);
    SetText(WordLabel, d->Prompt);
    CharacterHeadId = d->GuessChar;
    // The two marks exclude each other, so both must be set each time or the mark of the last
    // drawing would remain.
    if (auto* o = Correct.Get()) o->SetActive(d->Correct);
    if (auto* o = Incorrect.Get()) o->SetActive(!d->Correct);
    if (auto* label = ConfidenceLabel.Get()) label->SetText(ConfidenceText(d->Confidence));
}

std::string SBMSelectorRobot::ConfidenceText(float confidence) {
    // At most one decimal, none when it is zero ("87.3%", "50%").
    const double percent = std::round(static_cast<double>(confidence) * 1000.0) / 10.0;
    char text[32];
    if (percent == std::floor(percent)) {
        std::snprintf(text, sizeof text, "%.0f%%", percent);
    } else {
        std::snprintf(text, sizeof text, "%.1f%%", percent);
    }
    return text;
}

// --- MatchDisplayer ---

void MatchDisplayer::Interactable(platform::Handle<platform::Button>& button, bool on) {
    if (auto* b = button.Get()) b->SetInteractable(on);
}

// Chooses the selector by the match's actual type and hides the other two. The export buttons
// start disabled: the sketchbook one comes back when a drawing is set, the GIF one for chains
// alone.
void MatchDisplayer::Show(std::shared_ptr<SavedMatch> match) {
    Object().SetActive(true);
    Interactable(SketchbookExport, false);
    Interactable(GifExport, false);
    CurrentMatch = std::move(match);
    if (CurrentMatch == nullptr) return;
    auto hide = [](auto& selector) {
        if (auto* s = selector.Get()) s->Hide();
    };
    if (dynamic_cast<SavedChainMatch*>(CurrentMatch.get()) != nullptr) {
        // Must come before the selector's Show, which draws at once: on the phone this hook
        // chooses the frame and decides whether lines are enlarged.
        OnChainSelected();
        if (auto* s = ChainSelector.Get()) s->Show(CurrentMatch, *this);
        hide(SyncSelector);
        hide(RobotSelector);
    } else if (dynamic_cast<SavedSyncMatch*>(CurrentMatch.get()) != nullptr) {
        OnStageSelected();
        hide(ChainSelector);
        if (auto* s = SyncSelector.Get()) s->Show(CurrentMatch, *this);
        hide(RobotSelector);
    } else if (dynamic_cast<SavedMLMatch*>(CurrentMatch.get()) != nullptr) {
        OnRobotSelected();
        hide(ChainSelector);
        hide(SyncSelector);
        if (auto* s = RobotSelector.Get()) s->Show(CurrentMatch, *this);
    }
}

void MatchDisplayer::OnChainSelected() { Interactable(GifExport, true); }
void MatchDisplayer::OnStageSelected() { Interactable(GifExport, false); }
void MatchDisplayer::OnRobotSelected() { Interactable(GifExport, false); }

void MatchDisplayer::DestroyLines() {
    if (auto* parent = LineParent.Get()) TransformExtensions::DestroyAllChildren(*parent);
}

// The plain layout shows the lines unchanged; the phone layout overrides this to enlarge some of
// them.
std::vector<LineInformation> MatchDisplayer::PreprocessLineInformation(std::vector<LineInformation> lines, bool) {
    return lines;
}

// Replaces the shown drawing. Both lists are copied, so callers may pass pointers to temporaries.
// Null lines give an empty drawing, and a null original falls back to the prepared lines.
void MatchDisplayer::SetSelectedLines(const std::vector<LineInformation>* lines, bool isPixel,
                                      const std::vector<LineInformation>* originalLinesInfo) {
    IsPixelArt = isPixel;
    Interactable(SketchbookExport, true);
    DestroyLines();
    std::vector<LineInformation> prepared =
        PreprocessLineInformation(lines != nullptr ? *lines : std::vector<LineInformation>{}, isPixel);
    OriginalLinesInfo = originalLinesInfo != nullptr ? *originalLinesInfo : prepared;
    // Stored before the renumbering below, so the preview gets the prepared lines with their
    // recorded sorting orders.
    DisplayedLines = prepared;
    // Shown in list order; the stored orders stay as recorded.
    std::int16_t order = 1;
    for (auto& line : prepared) line.SortingOrder = order++;
    // Cleared first, so the count reads 0 rather than the last drawing's number when there are no
    // draw helpers or no parent to spawn under.
    spawned_ = 0;
    if (Services != nullptr && Services->drawHelpers != nullptr) {
        if (auto* parent = LineParent.Get()) {
            spawned_ =
                Services->drawHelpers->SpawnDrawElements(nullptr, prepared, *parent, 0, false, false, true).size();
        }
    }
}

// --- MatchDisplayer_M ---

void MatchDisplayer_M::ChooseFrame(bool big) {
    if (auto* med = MedFrameGO.Get()) med->SetActive(!big);
    if (auto* bigFrame = BigFrameGO.Get()) bigFrame->SetActive(big);
    LineParent = big ? BigLineParent : MedLineParent;
}

void MatchDisplayer_M::OnChainSelected() {
    MatchDisplayer::OnChainSelected();
    ChooseFrame(false);
    NeedsDesktopUpscale = false;
}

void MatchDisplayer_M::OnStageSelected() {
    MatchDisplayer::OnStageSelected();
    ChooseFrame(true);
    NeedsDesktopUpscale = true;
}

void MatchDisplayer_M::OnRobotSelected() {
    MatchDisplayer::OnRobotSelected();
    ChooseFrame(false);
    NeedsDesktopUpscale = false;
}

// Clears both parents, not just the current LineParent: after a change of frame the previous
// drawing still hangs under the other one.
void MatchDisplayer_M::DestroyLines() {
    if (auto* parent = MedLineParent.Get()) TransformExtensions::DestroyAllChildren(*parent);
    if (auto* parent = BigLineParent.Get()) TransformExtensions::DestroyAllChildren(*parent);
}

std::vector<LineInformation> MatchDisplayer_M::PreprocessLineInformation(std::vector<LineInformation> lines,
                                                                         bool isPixelArt) {
    // Pixel art passes through unscaled in any mode, and other drawings are enlarged only while
    // the Sync stage's flag is set.
    if (isPixelArt || !NeedsDesktopUpscale) return lines;
    return UpscaleDesktopLines(std::move(lines));
}

std::vector<LineInformation> MatchDisplayer_M::UpscaleDesktopLines(std::vector<LineInformation> lines) {
    // One desktop line is enough to scale the whole drawing, phone lines included, so that the
    // lines keep their places relative to each other. An empty list also returns here.
    if (std::all_of(lines.begin(), lines.end(), [](const LineInformation& l) { return l.IsMobileLine; })) return lines;
    float m = 0;
    bool any = false;
    for (const auto& line : lines)
        for (const auto& p : line.Points) {
            m = any ? std::max(m, p.x) : p.x;
            any = true;
        }
    // No point to measure, or nothing to the right of 0: no enlargement.
    const float f = (!any || m <= 0) ? 1.0f : std::min(1.0f / m, kMaxUpscale);
    // These shifts keep the points x = 0.5 and y = 1/6 in place. With f = 1.25, ox is 0.125, so x
    // = 0.5 stays 0.5 and x = 0.8 becomes 0.875.
    const float ox = (f - 1) * 0.5f;
    const float oy = (f - 1) / 6.0f;
    for (auto& line : lines) {
        // Applied even when f is 1, so the lines get wider although their points do not move.
        line.ScaleFactorWidth *= kMobileWidthFactor;
        for (auto& p : line.Points) {
            p.x = p.x * f - ox;
            p.y = p.y * f - oy;
        }
        // Marks the copy as phone lines, so a second pass would return it unchanged instead of
        // enlarging it again.
        line.IsMobileLine = true;
    }
    return lines;
}

void MatchDisplayer_M::ShowBigPreview() {
    // DisplayedLines holds the prepared lines, so the preview opens with any enlargement already
    // applied; with no lines it does not open.
    if (DisplayedLines.empty()) return;
    if (auto* preview = BigPreview.Get()) {
        preview->Object().SetAsLastSibling();  // over the tab's own buttons
        preview->Open(DisplayedLines);
    }
}

}  // namespace scrivora
