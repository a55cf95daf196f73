// Adapts the dropdown and the row table to the value-picker interface the report forms use.
#include "app/dialogs/ValuePickers.h"

#include "app/dialogs/BoxWidgets.h"

namespace scrivora {

// Puts a dropdown and a column of buttons behind the pickers' common interface, turning their
// input into selection events. For the table, SetOptions only stores the texts and clears the
// choice; Layout then builds the buttons, whose clicks come back through Select.
DropdownValuePicker::DropdownValuePicker(platform::Dropdown& dropdown) : dropdown_(dropdown) {
    dropdown_.onValueChanged.Subscribe([this](int v) { onValueChanged.Invoke(v); });
}

void DropdownValuePicker::Select(int index) {
    if (dropdown_.Value() == index) onValueChanged.Invoke(index);  // selecting the shown entry still applies it
    else
        dropdown_.SetValue(index);
}

void ButtonRowTable::SetOptions(const std::vector<std::string>& texts) {
    texts_ = texts;
    selected_ = -1;
}

void ButtonRowTable::Layout() {
    // The old buttons are destroyed here, so the pointers kept in rows_ must be dropped with them.
    Object().DestroyAllChildren();
    rows_.clear();
    // Centres the column: three rows of height 64 sit at 64, 0 and -64.
    const float top = rowHeight * float(texts_.size() - 1) / 2;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        const int index = int(i);
        rows_.push_back(boxwidgets::TextButton(Object(), "Row" + std::to_string(i), {0, top - rowHeight * float(i)},
                                               {rowWidth, rowHeight - 8}, texts_[i], [this, index] { Select(index); }));
    }
    Tint();
}

void ButtonRowTable::Select(int index) {
    // An index outside the options changes nothing and notifies nobody.
    if (index < 0 || std::size_t(index) >= texts_.size()) return;
    selected_ = index;
    Tint();
    onSelectionChanged.Invoke(index);
}

void ButtonRowTable::Tint() {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (auto* image = rows_[i]->Object().GetComponent<platform::Image>()) {
            image->color = int(i) == selected_ ? platform::Color{0.20f, 0.62f, 0.40f, 1} : boxwidgets::ButtonColour();
            image->SetVerticesDirty();
        }
}

}  // namespace scrivora
