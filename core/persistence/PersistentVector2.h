#pragma once
// A 2D vector setting stored as two float settings under key + "x" and key + "y".
#include <string>

#include "core/persistence/PersistentSettings.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class PersistentVector2 : public PersistentWithNotification {
public:
    using Vector2 = platform::Vector2;

    PersistentVector2(platform::KeyValueStore& store, std::string key, Vector2 defaultValue,
                      bool persistDefaultIfNew = false);

    Vector2 Value() const;
    // Skips the write and the notification when the squared distance to the cached
    // vector is below 9.9999994e-11.
    void SetValue(Vector2 value);
    operator Vector2() const { return Value(); }

private:
    PersistentFloat persistentX_;
    PersistentFloat persistentY_;
    std::optional<Vector2> value_;
};

}  // namespace scrivora
