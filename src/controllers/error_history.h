#pragma once
// The last error messages the user was shown (error toasts), newest first,
// so a message that was closed can be read again (the drawer's "Recent
// errors"). In memory only, for this run; UI thread.
#include <cstddef>
#include <string>
#include <vector>

#include "extensions/date_time.h"

namespace nb {

class ErrorHistory {
public:
    ErrorHistory() = delete;
    static constexpr std::size_t MAX = 10;

    struct Entry {
        DateTime at;  // universal time
        std::string message;
    };

    // Keeps the message (the oldest goes past MAX entries).
    static void record(const std::string& message);
    static const std::vector<Entry>& recent();
    static void clear();
    // The entries as one text: each one's time ("2024-06-11 14:05:00",
    // the local clock) and message, newest first, a blank line between.
    static std::string text();
};

}  // namespace nb
