// The battle-royale canvas ("BattleRoyal" is the class's own spelling): practice guesses before the
// match, then the round's canvas with its epic look and warnings.
#include "modes/ai/royale/draw/BattleRoyaleDrawModule.h"

#include "platform/runtime/StepAwaitables.h"

namespace scrivora {
namespace {

void Show(platform::Handle<platform::SceneObject>& handle, bool shown) {
    if (auto* object = handle.Get()) object->SetActive(shown);
}

}  // namespace

// ---- the epic look

void BattleRoyalDrawModuleInfection::SetEpic() {
    Epic = true;  // never undone in the scene
    // The panel does not jump: Announce reads StartPos, so the new place counts from the next
    // announcement. Phones have no such panel position.
    if (!IsMobile && InfoPanel) InfoPanel->StartPos = StartPosForInfoPanel;
}

void BattleRoyalDrawModuleInfection::SetWarning(GameSpecialMode mode) {
    switch (mode) {
        case GameSpecialMode::Weight: Glyph = "Gravity", Fill = "GravityFill", WarningText = GravityText; break;
        case GameSpecialMode::Invisible: Glyph = "Invis", Fill = "InvisFill", WarningText = InvisText; break;
        // Any mode other than Weight and Invisible, Normal included, gets the time warning.
        default: Glyph = "Time", Fill = "TimeFill", WarningText = TimeText; break;
    }
    if (playSound) playSound(WarningClip, 0.5f);
    WarningOverlayShown = true;
    // Drops the hide step of an earlier warning. With the default 3 seconds, a second warning 2
    // seconds after the first stays until second 5; the old step would have hidden it at second 3.
    StopAllSteps();
    StartStep(HideWarningLater());
}

platform::TimedStep BattleRoyalDrawModuleInfection::HideWarningLater() {
    co_await platform::WaitSeconds(WarningOverlayDuration);
    WarningOverlayShown = false;
}

// ---- the canvas

void BattleRoyalDrawModule::OnUpdate() {
    // The assignment in the condition is intended: Prepared keeps the result, and the tick runs
    // only if it is true.
    if ((Prepared = PrepareUpdateTick())) OnUpdateTick();
}

void BattleRoyalDrawModule::SetActive(const std::string& word, int players, int round, int toEliminate) {
    Object().SetActive(true);
    if (DrawHooks.tabletAppear) {
        DrawHooks.tabletAppear([this] {
            // The surface is looked up on arrival, not now, because the gravity ground may have
            // replaced it at the end of SetActive.
            if (DrawableSurface* surface = Surface()) surface->ForceInit();
        });
    }
    // Opens the new round for its one submission.
    hasSubmit_ = false;
    // Has to be set before ConfigureMode, which chooses the visible controls by it.
    InLobbyMode = false;
    IsActive = true;
    // Must precede ConfigureMode: SetWord copies LastWord into roundLabel_, and ConfigureMode then
    // overwrites LastWord with "#".
    SetWord(word, true);
    ConfigureTools();
    ConfigureMode();
    Hooks->ClearFillableStrokes();
    SetRGBColor(Color{0, 0, 0, 1}, true, true, false, false);
    if (DrawHooks.drawingCursor) DrawHooks.drawingCursor(true);
    if (RoundInfoDisplay) RoundInfoDisplay->SetBasic(players, toEliminate, round);
    // The modifier is read here and on the next line, so SetRoundSpecialMode has to be called
    // before the round is opened.
    if (DrawHooks.configureForSpecialMode) DrawHooks.configureForSpecialMode(SpecialMode());
    // A null ground leaves the current surface in use.
    if (DrawableSurface* ground = Hooks->SetGroundGravity(SpecialMode() == GameSpecialMode::Weight)) SetSurface(ground);
}

// Opens an empty round, then switches to practice. ConfigureMode must run again because the first
// run, with InLobbyMode false, showed the submit button and round information.
void BattleRoyalDrawModule::SetActive() {
    SetActive("", 0, 0, 0);
    InLobbyMode = true;
    ConfigureMode();
}

void BattleRoyalDrawModule::BackToLobby() {
    // With no tabletUp hook the tablet counts as down, and the call does nothing.
    const bool up = DrawHooks.tabletUp && DrawHooks.tabletUp();
    if (!up || !InLobbyMode) return;
    if (DrawHooks.menuSound) DrawHooks.menuSound("back");
    if (DrawHooks.tabletDisappear) DrawHooks.tabletDisappear();
}

void BattleRoyalDrawModule::SetWord(const std::string& word, bool clearDrawingOnWordChange) {
    IngameDrawModule::SetWord(word, clearDrawingOnWordChange);
    // The round's label, kept for the archive: LastWord is "#" again after each opening.
    roundLabel_ = LastWord;
    if (RoundInfoDisplay) RoundInfoDisplay->Show(word);
}

void BattleRoyalDrawModule::ConfigureMode() {
    LastWord = "#";  // the next SetWord with any real word clears the canvas
    Show(GuesserGu, InLobbyMode);
    // The bubble stays hidden until a finished stroke brings a guess.
    Show(SpeechBubble, false);
    Show(SubmitButton, !InLobbyMode);
    Show(BackToLobbyButton, InLobbyMode);
    Show(InGameRoundInfo, !InLobbyMode);
    Show(InLobbyInfo, InLobbyMode);
}

void BattleRoyalDrawModule::OnFinishDrawingCurrent(DrawableElement& element) {
    IngameDrawModule::OnFinishDrawingCurrent(element);
    // Guesses belong to practice alone; without a classifier the bubble is never brought up.
    if (!InLobbyMode || !DrawHooks.classify) return;
    const std::int16_t guess = DrawHooks.classify(GetDrawingAsLineInfo(false, false));
    GUGuess = DrawHooks.localisedLabel ? DrawHooks.localisedLabel(guess, false) : std::to_string(guess);
    // Off and on again, so the bubble pops up anew.
    Show(SpeechBubble, false);
    Show(SpeechBubble, true);
}

void BattleRoyalDrawModule::SubmitDrawing() {
    // Once per round; the practice canvas never uploads.
    if (hasSubmit_ || InLobbyMode) return;
    // Set before the work starts, so a call arriving from one of the hooks below returns at once.
    hasSubmit_ = true;
    if (DrawHooks.drawingCursor) DrawHooks.drawingCursor(false);
    for (auto& button : ButtonsToDisableOnSubmit) Show(button, false);
    if (DrawableSurface* surface = Surface()) surface->ForceInit();
    std::vector<LineInformation> lines = GetDrawingAsLineInfo(true, true);
    // Archiving comes before sending, which moves the lines away. It uses roundLabel_ because
    // LastWord no longer holds the label.
    if (SpecialMode() != GameSpecialMode::Weight && DrawHooks.archive) DrawHooks.archive(roundLabel_, lines);
    // The hook takes precedence over BRManager. With neither set the drawing goes nowhere, yet the
    // tablet still slides out.
    if (DrawHooks.sendDrawing) DrawHooks.sendDrawing(std::move(lines));
    else if (BRManager)
        BRManager->SendDrawing(std::move(lines));
    if (DrawHooks.tabletDisappear) DrawHooks.tabletDisappear();
}

}  // namespace scrivora
