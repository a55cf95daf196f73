#pragma once
// Palette ids: a new GUID from the cryptographic random source in its usual text form,
// 32 lower-case hexadecimal digits in groups 8-4-4-4-12 (version 4). Every id that names a
// palette file, and the remembered "last_pal_id", must have exactly this form, so no
// stored or typed text can reach a path.
#include <optional>
#include <string>
#include <string_view>

namespace scrivora {

class PaletteId {
public:
    // None (logged) when the random source fails.
    static std::optional<std::string> New();
    static bool IsValid(std::string_view id);
};

}  // namespace scrivora
