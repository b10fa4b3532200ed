/*
 * Gives the tests their means of waiting, of looking at the X display and of running other
 * processes. pumpUntil keeps GTK in this process working while it waits; waitUntil only sleeps
 * between checks and suits conditions that other processes bring about. XDisplay reads window
 * properties over its own connection, and the window manager classes use it to set or clear the
 * announcement on the root window. Both the real manager and ChildProcess fork, replace the child
 * with another program and reap it later.
 */
#include "launcher_support.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/test_home.h"

namespace launcher_test {

void ensureGtk() {
    // GTK is tried only once; after a failure each later call throws again from the remembered
    // result.
    static bool ok = gtk_init_check(nullptr, nullptr);
    if (!ok) throw std::runtime_error("GTK cannot start on this display");
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The condition is checked once more after the deadline, so a result that arrived in the
        // last moment still counts.
        if (std::chrono::steady_clock::now() > end) return done();
        // The iteration does not block, so the deadline is kept even without events. The pause
        // comes only when nothing was dispatched.
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(2ms);
    }
    return true;
}

void pumpFor(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    // The condition itself ends the wait; the extra second merely keeps the outer limit from
    // cutting it short.
    pumpUntil([&] { return std::chrono::steady_clock::now() > end; }, time + 1000ms);
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return done();
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// ---- X display

namespace {
// The X server resets when its last client leaves, and refuses connections
// while it does: the test program keeps one connection open throughout.
void keepDisplayOpen() {
    // Opened on the first call and deliberately never closed.
    static Display* keep = XOpenDisplay(nullptr);
    (void)keep;
}
}  // namespace

XDisplay::XDisplay() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("cannot open the X display");
    keepDisplayOpen();
}

XDisplay::~XDisplay() { XCloseDisplay(display_); }

std::optional<std::string> XDisplay::textProperty(Window w, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Atom atom = XInternAtom(display_, property, False);
    // Reads up to 4096 units of 32 bits, that is 16384 bytes, of whatever type the property has.
    // Xlib leaves the data null when the property does not exist.
    if (XGetWindowProperty(display_, w, atom, 0, 4096, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success ||
        !data)
        return std::nullopt;
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    return text;
}

std::string XDisplay::title(Window w) {
    // A _NET_WM_NAME that is present but empty still wins; WM_NAME is used only when the first is
    // absent.
    if (auto t = textProperty(w, "_NET_WM_NAME")) return *t;
    return textProperty(w, "WM_NAME").value_or("");
}

// Walks the window tree depth first, parents before children, and tests the starting window as
// well.
void XDisplay::collect(Window w, const std::string& wanted, std::vector<Window>& found) {
    if (title(w) == wanted) found.push_back(w);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; ++i) collect(children[i], wanted, found);
    if (children) XFree(children);
}

std::vector<Window> XDisplay::windowsTitled(const std::string& wanted) {
    // Waits until the server has handled all earlier requests of this connection before the tree
    // is read.
    XSync(display_, False);
    std::vector<Window> found;
    collect(DefaultRootWindow(display_), wanted, found);
    return found;
}

std::optional<long> XDisplay::pid(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) != Success ||
        !data || count == 0) {
        // A property of another type comes back as a buffer without items, which still has to be
        // freed.
        if (data) XFree(data);
        return std::nullopt;
    }
    // Xlib hands out 32-bit items as an array of long, even where a long has 64 bits.
    long value = *reinterpret_cast<long*>(data);
    XFree(data);
    return value;
}

std::vector<std::string> XDisplay::atomList(Window w, const char* property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    if (XGetWindowProperty(display_, w, XInternAtom(display_, property, False), 0, 64, False, XA_ATOM, &type,
                           &format, &count, &after, &data) != Success ||
        !data)
        return names;
    auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
        char* name = XGetAtomName(display_, atoms[i]);
        names.emplace_back(name ? name : "");
        if (name) XFree(name);
    }
    XFree(data);
    return names;
}

bool XDisplay::viewable(Window w) {
    XWindowAttributes attributes{};
    // IsViewable also requires every ancestor to be mapped, so a mapped window inside a hidden
    // frame does not count.
    return XGetWindowAttributes(display_, w, &attributes) && attributes.map_state == IsViewable;
}

XDisplay::Geometry XDisplay::geometry(Window w) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, w, &attributes);
    Window child = 0;
    Geometry g;
    // The attributes give a position relative to the parent, often the manager's frame.
    // Translating the window's own corner gives the place on the root: at (1, 20) in a frame at
    // (100, 100), without borders, it is (101, 120).
    XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    return g;
}

XDisplay::Geometry XDisplay::rootGeometry() { return geometry(DefaultRootWindow(display_)); }

// ---- window managers

namespace {
bool hasWindowManager() {
    XDisplay x;
    // atomList asks for type ATOM and finds nothing in a property of type WINDOW, as
    // PretendedWindowManager sets it. textProperty accepts any type and so detects it.
    return !x.atomList(DefaultRootWindow(x.get()), "_NET_SUPPORTING_WM_CHECK").empty() ||
           x.textProperty(DefaultRootWindow(x.get()), "_NET_SUPPORTING_WM_CHECK").has_value();
}
}  // namespace

RealWindowManager::RealWindowManager() {
    {
        // A manager that ended before may have left its announcement behind.
        XDisplay x;
        // A leftover property would make the wait below succeed before the new manager is up.
        XDeleteProperty(x.get(), DefaultRootWindow(x.get()), XInternAtom(x.get(), "_NET_SUPPORTING_WM_CHECK", False));
        XSync(x.get(), False);
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Quiet, with no configuration of the user's.
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        // Reached only if the program could not be started. _exit keeps the child from running the
        // parent's exit handlers or flushing its copied output buffers.
        _exit(127);
    }
    if (!waitUntil(hasWindowManager)) {
        // After a failed fork the number is -1, and kill would then signal every process it may
        // reach.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        // Makes running() false and leaves the destructor nothing to do.
        pid_ = -1;
        return;
    }
}

RealWindowManager::~RealWindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Reaps the manager and makes sure it has ended before its announcement is removed.
    waitpid(pid_, nullptr, 0);
    XDisplay x;
    XDeleteProperty(x.get(), DefaultRootWindow(x.get()), XInternAtom(x.get(), "_NET_SUPPORTING_WM_CHECK", False));
    XSync(x.get(), False);
}

// Follows the window manager hints: the root names a check window, and that window names itself
// and carries the manager's name.
PretendedWindowManager::PretendedWindowManager(const std::string& name) {
    Display* d = x_.get();
    Window root = DefaultRootWindow(d);
    check_ = XCreateSimpleWindow(d, root, -10, -10, 1, 1, 0, 0, 0);
    Atom checkAtom = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom nameAtom = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    XChangeProperty(d, check_, checkAtom, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_), 1);
    XChangeProperty(d, check_, nameAtom, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
    // The root is set last, so whoever follows its property finds the check window already
    // complete. The destructor goes the other way and removes this property before the window.
    XChangeProperty(d, root, checkAtom, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_), 1);
    XSync(d, False);
}

PretendedWindowManager::~PretendedWindowManager() {
    Display* d = x_.get();
    XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
    XDestroyWindow(d, check_);
    XSync(d, False);
}

// ---- child processes

ChildProcess::ChildProcess(std::vector<std::string> argv, std::map<std::string, std::string> environment) {
    // Held before the child starts, so the child cannot be the last client whose leaving resets
    // the server.
    keepDisplayOpen();
    pid_ = fork();
    if (pid_ == 0) {
        for (auto& [key, value] : environment) {
            // An empty value removes the variable from the child's environment instead of setting
            // it to nothing.
            if (value.empty())
                unsetenv(key.c_str());
            else
                setenv(key.c_str(), value.c_str(), 1);
        }
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        // The first argument has to be a path, because execv does not search PATH. The pointers
        // refer to the strings in argv, which has to hold at least one.
        execv(args[0], args.data());
        _exit(127);
    }
}

ChildProcess::~ChildProcess() { terminate(); }

bool ChildProcess::alive() {
    if (status_ || pid_ <= 0) return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        // The system reports the end of a child only once, so the result is stored. Exit status 3
        // gives 3; an end by SIGTERM, signal 15, gives 128 + 15 = 143.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds limit) {
    waitUntil([this] { return !alive(); }, limit);
    // Still empty if the time ran out, since alive() sets it only when it has reaped the child.
    return status_;
}

void ChildProcess::terminate() {
    // A child already reaped is never signalled, as its number may by then belong to another
    // process.
    if (!alive()) return;
    kill(pid_, SIGTERM);
    if (!waitForExit(5000ms)) {
        // SIGKILL cannot be caught or ignored, so it ends a child that did not react to SIGTERM
        // within 5 seconds.
        kill(pid_, SIGKILL);
        waitForExit(5000ms);
    }
}

std::filesystem::path binaryDir() { return NEMBRASKY_BINARY_DIR; }
std::filesystem::path program() { return binaryDir() / "nembrasky"; }
std::filesystem::path probeLibrary() { return binaryDir() / "libnembrasky_probe_app.so"; }

void screenshot(const std::string& name) {
    std::filesystem::path dir = NEMBRASKY_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    std::string command = "import -window root '" + (dir / (name + ".png")).string() + "' 2>/dev/null";
    // A failed picture is only reported and does not fail the test. The name goes into a quoted
    // shell command and must not contain a single quote.
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "No screenshot %s\n", name.c_str());
}

// Repeated keys are kept in file order, and a file that does not exist yet gives an empty report,
// so callers can poll it.
std::multimap<std::string, std::string> readReport(const std::filesystem::path& file) {
    std::multimap<std::string, std::string> report;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first equals sign, so "arg=a=b" gives the key "arg" and the value "a=b".
        // Lines without one are skipped.
        auto eq = line.find('=');
        if (eq != std::string::npos) report.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return report;
}

}  // namespace launcher_test
