#pragma once
// A single- or multi-line text input. While selected it is focused and reads the
// keyboard each frame: typed text, Backspace/Delete, arrows, Home/End (Shift extends the
// selection), Ctrl+A/C/X/V through the clipboard, Enter (submit, or a new line in a
// multi-line field), Escape (restore the text it had when focused).
//
// Every inserted character passes the content type's rule (integer: digits and a
// leading minus), then the per-character validator (return 0 to reject), then the
// character limit (UTF-16 code units, 0 = none). Caret and selection are code point
// indices. The label shows the text as plain text (markup typed by a player is not
// interpreted), password fields as asterisks.
#include <functional>
#include <string>

#include "platform/runtime/Callback.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

namespace scrivora::platform {

enum class ContentType { Standard, IntegerNumber, Password };
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler {
public:
    using Validator = Callback<char32_t(const std::string& text, int caretIndex, char32_t added)>;

    Handle<Label> textComponent;
    Handle<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;
    Event<const std::string&> onSelect;
    Event<const std::string&> onDeselect;
    Validator onValidateInput;

    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;
    bool readOnly = false;
    bool onFocusSelectAll = true;
    bool restoreOriginalTextOnEscape = true;
    // Off: the label shows the text exactly as typed, markup included (the safe default
    // for anything a player types). On: the label interprets it as rich text.
    bool richText = false;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    bool IsMultiLine() const { return lineType != LineType::SingleLine; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    int CaretPosition() const { return focus_; }
    void SetCaretPosition(int index);
    int SelectionAnchorPosition() const { return anchor_; }
    int SelectionFocusPosition() const { return focus_; }
    void SetSelection(int anchor, int focus);
    std::string SelectedText() const;
    // Redraws the label from the text now.
    void ForceLabelUpdate();

    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;

    // Inserts text at the caret as typed (each character validated). False if read-only.
    bool TypeText(const std::string& text);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Set(const std::string& text, bool notify);
    void Commit(std::u32string text, int caret, bool notify);
    char32_t Validate(const std::u32string& text, int caret, char32_t c) const;
    void InsertValidated(std::u32string_view added);
    void DeleteSelection(std::u32string& text, int& caret) const;
    bool HasSelection() const { return anchor_ != focus_; }
    void MoveCaret(int to, bool extend);
    int CaretIndexAt(Vector2 screen, const UiCamera* camera) const;
    void ProcessKeys(const class Input& input);
    void UpdateLabel();

    std::string text_;
    std::u32string codePoints_;
    std::string originalText_;
    bool focused_ = false;
    int anchor_ = 0, focus_ = 0;
};

}  // namespace scrivora::platform
