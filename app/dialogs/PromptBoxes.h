/*
 * Boxes that take their callbacks in Show and hand back an action with which the caller can close
 * them later. A click runs the matching callback, if one was given, and then closes the box. For
 * the OK/cancel and kick prompts the returned action counts as a cancel click; for the wait box it
 * just removes the box.
 */
#pragma once
// The OK/cancel prompt, the kick prompt built on it, and the wait box.
#include <functional>
#include <string>

#include "app/dialogs/CanceableBox.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"

namespace scrivora {

using BoxCallback = Callback<void()>;
using CloseAction = Callback<void()>;

class PromptCancelOkayBox : public ColoredBackgroundBox {
public:
    using ColoredBackgroundBox::ColoredBackgroundBox;

    platform::Label* Messagebox = nullptr;
    platform::Label* OkButtonText = nullptr;
    // The label's localisation binding: switched off when the caller gives its own OK text.
    platform::Component* OkButtonTextBinding = nullptr;

    CloseAction Show(const std::string& text, BoxCallback ok, BoxCallback cancel, std::optional<platform::Color> colour,
                     const std::string& okText = {}, bool hideInsteadOfDestroy = false);
    void OkClick();
    void CancelClick() override;
    bool IsClosing() const { return destroyed_; }

private:
    void Close();
    BoxCallback okay_, cancel_;
    // Set only when the box is really destroyed, never when it is merely hidden; both click
    // handlers return at once while it is true.
    bool destroyed_ = false;
    bool deactivateInsteadDestroy_ = false;
};

class KickBox final : public PromptCancelOkayBox {
public:
    using PromptCancelOkayBox::PromptCancelOkayBox;

    // Handed to the localised text with a plus sign in front, so 10 arrives as "+10".
    int AddSizeToNick = 10;
    platform::Image* CharacterSprite = nullptr;

    CloseAction Show(const std::string& nick, const std::optional<DialogCharacter>& character, BoxCallback kick);

protected:
    void OnEnabled() override { ColorDefault(); }
};

class PromptCancelBox final : public ColoredBackgroundBox {
public:
    using ColoredBackgroundBox::ColoredBackgroundBox;

    platform::Label* Message = nullptr;
    platform::SceneObject* Button = nullptr;

    CloseAction Show(BoxCallback cancel, std::optional<platform::Color> colour = std::nullopt);
    // Same as the overload above, but with the caller's own text in place of the standard one.
    CloseAction Show(const std::string& message, BoxCallback cancel,
                     std::optional<platform::Color> colour = std::nullopt);
    void Disable();
    void CancelClick() override;

private:
    BoxCallback cancel_;
};

}  // namespace scrivora
