// Lays out the feature vote overlay from plain dialog widgets.
#include "cosmetics/polls/FeatureVotingPanel.h"

#include "app/dialogs/BoxWidgets.h"
#include "app/text/Localisation.h"
#include "ui/buttons/ZoButtonInactive.h"

namespace scrivora {

namespace bw = boxwidgets;

// Builds the overlay's objects and gives a FeatureVotingPrompt pointers to the parts it drives:
// the cover, the panel, the option rows and the two buttons. Each row gets a FeatureVotingOption
// that knows its own label, background and shadow, so the prompt can restyle it on selection.
// Clicks on rows are wired here, but Vote and Skip are wired later by the prompt's Init, which
// also hides the overlay. The caller fills in the deadline, preference key and skip identifier
// before that start.
FeatureVotingPrompt* BuildFeatureVotingPanel(platform::SceneObject& parent, FeatureVotingServices services,
                                             const std::string& question,
                                             const std::vector<FeatureVotingOptionSpec>& options,
                                             const Localisation& loc) {
    auto& root = bw::Place(parent, "FeatureVoting", {0, 0}, {0, 0}).Object();
    bw::Fill(root);
    auto* prompt = root.AddComponent<FeatureVotingPrompt>(std::move(services));
    prompt->RaycastBlock = &bw::Cover(root)->Object();
    // Each option adds 90 to a base of 200. Three options give height 470 and top 235, so rows sit
    // at 105, 15 and -75 and the buttons at -180, clear of the last row.
    const float height = 200.0f + 90.0f * static_cast<float>(options.size());
    platform::SceneObject& ui = bw::Panel(root, "PromptUI", {0, 0}, {640, height}, bw::PanelColour())->Object();
    prompt->PromptUI = &ui;
    const float top = height / 2;
    bw::Text(ui, "Question", {0, top - 50}, {600, 60}, question, 34);
    auto& list = bw::Place(ui, "Options", {0, 0}, {640, height});
    for (std::size_t i = 0; i < options.size(); ++i) {
        const float y = top - 130 - 90 * static_cast<float>(i);
        auto& row = bw::Place(list.Object(), "Option" + std::to_string(i), {0, y}, {560, 76}).Object();
        platform::Image* shadow = bw::Panel(row, "Shadow", {6, -6}, {560, 76}, {0, 0, 0, 0.35f});
        platform::Label* title = nullptr;
        platform::Button* button = bw::TextButton(row, "Button", {0, 0}, {560, 76}, options[i].title, {}, &title);
        auto* option = row.AddComponent<FeatureVotingOption>();
        option->_analyticsIdentifier = options[i].analyticsIdentifier;
        option->TitleText = title;
        option->BGImage = button->targetGraphic.Get();
        // The normal colours are taken from the widgets as built, so deselecting a row restores
        // its look.
        option->BGColorNormal = option->BGImage != nullptr ? option->BGImage->color : bw::ButtonColour();
        option->TitleColorNormal = title != nullptr ? title->color : bw::InkColour();
        option->Shadow = &shadow->Object();
        // The option's Prompt is still null here; a click does nothing until Init sets it.
        button->onClick.Subscribe([option] { option->OnClicked(); });
        prompt->_featureVotingOptions.push_back(option);
    }
    platform::Button* vote =
        bw::TextButton(ui, "Vote", {-140, -top + 55}, {240, 70}, loc.GetLoc(TranslateKey::Vote), {});
    prompt->_voteButton = vote->Object().AddComponent<ZoButtonInactive>();
    prompt->_skipButton =
        bw::TextButton(ui, "Skip", {140, -top + 55}, {240, 70}, loc.GetLoc("UIKey.FeatureVoteSkip"), {});
    return prompt;
}

}  // namespace scrivora
