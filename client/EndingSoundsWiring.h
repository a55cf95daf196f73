#pragma once
// The ending's interface sounds on one client's audio: the accolade strip's arrows.
namespace scrivora {

class AudioContext;
struct EndingHooks;

void ConnectEndingSounds(AudioContext& audio, EndingHooks& hooks);

}  // namespace scrivora
