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

#include <functional>

namespace test_support {

// Runs `body` in a child process (a copy of this one) and returns its exit
// status: 0 when the body ran to its end without a failed expectation (the
// child's failures are printed as usual), 1 with one, 2 when it threw. With
// `asNobody` the child first gives up root's rights (user and group 65534), so
// file permissions hold for it as they do for any user; the folders it uses
// must let others in (openFolder).
int runInChild(const std::function<void()>& body, bool asNobody = false);

// Lets every user into `dir` and the folders above it within the test home:
// read, write and enter with `writable`, read and enter otherwise.
void openFolder(const std::filesystem::path& dir, bool writable);

}  // namespace test_support
