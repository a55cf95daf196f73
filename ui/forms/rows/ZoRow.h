#pragma once
// A list row with alternating backgrounds; list screens call SetEven for every row.
#include <memory>

#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"

namespace scrivora {

class ZoRow : public platform::Component {
public:
    std::shared_ptr<const platform::Sprite> EvenSprite, UnevenSprite;
    platform::Handle<platform::Image> Background;

    void SetEven(bool even) {
        even_ = even;
        if (auto* bg = Background.Get()) bg->SetSprite(even ? EvenSprite : UnevenSprite);
    }
    bool Even() const { return even_; }

private:
    bool even_ = false;
};

}  // namespace scrivora
