// `scrivora --wiring-report` of the built executable prints exactly the seams of
// client/wiring-pending.txt and exits with 1 while the list is not empty (0 once it is).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "client/WiringCensus.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WiringReportTest, TheExecutablePrintsThePendingSeams) {
    testsupport::TempDir home;
    testsupport::ChildProcess child;
    const auto output = home / "report.txt";
    ASSERT_TRUE(child.Start(
        SCRIVORA_EXECUTABLE, {"--wiring-report"},
        {"XDG_DATA_HOME=" + home.Path().string(), "SCRIVORA_SERVICES_URL=", "SDL_AUDIODRIVER=dummy"}, output.string()));
    const auto code = child.WaitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(code.has_value()) << "no exit within 30 s";

    // Log lines start with a level or a time; the report's lines are bare names.
    std::vector<std::string> printed;
    std::istringstream lines(Read(output));
    const std::regex name("^[A-Za-z]+\\.[A-Za-z]+$");
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, name)) printed.push_back(line);
    std::string error;
    std::vector<std::string> pending;
    for (const auto& seam : client::ParseWiringPending(
             Read(std::filesystem::path(SCRIVORA_SOURCE_DIR) / "client/wiring-pending.txt"), error))
        pending.push_back(seam.name);
    ASSERT_EQ(error, "");
    std::sort(pending.begin(), pending.end());
    EXPECT_EQ(printed, pending);
    EXPECT_EQ(*code, pending.empty() ? 0 : 1);
}

}  // namespace
}  // namespace scrivora
