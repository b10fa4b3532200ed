#pragma once
// A temporary home for a test program: XDG data, config and cache folders in a
// fresh directory that is removed afterwards.
#include <filesystem>
#include <string>

namespace test_support {

class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A fresh empty directory below the test home (for tests that need their own).
std::filesystem::path freshDirectory(const std::string& name);

}  // namespace test_support
