// Tests the file logger in a temporary folder: first start, the previous file, the chain and a full
// device.
#include "core/log/TalvenFileLogger.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "core/log/TalvenFileLoggerCompanion.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Runs the logger against real files and compares them byte for byte, so the byte-order mark and
// line ends count. Init opens the file and puts the logger in front of the recorder; a LogHelper
// line then goes to both, and Disable restores the recorder. The pause tests add a runtime and its
// companion, which closes the file one frame after a pause, and a later line reopens it. Expected
// lines contain the full time, so they need a clock that stands still.
const std::string kBom = "\xEF\xBB\xBF";

// Opens its own handle, often while the logger still holds the file, so it sees a line only once
// the logger has flushed it. A missing file reads as an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Every test starts with the recorder as "the engine's handler" behind the file logger.
class TalvenFileLoggerTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the logger is detached while the folder
    // and the recorder still exist. It also runs after tests that did not call Init.
    ~TalvenFileLoggerTest() override { TalvenFileLogger::Disable(); }
    testsupport::ScopedLogCapture capture;
    testsupport::TempDir dir;
};

TEST_F(TalvenFileLoggerTest, FirstStartCreatesFileWithBomAndNoPrevious) {
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    LogHelper::Debug("first");
    EXPECT_EQ(ReadAll(dir / "Player.log"), kBom + "[09:05:03.007][Zo][Debug] first\n");
    std::string prev;
    ASSERT_TRUE(TalvenFileLogger::TryGetLogPath(true, prev));
    EXPECT_EQ(prev, (dir / "Player_prev.log").string());
    EXPECT_FALSE(std::filesystem::exists(prev));
    // The line also reached the handler behind the file.
    EXPECT_EQ(capture.recorder->lines, std::vector<std::string>{"[09:05:03.007][Zo][Debug] first"});
}

TEST_F(TalvenFileLoggerTest, DefaultFolderIsTheAppDataFolder) {
    platform::AppFolders::SetAppDataFolder(dir / "appdata");
    ASSERT_TRUE(TalvenFileLogger::Init("Player", "log"));
    std::string path;
    ASSERT_TRUE(TalvenFileLogger::TryGetLogPath(false, path));
    EXPECT_EQ(path, (dir / "appdata" / "Player.log").string());
    // The folder setting outlives the test, so it is cleared before the temporary folder
    // disappears.
    platform::AppFolders::SetAppDataFolder({});
}

TEST_F(TalvenFileLoggerTest, SecondStartMovesThePreviousRunAside) {
    {
        // Both streams are temporaries that close at the end of their statement, so the contents
        // are on disk before Init runs.
        std::ofstream(dir / "Player_prev.log") << "older run";
        std::ofstream(dir / "Player.log") << kBom << "last run\n";
    }
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    LogHelper::Warn("new run");
    // The text "older run" is gone: one previous run is kept, with the byte-order mark it already
    // had.
    EXPECT_EQ(ReadAll(dir / "Player_prev.log"), kBom + "last run\n");
    EXPECT_EQ(ReadAll(dir / "Player.log"), kBom + "[09:05:03.007][Zo][Warn] new run\n");
}

TEST_F(TalvenFileLoggerTest, SecondInitWithSameNameKeepsTheOpenFile) {
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    LogHelper::Debug("one");
    const auto first = TalvenFileLogger::Instance();
    // Were this treated as a new start, the running file and its first line would move to
    // Player_prev.log.
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    EXPECT_EQ(TalvenFileLogger::Instance(), first);
    LogHelper::Debug("two");
    EXPECT_FALSE(std::filesystem::exists(dir / "Player_prev.log"));
    EXPECT_EQ(ReadAll(dir / "Player.log"), kBom + "[09:05:03.007][Zo][Debug] one\n[09:05:03.007][Zo][Debug] two\n");
}

TEST_F(TalvenFileLoggerTest, PauseClosesAfterNextFrameAndLinesAppendAfterResume) {
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Runtime runtime({}, clock);
    auto& companion = TalvenFileLoggerCompanion::Ensure(runtime);
    EXPECT_EQ(&TalvenFileLoggerCompanion::Ensure(runtime), &companion);
    runtime.RunFrame();
    LogHelper::Debug("before");
    // The pause only marks the close as pending; the file stays open until the next frame ends.
    runtime.NotifyPause(true);
    EXPECT_TRUE(companion.CloseIsPending());
    runtime.RunFrame();  // closes at the end of the frame after the pause
    EXPECT_FALSE(TalvenFileLogger::Instance()->IsOpen());
    LogHelper::Debug("while paused");  // reopens at the end
    runtime.NotifyPause(false);
    EXPECT_TRUE(TalvenFileLogger::Instance()->IsOpen());
    LogHelper::Debug("after");
    // The mark appears once, because reopening continues the existing file instead of starting a
    // new one.
    EXPECT_EQ(ReadAll(dir / "Player.log"), kBom +
                                               "[09:05:03.007][Zo][Debug] before\n"
                                               "[09:05:03.007][Zo][Debug] while paused\n"
                                               "[09:05:03.007][Zo][Debug] after\n");
}

TEST_F(TalvenFileLoggerTest, PauseStepsWaitForTheEndOfTheNextFrame) {
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    platform::Runtime runtime({}, std::make_shared<platform::ManualClock>());
    auto& companion = TalvenFileLoggerCompanion::Ensure(runtime);
    companion.HandlePause(true);
    companion.HandleEndOfFrame();  // end of the pausing frame: still open
    EXPECT_TRUE(TalvenFileLogger::Instance()->IsOpen());
    // A close needs a new frame to begin after the pause; the first HandleEndOfFrame found none
    // and left the file open.
    companion.HandleNewFrame();
    companion.HandleEndOfFrame();
    EXPECT_FALSE(TalvenFileLogger::Instance()->IsOpen());
}

TEST_F(TalvenFileLoggerTest, DeveloperLinesCarryTheRuntimeFrame) {
    // The frame number is added only on the recorded main thread, which is why the same call from
    // another thread below lacks [2].
    platform::MainThread::Record();
    platform::Runtime runtime({}, std::make_shared<platform::ManualClock>());
    BindLoggingToRuntime(runtime);
    runtime.RunFrame();
    runtime.RunFrame();
    const std::string line = LogHelper::GetFormattedLogMsg("m", true, "Caller");
    EXPECT_NE(line.find("[2][ONLY_EDITOR][Caller] m"), std::string::npos) << line;
    std::string fromThread;
    std::thread([&] { fromThread = LogHelper::GetFormattedLogMsg("m", true, "Caller"); }).join();
    EXPECT_EQ(fromThread.find("[2]"), std::string::npos) << fromThread;
}

TEST_F(TalvenFileLoggerTest, DisableClosesAndRestoresTheDefaultHandler) {
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    TalvenFileLogger::Disable();
    EXPECT_EQ(EngineLog::Handler(), capture.recorder);
    LogHelper::Debug("console only");
    // Init writes the mark on opening, so the file holds it although no line was logged while it
    // was active.
    EXPECT_EQ(ReadAll(dir / "Player.log"), kBom);
    // The "x" shows that a failed lookup clears the output.
    std::string path = "x";
    EXPECT_FALSE(TalvenFileLogger::TryGetLogPath(false, path));
    EXPECT_EQ(path, "");
}

TEST_F(TalvenFileLoggerTest, UnwritableFolderFallsBackToTheConsole) {
    const auto missing = dir / "no" / "such" / "folder";
    EXPECT_FALSE(TalvenFileLogger::Init(missing, "Player", "log"));
    EXPECT_NO_THROW(LogHelper::Error("still logged"));
    const auto& lines = capture.recorder->lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("[TalvenFileLogger] could not open"), std::string::npos);
    EXPECT_EQ(lines[1], "[09:05:03.007][Zo][Error] still logged");
}

TEST_F(TalvenFileLoggerTest, WriteFailureIsReportedOnceAndLoggingContinues) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // A file logger whose file sits on a full device: every write fails.
    std::filesystem::create_symlink("/dev/full", dir / "Player.log");
    // Built directly, since Init moves an existing Player.log aside. This logger is not the
    // engine's handler, so the lines are handed to LogFormat.
    auto logger = std::make_shared<TalvenFileLogger>(dir.Path(), "Player", "log", capture.recorder);
    ASSERT_TRUE(logger->Reopen());  // a device is never "new": no byte-order mark is written
    logger->LogFormat(LogLevel::Debug, "a");
    logger->LogFormat(LogLevel::Debug, "b");
    const auto& lines = capture.recorder->lines;
    // One report plus two lines: the failure closes the file, and "b" reaches the recorder without
    // a second report.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("could not write"), std::string::npos);
    EXPECT_EQ(lines[1], "a");
    EXPECT_EQ(lines[2], "b");
    EXPECT_FALSE(logger->IsOpen());
}

TEST_F(TalvenFileLoggerTest, EightThreadsNeverTearALine) {
    ASSERT_TRUE(TalvenFileLogger::Init(dir.Path(), "Player", "log"));
    constexpr int kThreads = 8;
    constexpr int kLinesPerThread = 400;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Thread 3 pads with 64 times 'd', for example. A line cut into by another thread
            // would end in foreign letters or too early.
            const std::string padding(64, static_cast<char>('a' + t));
            for (int i = 0; i < kLinesPerThread; ++i) {
                LogHelper::Debug("t" + std::to_string(t) + " i" + std::to_string(i) + " " + padding);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::string content = ReadAll(dir / "Player.log");
    ASSERT_EQ(content.rfind(kBom, 0), 0u);
    std::istringstream in(content.substr(kBom.size()));
    std::string line;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        ASSERT_EQ(line.rfind("[09:05:03.007][Zo][Debug] t", 0), 0u) << line;
        // The digit after the prefix names the thread; one character is enough for up to ten
        // threads.
        const char t = line[std::string("[09:05:03.007][Zo][Debug] t").size()];
        EXPECT_EQ(line.substr(line.size() - 64), std::string(64, static_cast<char>('a' + (t - '0'))));
        seen.insert(line);
    }
    // Thread and line number make each line unique, so 8 * 400 = 3200 different lines mean that
    // none was lost.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
}

}  // namespace
}  // namespace scrivora
