#pragma once
// Shows the client version on screen: when created it sets its label to "v" + the version
// text + "G" ("v2.1022G").
#include <string>

#include "core/VersionData.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Label.h"

namespace scrivora {

class VersionNumberTxt final : public platform::Component {
public:
    explicit VersionNumberTxt(platform::Label* label = nullptr) : Label(label) {}

    static std::string Text() { return "v" + VersionData::CurrentVersion().ToString() + "G"; }

    platform::Label* Label = nullptr;

protected:
    void OnCreated() override {
        if (Label) Label->SetText(Text());
    }
};

}  // namespace scrivora
