#pragma once
// The application's client of the window-control plug-in: everything the
// application does with its window goes through here.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/platform/engine.h"

namespace nb {

// What the ready step applies before the window is first shown.
struct WindowOptions {
    enum class TitleBarStyle { normal, hidden };
    TitleBarStyle titleBarStyle = TitleBarStyle::normal;
    bool windowButtonVisibility = true;
    // ARGB channels 0..255.
    std::uint8_t backgroundAlpha = 255, backgroundRed = 255, backgroundGreen = 255, backgroundBlue = 255;
    bool skipTaskbar = false;

    Json toMap() const;
};

// Receives the window's notifications; every method has an empty default.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    // The window was asked to close while closing is refused.
    virtual void onWindowClose() {}
    virtual void onWindowFocus() {}
    virtual void onWindowBlur() {}
    virtual void onWindowMaximize() {}
    virtual void onWindowUnmaximize() {}
    virtual void onWindowMinimize() {}
    virtual void onWindowRestore() {}
    virtual void onWindowEnterFullScreen() {}
    virtual void onWindowLeaveFullScreen() {}
};

enum class Brightness { light, dark };

// The edges and corners by which the window is resized.
enum class ResizeEdge { topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight };
const char* toString(ResizeEdge edge);

class WindowManager {
public:
    WindowManager() = delete;

    using Done = std::function<void()>;
    using OnBool = std::function<void(bool)>;
    using OnError = MethodChannel::OnError;

    // Every request is asynchronous. Without onError a failure is printed
    // on the console ("Window control: <method>: <message>").

    // Connects to the plug-in (and starts receiving its notifications).
    static void ensureInitialized(Done done = {}, OnError onError = {});
    // Waits until the window can be shown, takes it out of full screen and
    // out of the minimised state, applies the options, then runs `ready`.
    static void waitUntilReadyToShow(const WindowOptions& options, Done ready, OnError onError = {});
    static void show(Done done = {}, OnError onError = {});
    static void hide(Done done = {}, OnError onError = {});
    static void focus(Done done = {}, OnError onError = {});
    static void isFocused(OnBool onResult, OnError onError = {});
    static void isVisible(OnBool onResult, OnError onError = {});
    static void setTitle(const std::string& title, Done done = {}, OnError onError = {});
    static void getTitle(std::function<void(const std::string&)> onResult, OnError onError = {});
    static void setFullScreen(bool isFullScreen, Done done = {}, OnError onError = {});
    static void isFullScreen(OnBool onResult, OnError onError = {});
    static void maximize(Done done = {}, OnError onError = {});
    static void unmaximize(Done done = {}, OnError onError = {});
    static void isMaximized(OnBool onResult, OnError onError = {});
    static void minimize(Done done = {}, OnError onError = {});
    static void isMinimized(OnBool onResult, OnError onError = {});
    static void restore(Done done = {}, OnError onError = {});
    // While closing is refused a close request of the window only reaches
    // the listeners' onWindowClose.
    static void setPreventClose(bool isPreventClose, Done done = {}, OnError onError = {});
    static void isPreventClose(OnBool onResult, OnError onError = {});
    // Asks the window to close, as its close button does.
    static void close(Done done = {}, OnError onError = {});
    // Closes the window at once; the program ends.
    static void destroy(Done done = {}, OnError onError = {});
    // The brightness of the window's caption.
    static void setBrightness(Brightness brightness, Done done = {}, OnError onError = {});
    // Lets the window manager move the window; called on a pointer press
    // in the application's drag area.
    static void startDragging(Done done = {}, OnError onError = {});
    // Lets the window manager resize the window by an edge; called on a
    // pointer press on the edge of the window frame.
    static void startResizing(ResizeEdge edge, Done done = {}, OnError onError = {});

    static void addListener(WindowListener* listener);
    static void removeListener(WindowListener* listener);

    // Forgets the connection (the tests attach another engine).
    static void reset();
};

}  // namespace nb
