#pragma once
// The battle-royale canvas on its sliding tablet. Before the match it is a practice
// canvas (lobby mode): after every finished stroke the GU-355 guesses the drawing with the
// on-device classifier. During the match it is the round canvas: it shows the round's
// figures and label, draws in full colour under the round's modifier, and submits the
// drawing once per round to the match manager (and, outside the weight modifier, to the
// image archive with the round's label). BattleRoyalDrawModuleInfection gives it the red
// epic look and flashes the modifier's warning. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/canvas/IngameDrawModule.h"
#include "modes/ai/royale/draw/BRMLRoundInfoDisplay.h"
#include "modes/ai/royale/match/BattleRoyaleMatchManager.h"

namespace scrivora {

class BattleRoyalDrawModuleInfection final : public platform::Component {
public:
    float WarningOverlayDuration = 3.0f;
    std::string InvisText = "Invisible", GravityText = "Gravity", TimeText = "Time";
    RequiredHook<void(const std::string& clip, float volume)> playSound{"BattleRoyalDrawModuleInfection", "playSound"};
    std::string WarningClip = "WarningClip";
    bool IsMobile = false;
    MLBRRoundInfoAnim* InfoPanel = nullptr;  // desktop: its start position moves
    platform::Vector2 StartPosForInfoPanel{0, 0};

    // What the look shows.
    bool Epic = false;
    std::string Glyph, Fill, WarningText;  // sprite names of the glyph and its filling
    bool WarningOverlayShown = false;

    void SetEpic();
    void SetWarning(GameSpecialMode mode);

private:
    platform::TimedStep HideWarningLater();
};

// What the canvas asks of the scene: the tablet, the classifier, the archive, cursors.
struct BattleRoyalDrawHooks {
    // TabletMover: slides in (then runs `arrived` once) or out; whether it is up.
    RequiredHook<void(std::function<void()> arrived)> tabletAppear{"BattleRoyalDrawHooks", "tabletAppear"};
    RequiredHook<void()> tabletDisappear{"BattleRoyalDrawHooks", "tabletDisappear"};
    RequiredHook<bool()> tabletUp{"BattleRoyalDrawHooks", "tabletUp"};
    // MLProcessor.Predict (classification only) of a drawing: the label index, -1 for none.
    // Optional: only a machine that runs the classifier model has it; then nothing is guessed.
    OptionalHook<std::int16_t(const std::vector<LineInformation>& lines)> classify;
    // LabelDictionary.GetLocalisedLabel(index, prefix).
    RequiredHook<std::string(std::int16_t label, bool withPrefix)> localisedLabel{"BattleRoyalDrawHooks",
                                                                                  "localisedLabel"};
    // ArchiveImage.SendImage for AIBattleRoyal.
    // Optional: a client without the archive's HTTP client archives nothing.
    OptionalHook<void(const std::string& word, const std::vector<LineInformation>& lines)> archive;
    // GameCursors: the drawing cursor (true) or the default one.
    RequiredHook<void(bool drawing)> drawingCursor{"BattleRoyalDrawHooks", "drawingCursor"};
    // MenuSounds ("back").
    RequiredHook<void(const char* which)> menuSound{"BattleRoyalDrawHooks", "menuSound"};
    // BattleRoyalMatchManager.SendDrawing (empty: the BRManager's).
    // Optional: empty, the BRManager's.
    OptionalHook<void(std::vector<LineInformation> lines)> sendDrawing;
    // DrawingToolHub.ConfigureForSpecialMode.
    RequiredHook<void(GameSpecialMode mode)> configureForSpecialMode{"BattleRoyalDrawHooks", "configureForSpecialMode"};
};

class BattleRoyalDrawModule final : public IngameDrawModule, public IBattleRoyalCanvas {
public:
    BattleRoyalMatchManager* BRManager = nullptr;
    BRMLRoundInfoDisplay_Abstract* RoundInfoDisplay = nullptr;
    BattleRoyalDrawModuleInfection* Infection = nullptr;
    platform::Handle<platform::SceneObject> BackToLobbyButton, InGameRoundInfo, InLobbyInfo, SpeechBubble, GuesserGu,
        SubmitButton;
    BattleRoyalDrawHooks DrawHooks;

    std::string GUGuess;
    bool InLobbyMode = false;
    GameSpecialMode RoundSpecialMode = GameSpecialMode::Normal;
    bool HasSubmit() const { return hasSubmit_; }
    const std::string& RoundLabel() const { return roundLabel_; }

    GameSpecialMode SpecialMode() const override { return RoundSpecialMode; }
    CanvasColorMode ColorMode() const override { return CanvasColorMode::RGB; }
    void ConfigureTools() override {}
    void SetWord(const std::string& word, bool clearDrawingOnWordChange) override;
    void SubmitDrawing() override;
    std::string DumpClassName() const override { return "BattleRoyalDrawModule"; }

    // Practice canvas (the scene's practice control).
    void SetActive();
    void SetActive(const std::string& word, int players, int round, int toEliminate);
    void ConfigureMode();

    // ---- IBattleRoyalCanvas
    void OpenRound(const std::string& word, int players, int round, int toEliminate) override {
        SetActive(word, players, round, toEliminate);
    }
    void SetRoundSpecialMode(GameSpecialMode mode) override { RoundSpecialMode = mode; }
    void BackToLobby() override;
    void HideCanvas() override { Object().SetActive(false); }
    void SetEpic() override {
        if (Infection) Infection->SetEpic();
    }
    void SetWarning(GameSpecialMode mode) override {
        if (Infection) Infection->SetWarning(mode);
    }

protected:
    void OnUpdate() override;
    void OnFinishDrawingCurrent(DrawableElement& element) override;

private:
    bool hasSubmit_ = false;
    std::string roundLabel_;
};

}  // namespace scrivora
