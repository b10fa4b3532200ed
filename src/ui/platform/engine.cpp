/*
 * Connects the application to the hosting engine through a table of C function pointers, and
 * carries JSON method calls over named channels in both directions. Outgoing calls put their
 * callbacks on the heap and get them back in onReply(); incoming ones reach a registered
 * HandlerBox, which always belongs to one channel. Both sides share the table set by
 * Engine::attach(), so attaching comes before registering handlers.
 */
#include "ui/platform/engine.h"

#include <glibmm/main.h>

#include <cstdlib>
#include <iostream>

namespace nb {

namespace {

// Null means that no engine is attached. The pointer is kept without copying the table, so the
// table must stay valid until it is detached.
const NbEngineApi* g_api = nullptr;
std::vector<std::string> g_arguments;

// Keeps the asynchronous contract also when there is no engine to ask.
void later(std::function<void()> task) { Glib::signal_idle().connect_once(std::move(task)); }

struct PendingCall {
    MethodChannel::OnResult onResult;
    MethodChannel::OnError onError;
};

void fail(const MethodChannel::OnError& onError, PlatformError error) {
    if (onError) onError(error);
}

void onReply(const char* reply, void* userData) {
    // Takes back the object that invoke() released to the engine and frees it on every path, so a
    // reply may be delivered just once per call.
    std::unique_ptr<PendingCall> call(static_cast<PendingCall*>(userData));
    try {
        if (!reply) {
            fail(call->onError, {"no-handler", "Nobody handles this channel", nullptr});
            return;
        }
        // With exceptions switched off, malformed text yields a discarded value, which the next
        // test turns into "bad-reply".
        Json answer = Json::parse(reply, nullptr, false);
        if (answer.is_discarded() || !answer.is_object()) {
            fail(call->onError, {"bad-reply", std::string("Not a method reply: ") + reply, nullptr});
        } else if (answer.contains("result")) {
            // The presence of the key decides, not its value: {"result": null} is a success with a
            // null result.
            if (call->onResult) call->onResult(answer["result"]);
        } else if (answer.contains("error") && answer["error"].is_object()) {
            const Json& e = answer["error"];
            fail(call->onError, {e.value("code", std::string("error")), e.value("message", std::string()),
                                 e.contains("details") ? e["details"] : Json()});
        } else if (answer.value("notImplemented", false)) {
            fail(call->onError, {"not-implemented", "The plug-in has no such method", nullptr});
        } else {
            fail(call->onError, {"bad-reply", std::string("Not a method reply: ") + reply, nullptr});
        }
    } catch (const std::exception& e) {
        // Nothing may escape into the main loop.
        std::cerr << "Channel reply handler failed: " << e.what() << std::endl;
    }
}

}  // namespace

void Engine::attach(const NbEngineApi* api) {
    if (api && api->version != NB_ENGINE_API_VERSION) {
        std::cerr << "Engine interface version " << api->version << " is not " << NB_ENGINE_API_VERSION
                  << std::endl;
        // A table of another version is treated like a detach, because its fields could not be
        // read reliably.
        api = nullptr;
    }
    g_api = api;
    g_arguments.clear();
    if (!api) return;
    // Stops at argc or at the first null entry, whichever comes first, and copies the strings.
    for (int i = 0; i < api->argc && api->argv && api->argv[i]; ++i) g_arguments.emplace_back(api->argv[i]);
    // The core finds the assets through the same folder the engine uses.
    if (api->assets_path && *api->assets_path) setenv("NEMBRASKY_ASSETS", api->assets_path, 1);
}

bool Engine::attached() { return g_api != nullptr; }
const NbEngineApi* Engine::api() { return g_api; }
const std::vector<std::string>& Engine::arguments() { return g_arguments; }
GtkWidget* Engine::view() { return g_api ? static_cast<GtkWidget*>(g_api->view) : nullptr; }

void Engine::exit(int status) {
    if (g_api && g_api->exit)
        g_api->exit(g_api->engine, status);
    else
        std::exit(status);
}

// The engine holds this object's address as user data. It remembers the table it was registered
// with, so answers and removal go to that table even after g_api changes.
struct MethodChannel::HandlerBox {
    MethodChannel::Handler handler;
    const NbEngineApi* api;

    static void onMessage(const char* message, NbResponseHandle* response, void* userData) {
        auto* box = static_cast<HandlerBox*>(userData);
        Json answer;
        try {
            // A null message is parsed as empty text, which is not valid JSON, and so ends as
            // "bad-request".
            Json request = Json::parse(message ? message : "", nullptr, false);
            if (request.is_discarded() || !request.is_object() || !request.contains("method") ||
                !request["method"].is_string()) {
                answer = {{"error", {{"code", "bad-request"}, {"message", "Not a method call"}}}};
            } else {
                Json args = request.contains("args") ? request["args"] : Json();
                answer = {{"result", box->handler(request["method"].get<std::string>(), args)}};
            }
        } catch (const std::exception& e) {
            answer = {{"error", {{"code", "failed"}, {"message", e.what()}}}};
        }
        std::string text = answer.dump();
        box->api->respond(box->api->engine, response, text.c_str());
    }
};

MethodChannel::MethodChannel(std::string name) : name_(std::move(name)) {}

// An empty handler unregisters the channel, so the engine does not keep a pointer to a deleted
// box.
MethodChannel::~MethodChannel() { setMethodCallHandler({}); }

void MethodChannel::invoke(const std::string& method, const Json& args, OnResult onResult,
                           OnError onError) const {
    if (!g_api) {
        // Deferred to the main loop, so onError does not run before invoke() has returned.
        later([onError, method] { fail(onError, {"no-engine", "No engine to call " + method, nullptr}); });
        return;
    }
    std::string message = Json{{"method", method}, {"args", args}}.dump();
    g_api->send(g_api->engine, name_.c_str(), message.c_str(), onReply,
                new PendingCall{std::move(onResult), std::move(onError)});
}

void MethodChannel::setMethodCallHandler(Handler handler) {
    // The old registration is removed before its box is deleted; in the reverse order the engine
    // would briefly hold a dangling pointer.
    if (handler_) {
        // A table that has been detached meanwhile is gone: nothing to remove there.
        if (handler_->api && handler_->api == g_api) handler_->api->set_message_handler(handler_->api->engine, name_.c_str(), nullptr, nullptr);
        delete handler_;
        handler_ = nullptr;
    }
    // Without an engine the handler is dropped, not stored for later, so it has to be set again
    // after attaching.
    if (!handler || !g_api) return;
    handler_ = new HandlerBox{std::move(handler), g_api};
    g_api->set_message_handler(g_api->engine, name_.c_str(), &HandlerBox::onMessage, handler_);
}

}  // namespace nb
