/*
 * Derives the whole toolbar from the window's width class and the current horoscope. of() builds a
 * fresh model at each call: it picks the row of commands, then what is enabled, then the title
 * lines. The kind of horoscope is found by casting, and a kind that is neither radix nor synastry
 * gets a first title line only.
 */
#include "controllers/toolbar_model.h"

#include <algorithm>

#include "base/texts.h"
#include "extensions/date_time.h"
#include "extensions/string.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {

bool ToolbarModel::has(ToolbarItem item) const {
    return std::find(items.begin(), items.end(), item) != items.end();
}

ToolbarModel ToolbarModel::of(bool wide, const std::shared_ptr<Horoscope>& current) {
    ToolbarModel m;
    // Returns early because everything below reads the horoscope; the flags and titles keep their
    // defaults, disabled and empty.
    if (!current) {
        m.shape = Shape::nothingOpen;
        m.items = {ToolbarItem::newHoroscope, ToolbarItem::open, ToolbarItem::settings};
        return m;
    }
    const auto radix = std::dynamic_pointer_cast<RadixHoroscope>(current);
    const auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(current);
    if (wide) {
        m.shape = Shape::wide;
        m.items = {ToolbarItem::newHoroscope, ToolbarItem::open, ToolbarItem::edit, ToolbarItem::save,
                   ToolbarItem::print,        ToolbarItem::notes, ToolbarItem::title};
        // Only a radix horoscope can be saved: a synastry is never stored.
        m.saveEnabled = radix && current->isModified;
    } else {
        m.shape = Shape::narrow;
        m.items = {ToolbarItem::save, ToolbarItem::open, ToolbarItem::title};
        // Here Save does not depend on a modification, unlike in the wide shape.
        m.saveEnabled = radix != nullptr;
        m.narrowOpenBox = true;
    }
    m.notesEnabled = radix != nullptr;

    const std::string name = current->getName();
    m.titleModified = current->isModified;
    m.titleFirstLine = (current->isModified ? "* " : "") +
                       StringExtension::toUpperCase(name.empty() ? Texts::get().lblUnnamed() : name);
    if (radix) {
        // A synastry missing either chart leaves this line empty.
        m.titleSecondLine = DateTimeExtension::YYMMDDHHmmss(radix->dateTime);
    } else if (synastry && synastry->first && synastry->second) {
        m.titleSecondLine = DateTimeExtension::YYMMDDHHmmss(synastry->first->dateTime) + " - " +
                            DateTimeExtension::YYMMDDHHmmss(synastry->second->dateTime);
    }
    return m;
}

}  // namespace nb
