#include "menus/widgets/MenuWidgetServices.h"

#include "app/audio/MenuSounds.h"
#include "app/text/Localisation.h"
#include "core/PersistentStore.h"

namespace scrivora {

platform::KeyValueStore& MenuWidgetServices::Store() const { return store ? *store : PersistentStore::Get(); }

void MenuWidgetServices::SaveAndFlush(const std::string& key, const std::string& value) const {
    Store().SetString(key, value);
    Store().Save();
}

platform::Event<>* MenuWidgetServices::LanguageChanged() const { return loc ? &loc->OnLanguageChanged : nullptr; }

void MenuWidgetServices::ClickSound() const {
    if (sounds) sounds->ButtonClickSound();
}
void MenuWidgetServices::BackSound() const {
    if (sounds) sounds->ButtonBackSound();
}
void MenuWidgetServices::NavigateLeftSound() const {
    if (sounds) sounds->NavigateLeft();
}
void MenuWidgetServices::NavigateRightSound() const {
    if (sounds) sounds->NavigateRight();
}

}  // namespace scrivora
