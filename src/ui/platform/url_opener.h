#pragma once
// The application's client of the URL opener: web addresses and files opened
// with the desktop's default application.
#include <functional>
#include <string>

#include "ui/platform/engine.h"

namespace nb {

class UrlOpener {
public:
    UrlOpener() = delete;
    // Whether the desktop has an application for the address.
    static void canLaunch(const std::string& url, std::function<void(bool)> onResult, MethodChannel::OnError onError);
    // Opens the address; onDone runs once the application has been started.
    static void launch(const std::string& url, std::function<void()> onDone, MethodChannel::OnError onError);
};

}  // namespace nb
