#pragma once
// The choice widgets the report forms use, as interfaces: the menus' value picker (one of
// a list) and the UI kit's table of rows (no row chosen until the player picks one). Plain
// platform widgets stand behind them until those land.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"

namespace scrivora {

class ValuePicker {
public:
    virtual ~ValuePicker() = default;
    virtual int SelectedIndex() const = 0;
    virtual void Select(int index) = 0;  // notifies onValueChanged
    platform::Event<int> onValueChanged;
};

class RowTable {
public:
    virtual ~RowTable() = default;
    virtual void SetOptions(const std::vector<std::string>& texts) = 0;
    virtual void Layout() = 0;
    virtual int SelectedIndex() const = 0;  // -1: none
    virtual void Select(int index) = 0;     // notifies onSelectionChanged
    platform::Event<int> onSelectionChanged;
};

// A value picker over a platform dropdown on the same object.
class DropdownValuePicker final : public platform::Component, public ValuePicker {
public:
    explicit DropdownValuePicker(platform::Dropdown& dropdown);
    int SelectedIndex() const override { return dropdown_.Value(); }
    void Select(int index) override;

private:
    platform::Dropdown& dropdown_;
};

// A table of rows as a column of buttons under its object; the chosen row is tinted.
class ButtonRowTable final : public platform::Component, public RowTable {
public:
    float rowHeight = 64;
    float rowWidth = 360;
    void SetOptions(const std::vector<std::string>& texts) override;
    void Layout() override;
    int SelectedIndex() const override { return selected_; }
    void Select(int index) override;
    std::vector<platform::Button*> Rows() const { return rows_; }

private:
    void Tint();
    std::vector<std::string> texts_;
    std::vector<platform::Button*> rows_;
    int selected_ = -1;
};

}  // namespace scrivora
