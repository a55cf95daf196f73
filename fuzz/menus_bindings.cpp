// Outside bytes as a stored shortcut binding. A record read from them writes a form that
// reads back as the same record; loaded under every action, each binding that comes out
// is unbound, a wheel direction, or a key the keyboard has that is not protected.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/log/LogHandler.h"
#include "menus/keyboard/KeyboardConfiguration.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace scrivora;
    static const bool setUp = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        return true;
    }();
    (void)setUp;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto record = ComplexInput::FromJson(text)) {
        const auto again = ComplexInput::FromJson(record->ToJson());
        if (!again || !(*again == *record)) std::abort();
        (void)record->GenerateString(true);
    }
    platform::MemoryKeyValueStore store;
    platform::Input input;
    for (const auto& [action, name] : EnumNames<ShortcutType>::kValues) store.SetString(std::string(name), text);
    KeyboardConfigurationServices services;
    services.store = &store;
    services.input = &input;
    KeyboardConfiguration config(services);
    config.Initialize();
    for (const auto& [action, name] : EnumNames<ShortcutType>::kValues) {
        const ComplexInput& binding = config.GetComplexInput(action);
        if (binding.Empty) continue;
        if (binding.IsMouseInput()) {
            if (binding.ScrollWheel != 1 && binding.ScrollWheel != -1) std::abort();
            continue;
        }
        if (!ToPlatformKey(binding.KeyCode) || IsProtectedKey(binding.KeyCode)) std::abort();
    }
    return 0;
}
