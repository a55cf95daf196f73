#pragma once
// References to localised content held by components: a text by table and entry, and a
// picture that has one version per locale.
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Callback.h"

namespace scrivora::platform {
struct Sprite;
}

namespace scrivora {

struct LocalizedText {
    std::string table;  // "UIKeys", "Smart", ...
    std::string entry;  // the table's shared key, such as "UIKey.ReportIssueTypeBug"
    bool IsSet() const { return !entry.empty(); }
};

struct LocalizedPicture {
    // The picture of a locale code; empty when the reference is not set.
    Callback<std::shared_ptr<const platform::Sprite>(const std::string& locale)> load;
    bool IsSet() const { return static_cast<bool>(load); }
};

}  // namespace scrivora
