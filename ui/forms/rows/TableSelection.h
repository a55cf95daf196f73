/*
 * Lays out a list of strings as equally high rows and keeps track of the chosen one. On start the
 * table destroys its child objects and instantiates a row per option, handing each its index, its
 * colours and a pointer back to the table. Pointer events reach the row, which paints itself; a
 * click also goes on to the table, which stores the index, deselects the other rows and raises the
 * event. Options and template therefore have to be set before start, or the layout run again.
 */
#pragma once
// A single-choice table built from text options: one row per option, top to bottom,
// alternating backgrounds, a hover highlight and one chosen row.
#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

// Declared ahead because entry and table refer to each other.
class TableSelection;

class TableSelectionEntry final : public platform::Component,
                                  public platform::IPointerEnterHandler,
                                  public platform::IPointerExitHandler,
                                  public platform::IPointerClickHandler {
public:
    platform::Handle<platform::Image> BG;
    platform::Handle<platform::Label> Text;
    platform::Handle<platform::Image> Outline;

    void Setup(const std::string& text, int idx, TableSelection* host, platform::Color normalBG,
               platform::Color selectionBG, platform::Color normalText, platform::Color selectionText,
               platform::Color isSelectedColor);
    void Enter();
    void Exit();
    void Click();
    void Deselect();
    bool IsSelected() const { return isSelected_; }
    int Index() const { return index_; }

    void OnPointerEnter(platform::PointerEventData&) override { Enter(); }
    void OnPointerExit(platform::PointerEventData&) override { Exit(); }
    void OnPointerClick(platform::PointerEventData&) override { Click(); }

private:
    platform::Color normalBG_, selectionBG_, normalText_, selectionText_, isSelectedColor_;
    // A handle, tested on each click: without a table the row still paints itself as selected, but
    // nothing is reported.
    platform::Handle<TableSelection> host_;
    int index_ = 0;
    bool isSelected_ = false;
};

class TableSelection final : public platform::Component {
public:
    // Builds one row; its object carries a TableSelectionEntry with its parts set.
    platform::ObjectTemplate EntryTemplate;
    // Read only by DoLayout; later changes show after the next call.
    std::vector<std::string> Options;
    platform::Color EvenColor{1, 1, 1, 1};
    platform::Color UnevenColor{0.5f, 0.5f, 0.5f, 1};
    platform::Color HighlightColor{0.5f, 0.46078432f, 0.007843138f, 0.5f};
    platform::Color SelectedColor{1, 0.92156863f, 0.015686275f, 1};
    platform::Color TextColor{0, 0, 0, 1};
    platform::Color TextHighlightColor{0, 0, 1, 1};
    platform::Event<int> OnSelectionChanged;

    void DoLayout();
    // Destroys every child of this object, not just the rows, so nothing else should be placed
    // under it.
    void ClearChildren();
    void InformSelection(int idx);
    bool IsSelected() const { return isSelected_; }
    int SelectedIndex() const { return selectedIndex_; }
    const std::vector<platform::Handle<TableSelectionEntry>>& Children() const { return children_; }

protected:
    void OnStarted() override { DoLayout(); }

private:
    std::vector<platform::Handle<TableSelectionEntry>> children_;
    bool isSelected_ = false;
    // Means a choice only while isSelected_ is true, as 0 is also the first row's index.
    int selectedIndex_ = 0;
};

}  // namespace scrivora
