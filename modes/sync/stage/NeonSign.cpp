// The neon word sign: the word for the drawer, placeholders for others, positions from the host
// clamped to the end.
#include "modes/sync/stage/NeonSign.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "modes/sync/SyncModeMessages.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/StagePublished.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

namespace {
// Shows one line of text on a coloured panel. The state setters reveal the panel and choose its
// sprite, text colour and the sprites that the moderating text component works with; SetText and
// SetWordInfo change only the text, so a hidden sign stays hidden until a state is set. Word info
// arrives as a letter count and blank positions, and is turned into a placeholder row that
// bypasses moderation.
const SyncStageServices kNoServices{};
// Not an ordinary space, so the trimming in Placeholders leaves it alone.
constexpr const char* kEnSpace = "\xE2\x80\x82";  // U+2002
}  // namespace

NeonSign* NeonSign::Instance() { return StagePublished<NeonSign>::Get(); }

NeonSign& NeonSign::Build(platform::SceneObject& parent, const SyncStageServices& services, platform::Vector2 centre) {
    auto* root = platform::SceneObject::Create("NeonSign", &parent);
    boxwidgets::Fill(*root);
    auto* sign = root->AddComponent<NeonSign>();
    sign->services_ = &services;
    sign->Normal = stageart::RoundedBox(560, 84, 20, {0.22f, 0.12f, 0.34f, 1});
    sign->Twitch = stageart::RoundedBox(560, 84, 20, {0.42f, 0.22f, 0.72f, 1});
    sign->Correct = stageart::RoundedBox(560, 84, 20, {0.12f, 0.42f, 0.2f, 1});
    sign->Incorrect = stageart::RoundedBox(560, 84, 20, {0.5f, 0.12f, 0.14f, 1});
    sign->ModerateCorrect = stageart::RoundedBox(560, 84, 20, {0.32f, 0.32f, 0.36f, 1});
    sign->ModerateIncorrect = stageart::RoundedBox(560, 84, 20, {0.4f, 0.28f, 0.3f, 1});

    auto* bg = boxwidgets::Panel(*root, "SignBG", centre, {560, 84}, platform::Color::White());
    bg->SetSprite(sign->Normal);
    bg->raycastTarget = false;
    auto* label = boxwidgets::Text(bg->Object(), "SignText", {0, 0}, {540, 76}, "", 40);
    label->color = platform::Color::White();
    auto* text = services.match != nullptr ? bg->Object().AddComponent<ConModTextImage>(*services.match)
                                           : bg->Object().AddComponent<ConModTextImage>();
    text->TargetText = label;
    // SetTargetSprites and SetWordInfo reach this entry by index 0, so it must stay the first.
    text->RespriteTargets.push_back({bg, sign->ModerateCorrect, sign->Normal});
    sign->BG = bg;
    sign->Text = text;
    // Only the panel is switched off; the root that holds this component stays active.
    bg->Object().SetActive(false);
    return *sign;
}

void NeonSign::OnCreated() { StagePublished<NeonSign>::Publish(GetRuntime(), this); }
void NeonSign::OnDestroyed() { StagePublished<NeonSign>::Withdraw(GetRuntime(), this); }

void NeonSign::Show() {
    if (auto* bg = BG.Get()) bg->Object().SetActive(true);
}

bool NeonSign::IsShown() const {
    auto* bg = BG.Get();
    return bg != nullptr && bg->Object().ActiveSelf();
}

// Reads the label itself, so it gives the text after ConModTextImage has handled it, not the
// string passed to SetText.
std::string NeonSign::ShownText() const {
    auto* text = Text.Get();
    auto* label = text ? text->TargetText.Get() : nullptr;
    return label ? label->Text() : std::string();
}

void NeonSign::SetTargetSprites(const std::shared_ptr<const platform::Sprite>& normal,
                                const std::shared_ptr<const platform::Sprite>& blocked) {
    auto* text = Text.Get();
    if (text == nullptr || text->RespriteTargets.empty()) return;
    text->RespriteTargets[0].Normal = normal;
    // A null `blocked` keeps the sprite set last; after SetIncorrect, SetTwitch still has
    // ModerateIncorrect here.
    if (blocked) text->RespriteTargets[0].Irregular = blocked;
}

void NeonSign::SetTextColour(platform::Color colour) {
    if (auto* text = Text.Get())
        if (auto* label = text->TargetText.Get()) label->color = colour;
}

void NeonSign::SetNormal() {
    Show();
    if (auto* bg = BG.Get()) bg->SetSprite(Normal);
    SetTextColour(platform::Color::White());
    // Must match the background set above: SetWordInfo puts this Normal sprite back on the panel,
    // and a stale one would bring back the look of an earlier state.
    SetTargetSprites(Normal, ModerateCorrect);
}

void NeonSign::SetTwitch() {
    Show();
    if (auto* bg = BG.Get()) bg->SetSprite(Twitch);
    SetTextColour(platform::Color::White());
    SetTargetSprites(Twitch, nullptr);
}

void NeonSign::SetCorrect() {
    Show();
    if (auto* bg = BG.Get()) bg->SetSprite(Correct);
    SetTargetSprites(Correct, ModerateCorrect);
    SetTextColour(CorrectColor);
    (services_ ? *services_ : kNoServices).Sound(CorrectClip, kClipVolume);
}

void NeonSign::SetIncorrect() {
    Show();
    if (auto* bg = BG.Get()) bg->SetSprite(Incorrect);
    SetTargetSprites(Incorrect, ModerateIncorrect);
    SetTextColour(IncorrectColor);
    (services_ ? *services_ : kNoServices).Sound(IncorrectClip, kClipVolume);
}

// Looks the same as the normal state; only the clip tells them apart.
void NeonSign::SetPartialCorrect() {
    SetNormal();
    (services_ ? *services_ : kNoServices).Sound(PartialCorrectClip, kClipVolume);
}

void NeonSign::SetText(const std::string& text) {
    if (auto* t = Text.Get()) t->SetText(text);
}

void NeonSign::Hide() {
    // Cleared before hiding, so the next state setter doesn't reveal the old word.
    SetText("");
    if (auto* bg = BG.Get()) bg->Object().SetActive(false);
}

// wordLength counts letters only; blanks are added on top. A length of 7 with blanks at 3 and 6
// gives groups of 3, 2 and 2 placeholders, followed by "(7)".
std::string NeonSign::Placeholders(std::uint8_t wordLength, const std::deque<std::uint8_t>& spaces) {
    const std::string placeholder = wordLength < kLongWordLength ? "_" : ".";
    // One token per character: placeholders and the blanks between words.
    std::vector<std::string> tokens(wordLength, placeholder);
    for (std::uint8_t p : spaces) {
        // A position past the end (the host's word info is outside input) lands at the end.
        const std::size_t at = std::min<std::size_t>(p, tokens.size());
        // Each insert shifts what follows, so a position counts the blanks already inserted before
        // it. This fits positions in ascending order; the limit for the next one grows by one as
        // well.
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), kEnSpace);
    }
    std::string shape;
    for (const auto& token : tokens) {
        shape += token;
        // Keeps neighbouring underscores from running together. A blank gets no extra space, so a
        // word gap is one ordinary space plus the en space.
        if (token == placeholder) shape += ' ';
    }
    const auto first = shape.find_first_not_of(' ');
    // Reached with a length of 0 and no positions, where the result is " (0)". Calling substr with
    // npos would throw.
    if (first == std::string::npos) {
        shape.clear();
    } else {
        shape = shape.substr(first, shape.find_last_not_of(' ') - first + 1);
    }
    return shape + " (" + std::to_string(wordLength) + ")";
}

void NeonSign::SetWordInfo(std::uint8_t wordLength, const std::deque<std::uint8_t>& spaces) {
    auto* text = Text.Get();
    if (text == nullptr) return;
    // The shape is ours, never another player's text: shown without moderation.
    if (!text->RespriteTargets.empty())
        if (auto* target = text->RespriteTargets[0].Target.Get()) target->SetSprite(text->RespriteTargets[0].Normal);
    // Passthrough is on for this one SetText and then returns to its earlier value, so words set
    // later are moderated as before.
    const bool passthrough = text->Passthrough;
    text->Passthrough = true;
    text->SetText(Placeholders(wordLength, spaces));
    text->Passthrough = passthrough;
}

void NeonSign::SetWordInfo(const SyncModeMessages::WordInfo& info) { SetWordInfo(info.Count, info.Positions); }

}  // namespace scrivora
