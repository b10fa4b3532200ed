/*
 * Points a test process at a scratch home by creating a directory tree and setting HOME and the
 * XDG variables to it. The constructor also records the root in g_root, which freshDirectory and
 * openFolder read, so a TemporaryHome must exist before either is called. runInChild forks, so the
 * child inherits both that path and the environment.
 */
#include "support/test_home.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace test_support {

namespace {
std::filesystem::path g_root;
std::atomic<int> g_counter{0};
}

TemporaryHome::TemporaryHome() {
    // mkdtemp replaces the X's in place, so tmpl holds the real path afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "nembrasky-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary home");
    root_ = tmpl;
    g_root = root_;
    for (const char* sub : {"data", "config", "cache"}) std::filesystem::create_directories(root_ / sub);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    setenv("HOME", root_.c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
    // With an error_code, remove_all reports failure without throwing out of the destructor.
    std::error_code ec;
    if (!std::getenv("NEMBRASKY_KEEP_TEST_HOME")) std::filesystem::remove_all(root_, ec);
}

std::filesystem::path freshDirectory(const std::string& name) {
    auto dir = g_root / "dirs" / (name + "-" + std::to_string(g_counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace test_support

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>

namespace test_support {

int runInChild(const std::function<void()>& body, bool asNobody) {
    // Output still buffered at the fork would be printed by both processes.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        int code = 0;
        if (asNobody && geteuid() == 0) {
            // Groups go first, because after setuid the process may no longer change them.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
                std::perror("dropping root's rights");
                _exit(3);
            }
        }
        try {
            body();
            code = ::testing::Test::HasFailure() ? 1 : 0;
        } catch (const std::exception& e) {
            std::cerr << "The child threw: " << e.what() << std::endl;
            code = 2;
        } catch (...) {
            code = 2;
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        // _exit runs no destructors, so the child cannot delete the home its parent is still
        // using.
        _exit(code);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child killed by signal 11 gives 128 + 11 = 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void openFolder(const std::filesystem::path& dir, bool writable) {
    ::chmod(dir.c_str(), writable ? 0777 : 0755);
    // The folders above, up to the test home and never beyond it.
    const std::string root = g_root.string();
    for (auto p = dir.parent_path(); p.string().size() >= root.size() && p.string().rfind(root, 0) == 0;
         p = p.parent_path()) {
        ::chmod(p.c_str(), 0755);
        if (p == g_root) break;
    }
}

}  // namespace test_support
