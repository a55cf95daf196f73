// A stand-in match scene for headless lobby rigs, showing the settings and offering the way back.
#include "lobby/state/MatchStandInScene.h"

#include "core/GlobalVars.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// Fills match scene names that nothing has registered yet with a placeholder. Registration stores
// a loader under the name; only when that scene loads does the loader fetch the start message and
// create one object carrying the component. On start the component turns the settings into text,
// then builds a canvas with a label and a button. A click runs the callback that was handed in at
// registration.
MatchStandIn::MatchStandIn(std::shared_ptr<CommonMessages::StartMatchMsg> start, std::function<void()> backToLobby)
    : start_(std::move(start)), backToLobby_(std::move(backToLobby)) {}

// Builds the text from its argument alone, so it works without a scene or runtime. A null spec
// still gives the notice, followed by one sentence in place of the settings.
std::string MatchStandIn::Describe(const GameSpec* spec) {
    std::string text = "This mode's match cannot be played yet.\n";
    if (!spec) return text + "No settings arrived from the lobby.";
    const BrushOptions& b = spec->BrushOptions;
    text += "Players: " + std::to_string(spec->PlayersAtStartOfGame.size()) +
            ", rounds: " + std::to_string(spec->RoundCount) + ", chain length: " + std::to_string(spec->ChainLength) +
            "\n" + b.ToString();
    return text;
}

void MatchStandIn::OnStarted() {
    // A missing message and a message without settings both become a null spec here. The text is
    // kept in the member so that Text() returns exactly what the label shows.
    text_ = Describe(start_ ? start_->Spec.get() : nullptr);
    platform::SceneObject& root = Object();
    root.AddComponent<platform::Canvas>();
    platform::SceneObject* textObject = platform::SceneObject::Create(GetRuntime(), "Notice", &root);
    platform::RectTransform& textRect = platform::RectTransform::Of(*textObject);
    // The anchors span 0.1 to 0.9 across and 0.3 to 0.9 in height, and a zero size delta adds
    // nothing to that. The button's span of 0.1 to 0.2 in height therefore stays clear of the
    // text.
    textRect.SetAnchors({0.1f, 0.3f}, {0.9f, 0.9f});
    textRect.SetSizeDelta({0, 0});
    auto* label = textObject->AddComponent<platform::Label>();
    label->SetFontSize(28.0f);
    label->SetText(text_);
    platform::SceneObject* buttonObject = platform::SceneObject::Create(GetRuntime(), "BackToLobby", &root);
    platform::RectTransform& buttonRect = platform::RectTransform::Of(*buttonObject);
    buttonRect.SetAnchors({0.35f, 0.1f}, {0.65f, 0.2f});
    buttonRect.SetSizeDelta({0, 0});
    auto* button = buttonObject->AddComponent<platform::Button>();
    // The handler captures this component, so it must not run once the component is gone.
    button->onClick.Subscribe([this] { BackToLobby(); });
    platform::SceneObject* caption = platform::SceneObject::Create(GetRuntime(), "Caption", buttonObject);
    platform::RectTransform& captionRect = platform::RectTransform::Of(*caption);
    // The caption is a child of the button object, and anchors from 0 to 1 make it fill the
    // button.
    captionRect.SetAnchors({0, 0}, {1, 1});
    captionRect.SetSizeDelta({0, 0});
    caption->AddComponent<platform::Label>()->SetText("Back to the lobby");
}

void MatchStandIn::BackToLobby() {
    if (backToLobby_) backToLobby_();
}

void RegisterMatchStandInScenes(platform::SceneManager& scenes,
                                std::function<std::shared_ptr<CommonMessages::StartMatchMsg>()> startMessage,
                                std::function<void()> backToLobby) {
    for (const std::string& name : {GlobalVars::SCENE_ACTIVE_PLATFORM_CHAIN(), GlobalVars::SCENE_ACTIVE_PLATFORM_SYNC(),
                                    GlobalVars::SCENE_ACTIVE_PLATFORM_ML()}) {
        // A scene registered earlier under this name stays, so real scenes must be registered
        // before this call.
        if (scenes.IsRegistered(name)) continue;
        // Both functions are copied into the loader because it runs after this call has returned.
        scenes.RegisterScene(name, [startMessage, backToLobby](platform::Scene&) {
            platform::SceneObject::Create("MatchStandIn")
                ->AddComponent<MatchStandIn>(startMessage ? startMessage() : nullptr, backToLobby);
        });
    }
}

}  // namespace scrivora
