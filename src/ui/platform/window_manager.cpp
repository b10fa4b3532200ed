/*
 * Turns calls on the window into named requests with JSON arguments on one channel, and passes the
 * window's notifications back to the registered listeners. Requests without a result go through
 * call and yes-or-no questions through ask; both take their error handling from orReport. The
 * channel and the listener list are shared by the whole program. channel() makes the connection
 * when first needed and installs the notification handler once for each attached engine, so
 * callers reach the channel through it and not through the slot.
 */
#include "ui/platform/window_manager.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "nembrasky/channels.h"

namespace nb {

namespace {

// A pointer rather than a plain static object, so that reset() can drop the channel and the next
// use makes a new one.
std::unique_ptr<MethodChannel>& channelSlot() {
    static std::unique_ptr<MethodChannel> channel;
    return channel;
}

// The listeners are not owned: each must be removed before it is destroyed, or the next event
// would call a dead object.
std::vector<WindowListener*>& listeners() {
    static std::vector<WindowListener*> list;
    return list;
}

void dispatchEvent(const std::string& eventName) {
    // A listener may remove itself (or another) while it is told.
    auto snapshot = listeners();
    for (WindowListener* listener : snapshot) {
        // Looked up in the live list, because a listener told earlier in this loop may have
        // removed this one, which may then be gone. A listener added meanwhile is not in the
        // snapshot and hears only later events.
        if (std::find(listeners().begin(), listeners().end(), listener) == listeners().end()) continue;
        try {
            // A name that matches no branch is ignored. The try stands inside the loop so that one
            // failing listener does not keep the event from the others.
            if (eventName == "close") listener->onWindowClose();
            else if (eventName == "focus") listener->onWindowFocus();
            else if (eventName == "blur") listener->onWindowBlur();
            else if (eventName == "maximize") listener->onWindowMaximize();
            else if (eventName == "unmaximize") listener->onWindowUnmaximize();
            else if (eventName == "minimize") listener->onWindowMinimize();
            else if (eventName == "restore") listener->onWindowRestore();
            else if (eventName == "enter-full-screen") listener->onWindowEnterFullScreen();
            else if (eventName == "leave-full-screen") listener->onWindowLeaveFullScreen();
        } catch (const std::exception& e) {
            std::cerr << "Window listener failed on " << eventName << ": " << e.what() << std::endl;
        }
    }
}

// The channel, with the notification handler installed on the engine that
// is attached now.
MethodChannel& channel() {
    static const NbEngineApi* handlerEngine = nullptr;
    auto& slot = channelSlot();
    if (!slot) {
        slot = std::make_unique<MethodChannel>(NB_WINDOW_CONTROL_CHANNEL);
        // A new channel has no handler yet, even if the engine is still the same one, so the
        // remembered engine is cleared to force the installation below.
        handlerEngine = nullptr;
    }
    // Before an engine is attached nothing is installed; a later call makes up for it. Comparing
    // the engines avoids installing the handler again at each request.
    if (Engine::api() && handlerEngine != Engine::api()) {
        handlerEngine = Engine::api();
        slot->setMethodCallHandler([](const std::string& method, const Json& args) -> Json {
            if (method == "onEvent" && args.is_object() && args.contains("eventName") &&
                args["eventName"].is_string())
                dispatchEvent(args["eventName"].get<std::string>());
            // Notifications need no answer, so null is returned, also for methods and arguments
            // that are not understood.
            return nullptr;
        });
    }
    return *slot;
}

// Gives back the caller's handler, or one that prints the failure under the method's name, so that
// the result can be called without a test for empty.
MethodChannel::OnError orReport(const std::string& method, MethodChannel::OnError onError) {
    if (onError) return onError;
    return [method](const PlatformError& e) {
        std::cerr << "Window control: " << method << ": " << e.message << std::endl;
    };
}

// Sends a request whose answer carries nothing of interest: its content is ignored and done, which
// may be empty, runs when it arrives.
void call(const std::string& method, const Json& args, WindowManager::Done done, WindowManager::OnError onError) {
    channel().invoke(
        method, args,
        [done = std::move(done)](const Json&) {
            if (done) done();
        },
        orReport(method, std::move(onError)));
}

// Sends a question without arguments and expects a boolean. The handler is kept in report because
// it is needed twice: for a failed request and for an answer of another type.
void ask(const std::string& method, WindowManager::OnBool onResult, WindowManager::OnError onError) {
    auto report = orReport(method, std::move(onError));
    channel().invoke(
        method, nullptr,
        [onResult = std::move(onResult), report, method](const Json& result) {
            if (!result.is_boolean()) {
                report({"bad-reply", method + " did not answer true or false", result});
                return;
            }
            if (onResult) onResult(result.get<bool>());
        },
        report);
}

}  // namespace

// The keys and the style's two texts are what the other side reads, so they cannot be renamed here
// alone. The colour travels as four separate numbers: the default options give 255 for each of
// alpha, red, green and blue.
Json WindowOptions::toMap() const {
    return {
        {"titleBarStyle", titleBarStyle == TitleBarStyle::hidden ? "hidden" : "normal"},
        {"windowButtonVisibility", windowButtonVisibility},
        {"backgroundColor",
         {{"alpha", backgroundAlpha}, {"red", backgroundRed}, {"green", backgroundGreen}, {"blue", backgroundBlue}}},
        {"skipTaskbar", skipTaskbar},
    };
}

// Going through call also reaches channel(), which installs the notification handler before the
// request is sent.
void WindowManager::ensureInitialized(Done done, OnError onError) {
    call("ensureInitialized", nullptr, std::move(done), std::move(onError));
}

// The options are converted to JSON during this call, so the caller's object need not live until
// ready runs.
void WindowManager::waitUntilReadyToShow(const WindowOptions& options, Done ready, OnError onError) {
    call("waitUntilReadyToShow", {{"options", options.toMap()}}, std::move(ready), std::move(onError));
}

void WindowManager::show(Done done, OnError onError) { call("show", nullptr, std::move(done), std::move(onError)); }
void WindowManager::hide(Done done, OnError onError) { call("hide", nullptr, std::move(done), std::move(onError)); }
void WindowManager::focus(Done done, OnError onError) { call("focus", nullptr, std::move(done), std::move(onError)); }
void WindowManager::isFocused(OnBool onResult, OnError onError) { ask("isFocused", std::move(onResult), std::move(onError)); }
void WindowManager::isVisible(OnBool onResult, OnError onError) { ask("isVisible", std::move(onResult), std::move(onError)); }

void WindowManager::setTitle(const std::string& title, Done done, OnError onError) {
    call("setTitle", {{"title", title}}, std::move(done), std::move(onError));
}

// Like ask, but for a text: an answer of another type goes to the error handler, while an empty
// title is a valid result.
void WindowManager::getTitle(std::function<void(const std::string&)> onResult, OnError onError) {
    auto report = orReport("getTitle", std::move(onError));
    channel().invoke(
        "getTitle", nullptr,
        [onResult = std::move(onResult), report](const Json& result) {
            if (!result.is_string()) {
                report({"bad-reply", "getTitle did not answer a text", result});
                return;
            }
            if (onResult) onResult(result.get<std::string>());
        },
        report);
}

void WindowManager::setFullScreen(bool isFullScreen, Done done, OnError onError) {
    call("setFullScreen", {{"isFullScreen", isFullScreen}}, std::move(done), std::move(onError));
}
void WindowManager::isFullScreen(OnBool onResult, OnError onError) { ask("isFullScreen", std::move(onResult), std::move(onError)); }
void WindowManager::maximize(Done done, OnError onError) { call("maximize", nullptr, std::move(done), std::move(onError)); }
void WindowManager::unmaximize(Done done, OnError onError) { call("unmaximize", nullptr, std::move(done), std::move(onError)); }
void WindowManager::isMaximized(OnBool onResult, OnError onError) { ask("isMaximized", std::move(onResult), std::move(onError)); }
void WindowManager::minimize(Done done, OnError onError) { call("minimize", nullptr, std::move(done), std::move(onError)); }
void WindowManager::isMinimized(OnBool onResult, OnError onError) { ask("isMinimized", std::move(onResult), std::move(onError)); }
void WindowManager::restore(Done done, OnError onError) { call("restore", nullptr, std::move(done), std::move(onError)); }

// The new setting is not kept on this side; isPreventClose asks for it again.
void WindowManager::setPreventClose(bool isPreventClose, Done done, OnError onError) {
    call("setPreventClose", {{"isPreventClose", isPreventClose}}, std::move(done), std::move(onError));
}
void WindowManager::isPreventClose(OnBool onResult, OnError onError) { ask("isPreventClose", std::move(onResult), std::move(onError)); }
void WindowManager::close(Done done, OnError onError) { call("close", nullptr, std::move(done), std::move(onError)); }
void WindowManager::destroy(Done done, OnError onError) { call("destroy", nullptr, std::move(done), std::move(onError)); }

void WindowManager::setBrightness(Brightness brightness, Done done, OnError onError) {
    call("setBrightness", {{"brightness", brightness == Brightness::dark ? "dark" : "light"}}, std::move(done),
         std::move(onError));
}

void WindowManager::startDragging(Done done, OnError onError) {
    call("startDragging", nullptr, std::move(done), std::move(onError));
}

// These names are sent as the "resizeEdge" argument of startResizing. The switch has no default
// branch, so compilers that check enum switches can point out an edge added without a name.
const char* toString(ResizeEdge edge) {
    switch (edge) {
        case ResizeEdge::topLeft: return "topLeft";
        case ResizeEdge::top: return "top";
        case ResizeEdge::topRight: return "topRight";
        case ResizeEdge::left: return "left";
        case ResizeEdge::right: return "right";
        case ResizeEdge::bottomLeft: return "bottomLeft";
        case ResizeEdge::bottom: return "bottom";
        case ResizeEdge::bottomRight: return "bottomRight";
    }
    // Reached only with a value outside the enum, such as one made by a cast.
    return "";
}

void WindowManager::startResizing(ResizeEdge edge, Done done, OnError onError) {
    call("startResizing", {{"resizeEdge", toString(edge)}}, std::move(done), std::move(onError));
}

void WindowManager::addListener(WindowListener* listener) {
    // Called for its effect: it installs the notification handler, so that a listener hears events
    // even if no request has been made yet.
    channel();
    // Null is ignored, and a listener already in the list is not added again, so it is told of
    // each event once and a single removal is enough.
    if (listener && std::find(listeners().begin(), listeners().end(), listener) == listeners().end())
        listeners().push_back(listener);
}

void WindowManager::removeListener(WindowListener* listener) {
    auto& list = listeners();
    // Does nothing for a listener that is not in the list, so removing twice, or after reset(),
    // does no harm.
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

// The listeners are forgotten along with the channel, so those still wanted must be added again;
// the next addListener or request makes a new channel.
void WindowManager::reset() {
    channelSlot().reset();
    listeners().clear();
}

}  // namespace nb
