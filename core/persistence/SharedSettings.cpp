// Makes fresh setting objects over keys the menus write and lower layers read.
#include "core/persistence/SharedSettings.h"

#include "core/GlobalVars.h"

namespace scrivora {

PersistentBool SharedSettings::UsePenPressure(platform::KeyValueStore& store) {
    return PersistentBool(store, kUsePenPressureKey, false);
}

PersistentBool SharedSettings::HighLineQuality(platform::KeyValueStore& store) {
    return PersistentBool(store, kHighLineQualityKey, !GlobalVars::IsMobile());
}

}  // namespace scrivora
