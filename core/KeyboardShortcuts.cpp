// Keeps each client's installed shortcuts; a client without any gets a shared set that does
// nothing.
#include "core/KeyboardShortcuts.h"

#include "core/ClientServices.h"

namespace scrivora {
namespace {

// The client's installed shortcuts; the default is shared by every client that has none,
// which is safe because it keeps nothing.
struct InstalledKeyboardShortcuts {
    std::shared_ptr<KeyboardShortcuts> installed;
};

KeyboardShortcuts& DoNothingShortcuts() {
    static KeyboardShortcuts none;
    return none;
}

}  // namespace

KeyboardShortcuts& KeyboardShortcuts::Current() {
    auto& slot = ClientServices::Current().Local<InstalledKeyboardShortcuts>();
    return slot.installed ? *slot.installed : DoNothingShortcuts();
}

void KeyboardShortcuts::Install(std::shared_ptr<KeyboardShortcuts> shortcuts) {
    ClientServices::Current().Local<InstalledKeyboardShortcuts>().installed = std::move(shortcuts);
}

}  // namespace scrivora
