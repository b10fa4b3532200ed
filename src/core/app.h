#pragma once
// Process-wide application state and start-up. Each member that a worker
// thread needs its own copy of is thread_local.
#include <string>

namespace nb {

class App {
public:
    App() = delete;

    // The language code in use ("hu" or "en"); empty while unset (the worker
    // of the birth-time search never sets it).
    static thread_local std::string language;
};

}  // namespace nb
