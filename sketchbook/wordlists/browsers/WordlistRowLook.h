#pragma once
// The look of a word-list row as the window builds it in code: background, language flag,
// title, author, word count and badge, and the button that clicks the row.
#include "platform/runtime/SceneObject.h"
#include "sketchbook/wordlists/WordlistRows.h"

namespace scrivora {

struct WordlistWindowServices;

inline constexpr float kWordlistRowWidth = 720;
inline constexpr float kWordlistRowHeight = 40;

// A new row object under `parent` with `entry` dressed; the caller adds its own labels.
template <typename Entry>
Entry& MakeWordlistRow(platform::SceneObject& parent, const std::string& name, const WordlistWindowServices& services);

platform::SceneObject& WordlistRowObject(platform::SceneObject& parent, const std::string& name);
void DressWordlistRow(platform::SceneObject& row, WordlistEntry& entry, const WordlistWindowServices& services);
// The relative time of a tick stamp, or nothing for a stamp the clock cannot hold (a
// built-in list's 0, years before 1678 or after 2261).
std::string WordlistDateText(const TimeSinceTexts& texts, std::int64_t ticks);
// The rows' colours by their alternation; a selected row keeps its highlight.
void PaintWordlistRows(platform::SceneObject& parent);

// The sketchbook windows' small widgets: a label that lets clicks through, and a text
// button with its caption at `fontSize`.
platform::Label* PassiveCaption(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                platform::Vector2 size, const std::string& text, float fontSize);
platform::Button* CaptionedButton(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                  platform::Vector2 size, const std::string& text, std::function<void()> onClick,
                                  float fontSize);

template <typename Entry>
Entry& MakeWordlistRow(platform::SceneObject& parent, const std::string& name, const WordlistWindowServices& services) {
    platform::SceneObject& row = WordlistRowObject(parent, name);
    auto* entry = row.AddComponent<Entry>();
    DressWordlistRow(row, *entry, services);
    return *entry;
}

}  // namespace scrivora
