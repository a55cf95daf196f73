// Checks the log line format byte for byte, developer lines and exception traces.
#include "core/log/LogHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/log/LogRedaction.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using testsupport::ScopedLogCapture;

// Writes log lines through LogHelper while a capture object records them, then compares the text
// in full where it is fixed and by its beginning where a stack trace follows. The header depends
// on static state, namely the environment functions and the account name, and registered secrets
// are replaced before a line reaches the handler. Every test except the stack trace one therefore
// creates its ScopedLogCapture before it logs anything.
TEST(LogHelperTest, LineFormatByteForByte) {
    ScopedLogCapture capture;
    LogHelper::Debug("hello");
    LogHelper::Warn("[Connection] lost");
    LogHelper::Error("");
    // The name is read when a line is built, so it appears only in lines written after this call;
    // the three before it have no name field.
    LogHelper::SetAccountUserName("Mara");
    LogHelper::Warn("after login");
    LogHelper::SetAccountUserName("");
    LogHelper::Debug("no name");
    const std::vector<std::string> expected = {
        "[09:05:03.007][Zo][Debug] hello",     "[09:05:03.007][Zo][Warn] [Connection] lost",
        "[09:05:03.007][Zo][Error] ",          "[09:05:03.007][Zo][Mara][Warn] after login",
        "[09:05:03.007][Zo][][Debug] no name",
    };
    EXPECT_EQ(capture.recorder->lines, expected);
    EXPECT_EQ(capture.recorder->levels, (std::vector<LogLevel>{LogLevel::Debug, LogLevel::Warning, LogLevel::Error,
                                                               LogLevel::Warning, LogLevel::Debug}));
}

TEST(LogHelperTest, DeveloperLinesCarryFrameOnlyOnMainThread) {
    ScopedLogCapture capture;
    bool onMain = true;
    LogEnvironment env;
    env.localTime = [] { return LocalTimeOfDay{23, 59, 59, 999}; };
    // Captured by reference, so changing onMain below takes effect without installing the
    // environment again.
    env.isMainThread = [&] { return onMain; };
    env.frameCount = [] { return std::int64_t{4711}; };
    LogHelper::SetEnvironment(env);
    EXPECT_EQ(LogHelper::GetFormattedLogMsg("m", true, "Caller", "File.cpp"),
              "[23:59:59.999][4711][ONLY_EDITOR][File.cpp][Caller] m");
    onMain = false;
    EXPECT_EQ(LogHelper::GetFormattedLogMsg("m", true, "Caller", ""), "[23:59:59.999][ONLY_EDITOR][Caller] m");
    // Normal lines never show the frame.
    onMain = true;
    // The thread is the main one again and the frame source still gives 4711, yet the header has
    // [Zo] in place of the frame and ONLY_EDITOR fields.
    EXPECT_EQ(LogHelper::GetFormattedLogMsg("m"), "[23:59:59.999][Zo][] m");
}

TEST(LogHelperTest, DevLogUsesCallerAndFileName) {
    ScopedLogCapture capture;
    // The location is passed in by hand so that the expected text does not depend on where this
    // test stands. Only the last part of the path is written, and the line number 3 is left out.
    LogHelper::DevLog("dev", true, SourceLocation::Current("/src/a/Widget.cpp", "Refresh", 3));
    LogHelper::DevLog("skipped", false);
    // Other builds drop developer lines altogether, so the test has to expect either result.
    if (LogHelper::kDeveloperBuild) {
        ASSERT_EQ(capture.recorder->lines.size(), 1u);
        EXPECT_EQ(capture.recorder->lines[0], "[09:05:03.007][ONLY_EDITOR][Widget.cpp][Refresh] dev");
    } else {
        EXPECT_TRUE(capture.recorder->lines.empty());
    }
}

TEST(LogHelperTest, ExceptionWithMessageWritesPrefixMessageAndStack) {
    ScopedLogCapture capture;
    LogHelper::Exception(std::runtime_error("disk gone"), "Saving the match failed");
    ASSERT_EQ(capture.recorder->lines.size(), 1u);
    const std::string& text = capture.recorder->lines[0];
    // rfind with position 0 can match only at the start, so this is a prefix test. The stack after
    // it differs between builds and can't be compared.
    EXPECT_EQ(text.rfind("[09:05:03.007][Zo][Exception] Saving the match failed\ndisk gone\n", 0), 0u) << text;
    EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(capture.recorder->levels[0], LogLevel::Error);
}

TEST(LogHelperTest, ExceptionWithoutMessageStillWritesTypeAndStack) {
    ScopedLogCapture capture;
    LogHelper::Exception(std::out_of_range(""));
    // Without a message the text goes to the handler's exception list instead of the normal lines,
    // and starts with the type name.
    ASSERT_EQ(capture.recorder->exceptions.size(), 1u);
    const std::string& text = capture.recorder->exceptions[0];
    EXPECT_EQ(text.rfind("std::out_of_range: \n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("std::out_of_range: \n").size());
}

TEST(LogHelperTest, FailedRequestText) {
    ScopedLogCapture capture;
    // The fields are filled by position: code, error name, status line, response body and error
    // text, in the order in which the line shows them.
    FailedRequestInfo request{404, "ProtocolError", "HTTP/1.1 404 Not Found", "{\"error\":1}", ""};
    LogHelper::LogFailedRequest("Lobby list", request);
    ASSERT_EQ(capture.recorder->lines.size(), 1u);
    EXPECT_EQ(capture.recorder->lines[0],
              "[09:05:03.007][Zo][Warn] Lobby list [Error 404 ProtocolError (HTTP/1.1 404 Not Found) | "
              "responseText: '{\"error\":1}' | errorText: '']");
}

TEST(LogHelperTest, RegisteredSecretsNeverReachALine) {
    ScopedLogCapture capture;
    LogRedaction::RegisterSecret("TICKET-1234567890");
    LogRedaction::RegisterSecret("abc");  // too short to be masked safely
    LogHelper::Warn("GET /lobbies/v2/ SessionTicket: TICKET-1234567890, again TICKET-1234567890 abc");
    LogHelper::Exception(std::runtime_error("bad ticket TICKET-1234567890"));
    // The secrets are static and would mask text in later tests. Forgetting them has to come after
    // the log calls, since masking happens while a line is written.
    LogRedaction::ForgetAll();
    ASSERT_EQ(capture.recorder->lines.size(), 1u);
    EXPECT_EQ(capture.recorder->lines[0],
              "[09:05:03.007][Zo][Warn] GET /lobbies/v2/ SessionTicket: ***, again *** abc");
    ASSERT_EQ(capture.recorder->exceptions.size(), 1u);
    // The search is case-sensitive, so the word ticket in the message itself does not match.
    EXPECT_EQ(capture.recorder->exceptions[0].find("TICKET"), std::string::npos);
}

TEST(LogHelperTest, StacktraceHasTabbedFrames) {
    const std::string stack = LogHelper::GetStacktrace();
    // Stops here on an empty text, because back() below needs at least one character.
    ASSERT_FALSE(stack.empty());
    // Where no trace can be taken a fixed placeholder is returned, which has neither tabs nor a
    // final line break.
    if (stack != "<not available>") {
        EXPECT_EQ(stack.rfind("\t\t", 0), 0u);
        EXPECT_EQ(stack.back(), '\n');
    }
}

}  // namespace
}  // namespace scrivora
