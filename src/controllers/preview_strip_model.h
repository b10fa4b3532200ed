#pragma once
// The open-horoscopes strip and its preview cards without their widgets:
// the tiles in the order of the open list with the current one marked, the
// texts of a card, which tile a strip scrolls to after each notification of
// the manager, and how the overview's wrapping strip fills its lines.
#include <memory>
#include <string>
#include <vector>

namespace nb {

class Horoscope;

class PreviewStripModel {
public:
    PreviewStripModel() = delete;

    struct Tile {
        std::shared_ptr<Horoscope> horoscope;
        bool current = false;
    };
    // One tile per open horoscope, in opening order.
    static std::vector<Tile> tiles();

    // The card's title: "* " before the name of a modified horoscope; an
    // empty name is "Névtelen"/"Unnamed" (a synastry names itself).
    static std::string displayName(const Horoscope& h);
    // The tooltip of a tile: the name as the card shows it, without the mark.
    static std::string tooltip(const Horoscope& h);
    // The two detail lines: the birth date and time (of a synastry, of its
    // first chart) and, under it, the place of a radix chart ("city,
    // country") or the date and time of a synastry's second chart.
    static std::string firstDetail(const Horoscope& h);
    static std::string secondDetail(const Horoscope& h);

    // What the strip heard from the manager.
    enum class Notice { opened, changed, switched, closed };
    // The horoscope a scrollable strip brings into view after a notice about
    // `item` (the opened, switched-to or closed horoscope): the opened one,
    // the new current one, after a close the current one when one is left;
    // none after a change.
    static std::shared_ptr<Horoscope> scrollTarget(Notice notice, const std::shared_ptr<Horoscope>& item);
    // Where a scrollable strip places a tile: its leading edge at this share
    // of the room the viewport has beside it.
    static constexpr double SCROLL_ALIGNMENT = 0.75;
    // The scroll offset that shows a tile at `tileStart` of extent
    // `tileExtent` at that alignment, kept within the content.
    static double scrollOffset(double tileStart, double tileExtent, double viewportExtent, double contentExtent);

    // The wrapping strip: how many tiles of `tileWidth` (margins included)
    // one line of `width` holds (at least one).
    static int tilesPerLine(int width, int tileWidth);
    // The overview uses its narrow layout at 600 pixels or less.
    static bool overviewNarrow(int windowWidth);
};

}  // namespace nb
