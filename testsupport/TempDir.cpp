// Makes and removes a test's temporary folder, saying why when it cannot.
#include "testsupport/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace scrivora::testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scrivora-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        // The reason tells a full disk from a missing or read-only temporary folder.
        const int reason = errno;
        throw std::runtime_error("cannot create a temporary folder like " + pattern + ": " + std::strerror(reason));
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace scrivora::testsupport
