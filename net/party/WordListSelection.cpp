// Gives the current client's word-list selection, installed by the match framework above.
#include "net/party/WordListSelection.h"

#include <mutex>

#include "core/ClientServices.h"

namespace scrivora {
namespace {

struct WordListSelectionSlot {
    std::shared_ptr<WordListSelection> installed;
    WordListSelection none;
};

}  // namespace

WordListSelection& WordListSelection::Current() {
    auto& slot = ClientServices::Current().Local<WordListSelectionSlot>();
    return slot.installed ? *slot.installed : slot.none;
}

void WordListSelection::Install(std::shared_ptr<WordListSelection> selection) {
    ClientServices::Current().Local<WordListSelectionSlot>().installed = std::move(selection);
}

}  // namespace scrivora
