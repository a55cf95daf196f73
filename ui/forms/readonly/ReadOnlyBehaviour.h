#pragma once
// A control's reaction to its page becoming read-only or editable. A ReadOnlyHub at the
// page's root collects these and passes its flag to each.
#include "platform/runtime/Component.h"

namespace scrivora {

class ReadOnlyBehaviour : public platform::Component {
public:
    virtual void SetReadOnly(bool readOnly) = 0;
};

}  // namespace scrivora
