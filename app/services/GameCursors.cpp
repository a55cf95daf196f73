// Maps drawing tools to cursor kinds and sets the cursor picture with its hotspot, skipping a
// change to the cursor already shown.
#include "app/services/GameCursors.h"

namespace scrivora {
namespace {

// In ZoCursor order. The line tool of pixel art shares the pixel-art fill picture.
const std::array<CursorPicture, 7>& Pictures() {
    static const std::array<CursorPicture, 7> pictures{{
        {"cursors/DefaultCursor", {0, 0}},
        {"cursors/DrawCursor", {0, 0}},
        {"cursors/EraseCursor", {5, 5}},
        {"cursors/DropperCursor", {0, 64}},
        {"cursors/FillCursor", {9, 59}},
        {"cursors/ShapeCursor", {0, 0}},
        {"cursors/PAFillTool", {0, 0}},
    }};
    return pictures;
}

}  // namespace

const CursorPicture& GameCursors::PictureOf(ZoCursor cursor) {
    const auto index = static_cast<std::size_t>(cursor);
    return index < Pictures().size() ? Pictures()[index] : Pictures()[0];
}

ZoCursor GameCursors::CursorForTool(DrawTool tool) {
    switch (tool) {
        case DrawTool::Eraser:
        case DrawTool::MultiEraser: return ZoCursor::Erase;
        case DrawTool::Dropper: return ZoCursor::Dropper;
        case DrawTool::Fill: return ZoCursor::Fill;
        case DrawTool::Shape: return ZoCursor::Shape;
        default: return ZoCursor::Draw;  // Brush, TipEx
    }
}

GameCursors::GameCursors(Output output) : output_(std::move(output)) { SetCursorInternal(ZoCursor::Default); }

void GameCursors::SetCursor(ZoCursor cursor, bool force) {
    if (cursor != current_ || force) SetCursorInternal(cursor);
}

void GameCursors::SetCursorInternal(ZoCursor cursor) {
    current_ = cursor;
    if (output_) output_(PictureOf(cursor));
}

}  // namespace scrivora
