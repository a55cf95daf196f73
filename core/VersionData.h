#pragma once
// The client version as (major, minor). Versions compare as that pair in lexicographic
// order: 3.0 is newer than 2.1022. The text form is "major.minor"; parsing a malformed
// text fails softly (the version gate gets such texts from a server).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codec/ProtoFields.h"
#include "scrivora/BuildVersion.h"

namespace scrivora {

struct VersionData {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;

    // From project(VERSION) in the top-level CMakeLists.txt.
    static constexpr VersionData CurrentVersion() { return {build::kVersionMajor, build::kVersionMinor}; }

    // "2.1022"
    std::string ToString() const;
    // The text form read as a decimal number. Only for display: 2.9 reads larger than
    // 2.1022, so never order versions by it.
    double ToDouble() const;
    // Splits at "."; the first two parts must be decimal integers (blanks around them
    // and a sign allowed), text after a second point is ignored. nullopt otherwise.
    static std::optional<VersionData> FromString(std::string_view input);

    constexpr bool IsLessThan(const VersionData& other) const { return *this < other; }
    constexpr bool IsEqualOrHigherThan(const VersionData& other) const { return !IsLessThan(other); }
    constexpr auto operator<=>(const VersionData&) const = default;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Major", &VersionData::Major), Field(2, "Minor", &VersionData::Minor));
    }
};

// The on-screen version label text: "v2.1022G".
std::string VersionNumberText(const VersionData& version = VersionData::CurrentVersion());

}  // namespace scrivora
