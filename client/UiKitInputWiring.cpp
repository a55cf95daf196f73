// Fills the UI kit's input and application queries from the client's own parts, so hold
// buttons, click-through blocks and drag handles follow the real pointer.
#include "client/UiKitInputWiring.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/ClientApp.h"
#include "app/startup/ClientStartup.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

void ConnectUiKitInput(UiKitContext& kit, ClientApp& app, ClientStartup& startup) {
    DrawInput& input = app.Drawing().Input();
    kit.pointerScreen = [&input]() -> std::optional<platform::Vector2> {
        platform::Vector2 position;
        if (!input.PointerPositionScreen(position)) return std::nullopt;
        return position;
    };
    kit.primaryHeld = [&input] { return input.GetPrimary(); };
    kit.primaryUp = [&input] { return input.GetPrimaryUp(); };
    kit.markShouldSendLogs = [&app](const std::string& reason) { app.Logs().MarkShouldSendLogs(reason); };
    kit.shuttingDown = [&startup] { return startup.State().IsShuttingDown; };
    kit.showPromptBox = [&app](const std::string& text, std::function<void()> ok, std::function<void()> cancel) {
        return app.Boxes().ShowPromptBox(text, std::move(ok), std::move(cancel));
    };
}

}  // namespace scrivora
