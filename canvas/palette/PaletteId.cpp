// Makes palette ids as GUID texts from the cryptographic source.
#include "canvas/palette/PaletteId.h"

#include "core/log/LogHelper.h"
#include "platform/crypto/CryptoRandom.h"

namespace scrivora {

std::optional<std::string> PaletteId::New() {
    std::string error;
    std::optional<std::string> id = platform::RandomGuidText(&error);
    if (!id) LogHelper::Error("Could not create a palette id: " + error);
    return id;
}

bool PaletteId::IsValid(std::string_view id) { return platform::IsGuidText(id); }

}  // namespace scrivora
