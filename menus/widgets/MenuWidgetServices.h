#pragma once
// What the menus' widgets (filter controls, selectors, rows) reach outside themselves:
// the client's interface sounds, its preference store and its text lookup. The store is
// required where a widget stores anything; the rest may stay empty: no sound plays, texts
// are the keys.
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/KeyValueStore.h"

namespace scrivora {

class MenuSounds;
class Localisation;
class AudioContext;

struct MenuWidgetServices {
    const MenuSounds* sounds = nullptr;
    // When `sounds` is none: the client's menu sounds at the time of playing (the first
    // MenuSounds that started, which may come after the widgets are built).
    const AudioContext* audio = nullptr;
    // The client's preference store; the roots fill it for every widget that stores a value.
    platform::KeyValueStore* store = nullptr;
    Localisation* loc = nullptr;

    const MenuSounds* Sounds() const;

    // The store; a std::logic_error when the root left it empty.
    platform::KeyValueStore& Store() const;
    // Stores a text and flushes the store at once.
    void SaveAndFlush(const std::string& key, const std::string& value) const;
    // The language-changed event, or none without a text lookup.
    platform::Event<>* LanguageChanged() const;

    void ClickSound() const;
    void BackSound() const;
    void NavigateLeftSound() const;
    void NavigateRightSound() const;
};

}  // namespace scrivora
