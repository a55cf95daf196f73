/*
 * Builds a complete account panel in memory and lets a test act on it as a player would, then look
 * at the widgets or the drawn picture. The constructor sets up screen, camera and event system;
 * the test then queues clicks and typing in the script, and Settle plays them frame by frame until
 * the interface has come to rest. Services bundles the login objects, which all talk to the one
 * scripted backend, for the panel host and for rigs that add more. Results should be read after
 * Settle, Click or TypeInto, since queued input has no effect before frames have run.
 */
#pragma once
// The real account panel over the dialog manager's rig, with the real login objects over a
// scripted backend, drawn by the software renderer and driven by scripted input. The clock
// of the pages is 2026-06-15 12:00 UTC.
#include <chrono>

#include "account/NetworkInit.h"
#include "account/PlayfabHasAgeChecker.h"
#include "account/PlayfabMailRegistration.h"
#include "account/ZoPlayfabLogin.h"
#include "account/screens/AccountScreens.h"
#include "account/tests/ScriptedBackend.h"
#include "app/settings/MenuSettingKeys.h"
#include "app/tests/DialogTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"

namespace scrivora::testing_account {

// A fixed moment keeps rate limits and drawn dates the same on whatever day the tests run.
inline std::chrono::system_clock::time_point PanelNow() {
    using namespace std::chrono;
    return sys_days{2026y / June / 15} + hours(12);
}

// The order of the members matters, since they are built from top to bottom: login needs the
// manager of rig and the backend, network needs login, and host comes last because Services takes
// the addresses of the others.
struct AccountPanelRig {
    static constexpr int kWidth = 960, kHeight = 540;

    explicit AccountPanelRig(testing::DialogRigOptions options = {}) : rig(std::move(options)) {
        // The screen size is set before any frame runs and equals the size Render draws at, so
        // click positions and picture pixels share one layout.
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        auto* es = platform::SceneObject::Create(rig.scene.runtime, "EventSystem");
        events = es->AddComponent<platform::EventSystem>();
        events->SetInput(&rig.input);
        // The event system reads from the script, so the queued input is what clicks and types.
        events->SetInputSource(&script);
        rig.Frames(2);
    }

    // Returns a fresh bundle whose pointers refer to the members of this rig, so it must not
    // outlive the rig. Services not set here stay at their defaults; a derived rig fills them in
    // on its own copy.
    AccountScreenServices Services() {
        AccountScreenServices s;
        s.boxes = rig.manager;
        s.login = &login;
        s.network = &network;
        s.registration = &registration;
        s.ageChecker = &ageChecker;
        s.settings = &settings;
        s.now = [] { return PanelNow(); };
        return s;
    }
    SignUpOrLogin& Show() {
        SignUpOrLogin& p = host.ShowSignUpOrLogin();
        Settle();
        return p;
    }

    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 40) and (300,
    // 80) give (200, 60). The const_cast is needed because RectTransform::Of takes a non-const
    // object.
    static platform::Vector2 Centre(const platform::SceneObject& o) {
        const auto corners = platform::RectTransform::Of(const_cast<platform::SceneObject&>(o)).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static platform::Vector2 Centre(const platform::Component& c) { return Centre(c.Object()); }
    // Runs the script, then long enough for a page flip and a box to show.
    void Settle() {
        while (script.FramesLeft() > 0) rig.Frame();
        rig.Frames(30);
    }
    void Click(const platform::Component& c) {
        script.Click(Centre(c)).NextFrame();
        Settle();
    }
    // Clicks a field and types into it (the focus selects all, so the text is replaced).
    void TypeInto(platform::InputField& field, const std::string& text) {
        if (field.IsFocused()) field.DeactivateInputField();  // the next click selects all again
        script.Click(Centre(field)).NextFrame().Type(text).NextFrame();
        Settle();
    }
    platform::RgbaImage Render() {
        platform::SoftwareRasterizer screen(kWidth, kHeight);
        platform::SceneRenderer renderer(platform::testing::LoadTestFonts());
        renderer.Render(screen);
        return screen.Image();
    }
    std::string Loc(TranslateKey key) const { return rig.loc->GetLoc(key); }

    testing::DialogRig rig;
    platform::ScriptedInputSource script;
    platform::EventSystem* events = nullptr;
    ScriptedBackend backend;
    ZoPlayfabLogin login{backend, *rig.manager, {}, {}};
    NetworkInit network{login, backend};
    // The checker asks for the user through a lambda at each use, so it sees a login that happens
    // after construction and gets null before it.
    PlayfabHasAgeChecker ageChecker{backend, [this] { return network.PlayfabUser ? &*network.PlayfabUser : nullptr; },
                                    [] { return std::int64_t{638544000000000000}; }};
    PlayfabMailRegistration registration{backend, ageChecker, [this] { return network.Initialized(); }};
    MenuSettings settings{rig.store};
    AccountPanelHost host{Services()};
};

inline void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("account/screens/tests/data", actual, name, 24, 0.01);
}

}  // namespace scrivora::testing_account
