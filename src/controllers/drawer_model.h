#pragma once
// The app drawer's entries, top to bottom, for the state of the window: what
// each shows, whether it acts and whether it closes the drawer first. The
// drawer's widget shows these and nothing else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nb {

enum class DrawerEntry {
    logo,
    settingsButton,  // beside the logo
    account,
    divider,
    newHoroscope,    // with the fold arrow of the two below
    transit,
    quarter,
    open,
    editData,
    save,
    closeHoroscope,
    notes,
    radixStepper,
    synchronize,
    recentErrors,  // only after an error toast in this run
    fullScreen,
    settings,
};

class DrawerModel {
public:
    enum class Current { none, radix, synastry };

    struct State {
        Current current = Current::none;
        bool fullScreen = false;
        bool unfolded = false;  // the new-horoscope group shows transit and quarter
        bool accountLoaded = true;
        bool accountConnected = false;
        std::optional<std::int64_t> userId;
        std::optional<std::string> userName;
        std::optional<std::string> userEmail;
        std::size_t recentErrors = 0;  // error messages shown in this run
    };

    struct Item {
        DrawerEntry entry;
        std::string title;     // empty for the logo and dividers
        std::string subtitle;  // the account's second line
        // Whether a tap does anything (Save and the stepper look the same
        // but do nothing while a synastry is current).
        bool acts = true;
        // Whether the drawer closes before the entry acts.
        bool closesDrawer = true;
    };

    static std::vector<Item> items(const State& state);
};

}  // namespace nb
