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
    std::error_code ec;
    if (!std::getenv("NEMBRASKY_KEEP_TEST_HOME")) std::filesystem::remove_all(root_, ec);
}

std::filesystem::path freshDirectory(const std::string& name) {
    auto dir = g_root / "dirs" / (name + "-" + std::to_string(g_counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace test_support
