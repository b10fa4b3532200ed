#pragma once
// Helpers of the launcher tests: the X display seen from outside (windows,
// their properties), a real window manager or a pretended one on the test
// display, the program run as a child process, screenshots, and running the
// main loop until something has happened.
#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace launcher_test {

using namespace std::chrono_literals;

// Initialises GTK once for the test program.
void ensureGtk();

// Runs the GLib main loop until `done` holds or the time is up; returns `done()`.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms);
// Runs the main loop for a while (lets queued deliveries happen).
void pumpFor(std::chrono::milliseconds time);
// Waits (without a main loop) until `done` holds or the time is up.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10000ms);

// A connection of its own to the test display.
class XDisplay {
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    Display* get() const { return display_; }

    // Every window below the root whose _NET_WM_NAME (or WM_NAME) is `title`.
    std::vector<Window> windowsTitled(const std::string& title);
    std::string title(Window w);
    std::optional<long> pid(Window w);
    std::vector<std::string> atomList(Window w, const char* property);
    bool viewable(Window w);
    // Position and size on the root window.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry geometry(Window w);
    Geometry rootGeometry();
    std::optional<std::string> textProperty(Window w, const char* property);

private:
    void collect(Window w, const std::string& title, std::vector<Window>& found);
    Display* display_ = nullptr;
};

// A real window manager (openbox) on the test display for as long as the
// object lives.
class RealWindowManager {
public:
    RealWindowManager();
    ~RealWindowManager();
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Announces a window manager of the given name on the display (the check
// window of the window-manager hints) without managing anything.
class PretendedWindowManager {
public:
    explicit PretendedWindowManager(const std::string& name);
    ~PretendedWindowManager();

private:
    XDisplay x_;
    Window check_ = 0;
};

// The program (or another command) as a child process.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> argv, std::map<std::string, std::string> environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool alive();
    // Waits for the end; the exit status, or nothing when it did not end in time.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = 10000ms);
    void terminate();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

std::filesystem::path binaryDir();
std::filesystem::path program();
std::filesystem::path probeLibrary();

// Saves the whole test display as build/screenshots/<name>.png.
void screenshot(const std::string& name);

// A report file of the stand-in application library: key=value lines.
std::multimap<std::string, std::string> readReport(const std::filesystem::path& file);

}  // namespace launcher_test
