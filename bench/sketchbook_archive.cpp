// The match archive: start-up with 500 archived 16-player Chain matches whose meta table
// agrees (goal under 10 ms) against the rebuild that parses them all; the rewrite of a
// late-round Chain file (16 chains of 16 drawings) at round end (goal under 16 ms), and
// its encoding beside the same record through libprotobuf's generated code (goal: at
// least as fast); and the GIF of a 16-turn chain (34 frames), with the longest
// main-thread step as a counter (goal under 50 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/log/LogHandler.h"
#include "core/ZoIO.h"
#include "platform/render/FontLibrary.h"
#include "platform/runtime/FileHelper.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "sketchbook/gif/ChainGifExport.h"
#include "sketchbook/matches/MatchDAO.h"
#include "sketchbook_archive.pb.h"

namespace {

using namespace scrivora;
namespace fs = std::filesystem;

// Used both for the chains in a match and for the steps in each chain, so the work grows with its
// square: 16 gives 256 drawings, which is 256 strokes at one per drawing and 5,120 at twenty.
constexpr int kPlayers = 16;
// The archive holds ids 1 to kMatches; benchmarks that need a further match take kMatches + 1 and
// + 2, which stay clear of it whatever the value.
constexpr int kMatches = 500;

// Zero-pads n to twelve digits, so distinct small numbers give distinct ids of 36 characters,
// which fit the buffer with their terminator. Guid(7) ends in 000000000007.
std::string Guid(int n) {
    char id[40];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
    return id;
}

// The 24 points run from x = -8 to 5.8, while y climbs in steps of 0.3 and wraps every 20 points:
// with seed 0, point 19 is at 1.7 and point 20 is back at -4. The seed shifts that pattern and
// changes the colour, so neighbouring strokes differ.
LineInformation Stroke(int seed) {
    LineInformation line;
    for (int i = 0; i < 24; ++i)
        line.Points.push_back(
            {-8.0f + 0.6f * static_cast<float>(i), -4.0f + 0.3f * static_cast<float>((seed + i) % 20)});
    line.BrushSize = 12;
    line.Color = 0x203040 + seed;
    line.Owner = "A1B2C3D4E5F60708";
    return line;
}

// A finished 16-player Chain round: 16 chains of 16 drawings of `strokes` strokes each.
std::shared_ptr<SavedChainMatch> LateRoundMatch(int id, int strokes) {
    auto m = std::make_shared<SavedChainMatch>();
    m->Id = Guid(id);
    m->MatchDate = 638500000000000000;
    m->Wordlist = "Everyday things";
    m->PixelArtCanvasWidth = -1;
    m->PixelArtCanvasHeight = -1;
    m->Version = 1;
    // All chains go under key 1, the round that the GIF benchmark later asks LoadMatch for.
    auto& round = m->Chains[1];
    for (int c = 0; c < kPlayers; ++c) {
        // Only the starter's name depends on c. The steps are built from s alone, so every chain
        // carries the same sixteen.
        SavedChain chain{"Player number " + std::to_string(c), {}};
        for (int s = 0; s < kPlayers; ++s) {
            SavedChainMatchMeta step;
            step.DrawerChar = "char_" + std::to_string(s);
            // The guesser of one step is the drawer of the next: step 3 names char_4 here, and
            // step 4 has it as DrawerChar.
            step.GuessChar = "char_" + std::to_string(s + 1);
            step.Prompt = "a rather long guess of forty-seven characters xx";
            step.Guess = "another rather long guess of forty-seven chars";
            step.DrawerNick = "Player number " + std::to_string(s);
            step.GuessNick = "Player number " + std::to_string(s + 1);
            // The modulo keeps the id at 16 characters once s has two digits; step 12 therefore
            // shares its id with step 2.
            step.ByID = "A1B2C3D4E5F6070" + std::to_string(s % 10);
            for (int k = 0; k < strokes; ++k) step.Drawing.push_back(Stroke(k + s));
            chain.Steps.push_back(std::move(step));
        }
        round.push_back(std::move(chain));
    }
    return m;
}

struct ArchiveFolder {
    fs::path root = fs::temp_directory_path() / "scrivora-bench-archive";
    // Must stay declared after root, because members are initialised in declaration order and this
    // one is built from root.
    ZoIO files{root};
    ArchiveFolder() {
        // Set before any archive work and not restored here, so it also applies to benchmarks that
        // run after the first call of Folder().
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        // The folder name is fixed, so files left by a run that ended without the destructor would
        // otherwise mix with the new set.
        fs::remove_all(root);
        for (int i = 0; i < kMatches; ++i) {
            bool exists = false;
            const auto path = files.MatchPath(Guid(i + 1), exists);
            (void)platform::FileHelper::WriteAtomic(*path, EncodeSavedMatch(*LateRoundMatch(i + 1, 1)));
        }
        // Has to follow the loop, since a table written earlier would not cover all the files.
        MatchDAO(files).Initialise();  // writes the agreeing table
    }
    ~ArchiveFolder() { fs::remove_all(root); }
};

// Built on the first call and shared until the program exits. Writing 500 files is slow, so each
// benchmark that uses the folder calls this once before its timed loop.
ArchiveFolder& Folder() {
    static ArchiveFolder folder;
    return folder;
}

void BM_StartupWithAgreeingTable(benchmark::State& state) {
    Folder();
    std::size_t parsed = 0;
    for (auto _ : state) {
        // A new DAO in each iteration, so that nothing held in memory from the last start-up
        // shortens this one.
        MatchDAO dao(Folder().files);
        dao.Initialise();
        parsed = dao.FilesParsed();
        benchmark::DoNotOptimize(dao.LoadedMatchMetaInfo().Entries.size());
    }
    // Tells which path was measured: a count near kMatches would mean the files were parsed rather
    // than the table used.
    state.counters["files_parsed"] = static_cast<double>(parsed);
}
BENCHMARK(BM_StartupWithAgreeingTable)->Unit(benchmark::kMillisecond);

void BM_StartupRebuildParsingAll(benchmark::State& state) {
    Folder();
    // Listed once outside the loop, so the timing leaves out the search for the files.
    const auto files = Folder().files.GetAllMatchFiles();
    for (auto _ : state) {
        bool exists = false;
        (void)platform::FileHelper::Delete(Folder().files.MatchMetaPath(exists));
        // Initialise is not called here; VerifyMetaTable is given the list directly, after the
        // table has been deleted for this iteration.
        MatchDAO dao(Folder().files);
        dao.VerifyMetaTable(files);
        benchmark::DoNotOptimize(dao.FilesParsed());
    }
}
BENCHMARK(BM_StartupRebuildParsingAll)->Unit(benchmark::kMillisecond);

void BM_WriteLateRoundChainFile(benchmark::State& state) {
    Folder();
    MatchDAO dao(Folder().files);
    dao.Initialise();
    // Four strokes per drawing make 1,024 strokes, or 24,576 points. The id lies outside the
    // archive, so no archived match is overwritten.
    const auto match = LateRoundMatch(kMatches + 1, 4);
    std::size_t bytes = 0;
    for (auto _ : state) {
        dao.FlushToDisk(match);
        bytes = EncodeSavedMatch(*match).size();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    // Takes the extra match out again, so that the shared folder goes back to its 500 for other
    // benchmarks.
    dao.DeleteFromDisk(match->Id);
}
BENCHMARK(BM_WriteLateRoundChainFile)->Unit(benchmark::kMillisecond);

// The same record as libprotobuf's message, built once outside the timing.
void FillProto(const SavedChainMatch& match, scrivora_bench_archive::SavedMatch& out) {
    out.set_id(match.Id);
    out.set_matchdate(match.MatchDate);
    out.set_wordlist(match.Wordlist);
    out.set_pixelartcanvaswidth(match.PixelArtCanvasWidth);
    out.set_pixelartcanvasheight(match.PixelArtCanvasHeight);
    out.set_version(match.Version);
    for (const auto& [round, chains] : match.Chains) {
        // The add_ and mutable_ calls return pointers into the message, which owns what they point
        // to; nothing here is to be deleted.
        auto* r = out.mutable_chain()->add_chains();
        r->set_round(round);
        for (const SavedChain& chain : chains) {
            auto* c = r->add_chains();
            c->set_starter(chain.Starter);
            for (const SavedChainMatchMeta& step : chain.Steps) {
                auto* s = c->add_steps();
                s->set_drawerchar(step.DrawerChar);
                s->set_guesschar(step.GuessChar);
                s->set_prompt(step.Prompt);
                s->set_guess(step.Guess);
                s->set_drawernick(step.DrawerNick);
                s->set_guessnick(step.GuessNick);
                s->set_byid(step.ByID);
                s->set_drawmode(static_cast<int>(step.DrawMode));
                for (const LineInformation& line : step.Drawing) {
                    auto* l = s->add_drawing();
                    for (const auto& p : line.Points) {
                        auto* point = l->add_points();
                        point->set_x(p.x);
                        point->set_y(p.y);
                    }
                    l->set_brushsize(line.BrushSize);
                    l->set_color(line.Color);
                    // The owner is optional in the record, and a missing one is set as an empty
                    // string. Strokes made by Stroke() do have one.
                    l->set_owner(line.Owner.value_or(""));
                    l->set_layer(line.Layer);
                    l->set_aspectratio(line.AspectRatio);
                    l->set_scalefactorwidth(line.ScaleFactorWidth);
                }
            }
        }
    }
}

void BM_EncodeLateRoundChain_Codec(benchmark::State& state) {
    // Keep these arguments equal to those in the libprotobuf benchmark, or the two times and byte
    // counts no longer describe the same record.
    const auto match = LateRoundMatch(1, 4);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = EncodeSavedMatch(*match);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLateRoundChain_Codec)->Unit(benchmark::kMillisecond);

void BM_EncodeLateRoundChain_Libprotobuf(benchmark::State& state) {
    scrivora_bench_archive::SavedMatch message;
    FillProto(*LateRoundMatch(1, 4), message);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Declared inside the loop so that each iteration pays for allocating its output, rather
        // than reusing the capacity of the last.
        std::string encoded;
        message.SerializeToString(&encoded);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLateRoundChain_Libprotobuf)->Unit(benchmark::kMillisecond);

void BM_GifOf34Frames(benchmark::State& state) {
    Folder();
    const auto match = LateRoundMatch(kMatches + 2, 20);
    const std::string starter = match->Chains.begin()->second.front().Starter;
    // The maximum over all Update calls, not a mean, so a single slow step decides the counter.
    double longestStepMs = 0;
    // The stage lives in a runtime; its frames run between the export's updates.
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime{platform::RuntimeConfig{}, clock};
    for (auto _ : state) {
        ChainGifHooks hooks;
        hooks.runtime = &runtime;
        hooks.fonts = [] {  // the shipped fonts, so the texts cost what they cost in the game
            platform::FontLibraryConfig config;
            config.fontFolder = std::string(SCRIVORA_SOURCE_DIR) + "/assets/fonts";
            return platform::FontLibrary::Load(config);
        };
        // Output goes into the archive folder, so it is removed along with it at exit.
        hooks.outputFolder = [] { return Folder().root; };
        ChainGifExport gif(hooks);
        gif.LoadMatch(*match, 1, starter);
        while (gif.IsProcessing()) {
            // Only Update is inside this measurement. The encoding wait and the runtime's frame
            // count towards the benchmark's total time but not towards the longest step.
            const auto start = std::chrono::steady_clock::now();
            gif.Update();
            const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestStepMs = std::max(longestStepMs, ms);
            // Blocks for the encoder instead of spinning through frames until it is done. The loop
            // still ends only when IsProcessing turns false.
            if (gif.IsSaving()) gif.WaitForEncoding(std::chrono::minutes(5));
            // The runtime's clock moves only here, a sixtieth of a second per pass, so its frames
            // see the same time steps however long an Update really took.
            clock->Advance(1.0 / 60);
            runtime.RunFrame();
        }
    }
    state.counters["longest_main_thread_step_ms"] = longestStepMs;
}
BENCHMARK(BM_GifOf34Frames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
