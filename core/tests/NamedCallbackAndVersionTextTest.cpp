// Callback names for logs, and the version label's text.
#include <gtest/gtest.h>

#include "core/NamedCallback.h"
#include "core/VersionNumberTxt.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// Checks the log text made from callback lists, where a missing list, an empty list and blank
// names all read differently, and the text the version label shows once its component is added.
TEST(NamedCallbacks, NamesAndJoinedNamesWithUnnamedOnes) {
    using Cb = NamedCallback<void()>;
    std::optional<std::vector<Cb>> none;
    EXPECT_EQ(NamesJoined(none, ", "), "<none>");
    EXPECT_TRUE(Names(none).empty());
    // The callbacks themselves stay empty, as only the two names are read.
    std::optional<std::vector<Cb>> list = std::vector<Cb>{{{}, "Lobby", "OnJoined"}, {{}, "", ""}};
    EXPECT_EQ(NamesJoined(list, ", "), "Lobby.OnJoined, ?.?");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Lobby", "?"}));
    EXPECT_EQ(NamesJoined(std::optional<std::vector<Cb>>(std::vector<Cb>{}), ","), "");
}

TEST(VersionNumberTxtTest, TheLabelReadsTheVersionWithItsSuffix) {
    platform::Runtime runtime;
    auto* object = platform::SceneObject::Create(runtime, "Version");
    auto* label = object->AddComponent<platform::Label>();
    // No frame is stepped before the check, so adding the component must already set the text.
    object->AddComponent<VersionNumberTxt>(label);
    EXPECT_EQ(label->Text(), "v" + VersionData::CurrentVersion().ToString() + "G");
    EXPECT_EQ(VersionNumberTxt::Text().front(), 'v');
}

}  // namespace
}  // namespace scrivora
