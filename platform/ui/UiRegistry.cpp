// Attaches a runtime's UI registries the first time its UI asks for them.
#include "platform/ui/UiRegistry.h"

#include <memory>

#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {

UiRegistry& UiRegistry::Attach(Runtime& runtime) {
    auto ui = std::make_shared<UiRegistry>();
    UiRegistry& made = *ui;
    runtime.AttachUi(std::move(ui));
    return made;
}

}  // namespace scrivora::platform
