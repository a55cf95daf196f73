// The host draws one bucket of 3 words per player at every Chain round's word choice:
// GetWords(16, 3, used). Measured on a list of 80 words (the shortest a match accepts) and
// on a hub list of 10,000 near-duplicate entries (40 words with blanks and tags
// around them), which the loader cleaned and de-duplicated when the list was made active
// (measured apart) and from which it falls back to the built-in list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "core/log/LogHandler.h"
#include "match/words/WordLoader.h"

namespace {

using namespace scrivora;

const std::string kAssets = std::string(SCRIVORA_SOURCE_DIR) + "/assets";

ZoWordlist Eighty() {
    ZoWordlist list;
    list.Id = "BENCH80";
    for (int i = 0; i < 80; ++i) list.Words.push_back("word number " + std::to_string(i));
    return list;
}

ZoWordlist NearDuplicates() {
    ZoWordlist list;
    list.Id = "BENCHND";
    // 10,000 different entries, 40 different words once blanks and tags are gone.
    for (int i = 0; i < 10000; ++i) {
        const std::string word = "word " + std::to_string(i % 40);
        list.Words.push_back(std::string(i / 40 % 50, ' ') + "<i>" + word + "</i>" + std::string(i / 2000, ' '));
    }
    return list;
}

void Run(benchmark::State& st, const ZoWordlist& list) {
    EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
    WordLoader loader;
    loader.LoadDefaultWordlistsFrom(kAssets);
    std::unordered_set<std::string> used;
    for (auto _ : st) {
        st.PauseTiming();
        loader.AssignActiveWordsList(list);  // a fallback of the last call is undone
        st.ResumeTiming();
        auto buckets = loader.GetWords(16, 3, &used);
        benchmark::DoNotOptimize(buckets);
        for (const auto& bucket : buckets) used.insert(bucket.front());  // the start words
    }
}

// Making the long list active cleans and de-duplicates it once.
void BM_AssignNearDuplicates10000(benchmark::State& st) {
    const ZoWordlist list = NearDuplicates();
    WordLoader loader;
    for (auto _ : st) loader.AssignActiveWordsList(list);
}

void BM_GetWords80(benchmark::State& st) { Run(st, Eighty()); }
void BM_GetWordsNearDuplicates10000(benchmark::State& st) { Run(st, NearDuplicates()); }

}  // namespace

BENCHMARK(BM_GetWords80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetWordsNearDuplicates10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AssignNearDuplicates10000)->Unit(benchmark::kMicrosecond);
