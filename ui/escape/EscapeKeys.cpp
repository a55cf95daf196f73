// This client's Escape callbacks and blockers; a press runs the callbacks present at its start that
// are still registered.
#include "ui/escape/EscapeKeys.h"

namespace scrivora {

void EscapeKeys::Add(const void* owner, Callback callback) {
    Remove(owner);
    callbacks_.push_back({owner, std::move(callback), nextSerial_++});
}

void EscapeKeys::Remove(const void* owner) {
    std::erase_if(callbacks_, [owner](const Entry& e) { return e.owner == owner; });
}

void EscapeKeys::Press() {
    // A callback may register or remove others; the press runs the ones present at its
    // start that are still registered when their turn comes.
    std::vector<Entry> snapshot = callbacks_;
    for (const Entry& entry : snapshot) {
        auto alive = std::find_if(callbacks_.begin(), callbacks_.end(),
                                  [&](const Entry& e) { return e.serial == entry.serial; });
        if (alive == callbacks_.end()) continue;
        Callback run = alive->callback;
        run();
    }
}

void EscapeKeys::AddBlocker(const void* component) {
    if (std::find(blockers_.begin(), blockers_.end(), component) == blockers_.end()) blockers_.push_back(component);
}

void EscapeKeys::RemoveBlocker(const void* component) { std::erase(blockers_, component); }

}  // namespace scrivora
