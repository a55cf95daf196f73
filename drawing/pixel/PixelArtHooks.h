#pragma once
// What the pixel grid asks of the match framework above drawing/: whether the match is
// paused and the line-tool cursor. The composition root gives each client one
// (client/ClientDrawingToolHooks); tools and tests without an application use None().
namespace scrivora {

// The key configuration number of the held key that draws straight lines on the grid.
enum class PixelShortcut : int { PALineTool = 12 };

class PixelArtHooks {
public:
    virtual ~PixelArtHooks() = default;
    virtual bool MatchPaused() const = 0;
    // Shows the line-tool cursor, or returns from it to the draw cursor.
    virtual void ShowLineToolCursor(bool shown) = 0;

    // The named null (NullPixelArtHooks), shared and never written.
    static PixelArtHooks& None();
};

// Tools and tests without an application: a match that never pauses and keeps the draw
// cursor.
class NullPixelArtHooks final : public PixelArtHooks {
public:
    bool MatchPaused() const override { return false; }
    void ShowLineToolCursor(bool) override {}
};

inline PixelArtHooks& PixelArtHooks::None() {
    static NullPixelArtHooks none;
    return none;
}

}  // namespace scrivora
