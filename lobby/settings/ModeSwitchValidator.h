#pragma once
// Per-mode repair of a confirmed settings record: combinations a mode cannot play are
// changed silently (no mode is refused). Lobby drawing and ML play no pixel art; ML plays
// only a built-in word list.
#include <string_view>

#include "net/party/GameSpecRecord.h"
#include "net/party/WordListSelection.h"

namespace scrivora {

class ModeSwitchValidator {
public:
    virtual ~ModeSwitchValidator() = default;
    // `words` is the client's word-list choice, for a mode that needs another list.
    virtual void Coerce(GameSpec& spec, WordListSelection& words) const = 0;

    // The validator of a mode; an unknown mode number passes through.
    static const ModeSwitchValidator& For(GameMode mode);
};

class PassthroughSwitchValidator final : public ModeSwitchValidator {
public:
    void Coerce(GameSpec&, WordListSelection&) const override {}
};

class LobbyDrawingSwitchValidator final : public ModeSwitchValidator {
public:
    void Coerce(GameSpec& spec, WordListSelection& words) const override;
};

class MLModeSwitchValidator final : public ModeSwitchValidator {
public:
    void Coerce(GameSpec& spec, WordListSelection& words) const override;
};

// A built-in word list: the id is a decimal number below 20.
bool IsBuiltInWordlistId(std::string_view id);

}  // namespace scrivora
