// Colours the key-binding rows in alternating even and odd colours.
#include "ui/escape/SetKeyControl.h"

#include "platform/runtime/SceneObject.h"

namespace scrivora {

// Gives both images of a row one sprite and marks the row as coloured. The first row to start does
// this for its siblings too, so their own starts return early; a row without a parent becomes
// even.
void SetKeyControl::Color(bool even) {
    const auto& sprite = even ? Even : Odd;
    if (auto* left = LeftImg.Get()) left->SetSprite(sprite);
    if (auto* right = RightImg.Get()) right->SetSprite(sprite);
    isColored_ = true;
}

void SetKeyControl::OnStarted() {
    if (isColored_) return;
    auto* parent = Object().Parent();
    if (parent == nullptr) {
        Color(true);
        return;
    }
    int index = 0;
    for (auto* child : parent->Children()) {
        if (auto* control = child->GetComponent<SetKeyControl>()) control->Color(index++ % 2 == 0);
    }
}

}  // namespace scrivora
