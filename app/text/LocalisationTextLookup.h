#pragma once
// The client's UI texts as the shared TextLookup: a UI key read from the "UIKeys" table
// of the current language.
#include <string>

#include "app/text/Localisation.h"
#include "core/TextLookup.h"

namespace scrivora {

class LocalisationTextLookup final : public TextLookup {
public:
    explicit LocalisationTextLookup(const Localisation& loc) : loc_(loc) {}
    std::string UiText(const std::string& key) const override { return loc_.GetLoc("UIKey." + key); }

private:
    const Localisation& loc_;
};

}  // namespace scrivora
