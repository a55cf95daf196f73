#include "tools/bot/SyncBotPlay.h"

#include <array>

namespace scrivora::bot {

namespace {

constexpr int kRandomStrokes = 4;
constexpr std::array<std::string_view, 12> kWords{"apple", "house", "river",  "cloud",  "tiger",  "lamp",
                                                  "bread", "chair", "rocket", "garden", "violin", "candle"};

std::string RandomWord(std::mt19937& random) {
    return std::string(kWords[std::uniform_int_distribution<std::size_t>(0, kWords.size() - 1)(random)]);
}

}  // namespace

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
        if (before != done_.end()) stillShown.insert(*before);
        if (acted || c.screen.FindUsable(row.widget) == nullptr) continue;
        const double again = row.act == SyncAct::Guess   ? kGuessAgainSeconds
                             : row.act == SyncAct::Press ? kPressAgainSeconds
                                                         : -1.0;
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
        case SyncAct::PickWordOption: {
            std::vector<platform::SceneObject*> options;
            for (const char* name : {"ChooseWord.Option0", "ChooseWord.Option1", "ChooseWord.Option2"})
                if (platform::SceneObject* o = s.FindUsable(name)) options.push_back(o);
            if (options.empty()) return false;
            const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(c.random);
            c.log.Line("pick " + options[pick]->Name());
            s.Click(*options[pick]);
            return true;
        }
        case SyncAct::TypeWord: {
            const std::string word = RandomWord(c.random);
            c.log.Line("type word '" + word + "'");
            s.TypeAndSubmit(widget, word, s.FindUsable("TypeWord.Submit"));
            return true;
        }
        case SyncAct::Draw: {
            platform::SceneObject* canvas = s.FindShown("SyncDraw.Canvas");
            if (canvas == nullptr) return false;
            const auto strokes = c.strokes.empty() ? RandomStrokes(c.random, kRandomStrokes) : c.strokes;
            c.log.Line("draw " + std::to_string(strokes.size()) + " strokes");
            s.Draw(*canvas, strokes);
            return true;
        }
        case SyncAct::Guess: {
            std::string guess = wordToGuess_.empty() ? RandomWord(c.random) : wordToGuess_;
            wordToGuess_.clear();
            c.log.Line("guess '" + guess + "'");
            s.TypeAndSubmit(widget, guess, s.FindUsable("Chat.Submit"));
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
