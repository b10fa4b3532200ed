/*
 * Works out what the caption's right-hand menu shows and what its entries do. items() builds the
 * calculation list for the current horoscope, and choose() acts on the line picked from it, either
 * through the synastry callback or by handing id and title to the workspace. of() fills a new
 * snapshot from the window width, the open horoscopes and the chart, and keeps no state between
 * calls.
 */
#include "controllers/right_menu_model.h"

#include "controllers/astrogram_controller.h"
#include "controllers/frame_pages.h"
#include "controllers/main_controller.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "models/geo_location.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {
namespace {

// The cast also yields null for a null pointer, so having no current horoscope counts as "not a
// radix": items() then offers synastry alone and of() leaves the place group out.
bool isRadix(const std::shared_ptr<Horoscope>& h) { return std::dynamic_pointer_cast<RadixHoroscope>(h) != nullptr; }

CalculationMenuItem entry(const char* id, std::string title) { return {false, id, std::move(title)}; }
CalculationMenuItem divider() { return {true, {}, {}}; }

}  // namespace

std::vector<CalculationMenuItem> CalculationMenu::items(const std::shared_ptr<Horoscope>& current) {
    const AppLocalizations& t = Texts::get();
    std::vector<CalculationMenuItem> out{entry(SYNASTRY, t.menuCalcSynastry())};
    if (!isRadix(current)) return out;
    out.insert(out.end(), {
        divider(),
        entry(FrameIds::TRANSITS, t.menuCalcTransits()),
        entry(FrameIds::ROYAL_TRANSIT, t.menuCalcRoyalTransit()),
        divider(),
        entry(FrameIds::REVOLUTIONS, t.menuCalcRevolutions()),
        entry(FrameIds::SYNODIC_LUNATIONS, t.menuCalcSynodicLunations()),
        entry(FrameIds::SOLAR_INGRESS, t.menuCalcSolarIngress()),
        entry(FrameIds::PERSONARS, t.menuCalcPersonars()),
        divider(),
        entry(FrameIds::PRIMARY_DIRECTIONS, t.menuCalcPrimaryDirections()),
        entry(FrameIds::TERTIARY_DIRECTIONS, t.menuCalcTertiaryDirections()),
        divider(),
        entry(FrameIds::ASPECT_PATTERNS, t.menuCalcAspectPatterns()),
        divider(),
        entry(FrameIds::MUNDANE_CORRECTION, t.menuCalcMundaneCorrection()),
        entry(FrameIds::PRIMARY_CORRECTION, t.menuCalcPrimaryCorrection()),
    });
    return out;
}

void CalculationMenu::choose(const CalculationMenuItem& item, MainController& main,
                             const std::function<void(std::shared_ptr<RadixHoroscope> first)>& openSynastry) {
    // A divider carries an empty id, so without this test it would reach showFrame() as a request
    // for a frame without a name.
    if (item.divider) return;
    if (item.id == SYNASTRY) {
        // A new synastry starts from the radix chart on show, if any.
        if (openSynastry) openSynastry(SynastryHoroscope::current() ? nullptr : RadixHoroscope::current());
        // Returns even when no callback was given, so the synastry id is not passed to showFrame()
        // as if it were a frame id.
        return;
    }
    main.showFrame(item.id, item.title);
}

RightMenuModel RightMenuModel::of(bool extraWide, bool wide, const std::shared_ptr<Horoscope>& current,
                                  const AstrogramController* chart) {
    RightMenuModel m;
    m.openCount = static_cast<int>(HoroscopeManager::horoscopes().size());
    m.popupMenu = wide;
    m.placeGroup = extraWide && isRadix(current);
    // From here on the texts belong to the place group only. Otherwise they stay empty, while the
    // count and the pop-up flag above are set for windows of every width.
    if (!m.placeGroup) return m;
    const AppLocalizations& t = Texts::get();
    // False without a chart, so the branches below that test it first may use the chart pointer
    // without checking again.
    const bool comparison = chart && chart->type() == AstrogramType::synastry;
    // Chart, result and location are each optional; if one is absent, name and position both stay
    // empty.
    if (chart)
        if (const auto shown = chart->currentResult(); shown && shown->location) {
            m.placeName = shown->location->toString();
            m.placePosition = shown->location->position.toString();
        }
    m.siderealLabel = comparison && chart->synastryPaintMode() != SynastryPaintMode::innerOuter ? chart->title()
                                                                                                 : t.lblArmc();
    std::shared_ptr<CalculationResult> timed;
    // A synastry chart supplies the time of the result it has on show. In the other case the time
    // comes from the current radix itself and not through the chart, so it can be filled even when
    // the chart is null. With no result at all the time stays empty.
    if (comparison) {
        timed = chart->currentResult();
    } else if (const auto radix = RadixHoroscope::current()) {
        timed = radix->result;
    }
    if (timed) m.siderealTime = DoubleExtension::toTimeString(timed->armc);
    return m;
}

const std::vector<BadgeMenuEntry>& RightMenuModel::badgeMenu() {
    using E = BadgeMenuEntry;
    // Built once and returned by reference. It holds only enum values, so it does not depend on
    // the language; badgeMenuLabel() looks the text up at each call.
    static const std::vector<BadgeMenuEntry> entries{E::closeHoroscope, E::closeAll, E::divider, E::newHoroscope,
                                                     E::open};
    return entries;
}

std::string RightMenuModel::badgeMenuLabel(BadgeMenuEntry entry) {
    const AppLocalizations& t = Texts::get();
    // The divider leaves the switch and gets the empty string below.
    switch (entry) {
        case BadgeMenuEntry::closeHoroscope: return t.menuCloseHoroscope();
        case BadgeMenuEntry::closeAll: return t.menuCloseAll();
        case BadgeMenuEntry::newHoroscope: return t.menuNewHoroscope();
        case BadgeMenuEntry::open: return t.menuOpenHoroscope();
        case BadgeMenuEntry::divider: break;
    }
    return {};
}

}  // namespace nb
