// The Chain guessing screen: the handed drawing redrawn per version and kept covered until
// accepted; a sent guess stays locked.
#include "modes/chain/screens/ChainGuessModule.h"

#include <algorithm>
#include <memory>

#include "core/text/TalvenStringExt.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawHelpers.h"
#include "match/prompts/MatchScreenCaches.h"
#include "canvas/CanvasWorldArea.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Runs one guessing turn: SetActive resets the state, draws and plays the optional get-ready
// sequence, then BeginGuessing hooks up the header's bubble and starts the countdown. The player's
// submit and the countdown's expiry both end in SendGuessToHost, which caches and sends the
// sanitised text and then locks the turn through SetHasSubmitted. hasSubmitted_ and the cached
// guess outlive Hide and are reset only when SetActive is told to clear them, so a reopened turn
// can come back locked. Context, the bubble and the scene handles may be null, and each step
// checks what it uses.
ChainHeaderBubbleGuess* ChainGuessModule::GuessBubble() const {
    return Context != nullptr && Context->header != nullptr ? Context->header->ActiveGuessBubble() : nullptr;
}

MatchScreenCaches& ChainGuessModule::Caches() {
    return MatchScreenCaches::Of(Context != nullptr ? Context->Services().match : nullptr, ownCaches_);
}

void ChainGuessModule::OnDisabled() {
    if (auto* countdown = timer.Get()) countdown->Deactivate();
}

void ChainGuessModule::SetActive(const std::vector<LineInformation>& drawing, const SyncedTimerState& phaseTimer,
                                 bool showPrepareAnimation, bool clearCachedGuess) {
    // Stored first because BeginGuessing reads it later, possibly after the get-ready sequence has
    // finished.
    phaseTimer_ = phaseTimer;
    dialogueShowing_ = false;
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    // The flag and the cached guess are cleared together. When they are kept, BeginGuessing locks
    // the bubble again and ResendGuessToHost still has its text.
    if (clearCachedGuess) {
        hasSubmitted_ = false;
        Caches().CachedGuess.clear();
    }
    if (auto* screen = ScreenObject.Get()) screen->SetActive(true);
    UpdateDrawing(drawing);
    if (Context) Context->PleaseWait(false);
    GetReady* ready = GetReadyPrompt.Get();
    // Without a sequence to play, guessing starts within this call; otherwise the countdown stays
    // stopped until the sequence calls back.
    if (!showPrepareAnimation || ready == nullptr) {
        BeginGuessing();
        return;
    }
    if (Context) Context->Services().StopMusic();
    const std::string text = Context ? Context->Services().Loc("PleaseGuess") : "PleaseGuess";
    // The callback holds a handle, not a raw pointer, because the module may be gone when the
    // sequence ends.
    ready->Play(text, [handle = platform::Handle<ChainGuessModule>(this)] {
        if (ChainGuessModule* self = handle.Get()) self->BeginGuessing();
    });
}

void ChainGuessModule::BeginGuessing() {
    if (GetReady* ready = GetReadyPrompt.Get()) ready->Hide();
    if (Context) Context->Services().Song("ChainGuess", phaseTimer_);
    if (ChainHeaderBubbleGuess* bubble = GuessBubble()) {
        bubble->ConfigureGuessMode([handle = platform::Handle<ChainGuessModule>(this)] {
            if (ChainGuessModule* self = handle.Get()) self->UserSubmit();
        });
        // A guess already sent (a reconnection into the same turn) stays locked.
        if (hasSubmitted_) bubble->SetHasSubmitted();
    }
    // With the guess already sent, no countdown is started, so an expiry cannot send again.
    if (hasSubmitted_) return;
    if (auto* countdown = timer.Get())
        countdown->Activate(
            phaseTimer_,
            [handle = platform::Handle<ChainGuessModule>(this)] {
                // Expiry goes past UserSubmit, so neither chat focus nor an open confirmation
                // holds the guess back.
                if (ChainGuessModule* self = handle.Get()) self->SendGuessToHost();
            },
            false);
}

void ChainGuessModule::UpdateDrawing(const std::vector<LineInformation>& drawing) {
    platform::SceneObject* parent = LineParent.Get();
    if (parent == nullptr) return;
    parent->SetActive(true);
    parent->DestroyAllChildren();
    // Both the strokes and an initialised pixel grid are emptied on every redraw, since one
    // version may be strokes and the next pixel art.
    PixelArtHost* host = PixelArtModule ? PixelArtModule.Get()->PixelHost.Get() : nullptr;
    if (host != nullptr && host->Initialised) host->Clear(false);
    // Another player's drawing stays covered until the player accepts it.
    if (ConModDrawing* cover = Moderation.Get()) cover->SetLines(drawing);
    FitToWorldBox(DrawingArea.Get(), parent);
    // One pixel-art entry sends the whole drawing to the grid; an empty drawing takes the stroke
    // path.
    const bool pixelArt =
        std::any_of(drawing.begin(), drawing.end(), [](const LineInformation& l) { return l.IsPA(); });
    if (!pixelArt) {
        if (Drawing == nullptr) return;
        std::vector<LineInformation> lines = drawing;
        Drawing->Helpers().SpawnDrawElements(LocalDrawModule, lines, *parent, 0, false, false, true);
        return;
    }
    PixelArtDrawModule* module = PixelArtModule.Get();
    if (module == nullptr || LocalDrawModule == nullptr) return;
    // Only the grid is set up here: setting up the companion would make it the drawing
    // screen's own and take that screen's grid away from it.
    if (PixelArtHost* grid = module->PixelHost.Get()) {
        grid->Setup(*module, *LocalDrawModule, Context != nullptr ? Context->Granularity() : 1, false, {}, {});
        grid->SetActive(true);
        // The grid gets its own shared copy, so it does not depend on the caller's vector staying
        // alive.
        grid->DisplayImage(std::make_shared<const std::vector<LineInformation>>(drawing), false);
    }
}

std::size_t ChainGuessModule::ShownStrokes() const {
    const platform::SceneObject* parent = LineParent.Get();
    if (parent == nullptr) return 0;
    std::size_t n = 0;
    // Children already marked for destruction can still be listed after a redraw, so they are
    // skipped.
    for (platform::SceneObject* child : parent->Children())
        if (!child->IsBeingDestroyed() && child->ActiveSelf()) ++n;
    return n;
}

void ChainGuessModule::UserSubmit() {
    if (Context != nullptr && (Context->chat.IsSelected() || Context->chat.WasJustClosed())) return;
    if (dialogueShowing_ || hasSubmitted_) return;
    ChainHeaderBubbleGuess* bubble = GuessBubble();
    if (bubble == nullptr) return;
    // The test uses the sanitised text, so input that sanitises to nothing also asks for
    // confirmation.
    if (!TalvenStringExt::SanitizeWord(bubble->GetCurrentGuessInput()).empty()) {
        SendGuessToHost();
        return;
    }
    // Set before the box opens, so a second submit while it is showing is ignored.
    dialogueShowing_ = true;
    if (Context == nullptr || !Context->showPromptBox) {
        // No prompt box to ask with: the empty guess is not sent on the player's own submit.
        dialogueShowing_ = false;
        return;
    }
    const platform::Handle<ChainGuessModule> handle(this);
    Context->showPromptBox(
        Context->Services().Loc("SureYouWantToSubmit"),
        [handle] {
            // If the countdown sends the guess or a new turn opens while the box is up, the flag
            // is cleared and a late accept does nothing.
            if (ChainGuessModule* self = handle.Get(); self != nullptr && self->dialogueShowing_)
                self->SendGuessToHost();
        },
        [handle] {
            if (ChainGuessModule* self = handle.Get()) self->dialogueShowing_ = false;
        });
}

// The ready mark is set and the dialogue flag cleared before the guards, so both happen even when
// there is no bubble or the guess was already sent.
void ChainGuessModule::SendGuessToHost() {
    if (Context && Context->setLocalReady) Context->setLocalReady();
    dialogueShowing_ = false;
    ChainHeaderBubbleGuess* bubble = GuessBubble();
    if (bubble == nullptr || hasSubmitted_) return;
    const std::string guess = TalvenStringExt::SanitizeWord(bubble->GetCurrentGuessInput());
    // An expired empty guess is cached as empty, which makes ResendGuessToHost send nothing.
    Caches().CachedGuess = guess;
    if (Context) Context->Services().Click();
    if (Context != nullptr && Context->player != nullptr) Context->player->SubmitGuess(guess, false);
    if (Context) Context->PleaseWait(true);
    std::int32_t drawingId = 0;
    // The drop runs only after the first hook has returned true and filled in drawingId; the
    // initial 0 is never passed on as an id.
    if (Context != nullptr && Context->assignedGuessDrawing && Context->assignedGuessDrawing(drawingId) &&
        Context->dropDrawingCallbacks)
        Context->dropDrawingCallbacks(drawingId);
    SetHasSubmitted();
}

// Does not look at hasSubmitted_, because it repeats a guess that was already sent; the true
// passed here is false on the first send.
void ChainGuessModule::ResendGuessToHost() {
    const std::string& cached = Caches().CachedGuess;
    if (!cached.empty() && Context != nullptr && Context->player != nullptr) Context->player->SubmitGuess(cached, true);
}

// The expiry action is removed in any case, but the turn counts as submitted only if there is a
// bubble to lock.
void ChainGuessModule::SetHasSubmitted() {
    if (auto* countdown = timer.Get()) countdown->RemoveAction();
    if (ChainHeaderBubbleGuess* bubble = GuessBubble()) {
        bubble->SetHasSubmitted();
        hasSubmitted_ = true;
    }
}

void ChainGuessModule::SetInputFocus() {
    if (ChainHeaderBubbleGuess* bubble = GuessBubble()) bubble->SetInputFocus();
}

// Also called on screens that have just been built and never opened, so it must work from any
// state.
void ChainGuessModule::Hide() {
    if (auto* countdown = timer.Get()) countdown->Deactivate();
    if (ConModDrawing* cover = Moderation.Get()) cover->Disable(false);
    if (GetReady* ready = GetReadyPrompt.Get()) ready->Hide();
    if (auto* parent = LineParent.Get()) {
        parent->DestroyAllChildren();
        parent->SetActive(false);
    }
    if (auto* screen = ScreenObject.Get()) screen->SetActive(false);
}

// Also false when the screen itself is active but a parent is not.
bool ChainGuessModule::IsShowing() const {
    const auto* screen = ScreenObject.Get();
    return screen != nullptr && screen->ActiveInHierarchy();
}

}  // namespace scrivora
