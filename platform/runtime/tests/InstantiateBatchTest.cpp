// Tests that a batch's objects come at the next frame, in order, under their parent.
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/InstantiateBatch.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora::platform {
namespace {

// Checks that InstantiateAsync only records a request, which the next RunFrame carries out. Built
// is an empty marker put on by the tile template, so finding it on a child proves that the
// template's setup ran.
class Built : public Component {};

struct InstantiateBatchTest : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{RuntimeConfig{}, clock};
    ObjectTemplate tile{"Tile", [](SceneObject& o) { o.AddComponent<Built>(); }};
    void Frame() {
        clock->Advance(0.1);
        runtime.RunFrame();
    }
};

TEST_F(InstantiateBatchTest, TheObjectsComeAtTheNextFrameInOrderUnderTheParent) {
    SceneObject* page = SceneObject::Create(runtime, "Page");
    SceneObject::Create(runtime, "Header", page);
    auto batch = InstantiateAsync(runtime, tile, 3, page);
    EXPECT_FALSE(batch->IsDone());
    // Only the header is there; the call itself adds nothing to the page.
    EXPECT_EQ(page->ChildCount(), 1u);
    Frame();
    ASSERT_TRUE(batch->IsDone());
    ASSERT_EQ(batch->Result().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The header holds place 0, so object i of the batch is child i + 1.
        EXPECT_EQ(batch->Result()[i].Get(), page->Child(i + 1));
        EXPECT_NE(page->Child(i + 1)->GetComponent<Built>(), nullptr);
    }
}

TEST_F(InstantiateBatchTest, AParentGoneBeforeTheFrameGetsNothing) {
    SceneObject* page = SceneObject::Create(runtime, "Page");
    auto batch = InstantiateAsync(runtime, tile, 2, page);
    // The parent goes while the batch is pending. The batch must still complete, with an empty
    // result, or code polling IsDone would wait forever.
    SceneObject::DestroyImmediate(page);
    Frame();
    EXPECT_TRUE(batch->IsDone());
    EXPECT_TRUE(batch->Result().empty());
}

}  // namespace
}  // namespace scrivora::platform
