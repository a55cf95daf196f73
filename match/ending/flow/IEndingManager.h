#pragma once
// What a mode's player object calls when the match-end state arrives: the ending with the
// host's sorted entries and whether this client was disconnected when it applied them.
// The round manager holds one (a do-nothing one until the match scene adds the ending).
#include <vector>

#include "match/ending/EndingPlayerInfo.h"

namespace scrivora {

class IEndingManager {
public:
    virtual ~IEndingManager() = default;
    virtual void StartEnding(const std::vector<EndingPlayerInfo>& infos, bool wasDisconnected) = 0;
};

}  // namespace scrivora
