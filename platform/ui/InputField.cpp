// Text editing of the input field in code points: caret, selection, validation of typed and set
// text, and focus handling after Enter or Escape.
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiUtf.h"

namespace scrivora::platform {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

std::size_t Utf16Units(const std::u32string& text) {
    std::size_t n = 0;
    for (char32_t c : text) n += c >= 0x10000 ? 2 : 1;
    return n;
}

}  // namespace

void InputField::Set(const std::string& text, bool notify) {
    // Outside text goes through the same rules as typed text, minus the validator's veto
    // of whole strings: characters that fail are dropped.
    std::u32string accepted;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n' && !IsMultiLine()) continue;
        if (c != U'\n' && IsControl(c)) continue;
        const char32_t v = Validate(accepted, int(accepted.size()), c);
        if (v == 0) continue;
        if (characterLimit > 0 && Utf16Units(accepted) + (v >= 0x10000 ? 2 : 1) > std::size_t(characterLimit)) break;
        accepted.push_back(v);
    }
    Commit(std::move(accepted), -1, notify);
}

void InputField::Commit(std::u32string text, int caret, bool notify) {
    const bool changed = text != codePoints_;
    codePoints_ = std::move(text);
    text_ = EncodeUtf8(codePoints_);
    const int size = int(codePoints_.size());
    if (caret < 0) caret = std::min(focus_, size);
    anchor_ = focus_ = std::clamp(caret, 0, size);
    UpdateLabel();
    if (changed && notify) onValueChanged.Invoke(text_);
}

char32_t InputField::Validate(const std::u32string& text, int caret, char32_t c) const {
    if (contentType == ContentType::IntegerNumber) {
        const bool digit = c >= U'0' && c <= U'9';
        const bool leadingMinus = c == U'-' && caret == 0 && (text.empty() || text[0] != U'-');
        if (!digit && !leadingMinus) return 0;
        if (digit && caret == 0 && !text.empty() && text[0] == U'-') return 0;  // nothing before the sign
    }
    if (onValidateInput) return onValidateInput(EncodeUtf8(text), caret, c);
    return c;
}

void InputField::DeleteSelection(std::u32string& text, int& caret) const {
    const int from = std::min(anchor_, focus_), to = std::max(anchor_, focus_);
    text.erase(std::size_t(from), std::size_t(to - from));
    caret = from;
}

void InputField::InsertValidated(std::u32string_view added) {
    std::u32string text = codePoints_;
    int caret = focus_;
    if (HasSelection()) DeleteSelection(text, caret);
    bool any = HasSelection();
    for (char32_t c : added) {
        if (c == U'\r') continue;
        if (c == U'\n' && lineType != LineType::MultiLineNewline) continue;
        if (c != U'\n' && IsControl(c)) continue;
        const char32_t v = Validate(text, caret, c);
        if (v == 0) continue;
        if (characterLimit > 0 && Utf16Units(text) + (v >= 0x10000 ? 2 : 1) > std::size_t(characterLimit)) break;
        text.insert(text.begin() + caret, v);
        ++caret;
        any = true;
    }
    if (any) Commit(std::move(text), caret, true);
}

bool InputField::TypeText(const std::string& text) {
    if (readOnly || !IsInteractable()) return false;
    InsertValidated(DecodeUtf8(text));
    return true;
}

void InputField::SetCaretPosition(int index) { SetSelection(index, index); }

void InputField::SetSelection(int anchor, int focus) {
    const int size = int(codePoints_.size());
    anchor_ = std::clamp(anchor, 0, size);
    focus_ = std::clamp(focus, 0, size);
}

std::string InputField::SelectedText() const {
    const int from = std::min(anchor_, focus_), to = std::max(anchor_, focus_);
    return EncodeUtf8(std::u32string_view(codePoints_).substr(std::size_t(from), std::size_t(to - from)));
}

void InputField::MoveCaret(int to, bool extend) {
    const int size = int(codePoints_.size());
    focus_ = std::clamp(to, 0, size);
    if (!extend) anchor_ = focus_;
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable() || focused_) return;
    focused_ = true;
    originalText_ = text_;
    if (onFocusSelectAll) SetSelection(0, int(codePoints_.size()));
    else
        SetCaretPosition(int(codePoints_.size()));
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = focus_;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    onSelect.Invoke(text_);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    onDeselect.Invoke(text_);
    Selectable::OnDeselect(e);
}

void InputField::OnPointerDown(PointerEventData& e) {
    const bool wasFocused = focused_;
    Selectable::OnPointerDown(e);  // selects, which focuses
    if (e.button != MouseButton::Left) return;
    // Still selected after Enter or Escape ended the edit: a press focuses again.
    if (!focused_ && IsInteractable()) ActivateInputField();
    if (!focused_ || !wasFocused) return;
    const int index = CaretIndexAt(e.position, e.PressEventCamera());
    MoveCaret(index, (EventSystem::Current() && (EventSystem::Current()->GetInput().Modifiers() & kModifierShift)));
}

void InputField::OnBeginDrag(PointerEventData&) {}

void InputField::OnDrag(PointerEventData& e) {
    if (!focused_ || e.button != MouseButton::Left) return;
    MoveCaret(CaretIndexAt(e.position, e.PressEventCamera()), true);
}

int InputField::CaretIndexAt(Vector2 screen, const UiCamera* camera) const {
    const Label* label = textComponent.Get();
    if (!label) return focus_;
    Vector2 local;
    if (!label->GetRectTransform().ScreenPointToLocalPoint(screen, camera, local)) return focus_;
    const TextLayoutResult& layout = label->LayoutResult();
    if (layout.lines.empty()) return 0;
    // The line under the point (the nearest one above or below), then the nearest gap.
    const LaidOutLine* line = &layout.lines.back();
    for (const auto& l : layout.lines) {
        if (local.y >= l.baselineY - l.height * 0.25f) {
            line = &l;
            break;
        }
    }
    int index = 0;
    bool found = false;
    for (std::size_t k = line->firstGlyph; k < line->firstGlyph + line->glyphCount; ++k) {
        const LaidOutGlyph& g = layout.glyphs[k];
        index = int(g.sourceIndex);
        if (local.x < g.rect.x + g.rect.width / 2) {
            found = true;
            break;
        }
        index = int(g.sourceIndex) + 1;
    }
    if (!found && line->glyphCount == 0) {
        // An empty line: after the break that ends the previous one.
        const std::size_t li = std::size_t(line - layout.lines.data());
        index = 0;
        for (std::size_t k = 0; k < li; ++k)
            if (layout.lines[k].glyphCount > 0)
                index = int(layout.glyphs[layout.lines[k].firstGlyph + layout.lines[k].glyphCount - 1].sourceIndex) + 2;
    }
    return std::clamp(index, 0, int(codePoints_.size()));
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_ || !e.eventSystem) return;
    ProcessKeys(e.eventSystem->GetInput());
}

void InputField::ProcessKeys(const Input& in) {
    const unsigned mods = in.Modifiers();
    const bool ctrl = (mods & kModifierControl) != 0;
    const bool shift = (mods & kModifierShift) != 0;
    auto key = [&](KeyCode k) { return in.GetKeyDownOrRepeat(k); };

    if (in.GetKeyDown(KeyCode::Escape)) {
        if (restoreOriginalTextOnEscape && !readOnly) Set(originalText_, true);
        DeactivateInputField();
        return;
    }
    const bool enter = in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter);
    if (enter && !(lineType == LineType::MultiLineNewline)) {
        onSubmit.Invoke(text_);
        if (lineType == LineType::SingleLine || lineType == LineType::MultiLineSubmit) DeactivateInputField();
        return;
    }
    if (ctrl && in.GetKeyDown(KeyCode::A)) {
        SetSelection(0, int(codePoints_.size()));
        return;
    }
    if (ctrl && (in.GetKeyDown(KeyCode::C) || in.GetKeyDown(KeyCode::X))) {
        // A password never leaves the field.
        if (contentType != ContentType::Password && HasSelection()) Clipboard::Current().SetText(SelectedText());
        if (in.GetKeyDown(KeyCode::X) && !readOnly && HasSelection()) {
            std::u32string text = codePoints_;
            int caret = focus_;
            DeleteSelection(text, caret);
            Commit(std::move(text), caret, true);
        }
        return;
    }
    if (ctrl && in.GetKeyDown(KeyCode::V)) {
        if (!readOnly) InsertValidated(DecodeUtf8(Clipboard::Current().GetText()));
        return;
    }
    if (key(KeyCode::LeftArrow)) MoveCaret(!shift && HasSelection() ? std::min(anchor_, focus_) : focus_ - 1, shift);
    if (key(KeyCode::RightArrow)) MoveCaret(!shift && HasSelection() ? std::max(anchor_, focus_) : focus_ + 1, shift);
    if (key(KeyCode::Home)) MoveCaret(0, shift);
    if (key(KeyCode::End)) MoveCaret(int(codePoints_.size()), shift);
    if (readOnly) return;
    if (key(KeyCode::Backspace) || key(KeyCode::Delete)) {
        std::u32string text = codePoints_;
        int caret = focus_;
        if (HasSelection()) {
            DeleteSelection(text, caret);
        } else if (key(KeyCode::Backspace) && caret > 0) {
            text.erase(std::size_t(--caret), 1);
        } else if (key(KeyCode::Delete) && caret < int(text.size())) {
            text.erase(std::size_t(caret), 1);
        }
        Commit(std::move(text), caret, true);
    }
    if (enter && lineType == LineType::MultiLineNewline) InsertValidated(U"\n");
    if (!in.InputString().empty() && !ctrl) InsertValidated(DecodeUtf8(in.InputString()));
}

void InputField::UpdateLabel() {
    if (Label* label = textComponent.Get()) {
        label->SetRichText(richText && contentType != ContentType::Password);
        label->SetText(contentType == ContentType::Password ? std::string(codePoints_.size(), '*') : text_);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(codePoints_.empty());
}

void InputField::ForceLabelUpdate() {
    UpdateLabel();
    if (Label* label = textComponent.Get()) label->ForceMeshUpdate();
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    UpdateLabel();
}

void InputField::OnDisabled() {
    DeactivateInputField();
    Selectable::OnDisabled();
}

}  // namespace scrivora::platform
