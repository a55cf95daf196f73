#pragma once
// The phone's first-start language choice: a grid of flag buttons shown before the
// start-up content check goes on. A later start applies the stored language silently.
// Confirming applies and stores the language and the server region that belongs to it.
// The panel exists only in the phone start-up scene; the start-up waits on Init().
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/RequiredHook.h"
#include "app/text/Language.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class ButtonWithSelector;
class Localisation;

struct LanguagePanelServices {
    Localisation* loc = nullptr;  // required
    // Required: Bootstrap's Initialised flag; the panel waits for it before it starts.
    RequiredHook<bool()> bootstrapInitialised{"LanguagePanelServices", "bootstrapInitialised"};
    // Required: Bootstrap.SetServerRegionForInitialisation stores the language's region
    // unless one is stored.
    RequiredHook<void()> setServerRegionForInitialisation{"LanguagePanelServices", "setServerRegionForInitialisation"};
    // Required: the device language mapped to a UI language
    // (PlatformHandler.GetDefaultPlatformLanguage) is the first choice.
    RequiredHook<Language()> defaultPlatformLanguage{"LanguagePanelServices", "defaultPlatformLanguage"};
    // The flag table in its order (LanguageFlagSpriteDictionary). Empty: the twelve
    // languages in number order, without pictures.
    std::vector<std::pair<Language, std::shared_ptr<const platform::Sprite>>> flags;
    // Required: makes a flag button under the holder (the template) for a holder with
    // fewer buttons than the table.
    RequiredHook<ButtonWithSelector*(platform::SceneObject& holder)> createButton{"LanguagePanelServices",
                                                                                  "createButton"};
};

class MobileLanguageSelectPanel final : public platform::Component {
public:
    explicit MobileLanguageSelectPanel(LanguagePanelServices services) : services_(std::move(services)) {}

    platform::Handle<platform::SceneObject> LanguageSelectorHolder;
    std::shared_ptr<const platform::Sprite> SimplifiedChineseIcon, TraditionalChineseIcon;
    // A language has been applied: ends every wait on the panel.
    bool LanguageSelected = false;
    std::map<const ButtonWithSelector*, Language> LanguageButtons;
    platform::Handle<ButtonWithSelector> SelectedButton;
    Language SelectedLanguage = Language::English;

    platform::TimedStep Init();
    platform::TimedStep InitLanguageSelectPanel();
    void OnLanguageSelectorClicked(ButtonWithSelector& button);
    void ConfirmLanguageSelection();

private:
    std::vector<std::pair<Language, std::shared_ptr<const platform::Sprite>>> Flags() const;

    LanguagePanelServices services_;
};

}  // namespace scrivora
