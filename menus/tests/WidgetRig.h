#pragma once
// A screen object tree on a stepped runtime with a memory preference store, for the
// filter controls and selector widgets.
#include <string>

#include <memory>

#include "core/scene/TransformExtensions.h"
#include "menus/widgets/MenuWidgetServices.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora::testing {

// Its widget services carry its own store, which the tests read back.
struct WidgetRig {
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    testsupport::SteppedRuntime steps;
    MenuWidgetServices services{.store = store.get()};
    platform::SceneObject* root = platform::SceneObject::Create(steps.runtime, "Screen");

    WidgetRig() = default;
    WidgetRig(const WidgetRig&) = delete;
    WidgetRig& operator=(const WidgetRig&) = delete;

    platform::SceneObject* Make(const std::string& name, platform::SceneObject* parent = nullptr) {
        return platform::SceneObject::Create(steps.runtime, name, parent ? parent : root);
    }
    static std::string KeyOf(const platform::SceneObject& object) {
        return TransformExtensions::GetObjectHierarchyIdentifier(object);
    }
    void Frames(int count = 1) { steps.Frames(count); }
};

}  // namespace scrivora::testing
