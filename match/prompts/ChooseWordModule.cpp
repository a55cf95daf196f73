// The start-word choice: a button per word, a countdown that picks at random, and only one choice
// sent.
#include "match/prompts/ChooseWordModule.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/StrongRandom.h"
#include "match/prompts/MatchScreenCaches.h"
#include "platform/runtime/SceneObject.h"
#include "ui/timer/TimerEffects.h"

namespace scrivora {

// Reports only the index; the word itself stays with the module's side. A button without a module
// does nothing.
void ChooseWordButton::Submit() {
    if (ChooseWordModule != nullptr) ChooseWordModule->SendButton(Index);
}

void ChooseWordButton::SetText(const std::string& text) {
    if (auto* word = Word.Get()) ShowModeratedText(*word, text, Match);
}

// Brings all buttons back after an earlier choice hid or disabled them, then shows the panel and,
// if asked, starts the countdown. Without activateTimer or a timer state the choice stays open
// with no countdown and no song.
void ChooseWordModule::Activate(const std::vector<std::string>& words, const SyncedTimerState* timer, bool roundChanged,
                                bool activateTimer, const std::function<void(const SyncedTimerState&)>& song) {
    if (auto* twitch = TwitchImage.Get()) twitch->SetActive(Services != nullptr && Services->Streaming());
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        ChooseWordButton* button = Buttons[i].Get();
        if (button == nullptr) continue;
        // Button i shows word i; with two words and three buttons, the third gets an empty text.
        button->SetText(i < words.size() ? words[i] : std::string());
        button->Object().SetActive(true);
        if (auto* b = button->Button.Get()) b->SetInteractable(true);
        button->ChooseWordModule = this;
    }
    // Within the same round the remembered choice is kept, so ResendToHost can still send it after
    // a rebuilt screen is activated.
    if (roundChanged) ResetSubmissionCache();
    if (auto* panel = Panel.Get()) panel->SetActive(true);
    if (!activateTimer || timer == nullptr) return;
    if (song) song(*timer);
    if (auto* countdown = Timer.Get())
        countdown->Activate(
            *timer, [this] { RandomChoice(); }, false);
}

// Looked up on each use instead of being stored: the match's shared caches when there is a match,
// otherwise this module's own copy, which is lost with the module.
MatchScreenCaches& ChooseWordModule::Caches() {
    return MatchScreenCaches::Of(Services != nullptr ? Services->match : nullptr, ownCaches_);
}

// The countdown's action. It goes through SendButton, so a timed-out choice gets the same sound,
// button state, cache entry and sending as a click.
void ChooseWordModule::RandomChoice() {
    if (Buttons.empty()) return;
    SendButton(static_cast<std::uint8_t>(StrongRandom::RandInt(0, static_cast<std::int32_t>(Buttons.size()))));
}

// Common end of a click and of the countdown. With idx 1 of three buttons, buttons 0 and 2 are
// hidden, while button 1 stays visible but can no longer be pressed.
void ChooseWordModule::SendButton(std::uint8_t idx) {
    if (Services) Services->OneShot(Clip, kClipVolume, 1.0f);
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        ChooseWordButton* button = Buttons[i].Get();
        if (button == nullptr) continue;
        const bool chosen = i == idx;
        button->Object().SetActive(chosen);
        if (auto* b = button->Button.Get(); chosen && b != nullptr) b->SetInteractable(false);
    }
    // The choice is made: the countdown must not pick a second one.
    if (auto* countdown = Timer.Get()) countdown->RemoveAction();
    hasSubmitted_ = true;
    // Stored before the hooks run, so the index is already available to ResendToHost whatever they
    // trigger.
    Caches().CachedWordIdx = idx;
    if (SetPleaseWait) SetPleaseWait(true);
    if (SendOwnWord) SendOwnWord(idx);
}

// Repeats only the sending: no sound, no button changes and no please-wait call. The kNoChoice
// value means nothing was chosen since the last reset, and then nothing is sent.
void ChooseWordModule::ResendToHost() {
    const std::uint8_t cached = Caches().CachedWordIdx;
    if (cached != MatchScreenCaches::kNoChoice && SendOwnWord) SendOwnWord(cached);
}

// Clears the flag and the cached index together. With a match the index lives in the match's
// store, so the reset also holds for screens built later.
void ChooseWordModule::ResetSubmissionCache() {
    hasSubmitted_ = false;
    Caches().CachedWordIdx = MatchScreenCaches::kNoChoice;
}

// Stops the countdown first so it cannot pick a word for a closed panel. After this ResendToHost
// sends nothing until a new choice is made.
void ChooseWordModule::Hide() {
    if (auto* countdown = Timer.Get()) countdown->Deactivate();
    if (auto* panel = Panel.Get()) panel->SetActive(false);
    ResetSubmissionCache();
}

bool ChooseWordModule::Showing() const {
    const auto* panel = Panel.Get();
    return panel != nullptr && panel->ActiveInHierarchy();
}

ChooseWordModule* ChooseWordModule::Build(platform::SceneObject& parent, const MatchScreenServices& services) {
    auto& holder = boxwidgets::Place(parent, "ChooseWordModule", {0, 0}, {1280, 720});
    auto* module = holder.Object().AddComponent<ChooseWordModule>();
    // Keeps a pointer to the caller's services, not a copy, so they must outlive the module.
    module->Services = &services;
    auto* panel = boxwidgets::Panel(holder.Object(), "ChooseWord", {0, 0}, {900, 320}, {0.99f, 0.95f, 0.82f, 1});
    auto& root = panel->Object();
    boxwidgets::Text(root, "Title", {0, 110}, {800, 50}, services.Loc("PleaseChooseWord"), 32)->color =
        boxwidgets::InkColour();
    auto* twitch = boxwidgets::Panel(root, "TwitchImage", {400, 120}, {40, 40}, {0.55f, 0.27f, 0.75f, 1});
    module->TwitchImage = &twitch->Object();
    twitch->Object().SetActive(false);
    // The centres come out at x = -280, 0 and 280; at 250 wide that leaves a gap of 30 between
    // neighbours. The loop index is also the index sent to the host, so Buttons must keep this
    // order.
    for (int i = 0; i < 3; ++i) {
        platform::Label* caption = nullptr;
        auto* button =
            boxwidgets::TextButton(root, "ChooseWord.Option" + std::to_string(i),
                                   {-280.0f + 280.0f * static_cast<float>(i), -10}, {250, 90}, "", {}, &caption);
        auto* word = button->Object().AddComponent<ChooseWordButton>();
        word->Index = static_cast<std::uint8_t>(i);
        word->Word = caption;
        word->Button = button;
        word->ChooseWordModule = module;
        word->Match = services.match;
        // Captures a handle instead of the raw pointer, so a click does nothing once the handle no
        // longer resolves to the button component.
        button->onClick.Subscribe([handle = platform::Handle<ChooseWordButton>(word)] {
            if (auto* b = handle.Get()) b->Submit();
        });
        module->Buttons.emplace_back(word);
    }
    auto* timerLabel = boxwidgets::Text(root, "TimerText", {0, -120}, {200, 40}, "", 26);
    timerLabel->color = boxwidgets::InkColour();
    module->Timer = root.AddComponent<scrivora::Timer>();
    auto* countdown = timerLabel->Object().AddComponent<TimerEffectText>();
    countdown->Text = timerLabel;
    countdown->_countUp = false;
    // The label's effect has to be registered with the timer, which otherwise has no link to the
    // text that displays it.
    module->Timer.Get()->TimerEffects.emplace_back(countdown);
    module->Panel = &root;
    root.SetActive(false);
    return module;
}

}  // namespace scrivora
