/*
 * Works out the findings of a chart through Calc and turns them, and the chart's own figures, into
 * labelled rows of rich text. The findings leave calculate as one HoroscopeFindings and go into
 * summaryRows, while timeRows and otherRows read the chart directly and accept null. The class
 * keeps no state of its own: wording comes from Texts, and the open and current horoscopes are
 * looked up at each call. The time shift and the gender target therefore depend on what is open at
 * that moment. setGender is the one function here that writes to a horoscope.
 */
#include "controllers/horoscope_details_model.h"

#include <cmath>

#include "calc/calc.h"
#include "controllers/astrogram_controller.h"
#include "controllers/table_texts.h"
#include "base/event_names.h"
#include "base/events.h"
#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "models/time_zone_info.h"

namespace nb {
namespace {

constexpr int kValueWeight = 500;

RichText plainValue(std::string text) { return RichText().add({.text = std::move(text), .weight = kValueWeight}); }

RichText glyphValue(std::string letters) {
    return RichText().add({.text = std::move(letters), .glyph = true, .weight = kValueWeight});
}

// Each light gets a sign and its glyph, and is left out when it is neither strong nor injured. The
// sign follows the strong flag alone, so a light with both flags set shows "+". When both lights
// are left out, the "none" text stands in for an empty value.
RichText injuredModelText(const InjuredModelResult& m) {
    RichText r;
    auto light = [&r](bool positive, const char* glyph) {
        r.add({.text = positive ? "+" : "-", .weight = 500, .letterSpacing = 2});
        r.add({.text = glyph, .glyph = true, .letterSpacing = 2});
    };
    if (m.sunStrong || m.sunInjured) light(m.sunStrong, "A");
    if (m.moonStrong || m.moonInjured) light(m.moonStrong, "B");
    return r.empty() ? plainValue(TableTexts::none()) : r;
}

// The label comes first, then the explanation on a new line, run by run. A run that is neither
// glyph nor light keeps the span's default face and weight and takes only the font size.
RichText fateTypeText(const FateTypeResult& fate) {
    RichText r;
    r.add({.text = fate.label, .weight = 500});
    r.plain("\n");
    for (const auto& run : fate.explanation) {
        TextSpan span{.text = run.text, .size = FateTypeResult::kFontSize};
        if (run.style == TextRun::Style::glyph) span.glyph = true;
        if (run.style == TextRun::Style::light) span.weight = 300;
        r.add(std::move(span));
    }
    return r;
}

// The line break goes before every entry but the first, so the text has no blank line at its end.
RichText seasonsText(const std::vector<SeasonalDivisionEntry>& entries) {
    RichText r;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) r.add({.text = "\n", .weight = 500});
        r.add({.text = value(entries[i].zodiac) + " ", .glyph = true, .weight = 500});
        r.add({.text = entries[i].seasons, .weight = 500});
    }
    return r;
}

// A date's fields at midnight, as they stand (no carry: a Julian-calendar
// date that the Gregorian calendar lacks keeps its day).
DateTime dateOnly(const DateTime& d) {
    DateTime out;
    out.year = d.year;
    out.month = d.month;
    out.day = d.day;
    return out;
}

// The LL factors force 64-bit arithmetic: 01:02:03 is 3723 s, or 3,723,000,000 microseconds, which
// is already too much for a 32-bit int.
long long timeOfDayMicros(const DateTime& d) {
    return ((d.hour * 60LL + d.minute) * 60 + d.second) * 1'000'000LL + d.millisecond * 1000LL + d.microsecond;
}

// The open horoscope (a radix or a synastry's chart) whose chart this is.
RadixHoroscopePtr ownerOf(const CalculationResult& chart) {
    for (const auto& h : HoroscopeManager::horoscopes()) {
        if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h)) {
            // Compares addresses, not contents: a chart with equal figures that belongs to no open
            // horoscope finds no owner.
            if (radix->result.get() == &chart) return radix;
        } else if (auto synastry = std::dynamic_pointer_cast<SynastryHoroscope>(h)) {
            for (const auto& part : {synastry->first, synastry->second})
                if (part && part->result.get() == &chart) return part;
        }
    }
    return nullptr;
}

}  // namespace

// The test for -1 has to come first, since the sum would turn it into house 3. House 8 gives 12
// without wrapping; house 9 gives 9 + 4 - 12 = 1.
int HoroscopeDetailsModel::fateHouse(int strongest) {
    if (strongest == -1) return -1;
    return strongest + 4 - (strongest > 8 ? 12 : 0);
}

std::string HoroscopeDetailsModel::houseOrAssessed(int house) {
    return house == -1 ? Texts::get().tblIndividuallyAssessed() : TableTexts::houseText(house);
}

// The order matters: the scoring feeds the hidden ascendant, the hidden house and the seasonal
// divisions, the hyleg feeds the anareta, and the strongest house feeds the house of fate.
HoroscopeFindings HoroscopeDetailsModel::calculate(const CalculationResult& chart, int genderId) {
    HoroscopeFindings f;
    f.scoring = Calc::scoring(chart.houses, chart.planets);
    // Without an ascendant the field stays empty, and summaryRows shows the "none" text for it.
    if (chart.ASC) f.hiddenAsc = Calc::hiddenAsc(NumExtension::toZodiac(chart.ASC->longitude), f.scoring);
    f.hiddenHouse = Calc::hiddenHouse(f.scoring);
    f.hyleg = Calc::hyleg(chart.planets);
    f.anareta = Calc::anareta(f.hyleg, chart.aspects);
    f.injuredModel = Calc::injuredModel(genderId, chart.planets, chart.aspects);
    f.strongestHouse = Calc::strongestHouse(chart.houses);
    f.fateHouse = fateHouse(f.strongestHouse);
    f.fateType = Calc::fateType(chart.planets, chart.houses, chart.aspects);
    f.seasonalDivisions = Calc::seasonalDivision(f.scoring);
    return f;
}

std::vector<DetailRow> HoroscopeDetailsModel::summaryRows(const HoroscopeFindings& f) {
    const auto& t = Texts::get();
    const std::string none = TableTexts::none();
    std::vector<DetailRow> rows;
    rows.push_back({t.tblHiddenAsc(), f.hiddenAsc ? glyphValue(value(*f.hiddenAsc)) : plainValue(none)});
    rows.push_back({t.tblHiddenHouse(), f.hiddenHouse ? plainValue(TableTexts::houseText(*f.hiddenHouse))
                                                      : plainValue(none)});
    rows.push_back({t.tblHyleg(), glyphValue(toString(f.hyleg))});
    rows.push_back({t.tblAnareta(), f.anareta ? glyphValue(value(*f.anareta)) : plainValue(none)});
    if (f.injuredModel) {
        rows.push_back({t.tblInjuredModel(), injuredModelText(*f.injuredModel)});
    } else {
        // The true sets genderPrompt, and the value stays empty. This differs from a result in
        // which neither light is marked, which is an ordinary row with the "none" text.
        rows.push_back({t.tblInjuredModel(), RichText(), true});
    }
    rows.push_back({t.tblStrongestHouse(), plainValue(houseOrAssessed(f.strongestHouse))});
    rows.push_back({t.tblHouseOfFate(), plainValue(houseOrAssessed(f.fateHouse))});
    rows.push_back({t.tblTypeOfFate(), fateTypeText(f.fateType)});
    std::string personality;
    for (Planet p : f.fateType.planets) personality += value(p);
    rows.push_back({t.tblPersonality(),
                    RichText().add({.text = personality, .glyph = true, .weight = kValueWeight, .letterSpacing = 3})});
    rows.push_back({t.tblSeasonalDivisions(), seasonsText(f.seasonalDivisions)});
    return rows;
}

// A chart without gmt still fills the rows that don't need it; only GMT and daylight saving fall
// back to the dash, and the time shift does so when timeShift finds none.
std::vector<DetailRow> HoroscopeDetailsModel::timeRows(const CalculationResult* chart) {
    const auto& t = Texts::get();
    const RichText dash = plainValue("-");
    if (!chart)
        return {{t.tblJulianDay(), dash}, {t.tblGmt(), dash},          {t.tblTimeShift(), dash},
                {t.tblDaylightSaving(), dash}, {t.tblSiderealTime(), dash}, {t.tblArmc(), dash}};
    const auto shift = timeShift(*chart);
    return {
        {t.tblJulianDay(), plainValue(TableTexts::shortestDecimal(chart->julianDay))},
        {t.tblGmt(), chart->gmt ? plainValue(DateTimeExtension::YYMMDDHHmmss(chart->gmt->utc)) : dash},
        {t.tblTimeShift(), shift ? plainValue(DurationExtension::toShortString(*shift, true)) : dash},
        {t.tblDaylightSaving(), chart->gmt ? plainValue(chart->gmt->isDst ? t.btnYes() : t.btnNo()) : dash},
        {t.tblSiderealTime(), plainValue(DoubleExtension::toTimeString(chart->siderialTime))},
        {t.tblArmc(), plainValue(DoubleExtension::toTimeString(chart->armc))},
    };
}

// A day has 86400 seconds, so 0.0008 days give 69.12 and show as 69.1 before the unit.
std::string HoroscopeDetailsModel::deltaTText(double days) {
    return DoubleExtension::toStringAsFixed(days * 86400.0, 1) + " " + Texts::get().unitSecondsShort();
}

std::vector<DetailRow> HoroscopeDetailsModel::otherRows(const CalculationResult* chart) {
    const auto& t = Texts::get();
    // Takes a pointer to the member, so the null check on the chart stands in one place for all
    // the angle rows.
    auto angle = [&](double CalculationResult::*field) {
        return chart ? plainValue(DoubleExtension::toAngleString(chart->*field)) : plainValue("-");
    };
    // Without a chart this shows the position of 0.0, not the dash that angle gives. The weight is
    // set on every span afterwards, to match the other values.
    auto point = [&](double CalculationResult::*field) {
        RichText r = TableTexts::position(chart ? chart->*field : 0.0);
        for (auto& span : r.spans) span.weight = kValueWeight;
        return r;
    };
    return {
        {t.tblDeltaT(), chart ? plainValue(deltaTText(chart->deltaT)) : plainValue("-")},
        {t.tblEclipticInclination(), angle(&CalculationResult::epsTrue)},
        {t.tblNutation(), angle(&CalculationResult::nutation)},
        {t.tblAyanamsa(), angle(&CalculationResult::ayanamsa)},
        {t.tblVertex(), point(&CalculationResult::vertex)},
        {t.tblEquatorialAsc(), point(&CalculationResult::equatorialAsc)},
        {t.tblCoAsc(), point(&CalculationResult::coAsc)},
        {t.tblPolarAsc(), point(&CalculationResult::polarAsc)},
    };
}

// Takes the whole days from the two dates and the rest from the clock times. A reading of 00:30 on
// 1 January against 23:30 UTC on 31 December gives 1 day, so 86400 + 1800 - 84600 = 3600 s, a
// shift of one hour. Rounding the day difference removes any floating-point error, and the clock
// times stay exact integers.
Duration HoroscopeDetailsModel::shiftBetween(const DateTime& reading, const DateTime& utc, int calendarType) {
    const double days = DateTimeExtension::toJulianDay(dateOnly(reading), calendarType) -
                        DateTimeExtension::toJulianDay(dateOnly(utc), calendarType);
    return Duration(std::llround(days) * 86'400'000'000LL + timeOfDayMicros(reading) - timeOfDayMicros(utc));
}

std::optional<Duration> HoroscopeDetailsModel::timeShift(const CalculationResult& chart) {
    // The owner's own reading comes first because it holds for any time rule. A chart with no open
    // owner, or without gmt, goes on to the zone below.
    if (auto owner = ownerOf(chart); owner && chart.gmt)
        return shiftBetween(owner->dateTime, chart.gmt->utc, owner->calendarType);
    if (!chart.location || chart.location->timezone.empty()) return std::nullopt;
    const auto current = RadixHoroscope::current();
    // With nothing current, the calendar flag falls back to 1.
    const int calendar = current ? current->calendarType : 1;
    const DateTime local = DoubleExtension::toDateTime(chart.julianDay, calendar, chart.location->timezone);
    // The offset is in seconds and Duration takes microseconds, so 3600 becomes 3,600,000,000; the
    // cast comes before the product to keep it in 64 bits.
    return Duration(static_cast<long long>(local.offsetSeconds) * 1'000'000LL);
}

std::shared_ptr<RadixHoroscope> HoroscopeDetailsModel::genderTarget() {
    const auto current = RadixHoroscope::current();
    if (!current) return nullptr;
    if (!SynastryHoroscope::current()) return current;
    // A synastry holds copies: the gender belongs to the open horoscope the
    // copy was made from, found by its library id.
    if (!current->id) return nullptr;
    // The id is known to be set here. Without that check two missing ids would compare equal, and
    // the first open radix horoscope without an id would be taken.
    for (const auto& h : HoroscopeManager::horoscopes())
        if (auto radix = std::dynamic_pointer_cast<RadixHoroscope>(h); radix && radix->id == current->id)
            return radix;
    return nullptr;
}

bool HoroscopeDetailsModel::setGender(int genderId) {
    const auto target = genderTarget();
    if (!target) return false;
    // The gender and the modified mark are written before any change is announced, so handlers
    // find the new values.
    target->genderId = genderId;
    target->isModified = true;
    const auto shown = RadixHoroscope::current();
    // The two differ only for a synastry, where the shown chart is a copy. The copy takes the
    // gender as well, or the table would go on showing the old one, but only the target is marked
    // modified.
    if (shown && shown != target) {
        shown->genderId = genderId;
        HoroscopeManager::triggerChanged(target);
        // The synastry's chart is not the changed horoscope's: tell the
        // tables themselves.
        AstrogramController::publishChange();
        return true;
    }
    HoroscopeManager::triggerChanged(target);
    return true;
}

}  // namespace nb
