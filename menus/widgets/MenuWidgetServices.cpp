// The menus' widget services: stored values saved and flushed, and the interface sounds.
#include "menus/widgets/MenuWidgetServices.h"

#include "app/audio/AudioContext.h"
#include "app/audio/MenuSounds.h"
#include "app/text/Localisation.h"
#include "menus/widgets/RequiredStore.h"

namespace scrivora {

// Gives widgets their stores, sounds and language event through optional pointers, looked up anew
// at each call, so a sound source that appears later is still heard. Directly given sounds win
// over the audio context's.
const MenuSounds* MenuWidgetServices::Sounds() const { return sounds ? sounds : audio ? audio->Menu() : nullptr; }

platform::KeyValueStore& MenuWidgetServices::Store() const { return RequiredStore(store, "MenuWidgetServices"); }

// Throws through Store() when no store was given, before anything is written. Saving at once means
// the value does not wait for a later flush.
void MenuWidgetServices::SaveAndFlush(const std::string& key, const std::string& value) const {
    Store().SetString(key, value);
    Store().Save();
}

platform::Event<>* MenuWidgetServices::LanguageChanged() const { return loc ? &loc->OnLanguageChanged : nullptr; }

void MenuWidgetServices::ClickSound() const {
    // Without sounds the call does nothing.
    if (const MenuSounds* s = Sounds()) s->ButtonClickSound();
}
void MenuWidgetServices::BackSound() const {
    if (const MenuSounds* s = Sounds()) s->ButtonBackSound();
}
void MenuWidgetServices::NavigateLeftSound() const {
    if (const MenuSounds* s = Sounds()) s->NavigateLeft();
}
void MenuWidgetServices::NavigateRightSound() const {
    if (const MenuSounds* s = Sounds()) s->NavigateRight();
}

}  // namespace scrivora
