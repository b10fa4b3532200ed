// Start-up of the application and of calculation workers, and the window
// title.
#include <filesystem>
#include <iostream>
#include <utility>

#include "core/app.h"
#include "core/error.h"
#include "core/paths.h"

namespace nb {
namespace {

std::string lastTitle;
// The function-local static is built on first use, so a handler can be installed even during
// static initialisation. Returning a reference lets the setter assign through it.
std::function<void(const std::string&)>& titleHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

constexpr const char* PRODUCT = "Nembrasky";

}  // namespace

const std::string& App::title() { return lastTitle; }

std::string App::windowTitle() { return lastTitle + " :: " + PRODUCT; }

void App::title(const std::string& text) {
    // Storing comes first because windowTitle() reads lastTitle; the title also stays stored when
    // the handler throws.
    lastTitle = text;
    if (auto& handler = titleHandler()) {
        try {
            handler(windowTitle());
        } catch (const std::exception& e) {
            std::cerr << "Window title: " << e.what() << std::endl;
        }
    }
}

void App::setWindowTitleHandler(std::function<void(const std::string&)> handler) {
    titleHandler() = std::move(handler);
}

std::string App::getEpheFilesPath() {
    auto dir = Paths::appSupportDir() / "ephe_files";
    std::error_code ec;
    // A folder that already exists sets no error code, so repeated calls succeed and only a real
    // failure becomes an AppError.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw AppError("Cannot create the ephemeris folder " + dir.string() + ": " + ec.message());
    return dir.string();
}

}  // namespace nb
