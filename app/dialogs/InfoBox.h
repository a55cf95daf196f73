#pragma once
// The information box: a text and a close button. It does not listen to Escape.
#include <string>

#include "app/dialogs/CanceableBox.h"
#include "platform/ui/Label.h"

namespace scrivora {

class InfoBox final : public ColoredBackgroundBox {
public:
    using ColoredBackgroundBox::ColoredBackgroundBox;

    platform::Label* Message = nullptr;
    bool destroyAfterClose = true;

    void Show(const std::string& text, std::optional<platform::Color> colour = std::nullopt);
    void CancelClick() override;

protected:
    void OnEnabled() override { ColorDefault(); }
};

}  // namespace scrivora
