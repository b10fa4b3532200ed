#pragma once
// The caption's right-hand menu without its widgets: the place and
// sidereal-time group of very wide windows, the count of open horoscopes
// with its small menu, and the calculation menu that leads to every
// calculation family by its frame id. Read again at every redraw of the
// home screen, in the language on show.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nb {

class AstrogramController;
class Horoscope;
class MainController;
class RadixHoroscope;

// One line of the calculation menu (and of the calculation dialog that
// stands in for it on narrow windows).
struct CalculationMenuItem {
    bool divider = false;
    std::string id;     // frame id; "synastry" for the synastry dialog
    std::string title;  // in the language on show

    bool operator==(const CalculationMenuItem&) const = default;
};

class CalculationMenu {
public:
    CalculationMenu() = delete;

    // The entry that opens the synastry dialog instead of a result page.
    static constexpr const char* SYNASTRY = "synastry";
    // Dividers of the pop-up menu are this high, entries this high.
    static constexpr int DIVIDER_HEIGHT = 16;
    static constexpr int ENTRY_HEIGHT = 48;

    // Synastry, then the families in their groups. While the current
    // horoscope is not a radix chart (a synastry) only the synastry entry.
    static std::vector<CalculationMenuItem> items(const std::shared_ptr<Horoscope>& current);

    // What choosing an entry does: the synastry entry calls openSynastry
    // with the current radix chart as the first chart (null while a synastry
    // is current); every other entry asks the workspace for its frame with
    // the entry's title.
    static void choose(const CalculationMenuItem& item, MainController& main,
                       const std::function<void(std::shared_ptr<RadixHoroscope> first)>& openSynastry);
};

// The badge's context menu.
enum class BadgeMenuEntry { closeHoroscope, closeAll, divider, newHoroscope, open };

struct RightMenuModel {
    // The place and sidereal-time group: extra-wide windows over a radix chart.
    bool placeGroup = false;
    std::string placeName;      // the chart's place, "city, country"
    std::string placePosition;  // its coordinates
    std::string siderealLabel;  // "ARMC", or the chart's title for a turned synastry
    std::string siderealTime;   // hh:mm:ss
    // The badge: how many horoscopes are open.
    int openCount = 0;
    // Wide windows open the calculation menu as a pop-up; narrow ones show
    // the calculation dialog.
    bool popupMenu = true;

    // extraWide: 950 or more; wide: 650 or more (controllers/widths.h).
    static RightMenuModel of(bool extraWide, bool wide, const std::shared_ptr<Horoscope>& current,
                             const AstrogramController* chart);

    static const std::vector<BadgeMenuEntry>& badgeMenu();
    static std::string badgeMenuLabel(BadgeMenuEntry entry);
};

}  // namespace nb
