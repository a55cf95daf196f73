#pragma once
// Per-mode repair of a confirmed settings record: combinations a mode cannot play are
// changed silently (no mode is refused). Lobby drawing and ML play no pixel art; ML plays
// only a built-in word list.
#include <string_view>

#include "net/party/GameSpecRecord.h"

namespace scrivora {

class ModeSwitchValidator {
public:
    virtual ~ModeSwitchValidator() = default;
    virtual void Coerce(GameSpec& spec) const = 0;

    // The validator of a mode; an unknown mode number passes through.
    static const ModeSwitchValidator& For(GameMode mode);
};

class PassthroughSwitchValidator final : public ModeSwitchValidator {
public:
    void Coerce(GameSpec&) const override {}
};

class LobbyDrawingSwitchValidator final : public ModeSwitchValidator {
public:
    void Coerce(GameSpec& spec) const override;
};

class MLModeSwitchValidator final : public ModeSwitchValidator {
public:
    void Coerce(GameSpec& spec) const override;
};

// A built-in word list: the id is a decimal number below 20.
bool IsBuiltInWordlistId(std::string_view id);

}  // namespace scrivora
