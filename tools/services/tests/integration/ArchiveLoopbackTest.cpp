// The game's image archive upload against the local services on 127.0.0.1: the drawing is
// decoded and stored by "/submitp", a body that does not decode is refused and not stored.
#include <gtest/gtest.h>

#include <thread>

#include "drawing/archive/ArchiveImage.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "tools/services/ArchiveStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

class ArchiveLoopbackTest : public ::testing::Test,
                            protected testing::ServicesRig,
                            protected testsupport::SteppedRuntime {
protected:
    testsupport::TempDir data;
    platform::MemoryKeyValueStore preferences;
    platform::HttpClient http{runtime.Queue()};

    void SetUp() override {
        config.databasePath = (data.Path() / "services.db").string();
        StartServices();
    }
    void TearDown() override { services.reset(); }
};

TEST_F(ArchiveLoopbackTest, APostedDrawingIsStored) {
    auto* archive = platform::SceneObject::Create(runtime, "Archive")->AddComponent<ArchiveImage>(preferences);
    archive->Http = &http;
    archive->BaseUrl = [this] { return services->BaseUrl(); };
    LineInformation line;
    line.Points = {{0, 0}, {0.5f, 0.25f}};
    line.Owner = "p-1";
    archive->SendImage("tree", {line, line}, ArchiveGameMode::Sync);

    ArchiveStore stored(config.databasePath);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !stored.All().empty(); },
                                       [&] {
                                           Frame(0.1);
                                           std::this_thread::yield();
                                       }));
    const auto images = stored.All();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].word, "tree");
    EXPECT_EQ(images[0].gameMode, 1);
    EXPECT_EQ(images[0].language, 0);
    EXPECT_EQ(images[0].strokes, 2);
    DrawInformation info;
    std::string error;
    ASSERT_TRUE(DrawInformation::FromProto(
        std::span(reinterpret_cast<const std::uint8_t*>(images[0].body.data()), images[0].body.size()), info, error));
    EXPECT_EQ(info.Drawing.at(1).Owner, "p-1");
}

TEST_F(ArchiveLoopbackTest, ABodyThatDoesNotDecodeIsRefused) {
    const auto response =
        Send(platform::HttpRequest::Post(Url("/submitp"), std::string("\x0A\x09", 2), "application/json"));
    EXPECT_EQ(response.statusCode, 400);
    EXPECT_TRUE(ArchiveStore(config.databasePath).All().empty());
}

}  // namespace
}  // namespace scrivora
