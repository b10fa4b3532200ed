#pragma once
// Process-wide application state and start-up. Each member that a worker
// thread needs its own copy of is thread_local.
#include <functional>
#include <string>

namespace nb {

class App {
public:
    App() = delete;

    // The language code in use ("hu" or "en"); empty while unset (the worker
    // of the birth-time search never sets it).
    static thread_local std::string language;

    // ---- start-up, window title (app_init.cpp)

    // "ephe_files" under the application-support directory, created with
    // its parents when missing.
    static std::string getEpheFilesPath();

    // The last title given to the window (without the product suffix).
    static const std::string& title();
    // Stores the title and asks the window to show it followed by
    // " :: Nembrasky".
    static void title(const std::string& text);
    // The text the window shows for title(): title() + " :: Nembrasky".
    static std::string windowTitle();
    // The window-control client installs the function that sets the window's
    // title; it receives the full text. Without one the title is only stored.
    static void setWindowTitleHandler(std::function<void(const std::string&)> handler);
};

}  // namespace nb
