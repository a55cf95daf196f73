#pragma once
// How a dialog manager closes a dialog with its animation without knowing the kind:
// the component on the dialog's object that fades it out and ends it.
#include <functional>

namespace scrivora {

class IDialogCloseAnimation {
public:
    virtual ~IDialogCloseAnimation() = default;
    // Starts the close; onAnimDone runs once it has ended (before the dialog's object is
    // disabled or destroyed).
    virtual void Close(std::function<void()> onAnimDone) = 0;
    virtual bool AnimInProgress() const = 0;
};

}  // namespace scrivora
