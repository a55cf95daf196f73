// Plays the ending's arrow sounds through the client's published menu sounds.
#include "client/EndingSoundsWiring.h"

#include "app/audio/AudioContext.h"
#include "app/audio/MenuSounds.h"
#include "match/ending/EndingHooks.h"

namespace scrivora {

void ConnectEndingSounds(AudioContext& audio, EndingHooks& hooks) {
    // A headless client publishes no menu sounds: the arrows are silent there.
    hooks.playNavigateSound = [&audio](bool right) {
        MenuSounds* menu = audio.Menu();
        if (menu == nullptr) return;
        if (right) menu->NavigateRight();
        else
            menu->NavigateLeft();
    };
}

}  // namespace scrivora
