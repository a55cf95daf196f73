#pragma once
// The shortcut bindings of one client: one binding per action, loaded from the
// preference store by Initialize before the first scene and stored again on every
// change (without flushing), the rows of the settings screen that rebind them, and the
// key-event distributor. Implements the core's KeyboardShortcuts, which the layers below
// the menus ask; InstallKeyboardConfiguration (ClientKeyboard.h) puts it in place.
//
// Two rules differ from a plain "required modifiers held" match. The most specific
// binding wins: with undo on Ctrl + Z and redo on Ctrl + Shift + Z, the second press
// fires only redo (Ctrl + Z alone still fires with Shift held when nothing more specific
// is bound). And a rebinding row also takes a key from another action's current binding
// (that action is unbound on apply), so two actions never share one key.
// Main thread only.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/text/TranslateKey.h"
#include "core/KeyboardShortcuts.h"
#include "menus/keyboard/ComplexInput.h"
#include "menus/keyboard/KeyEventDistributor.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Input.h"

namespace scrivora {

class Localisation;
class MenuSounds;
class AudioContext;
class KeyboardButtonLink;

struct KeyboardConfigurationServices {
    platform::KeyValueStore* store = nullptr;  // the client's; none: bindings kept in memory
    const platform::Input* input = nullptr;    // none: platform::Input::Main()
    Localisation* loc = nullptr;               // none: texts are the key names
    const MenuSounds* sounds = nullptr;        // none: those of `audio`
    // The client's audio: its menu sounds at the time of playing (the first MenuSounds
    // starts with the first frame, after the configuration is installed). None: silent.
    const AudioContext* audio = nullptr;
};

class KeyboardConfiguration final : public KeyboardShortcuts {
public:
    using ShortcutType = scrivora::ShortcutType;
    using Bindings = std::vector<std::pair<ShortcutType, ComplexInput>>;
    static constexpr const char* USER_WANTS_MINUS_FOR_CHAT = "USER_WANTS_MINUS_FOR_CHAT";

    explicit KeyboardConfiguration(KeyboardConfigurationServices services = {});
    KeyboardConfiguration(const KeyboardConfiguration&) = delete;
    KeyboardConfiguration& operator=(const KeyboardConfiguration&) = delete;

    // The start-up hook: LoadKeys.
    void Initialize();

    bool IsInputTriggered(ShortcutType action, bool hold = false) const override;
    bool IsInputUsingMouseWheel(ShortcutType action) const override;
    std::string CurrentSetKeyAsString(ShortcutType action) const override;
    void AddListener(const void* listener, platform::KeyCode key, Callback callback,
                     bool registerAlternative = false) override;
    void RemoveListener(const void* listener, platform::KeyCode key, bool unregisterAlternative = false) override;
    void AddListener(const void* listener, ShortcutType action, Callback callback,
                     bool registerAlternative = false) override;
    void RemoveListener(const void* listener, ShortcutType action, bool unregisterAlternative = false) override;

    ComplexInput CurrentSetKey(ShortcutType action) const { return GetComplexInput(action); }
    bool IsKeyMappedToShortcut(ShortcutType action, InputKey key) const {
        return GetComplexInput(action).KeyCode == key;
    }
    // The action's binding slot; an action outside the enumeration is a caller's error.
    ComplexInput& GetComplexInput(ShortcutType action);
    const ComplexInput& GetComplexInput(ShortcutType action) const;

    void SetKey(ShortcutType action, ComplexInput binding, bool setByUser);
    void ResetKey(ShortcutType action, bool setByUser) { SetKey(action, LoadDefault(action), setByUser); }
    static ComplexInput LoadDefault(ShortcutType action);
    void LoadKeys();
    // The reset-all button of the rows: every row gets its default as pending binding.
    void ResetStaticDefaults();
    // Empties every other row whose binding after apply would be `binding`.
    void CheckCollision(ShortcutType action, const ComplexInput& binding);
    void SaveKeyToPrefs(ShortcutType action, const ComplexInput& binding);
    static std::string GetShortcutEnumName(ShortcutType action) { return EnumToString(action); }
    void LogBindings(const Bindings& bindings, std::string_view title) const;

    // Fires the key triggers of this frame (the client's frame driver calls it).
    void Update();

    KeyEventDistributor& Distributor() { return distributor_; }
    const platform::Input& Input() const;
    platform::KeyValueStore& Store() const;
    BindingTexts Texts() const;
    std::string Text(TranslateKey key) const;
    const MenuSounds* Sounds() const;
    Localisation* Loc() const { return services_.loc; }

    // The live rebinding rows, and the one recording (if any).
    std::vector<KeyboardButtonLink*> Buttons;
    KeyboardButtonLink* current = nullptr;

private:
    bool ShadowedByMoreSpecific(ShortcutType action, bool hold) const;
    bool TriggerCounts(ShortcutType action) const;
    std::optional<ComplexInput> ReadStored(ShortcutType action) const;

    KeyboardConfigurationServices services_;
    mutable platform::MemoryKeyValueStore memoryStore_;  // the store without a client's
    std::array<ComplexInput, kShortcutTypeCount> bindings_;
    KeyEventDistributor distributor_;
};

// The keys a row can never bind: Escape and the digits.
bool IsProtectedKey(InputKey key);

}  // namespace scrivora
