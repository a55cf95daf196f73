#pragma once
// The phone start-up's first-run language picker: the splash's content check asks for a
// UI language when none is stored; this shows the picker (MobileLanguagePicker) over the
// splash, applies and stores the chosen language with its server region, then closes the
// picker and lets the check go on. Main thread of the client only.
#include <functional>
#include <memory>

#include "app/text/Language.h"

namespace scrivora {

namespace platform {
struct Sprite;
}
class Bootstrap;

using LanguageFlagOf = std::function<std::shared_ptr<const platform::Sprite>(Language)>;

// Shows the picker on the active scene and calls `done` once a language is set. `flagOf`
// (none: no pictures) gives the flags. Without a running application `done` runs at once.
void ChoosePhoneLanguage(Bootstrap& root, const LanguageFlagOf& flagOf, std::function<void()> done);

}  // namespace scrivora
