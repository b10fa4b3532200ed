/*
 * Supplies the horoscope strip with its tiles, card texts and scrolling figures. It keeps no
 * state: the open list and the current horoscope are read from the manager at each call, and the
 * texts depend on whether the horoscope is a radix or a synastry.
 */
#include "controllers/preview_strip_model.h"

#include <algorithm>

#include "controllers/widths.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// The pointer is borrowed from the horoscope and must not outlive it; it is null for other kinds
// and for a synastry without a first chart.
const RadixHoroscope* firstChart(const Horoscope& h) {
    if (const auto* radix = dynamic_cast<const RadixHoroscope*>(&h)) return radix;
    if (const auto* synastry = dynamic_cast<const SynastryHoroscope*>(&h)) return synastry->first.get();
    return nullptr;
}

}  // namespace

std::vector<PreviewStripModel::Tile> PreviewStripModel::tiles() {
    std::vector<Tile> out;
    const auto& current = HoroscopeManager::current();
    // Compares the pointers, so two horoscopes with equal contents are not both marked.
    for (const auto& h : HoroscopeManager::horoscopes()) out.push_back({h, h == current});
    return out;
}

std::string PreviewStripModel::tooltip(const Horoscope& h) {
    const std::string name = h.getName();
    return name.empty() ? Texts::get().lblUnnamed() : name;
}

std::string PreviewStripModel::displayName(const Horoscope& h) {
    return (h.isModified ? "* " : "") + tooltip(h);
}

std::string PreviewStripModel::firstDetail(const Horoscope& h) {
    const RadixHoroscope* first = firstChart(h);
    return first ? DateTimeExtension::YYMMDDHHmmss(first->dateTime) : std::string();
}

std::string PreviewStripModel::secondDetail(const Horoscope& h) {
    if (const auto* radix = dynamic_cast<const RadixHoroscope*>(&h)) return radix->location.toString();
    if (const auto* synastry = dynamic_cast<const SynastryHoroscope*>(&h))
        return synastry->second ? DateTimeExtension::YYMMDDHHmmss(synastry->second->dateTime) : std::string();
    return {};
}

std::shared_ptr<Horoscope> PreviewStripModel::scrollTarget(Notice notice, const std::shared_ptr<Horoscope>& item) {
    switch (notice) {
        case Notice::opened:
        case Notice::switched: return item;
        // The closed item has no tile to scroll to; the result is null when no horoscope is
        // current.
        case Notice::closed: return HoroscopeManager::current();
        case Notice::changed: break;
    }
    return nullptr;
}

double PreviewStripModel::scrollOffset(double tileStart, double tileExtent, double viewportExtent,
                                       double contentExtent) {
    // A tile of 200 at 1000 in a viewport of 800 gives 1000 - 0.75 * 600 = 550; one at 100 gives
    // -350, raised to 0.
    const double offset = tileStart - SCROLL_ALIGNMENT * (viewportExtent - tileExtent);
    // The inner maximum keeps the upper bound from falling below 0 when the content is shorter
    // than the viewport, as std::clamp requires.
    return std::clamp(offset, 0.0, std::max(0.0, contentExtent - viewportExtent));
}

int PreviewStripModel::tilesPerLine(int width, int tileWidth) {
    if (tileWidth <= 0) return 1;
    // Whole tiles only: a width of 500 holds two of 180, and a width of 100 still counts as one.
    return std::max(1, width / tileWidth);
}

bool PreviewStripModel::overviewNarrow(int windowWidth) { return Widths::isNarrow(windowWidth); }

}  // namespace nb
