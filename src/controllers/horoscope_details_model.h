#pragma once
// The horoscope details table without its widgets: the interpretive
// findings of a chart (hidden ascendant and house, hyleg, anareta, injured
// model, strongest house and house of fate, fate type, personality,
// seasonal divisions), the rows of its three tables, and the gender pick of
// the injured-model row.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/fate_type_result.h"
#include "models/injured_model_result.h"
#include "models/seasonal_division_entry.h"
#include "controllers/rich_text.h"
#include "extensions/date_time.h"
#include "extensions/duration.h"
#include "models/scoring_item.h"

namespace nb {

class CalculationResult;
class RadixHoroscope;

struct HoroscopeFindings {
    ScoringMap scoring;
    std::optional<Zodiac> hiddenAsc;
    std::optional<int> hiddenHouse;
    ScoreKey hyleg = Axes::ASC;
    std::optional<Planet> anareta;
    std::optional<InjuredModelResult> injuredModel;  // none while the gender is not given
    int strongestHouse = -1;                          // -1: the highest count is shared
    int fateHouse = -1;
    FateTypeResult fateType;
    std::vector<SeasonalDivisionEntry> seasonalDivisions;
};

struct DetailRow {
    std::string label;   // shown followed by ":"
    RichText value;
    // The injured-model row of a chart without gender: the prompt and the
    // two gender buttons instead of a value.
    bool genderPrompt = false;
};

class HoroscopeDetailsModel {
public:
    HoroscopeDetailsModel() = delete;

    static HoroscopeFindings calculate(const CalculationResult& chart, int genderId);

    // The house of fate: four houses on from the strongest (1..8 give
    // 5..12, 9..12 give 1..4); -1 stays -1.
    static int fateHouse(int strongestHouse);
    // "IV. house", or "individually assessed" for -1.
    static std::string houseOrAssessed(int house);
    // Delta T (kept in days) as seconds with one decimal and the unit
    // ("69.2 s").
    static std::string deltaTText(double days);

    // Ten rows: hidden ASC, hidden house, hyleg, anareta, injured model,
    // strongest house, house of fate, type of fate, personality, seasonal
    // divisions.
    static std::vector<DetailRow> summaryRows(const HoroscopeFindings& findings);
    // Six rows: Julian day, GMT, time shift, daylight saving, sidereal
    // time, ARMC; "-" without a chart.
    static std::vector<DetailRow> timeRows(const CalculationResult* chart);
    // Eight rows: delta T, obliquity, nutation, ayanamsa and the four points.
    static std::vector<DetailRow> otherRows(const CalculationResult* chart);

    // The shift the chart was cast with: the local reading less universal
    // time for the chart of an open horoscope (whatever its rule: a zone,
    // local mean or apparent time, an entered offset), else the offset of
    // the chart's zone at its moment. None without a zone or place.
    static std::optional<Duration> timeShift(const CalculationResult& chart);
    // The difference of a local reading and its universal time, both with
    // their fields in the calendar of the flag.
    static Duration shiftBetween(const DateTime& reading, const DateTime& utc, int calendarType);

    // ---- the gender pick
    // The horoscope the gender buttons write: the current radix horoscope;
    // for a synastry the open stored horoscope the shown chart was copied
    // from. None when there is no such horoscope (the buttons are disabled).
    static std::shared_ptr<RadixHoroscope> genderTarget();
    // Writes the gender (1 male, 2 female) into the target, marks it
    // modified and publishes its change; a synastry's chart copy takes the
    // gender too and the chart is announced changed. False without a target.
    static bool setGender(int genderId);
};

}  // namespace nb
