#pragma once
// The application's side of the engine that hosts it: what the launcher
// handed to the entry point (arguments, assets, the view) and the named
// channels to the native plug-ins.
#include <functional>
#include <string>
#include <vector>

#include "base/json.h"
#include "nembrasky/engine_api.h"

typedef struct _GtkWidget GtkWidget;

namespace nb {

class Engine {
public:
    Engine() = delete;

    // Takes the engine's table; called once by the entry point (tests attach
    // a table of their own, or nullptr to detach).
    static void attach(const NbEngineApi* api);
    static bool attached();
    static const NbEngineApi* api();

    // The command-line arguments after the program name (the application
    // reads only the desktop entry's action: HomeController::quickActionOf).
    static const std::vector<std::string>& arguments();
    // The engine view, the container of the application's content.
    static GtkWidget* view();
    // Ends the program with the status: the window closes and the launcher exits.
    static void exit(int status);
};

// A failure answered by the native side (or by the channel itself).
struct PlatformError {
    std::string code;
    std::string message;
    Json details;
};

// Method calls to a native plug-in over a named channel. Every answer
// arrives asynchronously, in a later turn of the main loop.
class MethodChannel {
public:
    using OnResult = std::function<void(const Json& result)>;
    using OnError = std::function<void(const PlatformError& error)>;
    // Handles the calls that the native side makes; the returned value is the
    // answer, a thrown exception an error answer.
    using Handler = std::function<Json(const std::string& method, const Json& args)>;

    explicit MethodChannel(std::string name);
    ~MethodChannel();
    MethodChannel(const MethodChannel&) = delete;
    MethodChannel& operator=(const MethodChannel&) = delete;

    const std::string& name() const { return name_; }
    // Calls a method; exactly one of onResult and onError runs. Without an
    // engine, or with nobody handling the channel, onError gets the code
    // "no-engine" or "no-handler"; a method the plug-in lacks gives
    // "not-implemented".
    void invoke(const std::string& method, const Json& args, OnResult onResult, OnError onError) const;
    void setMethodCallHandler(Handler handler);

private:
    std::string name_;
    struct HandlerBox;
    HandlerBox* handler_ = nullptr;
};

}  // namespace nb
