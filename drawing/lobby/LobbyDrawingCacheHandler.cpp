// Keeps the lobby strokes others add during a match, so the next lobby canvas shows them.
#include "drawing/lobby/LobbyDrawingCacheHandler.h"

#include <algorithm>

#include "core/log/LogHelper.h"

namespace scrivora {

void LobbyDrawingCacheHandler::AddLine(const LineInformation& line) {
    if (cachedLines_.size() >= kMaxCachedLines) {
        if (dropped_++ == 0) LogHelper::Warn("Lobby drawing cache is full; further strokes are dropped");
        return;
    }
    cachedLines_.push_back(line);
}

void LobbyDrawingCacheHandler::RemoveLine(const std::string& owner, std::int32_t ident) {
    std::erase_if(cachedLines_, [&](const LineInformation& l) { return l.Ident == ident && l.Owner == owner; });
}

void LobbyDrawingCacheHandler::RemoveLinesByOwner(const std::string& owner, std::int32_t layer) {
    std::erase_if(cachedLines_, [&](const LineInformation& l) { return l.Owner == owner && l.Layer == layer; });
}

}  // namespace scrivora
