// Stores a 2D vector setting as two float settings.
#include "core/persistence/PersistentVector2.h"

namespace scrivora {

PersistentVector2::PersistentVector2(platform::KeyValueStore& store, std::string key, Vector2 defaultValue,
                                     bool persistDefaultIfNew)
    : PersistentWithNotification(store),
      persistentX_(store, key + "x", defaultValue.x, persistDefaultIfNew),
      persistentY_(store, key + "y", defaultValue.y, persistDefaultIfNew) {}

PersistentVector2::Vector2 PersistentVector2::Value() const {
    if (value_) return *value_;
    return {persistentX_.Value(), persistentY_.Value()};
}

void PersistentVector2::SetValue(Vector2 value) {
    if (value_) {
        // Measured only against a cached vector; without one, the first call always goes on to the
        // writes.
        const float dx = value_->x - value.x;
        const float dy = value_->y - value.y;
        // Comparing squares avoids a square root; the limit matches a distance of about 0.00001.
        // Moving from (1, 1) to (1.000005, 1) gives about 2.5e-11 and is skipped.
        if (dx * dx + dy * dy < 9.9999994e-11f) return;
    }
    value_ = value;
    persistentX_.SetValue(value.x);
    persistentY_.SetValue(value.y);
    // Comes after both components are set, so a listener reading Value() never sees a new x with
    // an old y.
    NotifyListeners();
}

}  // namespace scrivora
