/*
 * Turns the text messages of a channel into method calls and the outcomes back into JSON replies.
 * An incoming message is parsed and checked, then handed to the handler with a MethodResult
 * wrapped around the channel's response. Copies of a result share that response, which accepts
 * only the first answer, so the error paths can answer without knowing whether the handler already
 * did.
 */
#include "engine/method_channel.h"

#include <stdexcept>

namespace nb::engine {

void MethodResult::success(const json& value) {
    if (response_) response_->respond(json{{"result", value}}.dump());
    response_.reset();
}

void MethodResult::error(const std::string& code, const std::string& message, const json& details) {
    if (response_)
        response_->respond(json{{"error", {{"code", code}, {"message", message}, {"details", details}}}}.dump());
    response_.reset();
}

void MethodResult::notImplemented() {
    if (response_) response_->respond(json{{"notImplemented", true}}.dump());
    response_.reset();
}

void MethodChannel::setMethodCallHandler(Handler handler) {
    if (!handler) {
        messenger_->setHandler(name_, {});
        return;
    }
    // The closure captures the handler but not this object, so calls are still served after the
    // MethodChannel is destroyed.
    messenger_->setHandler(name_, [handler = std::move(handler)](const std::string& message,
                                                                 Messenger::ResponsePtr response) {
        MethodResult result(response);
        // Parsing without exceptions marks bad text as discarded, so it gets "bad-request" like a
        // non-object such as [].
        json request = json::parse(message, nullptr, false);
        if (request.is_discarded() || !request.is_object() || !request.contains("method") ||
            !request["method"].is_string()) {
            result.error("bad-request", "A method call must be a JSON object with a method name");
            return;
        }
        try {
            // A request without "args" passes null to the handler.
            handler(request["method"].get<std::string>(), request.value("args", json()), result);
        } catch (const std::invalid_argument& e) {
            // This catch must come before the general one, as invalid_argument is itself a
            // std::exception and would otherwise be reported as "failed".
            MethodResult(response).error("bad-arguments", e.what());
        } catch (const std::exception& e) {
            MethodResult(response).error("failed", e.what());
        }
    });
}

void MethodChannel::invokeMethod(const std::string& method, const json& args) {
    messenger_->sendToApp(name_, json{{"method", method}, {"args", args}}.dump());
}

}  // namespace nb::engine
