#include "platform/ui/Clipboard.h"

namespace scrivora::platform {
namespace {
std::shared_ptr<Clipboard>& Installed() {
    static std::shared_ptr<Clipboard> installed;
    return installed;
}
}  // namespace

Clipboard& Clipboard::Current() {
    static MemoryClipboard fallback;
    auto& installed = Installed();
    return installed ? *installed : static_cast<Clipboard&>(fallback);
}

void Clipboard::Install(std::shared_ptr<Clipboard> clipboard) { Installed() = std::move(clipboard); }

}  // namespace scrivora::platform
