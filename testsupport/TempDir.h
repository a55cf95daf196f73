// A fresh temporary folder for a test, removed with its contents afterwards.
#pragma once
#include <filesystem>
#include <string>

namespace scrivora::testsupport {

// A fresh folder under the system's temporary folder, removed with its contents when
// the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace scrivora::testsupport
