// Boxes built by the real manager and templates, driven by scripted input and drawn by the
// software renderer, compared with reference screenshots (app/tests/data).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include "app/dialogs/ReportIssue.h"
#include "app/tests/DialogTestRig.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputSource.h"

namespace scrivora {
namespace {

using platform::Vector2;

// Landscape size in pixels; the portrait test swaps the two, giving 360 by 640.
constexpr int kWidth = 640, kHeight = 360;

// Joins the dialog rig to a camera and an event system fed by the script. The event system
// receives the addresses of rig.input and script, so a ScreenRig has to stay where it was
// constructed.
struct ScreenRig {
    explicit ScreenRig(testing::DialogRigOptions options = {}) : rig(options) {
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        auto* es = platform::SceneObject::Create(rig.scene.runtime, "EventSystem");
        events = es->AddComponent<platform::EventSystem>();
        events->SetInput(&rig.input);
        events->SetInputSource(&script);
        rig.Frames(2);
    }
    // The centre of an object on the screen, in pixels.
    static Vector2 Centre(const platform::SceneObject& o) {
        const auto corners = platform::RectTransform::Of(const_cast<platform::SceneObject&>(o)).WorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre: (100, 50) and
        // (180, 90) give (140, 70).
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Plays out whatever input is queued, then lets the result settle. With an empty script just
    // the six settling frames run, which is how the tests wait for a newly shown box.
    void Run() {
        while (script.FramesLeft() > 0) rig.Frame();
        rig.Frames(6);  // boxes revealed, layouts settled
    }
    // Draws at the fixed landscape size, whatever ScreenSettings holds at that moment.
    platform::RgbaImage Render() {
        platform::SoftwareRasterizer screen(kWidth, kHeight);
        platform::SceneRenderer renderer(platform::testing::LoadTestFonts());
        renderer.Render(screen);
        return screen.Image();
    }

    testing::DialogRig rig;
    platform::ScriptedInputSource script;
    platform::EventSystem* events = nullptr;
};

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    // Text is drawn by FreeType: allow a little drift between versions.
    platform::testing::ExpectMatchesReferenceIn("app/tests/data", actual, name, 24, 0.01);
}

TEST(DialogScreen, PromptAnsweredByClickingOk) {
    ScreenRig s;
    int ok = 0;
    s.rig.manager->ShowPromptBox("Delete this drawing for good?", [&] { ++ok; });
    s.Run();
    auto* box = s.rig.Last<PromptCancelOkayBox>();
    ExpectScreen(s.Render(), "dialog-prompt.png");
    // The click position comes from the current layout, so the Run above has to come first.
    s.script.Click(ScreenRig::Centre(*box->Object().FindChild("Panel")->FindChild("OkButton")));
    s.Run();
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(s.rig.VariableBoxes().empty());
}

TEST(DialogScreen, TextEntryTypedAndSubmittedWithEnter) {
    ScreenRig s;
    std::string name;
    GetTextRequest request;
    request.prompt = "Name your palette";
    request.submit = [&](const std::string& t) { name = t; };
    // The six letters of "Sunset" pass; a two-letter name would not.
    request.validator = [](const std::string& t) { return t.size() >= 3; };
    request.okOnEnter = true;
    s.rig.manager->ShowGetTextBox(request);
    s.Run();
    s.script.Type("Sunset").NextFrame();
    s.Run();
    // Taken before Enter is pressed, while the box is still open with the typed text.
    ExpectScreen(s.Render(), "dialog-text-entry.png");
    // Press and release fall in separate frames, so the key is seen going down before it goes up.
    s.script.PressKey(platform::KeyCode::Return).NextFrame().ReleaseKey(platform::KeyCode::Return).NextFrame();
    s.Run();
    EXPECT_EQ(name, "Sunset");
}

TEST(DialogScreen, PortraitReportFormOnAPhone) {
    testing::DialogRigOptions options;
    options.mobile = true;
    options.portrait = true;
    ScreenRig s(options);
    // The ScreenRig constructor has set landscape, so this must follow it, and precede
    // ShowFeedback so that the form is laid out in portrait.
    platform::ScreenSettings::Main().SetSizePixels({kHeight, kWidth});
    s.rig.manager->ShowFeedback();
    s.Run();
    auto* form = s.rig.manager->CachedReportIssueBox_Portrait->GetComponent<ReportIssue>();
    // The click comes first to give the topic field the focus; the typed letters then land there.
    s.script.Click(ScreenRig::Centre(form->Topic->Object())).Type("Lag").NextFrame();
    s.Run();
    EXPECT_EQ(form->Topic->Text(), "Lag");
    // A topic alone is not enough to enable submitting.
    EXPECT_FALSE(form->ButtonSubmitForm->Interactable());
    // Render() would draw 640 by 360, so this test builds its own raster with the sides swapped.
    platform::SoftwareRasterizer screen(kHeight, kWidth);
    platform::SceneRenderer renderer(platform::testing::LoadTestFonts());
    renderer.Render(screen);
    ExpectScreen(screen.Image(), "dialog-report-portrait.png");
}

}  // namespace
}  // namespace scrivora
