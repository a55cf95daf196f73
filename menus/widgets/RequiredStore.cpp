// Fails loudly when a menu bag was built without its client's preference store.
#include "menus/widgets/RequiredStore.h"

#include <stdexcept>
#include <string>

namespace scrivora {

platform::KeyValueStore& RequiredStore(platform::KeyValueStore* store, const char* owner) {
    if (store == nullptr) throw std::logic_error(std::string(owner) + " has no preference store");
    return *store;
}

}  // namespace scrivora
