#pragma once
// Method calls over a named channel, in the layout of nembrasky/engine_api.h.
#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace nb::engine {

using json = nlohmann::json;

// The answer to one method call; the first answer counts.
class MethodResult {
public:
    explicit MethodResult(Messenger::ResponsePtr response) : response_(std::move(response)) {}
    void success(const json& value = nullptr);
    void error(const std::string& code, const std::string& message, const json& details = nullptr);
    void notImplemented();

private:
    Messenger::ResponsePtr response_;
};

class MethodChannel {
public:
    using Handler = std::function<void(const std::string& method, const json& args, MethodResult result)>;

    MethodChannel(Messenger* messenger, std::string name) : messenger_(messenger), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Handles the application's calls; a handler that throws answers with
    // the error "failed" and the exception's message.
    void setMethodCallHandler(Handler handler);
    // Calls a method of the application's handler of this channel; the
    // answer is not awaited.
    void invokeMethod(const std::string& method, const json& args = nullptr);

private:
    Messenger* messenger_;
    std::string name_;
};

}  // namespace nb::engine
