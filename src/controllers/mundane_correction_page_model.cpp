/*
 * Turns the current horoscope's mundane correction into table sections, tab labels and match
 * flags. house() and axes() fetch a summary through summaryOf and build two sections from it with
 * the natural and horizon readings swapped, so each side is marked against the other. House
 * sections ask MundaneMarks::inHouse entry by entry, while axis sections take their marks together
 * from MundaneMarks::onAxis. The chosen tab is the only state kept here. The tables are built
 * afresh from result() on each call, so the horoscope must already have its chart.
 */
#include "controllers/mundane_correction_page_model.h"

#include <algorithm>
#include <array>

#include "controllers/mundane_marks.h"
#include "controllers/result_pages.h"
#include "controllers/widths.h"
#include "base/error.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "extensions/string.h"

namespace nb {

namespace {

using Info = MundaneCorrectionHouseInfo;
using Entry = MundaneCorrectionPageModel::Entry;
using Cell = MundaneCorrectionPageModel::Cell;
using Row = MundaneCorrectionPageModel::Row;
using Section = MundaneCorrectionPageModel::Section;

constexpr int OCCUPANT_SPACING = 2;
constexpr int PARTNER_SPACING = 4;

// Signs and planets are glyph entries, drawn in the glyph font; a house number is ordinary text,
// so its glyph flag is false.
Entry sign(Zodiac z, bool marked) { return {value(z), true, marked}; }
Entry planet(Planet p, bool marked) { return {ResultPages::shownGlyph(value(p)), true, marked}; }
Entry house(int h, bool marked) { return {NumExtension::toHouseString(h), false, marked}; }

Cell one(Entry e) { return {{std::move(e)}, 0}; }
// An empty cell, not an absent one: a side with a co-ruler still needs a co-ruler cell in rows
// that concern only the house itself.
Cell none() { return {}; }

std::string dashed(const std::string& text) { return "- " + text; }

// A house number and an Axes value both convert to the key. A missing entry throws here, so
// callers can use the summary without a check of their own.
const MundaneCorrectionHouseSummary& summaryOf(const MundaneCorrectionResult& r, const MundaneCorrectionKey& key) {
    auto s = r.find(key);
    if (!s) throw AppError("The mundane correction has no entry for this house or axis");
    return *s;
}

// ---- a house: each entry marked when the other side's analogies hold it

Cell planetsMarkedIn(const std::vector<Planet>& planets, const Info& other, int spacing) {
    Cell c{{}, spacing};
    for (Planet p : planets) c.entries.push_back(planet(p, MundaneMarks::inHouse(p, other)));
    return c;
}

// Builds the rows for self and marks them against other's analogies; swapping the two arguments
// gives the opposite side.
Section houseSection(const Info& self, const Info& other, const std::string& title) {
    const auto& t = Texts::get();
    // A sign, a planet and a house number each convert to Analogy, so one lambda serves every row.
    auto marked = [&](const Analogy& a) { return MundaneMarks::inHouse(a, other); };
    Section s;
    s.title = title;
    s.hasCoRuler = self.coLord.has_value();
    // Drops the co-ruler cell in every row when the side has no co-ruler, which keeps the rows in
    // step with hasCoRuler. The argument is built before this lambda runs, so the rows below must
    // still test each optional before dereferencing it.
    auto co = [&](Cell c) { return s.hasCoRuler ? std::optional<Cell>(std::move(c)) : std::nullopt; };
    s.rows.push_back({t.lblMundaneZodiac(), one(sign(self.sign, marked(self.sign))), co(none())});
    s.rows.push_back({t.lblMundaneContains(), planetsMarkedIn(self.occupants, other, OCCUPANT_SPACING), co(none())});
    s.rows.push_back({t.lblMundaneHouseRuler(), one(planet(self.lord, marked(self.lord))),
                      co(self.coLord ? one(planet(*self.coLord, marked(*self.coLord))) : none())});
    s.rows.push_back({dashed(t.lblMundaneInZodiac()), one(sign(self.lordSign, marked(self.lordSign))),
                      co(self.coLordSign ? one(sign(*self.coLordSign, marked(*self.coLordSign))) : none())});
    s.rows.push_back({dashed(t.lblMundaneInHouse()), one(house(self.lordHouse, marked(self.lordHouse))),
                      co(self.coLordHouse ? one(house(*self.coLordHouse, marked(*self.coLordHouse))) : none())});
    s.rows.push_back({dashed(t.lblMundaneInConjunction()),
                      planetsMarkedIn(self.lordConjunctions, other, PARTNER_SPACING),
                      co(planetsMarkedIn(self.coLordConjunctions, other, PARTNER_SPACING))});
    s.rows.push_back({t.lblMundaneAspectPairs(), planetsMarkedIn(self.aspectPairs, other, PARTNER_SPACING),
                      co(planetsMarkedIn(self.coLordAspectPairs, other, PARTNER_SPACING))});
    return s;
}

// ---- an axis: the conditions of MundaneMarks::onAxis

Cell partners(const std::vector<Planet>& planets, const std::vector<bool>& marks) {
    // marks must run parallel to planets, as it is read by the same index; onAxis supplies one
    // flag per partner.
    Cell c{{}, PARTNER_SPACING};
    for (std::size_t i = 0; i < planets.size(); ++i) c.entries.push_back(planet(planets[i], marks[i]));
    return c;
}

// Unlike a house section this one sets signGlyph, and its marks come from onAxis rather than from
// a lookup per entry.
Section axisSection(const Info& self, const Info& other, Zodiac decan, const std::string& title) {
    const auto& t = Texts::get();
    const MundaneMarks::Axis m = MundaneMarks::onAxis(self, other, decan);
    Section s;
    s.title = title;
    s.signGlyph = value(self.sign);
    s.hasCoRuler = self.coLord.has_value();
    auto co = [&](Cell c) { return s.hasCoRuler ? std::optional<Cell>(std::move(c)) : std::nullopt; };
    s.rows.push_back({StringExtension::toUpperCase(t.lblMundaneRuler()), one(planet(self.lord, false)),
                      co(self.coLord ? one(planet(*self.coLord, false)) : none()), MundaneCorrectionPageModel::RowStyle::rulerHeading});
    s.rows.push_back({dashed(t.lblMundaneInZodiac()), one(sign(self.lordSign, m.lordSign)),
                      co(self.coLordSign ? one(sign(*self.coLordSign, m.coLordSign)) : none())});
    s.rows.push_back({dashed(t.lblMundaneInDecade()), one(sign(self.lordDecan, m.lordDecan)),
                      co(self.coLordDecan ? one(sign(*self.coLordDecan, m.coLordDecan)) : none())});
    s.rows.push_back({dashed(t.lblMundaneInHouse()), one(house(self.lordHouse, m.lordHouse)),
                      co(self.coLordHouse ? one(house(*self.coLordHouse, m.coLordHouse)) : none())});
    s.rows.push_back({dashed(t.lblMundaneInConjunction()), partners(self.lordConjunctions, m.lordConjunctions),
                      co(partners(self.coLordConjunctions, m.coLordConjunctions))});
    return s;
}

}  // namespace

MundaneCorrectionPageModel::MundaneCorrectionPageModel() { listen(); }

// Clamps before comparing, so stepping past either end is no change and notifies nobody:
// previousTab() on tab 1 asks for 0, which becomes 1 and returns early.
void MundaneCorrectionPageModel::selectTab(int tab) {
    tab = std::clamp(tab, FIRST_TAB, AXES_TAB);
    if (tab == tab_) return;
    tab_ = tab;
    changed();
}

// Any number other than AXES_TAB is looked up as a house, and summaryOf throws if the result has
// no such entry.
bool MundaneCorrectionPageModel::tabMatches(int tab) const {
    if (tab == AXES_TAB) return result().anyAxisMatches;
    return summaryOf(result(), tab).matches;
}

// The position in the list is the tab number less one: element 0 is house 1 and element 12 is the
// axes tab.
std::vector<MundaneCorrectionPageModel::Tab> MundaneCorrectionPageModel::tabs() const {
    std::vector<Tab> out;
    for (int n = FIRST_TAB; n < AXES_TAB; ++n) out.push_back({NumExtension::toHouseString(n), tabMatches(n)});
    out.push_back({StringExtension::toUpperCase(Texts::get().lblMundaneAxesTab()), tabMatches(AXES_TAB)});
    return out;
}

MundaneCorrectionPageModel::Sides MundaneCorrectionPageModel::house(int number) const {
    const auto& t = Texts::get();
    const MundaneCorrectionHouseSummary& s = summaryOf(result(), number);
    const std::string label = NumExtension::toHouseString(number);
    return {houseSection(s.natural, s.horizon, label + t.lblMundaneHouseSuffix()),
            houseSection(s.horizon, s.natural, label + t.lblHorizonHouseSuffix())};
}

// Needs both the ASC and the MC of the chart, since all four decan signs are derived from these
// two longitudes.
std::vector<MundaneCorrectionPageModel::AxisBlock> MundaneCorrectionPageModel::axes() const {
    const auto& t = Texts::get();
    const CalculationResult& chart = *horoscope_->result;
    static constexpr std::array<Axes, 4> ORDER = {Axes::ASC, Axes::DSC, Axes::MC, Axes::IC};
    std::vector<AxisBlock> out;
    for (Axes axis : ORDER) {
        const MundaneCorrectionHouseSummary& s = summaryOf(result(), axis);
        // One decan sign serves both sides of the axis, because it belongs to the axis point and
        // not to either reading.
        const Zodiac decan = MundaneMarks::axisDecan(axis, chart.ASC->longitude, chart.MC->longitude);
        AxisBlock b;
        b.axis = axis;
        b.axisGlyph = value(axis);
        b.decanGlyph = value(decan);
        b.matches = s.matches;
        b.sides = {axisSection(s.natural, s.horizon, decan, t.lblMundaneSide()),
                   axisSection(s.horizon, s.natural, decan, t.lblHorizonSide())};
        out.push_back(std::move(b));
    }
    return out;
}

// Tests the width left inside the margins: a page 800 wide is judged by 780.
bool MundaneCorrectionPageModel::sideBySide(int pageWidth) { return Widths::mundaneSectionsSideBySide(pageWidth - 20); }

}  // namespace nb
