// Builds the Chain header row: the bubble manager with its bubble templates and the button popper.
#include "modes/chain/header/ChainHeader.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using boxwidgets::InkColour;
using boxwidgets::Panel;
using boxwidgets::Place;
using boxwidgets::Text;

// Builds what both kinds of header bubble share. It does not call Spawn: the caller adds its own
// widgets first and spawns last.
template <class TBubble>
TBubble* HeaderBubble(platform::SceneObject& container, const std::string& name, MatchContext* match) {
    auto* background = Panel(container, name, {0, 0}, {56, 50}, {0.82f, 0.82f, 0.84f, 1});
    background->raycastTarget = false;
    auto& object = background->Object();
    auto* bubble = object.AddComponent<TBubble>();
    bubble->Background = background;
    // The same size as an active bubble gets in Paint, while the background starts at the small 56
    // by 50.
    auto& large = Place(object, "Large", {0, 0}, {440, 120});
    bubble->LargeContent = &large.Object();
    bubble->From = PromptHeadView::Build(large.Object(), "From", {-185, 8}, 56, match);
    bubble->Me = PromptHeadView::Build(large.Object(), "Me", {-120, 8}, 56, match);
    bubble->To = PromptHeadView::Build(large.Object(), "To", {185, 8}, 56, match);
    return bubble;
}

}  // namespace

// Builds an empty row; bubbles appear only when SetNrOfBubbles runs the templates. The match and
// chat pointers are captured as they are, so both objects must outlive the templates and the
// bubbles made from them. The options themselves are not kept.
ChainBubbleManager* BuildChainHeader(platform::SceneObject& parent, const MatchScreenServices& services,
                                     const ChainHeaderOptions& options) {
    auto& row = Place(parent, "ChainHeader", {0, 280}, {1280, 130});
    auto* manager = row.Object().AddComponent<ChainBubbleManager>();
    // The manager treats a limit below 1 as 1.
    manager->MaxBubbles = options.maxBubbles;
    auto& container = Place(row.Object(), "BubbleContainer", {0, 0}, {1280, 130});
    manager->BubbleContainer = &container.Object();
    auto* popper = row.Object().AddComponent<BubblePopper>();
    manager->bubblePopper = popper;
    // The bubbles are made later, from templates: they keep the match, not the services.
    MatchContext* match = services.match;

    manager->DrawBubbleTemplate = [match](platform::SceneObject& c) -> ChainBubble* {
        auto* bubble = HeaderBubble<ChainHeaderBubbleDraw>(c, "DrawBubble", match);
        bubble->Match = match;
        auto* word = Text(*bubble->LargeContent.Get(), "WordToDraw", {30, 0}, {230, 60}, "", 34);
        word->color = InkColour();
        bubble->WordToDraw = word;
        // Spawn comes after the references are set, because Paint reaches the background and the
        // large content through them. SpawnExpanded is still false here, so the bubble starts
        // small, as a future one, with its word hidden.
        bubble->Spawn();
        return bubble;
    };
    const ChainChatHooks* chat = options.chat;
    const bool desktop = options.desktop;
    manager->GuessBubbleTemplate = [chat, desktop, match](platform::SceneObject& c) -> ChainBubble* {
        auto* bubble = HeaderBubble<ChainHeaderBubbleGuess>(c, "GuessBubble", match);
        auto& large = *bubble->LargeContent.Get();
        bubble->GuessInput = boxwidgets::TextInput(large, "ChainGuess.Input", {0, 0}, {180, 50});
        // A long guess stays on the field's one line, smaller.
        if (platform::Label* text = bubble->GuessInput->textComponent.Get()) boxwidgets::ShrinkToFit(*text);
        // The submit action is attached later by ConfigureGuessMode, once per turn, and removed by
        // SetHasSubmitted.
        bubble->SubmitGuessButton = boxwidgets::TextButton(large, "ChainGuess.Submit", {120, 0}, {56, 50}, "OK", {});
        // Chat and Desktop are read when ConfigureGuessMode decides whether to take the focus, so
        // they must be set before the first guessing turn.
        bubble->Chat = chat;
        bubble->Desktop = desktop;
        bubble->Spawn();
        return bubble;
    };
    // A number bubble has no Spawn: MakeCounter sets its first state and its place in the row, and
    // the text stays empty until SetCount.
    manager->NumberBubbleTemplate = [](platform::SceneObject& c) -> ChainBubble* {
        auto* background = Panel(c, "NumberBubble", {0, 0}, {56, 50}, {0.70f, 0.70f, 0.74f, 1});
        background->raycastTarget = false;
        auto* number = background->Object().AddComponent<ChainBubbleNumber>();
        auto* text = Text(background->Object(), "CountText", {0, 0}, {56, 50}, "", 24);
        text->color = platform::Color::White();
        number->CountText = text;
        return number;
    };
    // The row stays hidden until SetNrOfBubbles is called with a count above zero.
    row.Object().SetActive(false);
    return manager;
}

}  // namespace scrivora
