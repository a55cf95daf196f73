// The shared brush size setting with its per-platform default.
#include "drawing/canvas/BrushSizeSetting.h"

#include <algorithm>

#include "core/GlobalVars.h"

namespace scrivora {

namespace {

// Keeps the brush size in memory until Bind attaches the stored setting, then passes reads and
// writes to that; the platform picks both default and upper limit.
std::int32_t DefaultSize() { return GlobalVars::IsMobile() ? 5 : 10; }

std::int32_t Clamp(std::int32_t size) {
    return std::clamp(
        size, BrushSizeSetting::MIN_BRUSH_SIZE,
        GlobalVars::IsMobile() ? BrushSizeSetting::MAX_BRUSH_SIZE_MOBILE : BrushSizeSetting::MAX_BRUSH_SIZE);
}

}  // namespace

BrushSizeSetting::BrushSizeSetting() : unbound_(DefaultSize()) {}

void BrushSizeSetting::Bind(platform::KeyValueStore& store) {
    setting_.emplace(store, kKey, DefaultSize(), PersistentInt::Sanitizer(Clamp));
}

// An unbound size is stored as given and clamped here: 40 reads as 35 off mobile. Bind does not
// carry it over.
int BrushSizeSetting::Value() const { return setting_ ? setting_->Value() : Clamp(unbound_); }

BrushSizeSetting& BrushSizeSetting::operator=(int size) {
    if (setting_) setting_->SetValue(size);
    else
        unbound_ = size;
    return *this;
}

}  // namespace scrivora
