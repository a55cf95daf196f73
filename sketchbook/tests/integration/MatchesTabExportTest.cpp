// Export All from the matches tab: the selected Sync match's four drawings written on the
// archive's export worker, numbered " - 1" to " - 4".
#include <algorithm>

#include "sketchbook/tests/screen/MatchesTabRig.h"

namespace scrivora::testing {
namespace {

class MatchesTabExport : public MatchesTabRig {};

TEST_F(MatchesTabExport, ExportAllNumbersTheDrawingsOnTheWorker) {
    Open();
    Click(RowOf(kSyncId)->Object());
    // Export All numbers the match's four drawings on the archive's worker.
    ClickNamed("MatchDisplayer/ExportAll");
    const auto exported = [this] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(data.Path() / "Scrivora" / "exports", ec))
            names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto finished = [&] {
        const auto names = exported();
        return std::count_if(names.begin(), names.end(), [](const std::string& n) {
                   return n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0;
               }) == 4;
    };
    ASSERT_TRUE(testsupport::PumpUntil(
        finished, [this] { rt.Frame(0.02); }, testsupport::kWorkerWaitLimit));
    const std::vector<std::string> names = exported();
    for (int i = 1; i <= 4; ++i) {
        const std::string suffix = "_-_" + std::to_string(i) + ".png";
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const std::string& n) {
                                    return n.size() > suffix.size() &&
                                           n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0;
                                }))
            << suffix << " " << ::testing::PrintToString(names);
    }
}

}  // namespace
}  // namespace scrivora::testing
