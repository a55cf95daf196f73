#pragma once
// What a frame's UI meshes are built from, as bytes: the draw list's items (graphic,
// transform, rect, colour, clip) and what each graphic's mesh reads (a label's text
// version, an image's sprite and fill, a texture's version). Two frames with equal keys
// build the same meshes, so a frame whose key equals the one on the window need not be
// built, drawn or presented. Comparing keys costs a memcmp of a few bytes per graphic, far
// less than laying out glyphs. A graphic that changes on its own every frame (a live
// particle burst) makes the key unusable: such frames are always built. Main thread only.
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/ui/UiCamera.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiMath.h"

namespace scrivora::platform {

class UiFrameKey {
public:
    // Starts a new key (usable until something marks it otherwise).
    void Clear() {
        bytes_.clear();
        usable_ = true;
    }
    // Integers, enums, pointers and plain float structs (Rect, Color, Affine3...): their
    // bytes, with no padding to compare.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        static_assert(std::has_unique_object_representations_v<T> || IsFloatStruct<T>(), "no padding bytes");
        const std::size_t at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        std::memcpy(bytes_.data() + at, &value, sizeof(T));
    }
    void Add(bool value) { Add(std::uint8_t(value ? 1 : 0)); }
    // Another key's bytes (and its being unusable).
    void Add(const UiFrameKey& part) {
        bytes_.insert(bytes_.end(), part.bytes_.begin(), part.bytes_.end());
        usable_ = usable_ && part.usable_;
    }
    void Add(float value) { Add(FloatBits(value)); }
    // Something in the frame draws differently every frame: it is always built.
    void MarkUnusable() { usable_ = false; }
    bool Usable() const { return usable_; }

    // The items of `ui` seen through `camera` (none: the overlay items), mapped to pixels
    // through `worldToPixels`, as SceneRenderer::DrawUi draws them.
    void AddItems(const std::vector<UiDrawItem>& ui, const UiCamera* camera, const Affine3& worldToPixels);

    // Equal keys, both usable.
    bool SameAs(const UiFrameKey& other) const {
        return usable_ && other.usable_ && bytes_.size() == other.bytes_.size() &&
               std::memcmp(bytes_.data(), other.bytes_.data(), bytes_.size()) == 0;
    }
    std::size_t SizeBytes() const { return bytes_.size(); }

private:
    template <class T>
    static constexpr bool IsFloatStruct() {
        return std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Rect> ||
               std::is_same_v<T, Color> || std::is_same_v<T, Affine3>;
    }
    static std::uint32_t FloatBits(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        return bits;
    }

    std::vector<std::uint8_t> bytes_;
    bool usable_ = true;
};

}  // namespace scrivora::platform
