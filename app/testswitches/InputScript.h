#pragma once
// The step list of `--input-script FILE`: what a test has the window do, one step a line.
//
//   # comment; blank lines are skipped
//   wait   [T] NAME              until a widget named NAME is shown
//   click  [T] NAME              click the centre of NAME
//   drag   [T] NAME X,Y X,Y ...  press at the first point, move through the others, release;
//                                points in NAME's own 0..1 square (0,0 bottom left)
//   type   [T] NAME TEXT         click NAME, then type TEXT (the rest of the line as written)
//   key    [T] KEY               press and release KEY (a key code name: Return, Escape, A, F1)
//   shot   [T] NAME              write the window to the screenshot folder as NN-NAME.png
//   pause  [T] FRAMES            let FRAMES frames pass
//
// T is the step's own time-out, written like "30s" or "2.5s" (default 10 s): a step naming a
// widget waits up to T for it to be shown and usable, and fails after it. "maybe" before a
// wait, click, drag or type makes the step pass over a widget that does not come within T
// (a box that some runs show): "maybe click 5s CloseButton". Names are widget
// object names, in double quotes when they hold blanks ("Item 3: April"); a shot's name is a file name of letters,
// digits, '.', '-' and '_'. The file is outside input: anything else is refused whole with the line and the reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/KeyCode.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

enum class ScriptVerb { Wait, Click, Drag, Type, Key, Shot, Pause };

struct ScriptStep {
    ScriptVerb verb = ScriptVerb::Wait;
    double timeoutSeconds = 0;
    std::string name;                     // the widget, or the shot's file name
    std::string text;                     // type: what is typed
    std::vector<platform::Vector2> path;  // drag: at least two points
    platform::KeyCode key = platform::KeyCode::None;
    int frames = 0;         // pause
    int line = 0;           // where it stands in the file, for the log
    bool optional = false;  // "maybe": skipped, not failed, when the widget does not come
};

inline constexpr double kDefaultStepTimeoutSeconds = 10;
inline constexpr double kMaxStepTimeoutSeconds = 3600;
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;
inline constexpr std::size_t kMaxScriptSteps = 10000;
inline constexpr std::size_t kMaxDragPoints = 256;
inline constexpr std::size_t kMaxNameBytes = 128;
inline constexpr std::size_t kMaxShotNameBytes = 64;
inline constexpr int kMaxPauseFrames = 100000;

// The steps of a script; nothing, with "line N: reason" in `error`, when any line is wrong.
std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text, std::string& error);
// A key code by its code name ("Return", "LeftShift", "A", "Alpha1"); none when unknown.
std::optional<platform::KeyCode> KeyCodeByName(std::string_view name);
// Whether `name` may be a shot's file name (no folder, no hidden file).
bool IsSafeShotName(std::string_view name);
// One line of the log: "line 7: click Ready".
std::string Describe(const ScriptStep& step);

}  // namespace scrivora
