// The client's shortcut bindings, loaded from the preferences (a stored binding on a protected key
// falls back to its default), with pending changes applied or discarded.
#include "menus/keyboard/KeyboardConfiguration.h"

#include <stdexcept>

#include "app/audio/AudioContext.h"
#include "app/audio/MenuSounds.h"
#include "app/text/Localisation.h"
#include "core/log/LogHelper.h"
#include "menus/keyboard/KeyboardButtonLink.h"

namespace scrivora {
namespace {

// A negative value wraps to a huge size_t, so the one comparison rejects both ends: -1 fails just
// as kShortcutTypeCount does. Everything that reaches bindings_ goes through this check, which
// throws instead of reading outside the array.
std::size_t Slot(ShortcutType action) {
    const auto index = static_cast<std::size_t>(action);
    if (index >= static_cast<std::size_t>(kShortcutTypeCount))
        throw std::logic_error("Key '" + EnumToString(action) + "' is not available!");
    return index;
}

bool IsMinus(InputKey key) { return key == InputKey::Minus || key == InputKey::NumpadMinus; }

// Every action, in enumeration order.
std::array<ShortcutType, kShortcutTypeCount> AllActions() {
    // Casts 0 to kShortcutTypeCount - 1 back to actions, so the enumerators must stay consecutive
    // from 0. Slot relies on the same numbering; a gap would produce an action that LoadDefault
    // rejects with an exception.
    std::array<ShortcutType, kShortcutTypeCount> actions{};
    for (int i = 0; i < kShortcutTypeCount; ++i) actions[static_cast<std::size_t>(i)] = static_cast<ShortcutType>(i);
    return actions;
}

}  // namespace

bool IsProtectedKey(InputKey key) {
    // The range test needs Digit1 to Digit9 to be consecutive in InputKey. Digit0 is compared on
    // its own, so its place in the enumeration does not matter.
    return key == InputKey::Escape || key == InputKey::Digit0 || (key >= InputKey::Digit1 && key <= InputKey::Digit9);
}

// The predicate given to the distributor captures this and reads bindings_, which is still filled
// with default-constructed values until the body below has run. The defaults make every slot
// usable before Initialize loads the stored bindings.
KeyboardConfiguration::KeyboardConfiguration(KeyboardConfigurationServices services)
    : services_(services), distributor_([this](ShortcutType action) { return TriggerCounts(action); }) {
    for (ShortcutType action : AllActions()) bindings_[Slot(action)] = LoadDefault(action);
}

const platform::Input& KeyboardConfiguration::Input() const {
    return services_.input ? *services_.input : platform::Input::Main();
}

platform::KeyValueStore& KeyboardConfiguration::Store() const {
    // The fallback store is mutable so that this const accessor can hand it out for writing.
    // Bindings kept there last only as long as this object.
    return services_.store ? *services_.store : memoryStore_;
}

std::string KeyboardConfiguration::Text(TranslateKey key) const {
    return services_.loc ? services_.loc->GetLoc(key) : EnumToString(key);
}

BindingTexts KeyboardConfiguration::Texts() const {
    BindingTexts texts;
    // Both callbacks capture this, so the returned texts must not outlive the configuration. Input
    // and language are looked up when a text is generated, not when Texts is called.
    texts.keyDisplayName = [this](platform::KeyCode key) { return Input().KeyDisplayName(key); };
    texts.scrollText = [this](bool up) { return Text(up ? TranslateKey::ScrollUp : TranslateKey::ScrollDown); };
    return texts;
}

// Looked up anew on each call, since the audio's menu sounds may not exist yet. Callers must
// expect null, as ResetStaticDefaults does.
const MenuSounds* KeyboardConfiguration::Sounds() const {
    if (services_.sounds) return services_.sounds;
    return services_.audio ? services_.audio->Menu() : nullptr;
}

void KeyboardConfiguration::Initialize() { LoadKeys(); }

ComplexInput& KeyboardConfiguration::GetComplexInput(ShortcutType action) { return bindings_[Slot(action)]; }
const ComplexInput& KeyboardConfiguration::GetComplexInput(ShortcutType action) const {
    return bindings_[Slot(action)];
}

ComplexInput KeyboardConfiguration::LoadDefault(ShortcutType action) {
    // There is no default label: a value outside the enumeration falls out of the switch and
    // reaches the throw. The defaults must stay pairwise different and off the protected keys,
    // because ResetStaticDefaults hands them out without a collision check and LoadKeys uses them
    // to replace protected keys.
    switch (action) {
        case ShortcutType::Brush: return ComplexInput::Key(InputKey::B);
        case ShortcutType::IncreaseBrushSize: return ComplexInput::Wheel(1);
        case ShortcutType::EraseAll: return ComplexInput::Key(InputKey::Delete);
        case ShortcutType::ShapeTool: return ComplexInput::Key(InputKey::S);
        case ShortcutType::DropperTool: return ComplexInput::Key(InputKey::D);
        case ShortcutType::SetBGColor: return ComplexInput::Key(InputKey::A);
        case ShortcutType::FillTool: return ComplexInput::Key(InputKey::F);
        case ShortcutType::Chat: return ComplexInput::Key(InputKey::Enter);
        case ShortcutType::Eraser: return ComplexInput::Key(InputKey::E);
        case ShortcutType::DecreaseBrushSize: return ComplexInput::Wheel(-1);
        case ShortcutType::UndoStroke: return ComplexInput::Key(InputKey::Z, /*ctrl=*/true);
        case ShortcutType::RedoStroke: return ComplexInput::Key(InputKey::Y, /*ctrl=*/true);
        case ShortcutType::PALineTool: return ComplexInput::Key(InputKey::X);
        case ShortcutType::ContentModeration: return ComplexInput::Key(InputKey::M);
        case ShortcutType::MultiEraser: return ComplexInput::Key(InputKey::R);
    }
    throw std::logic_error("No default key binding for action " + EnumToString(action));
}

// Tells whether another key binding that asks for more modifiers on the same key matches right
// now. Wheel and empty bindings neither shadow nor are shadowed.
bool KeyboardConfiguration::ShadowedByMoreSpecific(ShortcutType action, bool hold) const {
    const ComplexInput& mine = GetComplexInput(action);
    if (mine.Empty || mine.IsMouseInput()) return false;
    for (ShortcutType other : AllActions()) {
        if (other == action) continue;
        const ComplexInput& theirs = GetComplexInput(other);
        if (theirs.Empty || theirs.IsMouseInput()) continue;
        // Asked in both directions, because one binding's key may cover the other's without the
        // reverse being true.
        if (!mine.CoversKey(theirs.KeyCode) && !theirs.CoversKey(mine.KeyCode)) continue;
        // The other binding must contain all of this one's modifiers and at least one more. Ctrl +
        // S shadows S (1 modifier against 0), while Shift + Alt + S does not shadow Ctrl + S, as
        // it lacks Ctrl. With equal counts neither wins, so two identical bindings cannot silence
        // each other.
        const bool needsAllOfMine =
            (!mine.CtrlKey || theirs.CtrlKey) && (!mine.ShiftKey || theirs.ShiftKey) && (!mine.AltKey || theirs.AltKey);
        if (!needsAllOfMine || theirs.ModifierCount() <= mine.ModifierCount()) continue;
        if (theirs.Evaluate(Input(), hold)) return true;
    }
    return false;
}

bool KeyboardConfiguration::IsInputTriggered(ShortcutType action, bool hold) const {
    const ComplexInput& binding = GetComplexInput(action);
    if (binding.Empty) return false;
    return binding.Evaluate(Input(), hold) && !ShadowedByMoreSpecific(action, hold);
}

// The distributor's check before a trigger counts. A binding for which IsSimpleKeyInput holds
// skips Evaluate and only has to be unshadowed; any other must also match as a press, with hold
// false.
bool KeyboardConfiguration::TriggerCounts(ShortcutType action) const {
    const ComplexInput& binding = GetComplexInput(action);
    if ((!binding.IsSimpleKeyInput()) && !binding.Evaluate(Input(), false)) return false;
    return !ShadowedByMoreSpecific(action, false);
}

bool KeyboardConfiguration::IsInputUsingMouseWheel(ShortcutType action) const {
    const ComplexInput& binding = GetComplexInput(action);
    return !binding.Empty && binding.IsMouseInput();
}

std::string KeyboardConfiguration::CurrentSetKeyAsString(ShortcutType action) const {
    return GetComplexInput(action).GenerateString(true, Texts());
}

void KeyboardConfiguration::AddListener(const void* listener, platform::KeyCode key, Callback callback,
                                        bool registerAlternative) {
    distributor_.AddListener(listener, key, std::move(callback), registerAlternative);
}
void KeyboardConfiguration::RemoveListener(const void* listener, platform::KeyCode key, bool unregisterAlternative) {
    distributor_.RemoveListener(listener, key, unregisterAlternative);
}
void KeyboardConfiguration::AddListener(const void* listener, ShortcutType action, Callback callback,
                                        bool registerAlternative) {
    distributor_.AddListener(listener, action, std::move(callback), registerAlternative);
}
void KeyboardConfiguration::RemoveListener(const void* listener, ShortcutType action, bool unregisterAlternative) {
    distributor_.RemoveListener(listener, action, unregisterAlternative);
}

void KeyboardConfiguration::SaveKeyToPrefs(ShortcutType action, const ComplexInput& binding) {
    // The enumerator's name is the preference key, so renaming an enumerator orphans the binding
    // stored under the old name.
    Store().SetString(GetShortcutEnumName(action), binding.ToJson());
}

// Replaces the binding in memory, in the store and, for a key, in the distributor. It does not
// look for collisions; CheckCollision does that on the pending bindings beforehand.
void KeyboardConfiguration::SetKey(ShortcutType action, ComplexInput binding, bool setByUser) {
    GetComplexInput(action) = binding;
    SaveKeyToPrefs(action, binding);
    if (!binding.IsMouseInput()) distributor_.CreateInputAction(action, binding);
    // The flag tells LoadKeys that minus for chat was a deliberate choice. Without it the next
    // load puts chat back on Enter.
    if (action == ShortcutType::Chat && setByUser && IsMinus(binding.KeyCode)) {
        LogHelper::Debug("Apparently the user wants to use minus for chatting o.ô");
        Store().SetInt(USER_WANTS_MINUS_FOR_CHAT, 1);
    }
}

// Returns nothing both for an absent and for an unusable entry, so the caller needs a single
// fallback. An entry that is validly empty is returned as it is, which keeps an unbound action
// unbound after a restart.
std::optional<ComplexInput> KeyboardConfiguration::ReadStored(ShortcutType action) const {
    const std::string name = GetShortcutEnumName(action);
    if (!Store().HasKey(name)) return std::nullopt;
    const auto stored = Store().GetString(name);
    std::optional<ComplexInput> binding = stored ? ComplexInput::FromJson(*stored) : std::nullopt;
    bool valid = binding.has_value();
    if (valid && !binding->Empty) {
        // A wheel binding must be exactly one step up or down: a stored 3 or 0 is rejected. A key
        // binding needs a keyboard to be present and a platform key to map to.
        if (binding->IsMouseInput()) valid = binding->ScrollWheel == 1 || binding->ScrollWheel == -1;
        else
            valid = Input().KeyboardPresent() && ToPlatformKey(binding->KeyCode).has_value();
    }
    if (!valid) {
        LogHelper::Warn("Stored Keybinding for '" + name + "' failed validation, coercing to default assignment.");
        return std::nullopt;
    }
    return binding;
}

void KeyboardConfiguration::LoadKeys() {
    Bindings loaded;
    for (ShortcutType action : AllActions()) {
        ComplexInput binding = ReadStored(action).value_or(LoadDefault(action));
        if (action == ShortcutType::Chat) {
            // Whenever chat is not on minus the flag is removed, so an earlier choice cannot vouch
            // for a minus that turns up later. SetKey never clears it: after a change from minus
            // to Enter it stays until this load.
            if (!IsMinus(binding.KeyCode)) {
                Store().DeleteKey(USER_WANTS_MINUS_FOR_CHAT);
            } else if (Store().HasKey(USER_WANTS_MINUS_FOR_CHAT)) {
                LogHelper::Debug("The user has set minus for chat manually before!");
            } else {
                LogHelper::Warn("We've found minus as chat key and it wasn't set by the user. Resetting to enter ...");
                // Only the key is replaced and modifiers stay, so a stored Ctrl + minus becomes
                // Ctrl + Enter.
                binding.KeyCode = InputKey::Enter;
            }
        }
        // Has to come before SetKey, so that the store receives the replacement as well and not
        // the protected key.
        if (IsProtectedKey(binding.KeyCode)) binding = LoadDefault(action);
        // Passing false keeps a loaded minus from being recorded as the user's choice. Each load
        // writes every action back, so corrected entries are also corrected in the store.
        SetKey(action, binding, false);
        loaded.emplace_back(action, binding);
    }
    LogBindings(loaded, "Key Bindings on init");
}

void KeyboardConfiguration::LogBindings(const Bindings& bindings, std::string_view title) const {
    std::string text(title);
    text += ":\n";
    const BindingTexts texts = Texts();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const auto& [action, binding] = bindings[i];
        if (i > 0) text += "\n";
        // Each line gives the binding twice: first without the display texts, then with the names
        // from the current keyboard and language.
        text += "'" + GetShortcutEnumName(action) + "':\t KeyPos: " + binding.GenerateString(false) +
                " / KeyLabel: " + binding.GenerateString(true, texts);
    }
    LogHelper::Debug(text);
}

void KeyboardConfiguration::ResetStaticDefaults() {
    Bindings defaults;
    for (ShortcutType action : AllActions()) defaults.emplace_back(action, LoadDefault(action));
    const BindingTexts texts = Texts();
    // Only the rows' pending bindings change here; bindings_ and the store keep their values until
    // the rows are applied. Actions without a live row are therefore not reset, although the log
    // lists every default.
    for (KeyboardButtonLink* row : Buttons) {
        row->RecordedComplexInput = LoadDefault(row->KeyLink);
        row->SetText(row->RecordedComplexInput->GenerateString(true, texts), false);
    }
    LogBindings(defaults, "Resetting to default key bindings");
    if (const MenuSounds* sounds = Sounds()) sounds->ButtonClickSound();
}

void KeyboardConfiguration::CheckCollision(ShortcutType action, const ComplexInput& binding) {
    for (KeyboardButtonLink* row : Buttons) {
        // The row being rebound is skipped, since it would otherwise collide with its own binding
        // and be emptied.
        if (row->KeyLink == action) continue;
        // What the row's action holds once the settings are applied: its pending binding
        // when Apply takes it, else its current one.
        const ComplexInput after = row->BindingAfterApply();
        // Comparing the outcome after Apply frees keys that are about to be given up. If the Brush
        // row is pending a move from B to G, B can go to another action without emptying Brush,
        // whereas G would empty it.
        if (!after.Identical(binding)) continue;
        // An unbound pending value, unlike a missing one, makes the loss visible in the row at
        // once and can still be discarded with the other changes.
        row->RecordedComplexInput = ComplexInput::Unbound();
        row->SetText(ComplexInput::EMPTY, false);
    }
}

void KeyboardConfiguration::Update() { distributor_.DispatchFrame(Input()); }

}  // namespace scrivora
