#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/paths.h"

namespace {

TEST(AppTitleTest, TitleIsStoredAndShownWithTheProductSuffix) {
    std::vector<std::string> shown;
    nb::App::setWindowTitleHandler([&](const std::string& t) { shown.push_back(t); });
    nb::App::title("Kovács Anna");
    EXPECT_EQ(nb::App::title(), "Kovács Anna");
    EXPECT_EQ(nb::App::windowTitle(), "Kovács Anna :: Nembrasky");
    nb::App::title("Nembrasky");
    EXPECT_EQ(shown, (std::vector<std::string>{"Kovács Anna :: Nembrasky", "Nembrasky :: Nembrasky"}));
    nb::App::setWindowTitleHandler({});
    nb::App::title("");
    EXPECT_EQ(shown.size(), 2u);
}

TEST(AppEpheFilesPathTest, CreatesTheFolderUnderTheDataHome) {
    auto expected = nb::Paths::appSupportDir() / "ephe_files";
    std::filesystem::remove_all(expected);
    std::string path = nb::App::getEpheFilesPath();
    EXPECT_EQ(std::filesystem::path(path), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(nb::App::getEpheFilesPath(), path);  // an existing folder is fine
}

}  // namespace
