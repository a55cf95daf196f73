#pragma once
// The mouse cursor per drawing tool. The pictures are ours (assets/cursors/*.png); each
// kind has its picture and the hotspot, the pixel of the pointer's tip from the
// picture's top-left. The output applies a cursor to the window (the composition root
// hands it the screen settings' custom cursor). One per client; main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "drawing/DrawTool.h"
#include "platform/runtime/Callback.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

enum class ZoCursor : std::uint8_t {
    Default = 0,
    Draw = 1,
    Erase = 2,
    Dropper = 3,
    Fill = 4,
    Shape = 5,
    PALineTool = 6
};

struct CursorPicture {
    std::string imageId;  // sprite id, also the file name under assets/ without ".png"
    platform::Vector2 hotspot;
};

class GameCursors {
public:
    using Output = Callback<void(const CursorPicture&)>;

    static const CursorPicture& PictureOf(ZoCursor cursor);
    static ZoCursor CursorForTool(DrawTool tool);

    // Applies Default at once.
    explicit GameCursors(Output output);

    ZoCursor Current() const { return current_; }
    // Applies the cursor when it differs from the current one, or always with `force`.
    void SetCursor(ZoCursor cursor, bool force = false);
    void SetCursor(DrawTool tool, bool force = false) { SetCursor(CursorForTool(tool), force); }

private:
    void SetCursorInternal(ZoCursor cursor);

    Output output_;
    ZoCursor current_ = ZoCursor::Default;
};

}  // namespace scrivora
