#pragma once
// The viewer of a saved match in the sketchbook: MatchDisplayer draws one drawing of the
// shown match and switches between the three selectors (a chain's player, round and
// step; a Sync player's rounds; an ML player's rounds with the classifier's verdict).
// MatchDisplayer_M is the phone layout (two frame sizes, desktop drawings of the Sync
// stage enlarged) and SBMSelectorChain_M steps through a chain with page dots.
//
// Nicks, prompts and guesses were typed by other players: they are stripped of markup
// before they reach a label. The numbering and rescaling change only what is shown; the
// stored drawings stay as recorded. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"
#include "menus/selectors/PaginationPageDisplay.h"
#include "menus/selectors/PopupSelector.h"
#include "menus/selectors/PopupDialogues.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "sketchbook/book/SketchbookServices.h"
#include "sketchbook/matches/SavedMatch.h"
#include "ui/forms/pickers/SlottedSlider.h"
#include "ui/forms/pickers/ZoDropdown.h"
#include "ui/forms/rows/BigPreview.h"
#include "ui/text/TextPostProcessing.h"

namespace scrivora {

class MatchDisplayer;

// One choice among texts with previous and next buttons (the sketches tab's granularity).
// The label shows the chosen text, or the chosen number with Postfix ("2/3").
class SBMChoice final : public platform::Component {
public:
    platform::Handle<platform::Label> Text;
    std::string Postfix;
    bool ShowNumber = false;
    platform::Event<int> OnChanged;

    void SetOptions(std::vector<std::string> options);
    const std::vector<std::string>& Options() const { return options_; }
    int Index() const { return index_; }
    // Selects (clamped) and, when asked, announces the change.
    void SetIndex(int index, bool notify);
    // The player's choice (a click on an entry or an arrow).
    void Choose(int index) { SetIndex(index, true); }

private:
    void Refresh();
    std::vector<std::string> options_;
    int index_ = 0;
};

class SBMSelector : public platform::Component {
public:
    platform::Handle<platform::Label> Title;
    // Desktop: the player and round drop-downs. A selector is a desktop one when Player is set.
    platform::Handle<ZoDropdown> Player, Rounds;
    // Phone: the player pop-up (nicks, a dialogue entry with a head per nick) and the round
    // pop-up (numbered entries, "/N" after the chosen number).
    platform::Handle<PopupSelectorText> PlayerPop;
    platform::Handle<PU_ChooseItemDialogueImageEntryCreator> PlayerCreator;
    platform::Handle<PopupSelector> RoundsPop;
    platform::Handle<TextPostProcessorAddPostfix> RoundsPopPostPro;
    platform::Handle<PU_ChooseItemDialogueEntryCreator> RoundsCreator;

    bool IsDesktop() const { return static_cast<bool>(Player); }
    virtual void Show(std::shared_ptr<const SavedMatch> match, MatchDisplayer& displayer) = 0;
    void Hide() { Object().SetActive(false); }
    virtual void RemoveListeners();
    virtual void RestoreListeners();
    virtual void OnPlayerChanged() = 0;
    virtual void OnRoundChanged() = 0;

    const std::vector<std::string>& Nicks() const { return nicks; }
    const std::vector<std::int32_t>& ValidRounds() const { return validRounds; }
    // The catalogue id of each nick's head ("" for none).
    const std::vector<std::string>& HeadIds() const { return heads; }
    const std::string& CurrentNick() const { return currentNick; }
    std::int32_t CurrentRound() const { return currentRound; }
    int PlayerIndex() const;
    int RoundIndex() const;

protected:
    void AddPlayerOptions(const std::vector<std::string>& nickList);
    void AddRoundsOptions(const std::vector<std::string>& labels);
    std::vector<std::string> RoundLabels() const;
    // Selects a round without announcing it.
    void SetRoundIndex(int index);
    const SketchbookServices& Services() const;

    std::vector<std::string> nicks, heads;
    std::vector<std::int32_t> validRounds;
    std::string currentNick;
    std::int32_t currentRound = -1;
    MatchDisplayer* host = nullptr;
    std::shared_ptr<const SavedMatch> currentMatch;
    platform::Event<int>::Scoped playerListener_, roundListener_;
    platform::Event<>::Scoped playerPopListener_, roundPopListener_;
    // Set while the selector fills its own controls: their change events are not the player's.
    bool filling_ = false;
};

class SBMSelectorChain : public SBMSelector {
public:
    // Desktop: one notch per step of the shown chain.
    platform::Handle<SlottedSlider> ChainStepSelector;
    platform::Handle<platform::Label> PromptLabel, PromptLabelFull, DrawerNick, GuessLabel, GuessLabelFull, GuesserNick;
    // The catalogue ids of the shown step's heads.
    std::string DrawerHeadId, GuesserHeadId;

    void Show(std::shared_ptr<const SavedMatch> match, MatchDisplayer& displayer) override;
    void RemoveListeners() override;
    void RestoreListeners() override;
    void OnPlayerChanged() override;
    void OnRoundChanged() override;
    void OnChainStepChanged(bool force);
    virtual int GetStepSelectorValue() const;
    std::int32_t CurrentStep() const { return currentStep; }
    std::int32_t StepCount() const { return stepCount; }

protected:
    virtual void SetUpSteps(int count);
    std::int32_t currentStep = -1;
    std::int32_t stepCount = 0;
    platform::Event<int>::Scoped stepListener_;
};

class SBMSelectorChain_M final : public SBMSelectorChain {
public:
    platform::Handle<PaginationPageDisplay> PageDisplay;
    platform::Handle<platform::Button> PrevButton, NextButton;

    int GetStepSelectorValue() const override;
    void RemoveListeners() override;
    void RestoreListeners() override;
    void Previous();
    void Next();

protected:
    void SetUpSteps(int count) override;
};

class SBMSelectorSync final : public SBMSelector {
public:
    platform::Handle<platform::Label> WordLabel, NickLabel;
    std::string CharacterHeadId;

    void Show(std::shared_ptr<const SavedMatch> match, MatchDisplayer& displayer) override;
    void OnPlayerChanged() override;
    void OnRoundChanged() override;
};

class SBMSelectorRobot final : public SBMSelector {
public:
    platform::Handle<platform::Label> WordLabel, NickLabel, ConfidenceLabel;
    platform::Handle<platform::SceneObject> Correct, Incorrect;
    std::string CharacterHeadId;

    void Show(std::shared_ptr<const SavedMatch> match, MatchDisplayer& displayer) override;
    void OnPlayerChanged() override;
    void OnRoundChanged() override;
    // "{0:0.#}%" of the confidence times 100 (0.8734 -> "87.3%").
    static std::string ConfidenceText(float confidence);
};

class MatchDisplayer : public platform::Component {
public:
    platform::Handle<platform::SceneObject> LineParent;
    platform::Handle<SBMSelectorChain> ChainSelector;
    platform::Handle<SBMSelectorSync> SyncSelector;
    platform::Handle<SBMSelectorRobot> RobotSelector;
    platform::Handle<platform::Button> SketchbookExport, GifExport;
    const SketchbookServices* Services = nullptr;

    std::vector<LineInformation> DisplayedLines;
    std::vector<LineInformation> OriginalLinesInfo;
    bool IsPixelArt = false;
    std::shared_ptr<SavedMatch> CurrentMatch;

    void Show(std::shared_ptr<SavedMatch> match);
    void Hide() { Object().SetActive(false); }
    void SetSelectedLines(const std::vector<LineInformation>* lines, bool isPixel,
                          const std::vector<LineInformation>* originalLinesInfo);
    // How many drawing elements the last drawing spawned.
    std::size_t SpawnedCount() const { return spawned_; }

protected:
    virtual void OnChainSelected();
    virtual void OnStageSelected();
    virtual void OnRobotSelected();
    virtual void DestroyLines();
    virtual std::vector<LineInformation> PreprocessLineInformation(std::vector<LineInformation> lines, bool isPixelArt);
    void Interactable(platform::Handle<platform::Button>& button, bool on);

    std::size_t spawned_ = 0;
};

class MatchDisplayer_M final : public MatchDisplayer {
public:
    static constexpr float kMaxUpscale = 1.45f;
    static constexpr float kMobileWidthFactor = 1.1f;

    platform::Handle<platform::SceneObject> MedFrameGO, BigFrameGO, MedLineParent, BigLineParent;
    // The enlarged preview of the shown drawing (none: no preview).
    platform::Handle<scrivora::BigPreview> BigPreview;
    bool NeedsDesktopUpscale = false;

    // The preview button: opens the enlarged preview with the lines shown, if any.
    void ShowBigPreview();

    // Desktop drawings enlarged for the phone's big frame: by 1 / the largest x, at most
    // 1.45, shifted left and up; phone lines stay as they are when every line is one.
    static std::vector<LineInformation> UpscaleDesktopLines(std::vector<LineInformation> lines);

protected:
    void OnChainSelected() override;
    void OnStageSelected() override;
    void OnRobotSelected() override;
    void DestroyLines() override;
    std::vector<LineInformation> PreprocessLineInformation(std::vector<LineInformation> lines,
                                                           bool isPixelArt) override;

private:
    void ChooseFrame(bool big);
};

}  // namespace scrivora
