#pragma once
// What the pixel grid asks of the match framework above drawing/: whether the match is
// paused and the line-tool cursor. The composition root fills it per client.
namespace scrivora {

// The key configuration number of the held key that draws straight lines on the grid.
enum class PixelShortcut : int { PALineTool = 12 };

class PixelArtHooks {
public:
    virtual ~PixelArtHooks() = default;
    virtual bool MatchPaused() const { return false; }
    // Shows the line-tool cursor, or returns from it to the draw cursor.
    virtual void ShowLineToolCursor(bool shown) { (void)shown; }

    // Tools and tests without an application: a match that never pauses and keeps the
    // draw cursor.
    static PixelArtHooks& None() {
        static PixelArtHooks none;
        return none;
    }
};

}  // namespace scrivora
