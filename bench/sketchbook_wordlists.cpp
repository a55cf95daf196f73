// The word-list editor's validation of a 10,000-word list (goal under 5 ms): split, trim,
// sanitise, drop empties and repeats through a hash set. The reference is the cleaning
// with a pairwise repeat check, which grows with the square of the list (it sanitises
// every word through the full sanitiser).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/text/TalvenStringExt.h"
#include "sketchbook/wordlists/editor/WordlistValidation.h"

namespace {

using namespace scrivora;

// 10,000 lines: mostly distinct words with blanks around some, every 7th with an accent
// (the sanitiser's full path), every 20th line empty and every 10th a repeat of an
// earlier word.
std::string WordsField(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i % 20 == 19) {
            text += "  \n";
            continue;
        }
        const int n = i % 10 == 9 ? i / 2 : i;
        text += (i % 3 == 0 ? "  word" : "word") + std::string(n % 7 == 0 ? "\xC3\xA9" : "") + std::to_string(n) +
                (i % 4 == 0 ? " \n" : "\n");
    }
    return text;
}

CleanedWords PairwiseClean(const std::string& text) {
    CleanedWords result;
    for (const std::string& raw : TalvenStringExt::SplitOnLinebreak(text)) {
        std::string part = WordlistValidation::Trim(raw);
        if (part.empty()) continue;
        std::string word = TalvenStringExt::SanitizeWord(part);
        if (word.empty()) continue;
        bool repeat = false;
        for (const std::string& kept : result.words) {
            if (kept == word) {
                repeat = true;
                break;
            }
        }
        if (repeat) continue;
        result.words.push_back(std::move(word));
        result.shown.push_back(std::move(part));
    }
    return result;
}

void BM_ValidateWords(benchmark::State& state) {
    const std::string text = WordsField(static_cast<int>(state.range(0)));
    std::size_t words = 0;
    for (auto _ : state) {
        CleanedWords cleaned = WordlistValidation::CleanWords(text);
        words = cleaned.words.size();
        benchmark::DoNotOptimize(cleaned);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ValidateWords)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ValidateWordsPairwise(benchmark::State& state) {
    const std::string text = WordsField(static_cast<int>(state.range(0)));
    std::size_t words = 0;
    for (auto _ : state) {
        CleanedWords cleaned = PairwiseClean(text);
        words = cleaned.words.size();
        benchmark::DoNotOptimize(cleaned);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_ValidateWordsPairwise)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
