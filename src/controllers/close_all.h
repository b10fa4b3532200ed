#pragma once
// "Close all" of the badge's menu and of the overview: every open horoscope
// closes, but none with unsaved changes goes without the user's answer.
// Each modified radix chart is asked about in opening order: Yes saves it
// (a failed save stops everything, with its message), No lets it go
// unsaved, Cancel (or a dismissed question) stops the whole command and
// closes nothing. Once every one has its answer, everything closes at once
// (HoroscopeManager::closeAll). A synastry has nothing to save and is never
// asked about.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nb {

class RadixHoroscope;

class CloseAll {
public:
    CloseAll() = delete;

    // Shows the unsaved-changes question for a horoscope and answers Yes
    // (true), No (false) or nothing, now or later.
    using Ask = std::function<void(const std::shared_ptr<RadixHoroscope>&, std::function<void(std::optional<bool>)>)>;
    // done(true) once everything is closed, done(false) when the command
    // stopped (Cancel, or a save failed: its message went to onError first).
    static void run(Ask ask, std::function<void(const std::string&)> onError = {},
                    std::function<void(bool closed)> done = {});
};

}  // namespace nb
