// SDL2 events to input-model events: keys by physical position, positions flipped to a
// bottom-left origin and scaled to drawable pixels, touches from normalised coordinates.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/detail/SdlInput.h"

namespace scrivora::platform::detail {
namespace {

TEST(SdlInput, MapsKeysByScancode) {
    // In SDL's numbering 0 comes after 9, on the main row and on the keypad, so the zeros are
    // tested apart from the other digits. Caps Lock has no counterpart in the model and gives
    // None.
    const std::pair<SDL_Scancode, KeyCode> keys[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_7, KeyCode::Keypad7},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (auto [scancode, key] : keys) EXPECT_EQ(KeyFromScancode(scancode), key) << scancode;

    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_W;
    auto e = TranslateSdlEvent(down, {800, 600});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEventKind::KeyDown);
    EXPECT_EQ(e->key, KeyCode::W);
    down.key.repeat = 1;
    EXPECT_FALSE(TranslateSdlEvent(down, {800, 600}));  // auto-repeat is not a new press
}

TEST(SdlInput, PointerPositionsAreBottomLeftPixels) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 100;
    click.button.y = 50;
    // The window is 800 x 600 and the scale 2, so x is 100 * 2 = 200 and y is (600 - 50) * 2 =
    // 1100.
    auto e = TranslateSdlEvent(click, {800, 600}, 2.0f);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEventKind::MouseDown);
    EXPECT_EQ(e->button, MouseButton::Right);
    EXPECT_EQ(e->position, (Vector2{200, 1100}));

    click.button.button = 7;  // a side button the model does not have
    EXPECT_FALSE(TranslateSdlEvent(click, {800, 600}));

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window with y downwards: 0.25 * 800 = 200 and
    // (1 - 0.75) * 600 = 150.
    touch.tfinger.x = 0.25f;
    touch.tfinger.y = 0.75f;
    touch.tfinger.fingerId = 3;
    e = TranslateSdlEvent(touch, {800, 600});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, InputEventKind::TouchBegan);
    EXPECT_EQ(e->touchId, 3);
    EXPECT_EQ(e->position, (Vector2{200, 150}));

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    // A flipped wheel reports its amounts with the opposite sign, so 1.5 has to come out as -1.5.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    e = TranslateSdlEvent(wheel, {800, 600});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->delta, (Vector2{0, -1.5f}));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // In UTF-8 this letter takes two bytes, which must arrive together in one text event.
    std::strcpy(text.text.text, "é");
    e = TranslateSdlEvent(text, {800, 600});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text, "é");
}

}  // namespace
}  // namespace scrivora::platform::detail
