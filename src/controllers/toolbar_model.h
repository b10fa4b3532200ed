#pragma once
// The caption toolbar without its widgets: which commands it shows for the
// window's width class and the current horoscope, which of them are enabled,
// and the two lines of its title. The toolbar keeps no state: it is read
// again at every refresh.
#include <memory>
#include <string>
#include <vector>

namespace nb {

class Horoscope;

enum class ToolbarItem {
    newHoroscope,  // "New horoscope" with its menu of special charts
    open,          // "Open" with the recently-opened menu
    edit,          // "Edit data"
    save,
    print,
    notes,         // "Add notes"
    title,         // the current horoscope's two-line title (runs Edit)
    settings,      // at the end of the row, with nothing open
};

struct ToolbarModel {
    enum class Shape { nothingOpen, wide, narrow };

    Shape shape = Shape::nothingOpen;
    // In row order.
    std::vector<ToolbarItem> items;
    bool saveEnabled = false;
    bool notesEnabled = false;
    // On a narrow window with a horoscope open, Open stands in a box with a
    // transparent fill and Save is a plain button.
    bool narrowOpenBox = false;

    // The title (empty with nothing open): "* " while modified, then the name
    // in capitals ("UNNAMED" for an empty one); the second line the birth
    // date and time, both of a synastry joined by " - ".
    std::string titleFirstLine;
    std::string titleSecondLine;
    // The title is drawn in the modified (amber) colour.
    bool titleModified = false;

    bool has(ToolbarItem item) const;

    // wide: the window is at least 650 pixels wide.
    static ToolbarModel of(bool wide, const std::shared_ptr<Horoscope>& current);
};

}  // namespace nb
