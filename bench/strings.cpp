// Comparisons per second of LiberalEqual, the check every guess goes through, for short
// Latin words and for Japanese input. Each benchmark cycles through a set of guess/word
// pairs so that early exits and the full cascade are both measured.
#include "core/text/StringExtensions.h"

#include "platform/text/CaseMapping.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string_view>
#include <utility>

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Mostly wrong guesses, as in a real round, plus a few that match at different stages.
constexpr std::array<Pair, 8> kLatinPairs = {{
    {"apple", "banana"},
    {"Apple ", "apple"},
    {"hous", "house"},
    {"tree", "trees"},
    {"dog", "cat"},
    {"GUITAR", "guitar"},
    {"pizza", "pasta"},
    {"rainbow", "rainbow"},
}};

constexpr std::array<Pair, 8> kLatinAccentPairs = {{
    {"\xC3\x84pfel", "aepfel"},
    {"Cr\xC3\xA8me", "creme"},
    {"caf\xC3\xA9", "cafe"},
    {"Stra\xC3\x9F"
     "e",
     "strasse"},
    {"na\xC3\xAFve", "naive"},
    {"jalape\xC3\xB1o", "jalapeno"},
    {"fa\xC3\xA7"
     "ade",
     "facade"},
    {"\xC3\xA9t\xC3\xA9", "ete"},
}};

constexpr std::array<Pair, 8> kJapanesePairs = {{
    {"\xE3\x83\x8D\xE3\x82\xB3", "\xE3\x81\xAD\xE3\x81\x93"},          // ネコ / ねこ
    {"\xE3\x81\xAD\xE3\x81\x93", "neko"},                              // ねこ / neko
    {"\xE3\x82\xA4\xE3\x83\x8C", "\xE3\x81\xAD\xE3\x81\x93"},          // イヌ / ねこ
    {"\xE3\x81\x95\xE3\x81\x8F\xE3\x82\x89", "sakura"},                // さくら
    {"\xE3\x83\xA9\xE3\x83\xBC\xE3\x83\xA1\xE3\x83\xB3", "ramen"},     // ラーメン
    {"\xE3\x81\x8C\xE3\x81\xA3\xE3\x81\x93\xE3\x81\x86", "gatsukou"},  // がっこう
    {"\xE5\xB1\xB1", "\xE3\x82\x84\xE3\x81\xBE"},                      // 山 / やま
    {"\xE3\x81\x8D\xE3\x82\x83", "kiya"},                              // きゃ
}};

template <std::size_t N>
void RunPairs(benchmark::State& state, const std::array<Pair, N>& pairs, std::string_view locale = "en_US") {
    scrivora::platform::SetCurrentLocale(locale);
    std::size_t i = 0;
    for (auto _ : state) {
        const Pair& pair = pairs[i++ % N];
        benchmark::DoNotOptimize(scrivora::StringExtensions::LiberalEqual(pair.first, pair.second));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_LiberalEqualLatin(benchmark::State& state) { RunPairs(state, kLatinPairs); }
void BM_LiberalEqualLatinAccents(benchmark::State& state) { RunPairs(state, kLatinAccentPairs); }
void BM_LiberalEqualJapanese(benchmark::State& state) { RunPairs(state, kJapanesePairs); }

// Turkish lower-casing has its own rules for I, so ASCII text goes through ICU.
void BM_LiberalEqualLatinTurkishLocale(benchmark::State& state) { RunPairs(state, kLatinPairs, "tr_TR"); }

}  // namespace

BENCHMARK(BM_LiberalEqualLatin);
BENCHMARK(BM_LiberalEqualLatinAccents);
BENCHMARK(BM_LiberalEqualJapanese);
BENCHMARK(BM_LiberalEqualLatinTurkishLocale);
