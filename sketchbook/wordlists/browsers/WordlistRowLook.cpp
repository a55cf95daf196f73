// Dresses a word-list row built in code: background, flag, title, author, count and badge.
#include "sketchbook/wordlists/browsers/WordlistRowLook.h"

#include "app/dialogs/BoxWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "sketchbook/wordlists/WordlistManager.h"

namespace scrivora {

// Builds word-list rows in a fixed order: a row object of set size comes first, then
// DressWordlistRow hangs the widgets on it and stores them in the entry, which must already exist
// as a component. Labels that belong to one kind of row are left to the caller. Colouring is a
// separate pass over the parent's children, since it depends on each row's alternation and
// selection. The remaining functions are small widget and date helpers.
platform::SceneObject& WordlistRowObject(platform::SceneObject& parent, const std::string& name) {
    return boxwidgets::Place(parent, name, {0, 0}, {kWordlistRowWidth, kWordlistRowHeight}).Object();
}

void DressWordlistRow(platform::SceneObject& row, WordlistEntry& entry, const WordlistWindowServices& services) {
    auto* background = row.AddComponent<platform::Image>();
    entry.Background = background;
    entry.Services = &services.rows;
    auto* button = row.AddComponent<platform::Button>();
    button->targetGraphic = background;
    // The lambda holds the entry by reference, so the entry must live as long as this button.
    // MakeWordlistRow meets this by putting both on the same row object.
    button->onClick.Subscribe([&entry] { entry.Click(); });

    auto* flagPicture = boxwidgets::Panel(row, "Language", {-330, 0}, {36, 24}, {0.6f, 0.7f, 0.85f, 1});
    flagPicture->raycastTarget = false;
    entry.LanguageImage = flagPicture;
    entry.Title = boxwidgets::Text(row, "Title", {-140, 0}, {300, 36}, "", 20);
    entry.Author = boxwidgets::Text(row, "Author", {70, 0}, {140, 36}, "", 18);
    entry.WordCount = boxwidgets::Text(row, "WordCount", {170, 0}, {60, 36}, "", 20);
    for (auto* label : {entry.Title.Get(), entry.Author.Get(), entry.WordCount.Get()}) label->raycastTarget = false;

    auto* badgeObject = &boxwidgets::Place(row, "Badge", {330, 0}, {80, 30}).Object();
    auto* badge = badgeObject->AddComponent<scrivora::WordlistFlag>();
    badge->Registry = services.flags;
    // One panel fills two roles in the badge: its object is the flag and its image is the flag's
    // background.
    auto* glyph = boxwidgets::Panel(*badgeObject, "Glyph", {0, 0}, {26, 26}, {1, 1, 1, 1});
    glyph->raycastTarget = false;
    badge->Flag = &glyph->Object();
    badge->FlagGlyphBG = glyph;
    auto* subbed = boxwidgets::Panel(*badgeObject, "Subbed", {-34, 0}, {14, 14}, {0.3f, 0.6f, 0.3f, 1});
    subbed->raycastTarget = false;
    badge->Subbed = &subbed->Object();
    auto* uploaded = boxwidgets::Panel(*badgeObject, "Uploaded", {-52, 0}, {14, 14}, {0.3f, 0.45f, 0.8f, 1});
    uploaded->raycastTarget = false;
    badge->Uploaded = &uploaded->Object();
    entry.WordlistFlag = badge;
}

std::string WordlistDateText(const TimeSinceTexts& texts, std::int64_t ticks) {
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
    constexpr std::int64_t kReach = 90'000'000'000'000'000LL;  // about 285 years of 100 ns
    // Only the constants are added and subtracted, so an extreme stamp cannot overflow the check.
    // The reach of 9e16 ticks is 9e18 ns, just under the 9.22e18 a signed 64-bit nanosecond count
    // can hold. A stamp of 0 lies far below the lower bound of 531355968000000000 and gives an
    // empty text.
    if (ticks < kUnixEpochTicks - kReach || ticks > kUnixEpochTicks + kReach) return {};
    return SelectableZoRow::DateText(texts, ticks);
}

platform::Label* PassiveCaption(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                platform::Vector2 size, const std::string& text, float fontSize) {
    auto* label = boxwidgets::Text(parent, name, centre, size, text, fontSize);
    label->raycastTarget = false;
    return label;
}

platform::Button* CaptionedButton(platform::SceneObject& parent, const std::string& name, platform::Vector2 centre,
                                  platform::Vector2 size, const std::string& text, std::function<void()> onClick,
                                  float fontSize) {
    platform::Label* caption = nullptr;
    auto* button = boxwidgets::TextButton(parent, name, centre, size, text, std::move(onClick), &caption);
    if (caption) caption->SetFontSize(fontSize);
    return button;
}

void PaintWordlistRows(platform::SceneObject& parent) {
    for (platform::SceneObject* child : parent.Children()) {
        auto* row = child->GetComponent<ZoRow>();
        auto* background = child->GetComponent<platform::Image>();
        // A selected row keeps its highlight.
        if (auto* selectable = dynamic_cast<SelectableZoRow*>(row); selectable && selectable->Selected()) continue;
        // A child that is no row passes the selection test above, because the cast of null gives
        // null, and is dropped here along with rows that have no image.
        if (row && background)
            background->color =
                row->Even() ? platform::Color{0.97f, 0.96f, 0.92f, 1} : platform::Color{0.9f, 0.89f, 0.85f, 1};
    }
}

}  // namespace scrivora
