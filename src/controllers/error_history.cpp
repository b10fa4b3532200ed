// The last error messages shown.
#include "controllers/error_history.h"

#include <ctime>

namespace nb {

namespace {
// The list is created at first use and shared by the methods below. recent() hands out a reference
// to it, so a caller that keeps that reference sees later calls of record() and clear().
std::vector<ErrorHistory::Entry>& entries() {
    static std::vector<ErrorHistory::Entry> list;
    return list;
}

std::string localTime(const DateTime& at) {
    const std::time_t seconds = static_cast<std::time_t>(at.millisecondsSinceEpoch() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}
}  // namespace

void ErrorHistory::record(const std::string& message) {
    auto& list = entries();
    list.insert(list.begin(), Entry{DateTime::nowUtc(), message});
    // New entries go in at the front, so cutting the tail drops the oldest: the eleventh message
    // pushes out the first.
    if (list.size() > MAX) list.resize(MAX);
}

const std::vector<ErrorHistory::Entry>& ErrorHistory::recent() { return entries(); }

void ErrorHistory::clear() { entries().clear(); }

std::string ErrorHistory::text() {
    std::string out;
    for (const auto& e : entries()) {
        if (!out.empty()) out += "\n\n";
        out += localTime(e.at) + "\n" + e.message;
    }
    return out;
}

}  // namespace nb
