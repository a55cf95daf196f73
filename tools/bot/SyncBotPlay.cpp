// Plays a Sync match from a table of widgets to actions: words, random strokes and guesses.
#include "tools/bot/SyncBotPlay.h"

#include "tools/bot/BotWords.h"

namespace scrivora::bot {

namespace {

// Each Step goes through the widget table, reports the phase of the first row whose widget is
// shown, and lets Act perform at most one action. The map done_ remembers when each widget on
// screen was last acted on, which separates one-time actions from those repeated after a pause.
// Act leaves a widget unrecorded when it fails, so the next Step tries again.
constexpr int kRandomStrokes = 4;

}  // namespace

// Row order matters: the first shown row names the phase, and the first row that is due gets the
// single action.
const std::vector<SyncWidgetRow>& SyncWidgetTable() {
    static const std::vector<SyncWidgetRow> table{
        {"ChooseWord.Option0", "ChoosingWord", SyncAct::PickWordOption},
        {"TypeWord.Input", "ChoosingWord", SyncAct::TypeWord},
        // The tool bar shows only for the drawer; the strokes go on the canvas.
        {"SyncDraw.Tools", "Drawing", SyncAct::Draw},
        {"Chat.Input", "Drawing", SyncAct::Guess},
        {"Ending.Continue", "MatchEnding", SyncAct::Press},
        {"Ending.BackToLobby", "MatchEnding", SyncAct::Press},
    };
    return table;
}

std::string SyncBotPlay::Step(BotPlayContext& c) {
    std::string phase;
    std::map<const platform::SceneObject*, double> stillShown;
    bool acted = false;
    for (const SyncWidgetRow& row : SyncWidgetTable()) {
        platform::SceneObject* shown = c.screen.FindShown(row.widget);
        if (shown == nullptr) continue;
        if (phase.empty()) phase = row.phase;
        const auto before = done_.find(shown);
        // Times are carried over only for widgets still shown, so one that disappears and returns
        // counts as new.
        if (before != done_.end()) stillShown.insert(*before);
        // The loop goes on after an action instead of breaking, because the remaining shown
        // widgets must still keep their times.
        if (acted || c.screen.FindUsable(row.widget) == nullptr) continue;
        const double again = row.act == SyncAct::Guess   ? kGuessAgainSeconds
                             : row.act == SyncAct::Press ? kPressAgainSeconds
                                                         : -1.0;
        // A negative pause means once per appearance. A guess sent at 5.0 is held back at 7.9 and
        // repeated from 8.0.
        if (before != done_.end() && (again < 0 || c.now - before->second < again)) continue;
        if (Act(c, row, *shown)) {
            stillShown[shown] = c.now;
            acted = true;
        }
    }
    done_ = std::move(stillShown);
    return phase;
}

bool SyncBotPlay::Act(BotPlayContext& c, const SyncWidgetRow& row, platform::SceneObject& widget) {
    BotScreen& s = c.screen;
    switch (row.act) {
        case SyncAct::PickWordOption: return PickWordOption(c, "ChooseWord.Option");
        case SyncAct::TypeWord:
            TypeAndSubmitWord(c, widget, RandomWord(c.random), "type word", "TypeWord.Submit");
            return true;
        case SyncAct::Draw: {
            platform::SceneObject* canvas = s.FindShown("SyncDraw.Canvas");
            // Without a canvas nothing is recorded as done, so drawing is tried again on the next
            // Step.
            if (canvas == nullptr) return false;
            // Strokes given by the caller take precedence over random ones.
            const auto strokes = c.strokes.empty() ? RandomStrokes(c.random, kRandomStrokes) : c.strokes;
            const std::size_t colours = s.Draw(*canvas, strokes);
            c.log.Line("draw " + std::to_string(strokes.size()) + " strokes in " + std::to_string(colours) +
                       " colours");
            return true;
        }
        case SyncAct::Guess: {
            const std::string guess = wordToGuess_.empty() ? RandomWord(c.random) : wordToGuess_;
            // A word handed over serves for one guess; later guesses are random again.
            wordToGuess_.clear();
            TypeAndSubmitWord(c, widget, guess, "guess", "Chat.Submit");
            return true;
        }
        case SyncAct::Press: {
            c.log.Line("press " + std::string(row.widget));
            s.Click(widget);
            return true;
        }
    }
    return false;
}

}  // namespace scrivora::bot
