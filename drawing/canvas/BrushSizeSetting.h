#pragma once
// The persisted brush size "brushsize" that every canvas shares: 5 by default on phones
// and 10 elsewhere (the default is not written for a new key), every read clamped to
// 2..28 on phones and 2..35 elsewhere. Reads and writes like an int.
//
// A canvas is a component made before its client is known, so the setting starts
// unbound and its canvas binds it to the client's preference store in Setup; until then
// the size lives only in memory (clamped alike), as a canvas without a client has
// nothing to keep.
#include <cstdint>
#include <optional>

#include "core/persistence/PersistentSettings.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class BrushSizeSetting {
public:
    static constexpr const char* kKey = "brushsize";
    static constexpr int MIN_BRUSH_SIZE = 2, MAX_BRUSH_SIZE = 35, MAX_BRUSH_SIZE_MOBILE = 28;

    BrushSizeSetting();
    explicit BrushSizeSetting(platform::KeyValueStore& store) : BrushSizeSetting() { Bind(store); }
    BrushSizeSetting(const BrushSizeSetting&) = delete;
    BrushSizeSetting& operator=(const BrushSizeSetting&) = delete;

    // From now on reads and writes the store's "brushsize".
    void Bind(platform::KeyValueStore& store);

    int Value() const;
    operator int() const { return Value(); }  // NOLINT: reads like the int it stores
    BrushSizeSetting& operator=(int size);

private:
    std::optional<PersistentInt> setting_;
    std::int32_t unbound_;
};

}  // namespace scrivora
