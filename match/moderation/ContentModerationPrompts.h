#pragma once
// The two private prompts a streaming drawer answers in the moderation panel, unseen by
// the audience: type a word (ConModProvideText) or pick one of the offered words
// (ConModProvideOptions). Answering hides the prompt and the panel. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"

namespace scrivora {

class ContentModerationManager;

class ConModProvideText final : public platform::Component {
public:
    platform::Handle<platform::InputField> Input;
    platform::Handle<platform::Button> SubmitButton;
    platform::Handle<platform::Button> RandomButton;
    // The panel builder passes on the moderation hooks' click.
    RequiredHook<void()> clickSound{"ConModProvideText", "clickSound"};

    // Empties the input; the random button shows only with a word function and fills the
    // input with one of its words.
    void Show(std::function<void(const std::string&)> callback, ContentModerationManager* manager,
              std::function<std::string()> getRandomContentFunc);
    void Hide();
    // Submits the cleaned word when it is not blank.
    void Ok();

    // At least one character that is not white space.
    static bool IsValid(const std::string& text);

protected:
    // References are set after the component is added: it subscribes when first enabled.
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    bool subscribed_ = false;
    platform::Handle<ContentModerationManager> manager_;
    // Optional: the answer given to Show; none: the box only closes.
    OptionalHook<void(const std::string&)> onOk_;
    // Optional: only prompts with a dice give one; none: the dice button hides.
    OptionalHook<std::string()> getRandom_;
    platform::SubscriptionId changed_ = 0, submit_ = 0, random_ = 0;
};

class ConModProvideOptions final : public platform::Component {
public:
    std::vector<platform::Handle<platform::Label>> ButtonTexts;
    // The panel builder passes on the moderation hooks' click.
    RequiredHook<void()> clickSound{"ConModProvideOptions", "clickSound"};

    // `options` has at least as many entries as there are labels.
    void Show(const std::vector<std::string>& options, std::function<void(std::uint8_t)> callback,
              ContentModerationManager* manager);
    void Hide();
    void SendButton(std::uint8_t index);

private:
    platform::Handle<ContentModerationManager> manager_;
    // Optional: the answer given to Show; none: the box only closes.
    OptionalHook<void(std::uint8_t)> onOk_;
};

}  // namespace scrivora
