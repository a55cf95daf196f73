#pragma once
// Settings that a lower layer reads and the menus write. Each call makes a fresh setting
// object over the same key; one that is only read always sees the stored value, so a
// reader and the menu's writer never disagree. The application's settings list reuses
// these declarations instead of declaring the keys again.
#include "core/persistence/PersistentSettings.h"

namespace scrivora {

class SharedSettings {
public:
    static constexpr const char* kUsePenPressureKey = "penpressure";
    static constexpr const char* kHighLineQualityKey = "linequality";

    // The pen's pressure sets the thickness of new lines; off by default.
    static PersistentBool UsePenPressure(platform::KeyValueStore& store);
    // Rounded line joins; on by default on desktop, off on phones.
    static PersistentBool HighLineQuality(platform::KeyValueStore& store);
};

}  // namespace scrivora
