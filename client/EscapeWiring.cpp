// Routes Escape to the kit's escape handling only when no dialog box listens to it.
#include "client/EscapeWiring.h"

namespace scrivora {

EscapeConnection::EscapeConnection(KeyboardConfiguration& keyboard, const KeyboardDialogKeys& dialogs,
                                   UiKitContext& kit)
    : keyboard_(keyboard) {
    keyboard_.AddListener(this, platform::KeyCode::Escape, [&dialogs, &kit] {
        if (dialogs.ListenerCount(platform::KeyCode::Escape) == 0) kit.escape.Press();
    });
}

EscapeConnection::~EscapeConnection() { keyboard_.RemoveListener(this, platform::KeyCode::Escape); }

}  // namespace scrivora
