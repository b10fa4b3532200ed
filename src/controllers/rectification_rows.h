#pragma once
// What the tabs of the rectification workbench show of each life event,
// without widgets: the events tab's cells (priority, name with analogies,
// date with the native's age, solar-return house with the place, the
// acceptance mark), the directions tab's cells (the four direction families
// with their coloured glyph pairs and directed positions) and the analysis
// tab's texts (settings rows, the direction table's headings and aspect
// records). The views turn the styled runs into labels.
#include <optional>
#include <string>
#include <vector>

#include "models/primary_correction_result.h"
#include "controllers/rich_text.h"
#include "extensions/date_time.h"
#include "models/life_event.h"
#include "models/ui_colors.h"

namespace nb {

namespace RectificationRows {

// The colours that carry a meaning in the workbench.
inline constexpr Argb kGreen = 0xFF4CAF50;      // VALID, accepted
inline constexpr Argb kBlue = 0xFF42A5F5;       // WITH_CONJUNCTION
inline constexpr Argb kAmber = 0xFFFFC107;      // ONLY_DETERMINER, accepted with determining
inline constexpr Argb kRedAccent = 0xFFFF5252;  // an active event without analogies
inline constexpr Argb kGrey = 0xFF9E9E9E;       // the name line of the directions tab

// The colour of a matching type; none for NONE (the text or aspect colour
// applies).
std::optional<Argb> matchingColour(PrimaryDirectionMatchingType type);

// ---- acceptance mark (events tab)
enum class MarkShape { none, filled, outlined };
struct AcceptanceMark {
    MarkShape shape = MarkShape::none;
    Argb colour = 0;
    std::string tooltip;
    bool operator==(const AcceptanceMark&) const = default;
};
// Only an active event whose result is valid has a mark: filled green when
// its matching type is VALID, outlined green for WITH_CONJUNCTION, outlined
// amber otherwise.
AcceptanceMark acceptanceOf(const LifeEvent& event);

// ---- events tab
// "33 év 9 hónap 22 nap (12 345 nap)": the span from the birth to the event
// in years, months and days, and in whole days (truncated toward zero).
std::string ageText(const DateTime& event, const DateTime& birth);
// "1.", the house numbers joined by ", " ("I, 2, X").
std::string priorityText(int priority);
std::string housesText(const std::vector<int>& houses);

// A cell of two lines: the first one line, the second smaller below it.
struct TwoLines {
    RichText first, second;
    // Both lines' text, joined by a line break.
    std::string text() const { return first.text() + "\n" + second.text(); }
};

struct EventRow {
    RichText priority;  // "1."
    TwoLines event;     // the name, then the analogies
    TwoLines date;      // the date, then the age
    TwoLines solar;     // the return's house, then the event's city
    AcceptanceMark mark;
    bool inactive = false;
    bool warning = false;  // active without analogies: the event cell in red
};
EventRow eventRow(const LifeEvent& event, const DateTime& birth);

// ---- directions tab
// The direction codes in the order of the columns.
inline const std::vector<std::string> DIRECTION_CODES = {"un", "uo", "Zn", "Zo"};

struct DirectionCell {
    RichText name;       // the event's name in the first column, empty elsewhere
    RichText pairs;      // one aspect + planet glyph pair per direction
    RichText position;   // the directed axis: sign glyph and the angle in it
    int pairCount = 0;
};
// The cell of the event in the column of `code` ("un", "uo", "Zn", "Zo").
DirectionCell directionCell(const LifeEvent& event, const std::string& code, bool useColorsOnTables,
                            const UIColors& colours);
// The solar return's house ("IV"), dimmed for an inactive event.
RichText solarCell(const LifeEvent& event);

// ---- analysis tab
// The settings rows of the shown event.
std::string analogiesValue(const LifeEvent& event);       // "I, 7" or "-"
RichText determiningValue(const LifeEvent& event);        // glyphs, or "-"
std::string aspectDirectionValue(const LifeEvent& event); // "Bármilyen"
std::string priorityValue(const LifeEvent& event);        // "2. körös"
std::string solarHouseValue(const PrimaryCorrectionResult& result);  // "IV. ház"
RichText solarAnalogiesValue(const PrimaryCorrectionResult& result);

// The heading of a direction detail: code, aspect and planet glyphs
// coloured by the detail's type, then its houses on a second line.
RichText detailHeading(const PrimaryCorrectionDirectionDetail& detail, bool useColorsOnTables,
                       const UIColors& colours);
// One aspect record of a detail, on four lines: glyphs, aspect direction,
// upper or lower, the other planet's houses.
RichText aspectRecord(const PrimaryCorrectionAspect& record, bool useColorsOnTables, const UIColors& colours);
// The rows of the direction table: as many as the longest record list.
int aspectRowCount(const PrimaryCorrectionResult& result);

}  // namespace RectificationRows
}  // namespace nb
