#pragma once
// A stepped runtime with a full-screen canvas, an event system and one client's kit
// context whose pointer the test places by hand.
#include <optional>
#include <string>

#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora::testing {

struct KitFixture {
    // The kit outlives the runtime's objects, as in a client.
    UiKitContext kit;
    std::optional<platform::Vector2> pointer;
    bool primary = false;
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    KitFixture() {
        kit.pointerScreen = [this] { return pointer; };
        kit.primaryHeld = [this] { return primary; };
    }

    platform::SceneObject& Make(const std::string& name, platform::SceneObject* parent = nullptr) {
        auto* object = platform::SceneObject::Create(runtime, name, parent);
        platform::RectTransform::Of(*object);
        return *object;
    }

    // A canvas over an 800 x 600 screen and an event system.
    platform::SceneObject& Canvas() {
        platform::ScreenSettings::Main().SetSizePixels({800, 600});
        auto& root = Make("canvas");
        root.AddComponent<platform::Canvas>()->UpdateRootRect();
        Make("events").AddComponent<platform::EventSystem>();
        return root;
    }
    // An image whose rect is `r` in screen pixels.
    platform::Image& ImageAt(const std::string& name, platform::SceneObject& parent, platform::Rect r) {
        auto& object = Make(name, &parent);
        auto& rt = platform::RectTransform::Of(object);
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetAnchoredPosition({r.x, r.y});
        return *object.AddComponent<platform::Image>();
    }

    void Frame(double seconds = 1.0 / 60.0) {
        clock->Advance(seconds);
        runtime.RunFrame();
    }
};

}  // namespace scrivora::testing
