/*
 * Gives dialog tests a running BoxManager and the means to drive and inspect it. Constructing the
 * rig fills the services from its own members, lets the options alter them, adds the manager and
 * steps one frame. A test then asks the manager for boxes, sends Escape through the key
 * distributor, steps frames and reads the boxes, sounds and design events. The service callbacks
 * capture the rig's address, so a rig must stay where it was built. The mobile flag and the screen
 * size are shared by the process, and each new rig sets them afresh.
 */
#pragma once
// A dialog manager with the built-in templates over the real text tables, on a runtime
// with a manual clock; sounds and analytics are counted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/BoxManager.h"
#include "app/dialogs/DefaultBoxTemplates.h"
#include "app/dialogs/DefaultKeyDistributor.h"
#include "app/text/Localisation.h"
#include "core/GlobalVars.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/tests/UiTestScene.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora::testing {

struct DialogRigOptions {
    bool mobile = false;
    bool portrait = false;
    // Called when the rig's own services are filled in but not yet handed to the manager, so a
    // test can replace or add to them.
    std::function<void(DialogServices&)> extend;
    // Runs once the manager exists, before its first frame.
    std::function<void(BoxManager&)> beforeFirstFrame;
};

struct DialogRig {
    explicit DialogRig(DialogRigOptions options = {}) : portrait_(options.portrait) {
        GlobalVars::SetIsMobile(options.mobile);
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        // The tables are loaded before the Localisation over them is made.
        tables.Start(std::string(SCRIVORA_SOURCE_DIR) + "/assets/texts");
        loc = std::make_unique<Localisation>(store, tables);
        auto* root = platform::SceneObject::Create(scene.runtime, "Dialogs");
        keys = root->AddComponent<DefaultKeyDistributor>(&input);
        DialogServices services;
        services.loc = loc.get();
        services.keys = keys;
        // Reads the member at each call, so a test that changes portrait_ later is seen the next
        // time the manager asks.
        services.isPortrait = [this] { return portrait_; };
        services.sounds.click = [this] { sounds.push_back("click"); };
        services.sounds.back = [this] { sounds.push_back("back"); };
        services.sounds.toggle = [this] { sounds.push_back("toggle"); };
        services.sounds.oneShot = [this](const std::string& clip) { sounds.push_back("oneShot:" + clip); };
        services.design = &designSink;
        if (options.extend) options.extend(services);
        // The services are moved into the manager and the local is spent afterwards; whatever a
        // test still needs is reached through the rig's own members.
        manager = root->AddComponent<BoxManager>(std::move(services), DefaultBoxTemplates());
        if (options.beforeFirstFrame) options.beforeFirstFrame(*manager);
        Frame();  // the manager starts and makes its cached boxes
    }
    ~DialogRig() { GlobalVars::SetIsMobile(false); }

    void Frame(double seconds = 1.0 / 60.0) { scene.Frame(seconds); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Escape() { keys->Dispatch(platform::KeyCode::Escape); }

    // The boxes made for one call that still exist, in the order they were made.
    std::vector<platform::SceneObject*> VariableBoxes() const {
        std::vector<platform::SceneObject*> out;
        for (platform::SceneObject* canvas : manager->VariableCanvasContainer()->Children())
            for (platform::SceneObject* box : canvas->Children()) out.push_back(box);
        return out;
    }
    template <class T>
    T* Last() const {
        // The newest box is the last in the list. Null means that no box is left or that the
        // newest one is of another kind, so older boxes are not searched.
        auto boxes = VariableBoxes();
        return boxes.empty() ? nullptr : boxes.back()->GetComponent<T>();
    }
    static int Order(const platform::Component& box) { return BoxManager::CanvasOf(box)->SortingOrder(); }

    platform::testing::UiTestScene scene;
    platform::Input input;
    platform::MemoryKeyValueStore store;
    StringTableDatabase tables{Localisation::LocaleCodes()};
    // Built over `store` and `tables`, which are declared above it and so are destroyed after it.
    std::unique_ptr<Localisation> loc;
    DefaultKeyDistributor* keys = nullptr;
    BoxManager* manager = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> designEvents;
    // Writes into designEvents, which therefore has to be declared first.
    testsupport::RecordingDesignEvents designSink{designEvents};
    bool portrait_ = false;
};

}  // namespace scrivora::testing
