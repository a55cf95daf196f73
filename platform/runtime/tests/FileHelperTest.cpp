// Tests atomic writes, their permissions, and telling missing from denied.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "platform/runtime/AppFolders.h"
#include "platform/runtime/FileHelper.h"
#include "testsupport/TempDir.h"

namespace scrivora::platform {
namespace {
namespace fs = std::filesystem;

// Exercises FileHelper and AppFolders, with the tests that touch the disk each working in a
// TempDir of their own. Files are made with WriteAtomic and then checked by reading, listing or
// stat, while failures are told apart by the kind of FileStatus they give. The path and pattern
// checks work on names alone. The test for denied access changes permission bits step by step, so
// the order of its lines matters.
TEST(FileHelperTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    testsupport::TempDir dir;
    const auto file = dir / "match.zom";
    ASSERT_TRUE(FileHelper::WriteAtomic(file, "first").Ok());
    ASSERT_TRUE(FileHelper::WriteAtomic(file, "second").Ok());
    std::string text;
    ASSERT_TRUE(FileHelper::ReadText(file, text).Ok());
    EXPECT_EQ(text, "second");
    std::vector<fs::path> all;
    ASSERT_TRUE(FileHelper::ListFiles(dir.Path(), "*", all).Ok());
    EXPECT_EQ(all, std::vector<fs::path>{file});
}

TEST(FileHelperTest, AtomicWriteSetsTheRequestedPermissions) {
    testsupport::TempDir dir;
    const auto file = dir / "tokens";
    ASSERT_TRUE(FileHelper::WriteAtomic(file, "secret", AtomicWriteOptions{0600}).Ok());
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type that st_mode also carries: a regular file's 0100600 becomes
    // 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FileHelperTest, MissingAndDeniedAreToldApart) {
    testsupport::TempDir dir;
    std::string text;
    FileStatus missing = FileHelper::ReadText(dir / "nothing", text);
    EXPECT_TRUE(missing.IsNotFound());
    EXPECT_NE(missing.message.find("nothing"), std::string::npos);
    // The parent folder is not created on the way; its absence is reported as not found.
    EXPECT_TRUE(FileHelper::WriteAtomic(dir / "no-folder" / "x", "a").IsNotFound());
    EXPECT_TRUE(FileHelper::Delete(dir / "nothing").IsNotFound());

    // Root passes permission checks, so the denials expected below would not occur; the checks for
    // missing files have already run.
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not bind root";
    const auto locked = dir / "locked";
    ASSERT_TRUE(FileHelper::CreateDirectories(locked).Ok());
    ASSERT_TRUE(FileHelper::WriteAtomic(locked / "old", "keep").Ok());
    // Without the owner's write bit no entry can be added or replaced in the folder, while reading
    // the file in it still works.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(FileHelper::WriteAtomic(locked / "old", "new").IsAccessDenied());
    ASSERT_TRUE(FileHelper::ReadText(locked / "old", text).Ok());
    EXPECT_EQ(text, "keep");
    // The folder is opened up again first, so the next denial can only come from the file's own
    // bits.
    fs::permissions(locked, fs::perms::owner_all);
    fs::permissions(locked / "old", fs::perms::none);
    EXPECT_TRUE(FileHelper::ReadText(locked / "old", text).IsAccessDenied());
    fs::permissions(locked / "old", fs::perms::owner_all);
}

TEST(FileHelperTest, SystemErrorsAreClassified) {
    // ENOTDIR, met when a path runs through a plain file, counts as missing; a full disk (ENOSPC)
    // is an I/O error and not a denial.
    const std::pair<int, FileError> cases[] = {
        {ENOENT, FileError::NotFound},    {ENOTDIR, FileError::NotFound},   {EACCES, FileError::AccessDenied},
        {EPERM, FileError::AccessDenied}, {EROFS, FileError::AccessDenied}, {EIO, FileError::IoError},
        {ENOSPC, FileError::IoError},
    };
    for (const auto& [errnoValue, expected] : cases) {
        EXPECT_EQ(FileStatus::FromErrno(errnoValue, "op").error, expected) << errnoValue;
    }
    EXPECT_TRUE(FileStatus::FromErrno(0, "op").Ok());
}

TEST(FileHelperTest, ListsFilesByPattern) {
    testsupport::TempDir dir;
    // Created with b before a, so the order expected below has to come from sorting; notes.zom.bak
    // shows that the pattern must match up to the end of the name.
    for (const char* name : {"b.zom", "a.zom", "a.zowl", "notes.zom.bak"}) {
        ASSERT_TRUE(FileHelper::WriteAtomic(dir / name, "x").Ok());
    }
    // The name fits the pattern, but a folder must not be listed as a file.
    ASSERT_TRUE(FileHelper::CreateDirectories(dir / "folder.zom").Ok());
    std::vector<fs::path> found;
    ASSERT_TRUE(FileHelper::ListFiles(dir.Path(), "*.zom", found).Ok());
    EXPECT_EQ(found, (std::vector<fs::path>{dir / "a.zom", dir / "b.zom"}));
    EXPECT_TRUE(FileHelper::ListFiles(dir / "absent", "*", found).IsNotFound());
    // The list still held two paths from the call before, so a failed listing has to clear it.
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(FileHelper::MatchesPattern("Player_prev.log", "Player?prev.*"));
    EXPECT_FALSE(FileHelper::MatchesPattern("a.zowl", "*.zom"));
}

TEST(FileHelperTest, PathsFromOutsideInputStayInsideTheirFolder) {
    const fs::path base = "/data/Scrivora";
    EXPECT_TRUE(FileHelper::IsInsideFolder(base, "list.zowl"));
    EXPECT_TRUE(FileHelper::IsInsideFolder(base, "cached/list.zowl"));
    EXPECT_FALSE(FileHelper::IsInsideFolder(base, "../list.zowl"));
    // One level down and two up ends above the base, although the path begins inside it.
    EXPECT_FALSE(FileHelper::IsInsideFolder(base, "cached/../../x"));
    EXPECT_FALSE(FileHelper::IsInsideFolder(base, "/etc/passwd"));
    // The folder does not count as lying inside itself.
    EXPECT_FALSE(FileHelper::IsInsideFolder(base, "."));
}

TEST(AppFoldersTest, ProductFolderLivesInTheAppDataFolder) {
    testsupport::TempDir dir;
    AppFolders::SetAppDataFolder(dir.Path());
    EXPECT_EQ(AppFolders::ProductFolder(), dir / "Scrivora");
    EXPECT_TRUE(AppFolders::EnsureProductFolder().Ok());
    EXPECT_TRUE(fs::is_directory(dir / "Scrivora"));
    // An empty path drops the folder set above and brings back the default one, whose last part is
    // in lower case, unlike the product folder's.
    AppFolders::SetAppDataFolder({});
    EXPECT_EQ(AppFolders::ProductFolder().filename(), "Scrivora");
    EXPECT_EQ(AppFolders::AppDataFolder().filename(), "scrivora");
}

}  // namespace
}  // namespace scrivora::platform
