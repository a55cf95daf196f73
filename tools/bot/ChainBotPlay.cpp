// Plays a Chain match from a table of widgets to actions, waiting for the get-ready sequence as a
// player does.
#include "tools/bot/ChainBotPlay.h"

#include "tools/bot/BotWords.h"

namespace scrivora::bot {

namespace {

// Plays a match by walking a table of widgets once per step, carrying out at most one action and
// reporting the phase of the first listed widget shown. The map done_ holds when each widget was
// acted on and is rebuilt each step from those still shown, so a widget that went away counts as
// new when it returns. Act scripts the input for a row and leaves any submit button it also used
// in alsoDone_, which Step then marks with the same time.
constexpr double kPressAgainSeconds = 2.0;
constexpr int kCurationPictures = 16;
constexpr int kRandomStrokes = 4;
constexpr std::string_view kGetReady = "GetReady";  // the get-ready sequence before a turn

}  // namespace

// The row order is the priority. The dice stand before the input, so they are rolled in one step
// and their word is sent in a later one; the submit rows come after the action that normally uses
// them.
const std::vector<ChainWidgetRow>& ChainWidgetTable() {
    static const std::vector<ChainWidgetRow> table{
        {"ChooseWord.Option0", "ChoosingWord", ChainAct::PickWordOption},
        {"TypeWord.Shuffle", "ChoosingWord", ChainAct::Shuffle},
        {"TypeWord.Input", "ChoosingWord", ChainAct::TypeWord},
        {"AcceptWord.Accept", "DecidingAcceptWord", ChainAct::Press},
        {"TypeWord.Submit", "ChoosingWord", ChainAct::Press},
        {"ChainDraw.Canvas", "Drawing", ChainAct::Draw},
        {"ChainDraw.Submit", "Drawing", ChainAct::Press},
        {"ChainGuess.Input", "Guessing", ChainAct::Guess},
        {"ChainGuess.Submit", "Guessing", ChainAct::Press},
        {"Vote.Match", "RoundEnding", ChainAct::Vote},
        {"Curation.Picture0", "RoundEnding", ChainAct::Curate},
        {"Curation.Confirm", "RoundEnding", ChainAct::Press},
        {"Presentation.Next", "RoundEnding", ChainAct::Press},
        {"Ending.Continue", "MatchEnding", ChainAct::Press},
        {"Ending.BackToLobby", "MatchEnding", ChainAct::Press},
    };
    return table;
}

std::string ChainBotPlay::Step(BotPlayContext& c) {
    std::string phase;
    std::map<const platform::SceneObject*, double> stillShown;
    // The turn screens take strokes and text only once the get-ready sequence is over: a
    // player waits for it, and so does the bot.
    bool acted = c.screen.FindShown(kGetReady) != nullptr;
    // The walk goes on after an action, because the remaining rows still have to carry their old
    // times over into stillShown.
    for (const ChainWidgetRow& row : ChainWidgetTable()) {
        platform::SceneObject* shown = c.screen.FindShown(row.widget);
        if (shown == nullptr) continue;
        if (phase.empty()) phase = row.phase;
        const auto before = done_.find(shown);
        // insert keeps an entry that is already there, so a submit button just marked by an
        // earlier row keeps its new time when its own row is reached.
        if (before != done_.end()) stillShown.insert(*before);
        if (acted || c.screen.FindUsable(row.widget) == nullptr) continue;
        // A button pressed at 10.0 may be pressed again from 12.0 on. Other actions wait until
        // their widget has been hidden.
        const bool again =
            row.act == ChainAct::Press && before != done_.end() && c.now - before->second >= kPressAgainSeconds;
        if (before != done_.end() && !again) continue;
        // Drops the widgets of the previous action, which would otherwise be marked again with
        // this one.
        alsoDone_.clear();
        if (Act(c, row, *shown)) {
            // Assignment, not insert: a repeated press has to replace the old time copied in
            // above, or the button would be pressed on every following step.
            stillShown[shown] = c.now;
            for (const platform::SceneObject* also : alsoDone_)
                if (also != nullptr) stillShown[also] = c.now;
            acted = true;
        }
    }
    done_ = std::move(stillShown);
    return phase;
}

bool ChainBotPlay::Act(BotPlayContext& c, const ChainWidgetRow& row, platform::SceneObject& widget) {
    BotScreen& s = c.screen;
    switch (row.act) {
        case ChainAct::Press: {
            // A press that cannot reach its button says what lies over it.
            const std::string cover = s.CoveredBy(widget);
            // The cover is only logged; the click is scripted either way.
            c.log.Line("press " + std::string(row.widget) + (cover.empty() ? "" : " (covered by " + cover + ")"));
            s.Click(widget);
            return true;
        }
        // The option clicked may differ from the row's own widget. Step marks Option0, which is
        // enough to stop a second pick while it stays shown.
        case ChainAct::PickWordOption: return PickWordOption(c, "ChooseWord.Option");
        case ChainAct::Shuffle:
            c.log.Line("press TypeWord.Shuffle");
            s.Click(widget);
            return true;
        // The submit goes with the text, so it is not pressed again on its own. The dice's
        // word is sent as it stands; without one the bot types its own.
        case ChainAct::TypeWord: {
            // Reads the input's current text, which is the dice's word if a roll has filled it in.
            const std::string rolled = s.TextOf(row.widget);
            platform::SceneObject* submit = s.FindUsable("TypeWord.Submit");
            if (rolled.empty() || submit == nullptr) {
                alsoDone_.push_back(TypeAndSubmitWord(c, widget, RandomWord(c.random), "type word", "TypeWord.Submit"));
                return true;
            }
            c.log.Line("send the dice's word '" + rolled + "'");
            s.Click(*submit);
            alsoDone_.push_back(submit);
            return true;
        }
        case ChainAct::Guess:
            alsoDone_.push_back(TypeAndSubmitWord(c, widget, RandomWord(c.random), "guess", "ChainGuess.Submit"));
            return true;
        case ChainAct::Draw: {
            // Strokes given in the context win over random ones and leave the generator untouched.
            const auto strokes = c.strokes.empty() ? RandomStrokes(c.random, kRandomStrokes) : c.strokes;
            const std::size_t colours = s.Draw(widget, strokes);
            c.log.Line("draw " + std::to_string(strokes.size()) + " strokes in " + std::to_string(colours) +
                       " colours of '" + s.TextOf("WordToDraw") + "'");
            // Puts two frames between the last stroke's release and the submit click scripted
            // below.
            s.Pause(2);
            // If the button is not usable yet, its own table row presses it in a later step.
            if (platform::SceneObject* submit = s.FindUsable("ChainDraw.Submit")) {
                const std::string cover = s.CoveredBy(*submit);
                c.log.Line("press ChainDraw.Submit" + (cover.empty() ? "" : " (covered by " + cover + ")"));
                s.Click(*submit);
                alsoDone_.push_back(submit);
            }
            return true;
        }
        case ChainAct::Vote: {
            bool yes = c.options.vote == VoteChoice::Yes;
            // Only the Random choice draws from the generator, so a fixed vote does not shift
            // later random picks.
            if (c.options.vote == VoteChoice::Random) yes = std::bernoulli_distribution(0.5)(c.random);
            platform::SceneObject* button = s.FindUsable(yes ? "Vote.Match" : "Vote.NoMatch");
            if (button == nullptr) button = &widget;
            c.log.Line("vote " + button->Name());
            s.Click(*button);
            return true;
        }
        case ChainAct::Curate: {
            std::vector<platform::SceneObject*> pictures;
            for (int i = 0; i < kCurationPictures; ++i)
                if (platform::SceneObject* p = s.FindUsable("Curation.Picture" + std::to_string(i)))
                    pictures.push_back(p);
            // Keeps size() - 1 below from wrapping. False tells Step that nothing was done, so it
            // may try later rows.
            if (pictures.empty()) return false;
            platform::SceneObject* pick =
                pictures[std::uniform_int_distribution<std::size_t>(0, pictures.size() - 1)(c.random)];
            c.log.Line("curate " + pick->Name());
            s.Click(*pick);
            s.Pause(2);
            // This looks at the screen before the scripted picture click has played. A confirm
            // button that becomes usable only afterwards is left to its own row.
            if (platform::SceneObject* confirm = s.FindUsable("Curation.Confirm")) {
                s.Click(*confirm);
                alsoDone_.push_back(confirm);
            }
            return true;
        }
    }
    return false;
}

}  // namespace scrivora::bot
