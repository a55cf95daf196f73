#pragma once
// Alternating colours of the key-binding rows: the first control to start colours every
// sibling that carries a SetKeyControl, even and odd in order, counting only those.
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Image.h"

namespace scrivora {

class SetKeyControl : public platform::Component {
public:
    std::shared_ptr<const platform::Sprite> Even, Odd;
    platform::Handle<platform::Image> LeftImg, RightImg;

    void Color(bool even);
    bool IsColored() const { return isColored_; }

protected:
    void OnStarted() override;

private:
    bool isColored_ = false;
};

}  // namespace scrivora
