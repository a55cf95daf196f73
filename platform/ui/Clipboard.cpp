// The clipboard slot, in memory until the window backend installs the system's.
#include "platform/ui/Clipboard.h"

#include "platform/runtime/ServiceSlot.h"

namespace scrivora::platform {
namespace {
// Per process on purpose: the desktop has one clipboard, whichever client copies.
ServiceSlot<Clipboard>& Slot() {
    static ServiceSlot<Clipboard> slot([] { return std::make_shared<MemoryClipboard>(); });
    return slot;
}
}  // namespace

Clipboard& Clipboard::Current() { return *Slot().Get(); }

void Clipboard::Install(std::shared_ptr<Clipboard> clipboard) { Slot().Install(std::move(clipboard)); }

}  // namespace scrivora::platform
