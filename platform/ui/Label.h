#pragma once
// A rich-text label: markup parsed into styled runs (see RichText.h), laid out in its
// rect with the measurer the renderer installed (see TextMeasurer.h). Layout results are
// cached and recomputed only when the text, the settings or the rect size change.
// As a layout element it gives its preferred width (unwrapped) and height (wrapped at
// its current width).
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiCamera.h"

namespace scrivora::platform {

class Label : public Graphic, public ILayoutElement {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    bool RichTextEnabled() const { return richText_; }
    void SetRichText(bool on);

    const TextLayoutSettings& Settings() const { return settings_; }
    // Edits the layout settings (font size, auto-size, alignment, margins, wrapping,
    // overflow); the label relayouts on next use.
    TextLayoutSettings& EditSettings();
    float FontSize() const { return settings_.fontSize; }
    void SetFontSize(float size) { EditSettings().fontSize = size; }

    // Font asset in use (the renderer resolves the name; fallbacks are its business).
    const std::string& FontAsset() const { return settings_.fontAsset; }
    void SetFontAsset(std::string name);

    const std::vector<StyledRun>& Runs() const;
    const TextLayoutResult& LayoutResult() const;
    int LineCount() const { return LayoutResult().lineCount; }
    bool IsTextTruncated() const { return LayoutResult().truncated; }
    float FontSizeUsed() const { return LayoutResult().fontSizeUsed; }
    // Preferred size of `text` in this label's style, wrapped at `widthLimit` (<= 0: none).
    Vector2 GetPreferredValues(const std::string& text, float widthLimit) const;

    // Link id under a screen point; empty if none.
    std::string FindLinkAt(Vector2 screen, const UiCamera* camera) const;
    // Recomputes the layout now.
    void ForceMeshUpdate();

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    int LayoutPriority() const override { return 0; }

    // Raised whenever any label's text changes (main thread).
    static Event<Label*>& OnAnyTextChanged();

private:
    void Changed();

    std::string text_;
    bool richText_ = true;
    TextLayoutSettings settings_;
    mutable std::vector<StyledRun> runs_;
    mutable bool runsValid_ = false;
    mutable TextLayoutResult layout_;
    mutable bool layoutValid_ = false;
    mutable Vector2 layoutSize_{-1, -1};
    mutable const TextMeasurer* layoutMeasurer_ = nullptr;
    // Preferred sizes, valid for one measurer (and the height for one width).
    mutable const TextMeasurer* preferredMeasurer_ = nullptr;
    mutable float preferredWidth_ = -1;
    mutable float preferredHeight_ = -1;
    mutable float preferredHeightWidth_ = -1;
};

}  // namespace scrivora::platform
