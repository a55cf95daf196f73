#pragma once
// The persisted brush size "brushsize" that every canvas shares: 5 by default on phones
// and 10 elsewhere (the default is not written for a new key), every read clamped to
// 2..28 on phones and 2..35 elsewhere. Reads and writes like an int.
#include "core/persistence/PersistentSettings.h"

namespace scrivora {

class BrushSizeSetting {
public:
    static constexpr const char* kKey = "brushsize";
    static constexpr int MIN_BRUSH_SIZE = 2, MAX_BRUSH_SIZE = 35, MAX_BRUSH_SIZE_MOBILE = 28;

    BrushSizeSetting();
    BrushSizeSetting(const BrushSizeSetting&) = delete;
    BrushSizeSetting& operator=(const BrushSizeSetting&) = delete;

    int Value() const { return setting_.Value(); }
    operator int() const { return Value(); }  // NOLINT: reads like the int it stores
    BrushSizeSetting& operator=(int size) {
        setting_.SetValue(size);
        return *this;
    }

private:
    PersistentInt setting_;
};

}  // namespace scrivora
