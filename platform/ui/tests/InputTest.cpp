#include "platform/ui/Input.h"

#include <gtest/gtest.h>

namespace scrivora::platform {
namespace {

TEST(Input, KeysAndButtonsDownHeldUpPerFrame) {
    ScriptedInputSource script;
    script.PressKey(KeyCode::LeftControl).PressKey(KeyCode::C).Type("c").NextFrame();
    script.PressKey(KeyCode::C).NextFrame();  // key repeat: still held, not a new press
    script.ReleaseKey(KeyCode::C).ReleaseKey(KeyCode::LeftControl).NextFrame();
    script.PressKey(KeyCode::Return).ReleaseKey(KeyCode::Return).NextFrame();  // within one frame
    Input input;

    input.Update(script);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(input.GetKey(KeyCode::C));
    EXPECT_EQ(input.Modifiers(), unsigned(kModifierControl));
    EXPECT_EQ(input.InputString(), "c");

    input.Update(script);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(input.GetKey(KeyCode::C));
    EXPECT_EQ(input.InputString(), "");

    input.Update(script);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::C));
    EXPECT_FALSE(input.GetKey(KeyCode::C));
    EXPECT_EQ(input.Modifiers(), unsigned(kModifierNone));

    input.Update(script);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(input.GetKey(KeyCode::Return));

    input.Update(script);  // the script has run out: nothing new happens
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_EQ(input.KeyDisplayName(KeyCode::KeypadEnter), "Num Enter");
    input.SetKeyNameProvider([](KeyCode k) { return k == KeyCode::Q ? std::string("A") : std::string(); });
    EXPECT_EQ(input.KeyDisplayName(KeyCode::Q), "A");
    EXPECT_EQ(input.KeyDisplayName(KeyCode::W), "W");
}

TEST(Input, MouseWheelTouchAndPen) {
    ScriptedInputSource script;
    script.MoveMouse({10, 20})
        .PressMouse(MouseButton::Right)
        .Scroll({0, 1})
        .Scroll({0, 2})
        .Touch(InputEventKind::TouchBegan, 7, {1, 1})
        .Pen({3, 4}, 1.5f, true, true)
        .NextFrame();
    script.MoveMouse({15, 20}).ReleaseMouse(MouseButton::Right).NextFrame();
    script.Touch(InputEventKind::TouchMoved, 7, {4, 5}).NextFrame();
    script.Touch(InputEventKind::TouchEnded, 7, {4, 5}).Touch(InputEventKind::TouchMoved, 9, {0, 0}).NextFrame();
    script.NextFrame();
    Input input;

    input.Update(script);
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 3}));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.Pen().pressure, 1.0f);  // clamped
    EXPECT_TRUE(input.Pen().inRange);

    input.Update(script);
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    EXPECT_EQ(input.MouseDelta(), (Vector2{5, 0}));
    EXPECT_EQ(input.MouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);

    input.Update(script);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Vector2{3, 4}));

    input.Update(script);  // ended is reported once; a move of an unknown finger is ignored
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    input.Update(script);
    EXPECT_EQ(input.TouchCount(), 0);
}

}  // namespace
}  // namespace scrivora::platform
