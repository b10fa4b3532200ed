/*
 * Turns life events and their primary-correction results into styled text for the workbench: table
 * rows, direction cells, acceptance marks, headings and aspect records. The functions keep no
 * state; they read what they are given, the active texts and, for planet glyphs, the live node
 * type. In direction cells and detail headings the colour of a match comes before the aspect's
 * own. An event may have no result yet, so functions that reach a result through an event test for
 * it first.
 */
#include "controllers/rectification_rows.h"

#include <algorithm>
#include <chrono>

#include "controllers/table_texts.h"
#include "base/texts.h"
#include "extensions/number.h"
#include "extensions/string.h"

namespace nb::RectificationRows {

namespace {

constexpr double kLineSize = 12;   // second lines of the events tab
constexpr double kFirstLine = 14;  // first lines of an inactive event

std::string glyphOf(Planet p) { return TableTexts::planetGlyph(p, TableTexts::liveNodeType()); }

// The colour an aspect glyph takes when nothing else colours it.
std::optional<Argb> aspectColour(Aspect aspect, bool useColorsOnTables, const UIColors& colours) {
    // No value leaves the span in its default tone.
    if (!useColorsOnTables) return std::nullopt;
    return colours.aspect(aspect);
}

// Tone and colour are set together. Without a colour the tone stays at its default, which
// directionCell relies on to find the aspects it may grey.
TextSpan coloured(std::string text, bool glyph, std::optional<Argb> colour) {
    TextSpan s{.text = std::move(text), .glyph = glyph};
    if (colour) {
        s.tone = TextTone::colour;
        s.colour = *colour;
    }
    return s;
}

}  // namespace

// NONE gives no value, which lets callers fall back on the aspect's own colour.
std::optional<Argb> matchingColour(PrimaryDirectionMatchingType type) {
    switch (type) {
        case PrimaryDirectionMatchingType::NONE: return std::nullopt;
        case PrimaryDirectionMatchingType::VALID: return kGreen;
        case PrimaryDirectionMatchingType::WITH_CONJUNCTION: return kBlue;
        case PrimaryDirectionMatchingType::ONLY_DETERMINER: return kAmber;
    }
    return kAmber;
}

AcceptanceMark acceptanceOf(const LifeEvent& event) {
    // The order of the tests matters: the result is read only once it is known to exist. An
    // inactive event gets the empty mark even when its result is valid.
    if (!event.isActive || !event.result || !event.result->isValid()) return {};
    const auto& t = Texts::get();
    // The outline tells WITH_CONJUNCTION from VALID, as both are green here, while matchingColour
    // gives the former blue. Every other type takes the amber outline.
    switch (event.result->matchingType()) {
        case PrimaryDirectionMatchingType::VALID: return {MarkShape::filled, kGreen, t.rectTipAccepted()};
        case PrimaryDirectionMatchingType::WITH_CONJUNCTION:
            return {MarkShape::outlined, kGreen, t.rectTipAccepted()};
        default: return {MarkShape::outlined, kAmber, t.rectTipAcceptedWithDetermining()};
    }
}

std::string ageText(const DateTime& event, const DateTime& birth) {
    const Duration span = event.difference(birth);
    // The cast cuts towards zero: 36 hours count as 1 day, and an event 36 hours before the birth
    // as -1.
    const long long days = std::chrono::duration_cast<std::chrono::duration<long long, std::ratio<86400>>>(span).count();
    return DurationExtension::format(span) + " (" + Texts::get().rectDayCount(NumExtension::format(days)) + ")";
}

std::string priorityText(int priority) { return std::to_string(priority) + "."; }

// An empty list gives an empty string, so callers that want a dash or a message test for it
// themselves.
std::string housesText(const std::vector<int>& houses) {
    std::string s;
    for (std::size_t i = 0; i < houses.size(); ++i) {
        if (i) s += ", ";
        s += NumExtension::toHouseString(houses[i]);
    }
    return s;
}

EventRow eventRow(const LifeEvent& event, const DateTime& birth) {
    const auto& t = Texts::get();
    EventRow row;
    row.inactive = !event.isActive;
    // Only an active event can carry the warning.
    row.warning = event.isActive && event.analogies.empty();
    row.mark = acceptanceOf(event);
    row.priority.plain(priorityText(event.priority));

    // First and second line of a cell in the row's style.
    auto cell = [&](std::string first, bool firstItalic, std::string second, bool warn) {
        TwoLines r;
        TextSpan a{.text = std::move(first), .italic = firstItalic};
        TextSpan b{.text = std::move(second), .size = kLineSize, .tone = TextTone::hint};
        // Inactive comes before the warning and restyles both lines. The second line already has
        // its small size, so only the first is resized.
        if (row.inactive) {
            a.tone = b.tone = TextTone::disabled;
            a.italic = b.italic = true;
            a.size = kFirstLine;
        } else if (warn) {
            a.tone = b.tone = TextTone::colour;
            a.colour = b.colour = kRedAccent;
        }
        r.first.add(std::move(a));
        r.second.add(std::move(b));
        return r;
    };
    const bool unnamed = event.name.empty();
    // This is the only cell that passes the warning on; the date and solar cells stay in their
    // usual tones.
    row.event = cell(unnamed ? t.lblUnnamedLifeEvent() : event.name, unnamed,
                     event.analogies.empty() ? t.rectNoAnalogiesGiven() : housesText(event.analogies), row.warning);
    // The day count in brackets is kept on one line where the text wraps.
    std::string age = ageText(event.dateTime, birth);
    // The last " (" is the one ageText put before the day count, even if the age itself held a
    // bracket. The cut falls after the blank, so the text can still wrap in front of the bracket.
    if (const auto open = age.rfind(" ("); open != std::string::npos) {
        std::string days = age.substr(open + 1);
        // The replacement holds no plain blank, so each pass leaves one fewer and the loop ends. A
        // text such as "(12 345 days)" takes two passes.
        for (std::size_t at; (at = days.find(' ')) != std::string::npos;) days.replace(at, 1, "\u00A0");
        age = age.substr(0, open + 1) + days;
    }
    row.date = cell(DateTimeExtension::YYMMDD(event.dateTime), false, std::move(age), false);
    // Zero stands both for a missing result and for a result without a house; either shows a dash.
    const int house = event.result ? event.result->solarReturn.house : 0;
    row.solar = cell(house > 0 ? TableTexts::houseText(house) : "-", false, event.location.city, false);
    return row;
}

DirectionCell directionCell(const LifeEvent& event, const std::string& code, bool useColorsOnTables,
                            const UIColors& colours) {
    DirectionCell cell;
    const bool inactive = !event.isActive;
    // Only the first direction code carries the name, so the four cells of an event show it once.
    // It is added before the result is tested, so it appears even when nothing has been
    // calculated.
    if (code == DIRECTION_CODES.front()) {
        TextSpan name{.text = event.name, .size = 10, .tone = TextTone::colour, .colour = kGrey};
        if (inactive) {
            name.tone = TextTone::disabled;
            name.italic = true;
        }
        cell.name.add(std::move(name));
    }
    if (!event.result) return cell;
    const auto& pd = event.result->primaryDirections;
    const auto& d = pd.directions;
    // List and axis start as the direct Ascendant's and are replaced together; the comma puts both
    // assignments under the one condition. The pairs and the position therefore belong to the same
    // column, and a code not tested below keeps the direct Ascendant.
    const std::vector<PrimaryDirectionListItem>* items = &d.directASC;
    double axis = pd.directAsc;
    if (code == "uo") items = &d.directMC, axis = pd.directMC;
    if (code == "Zn") items = &d.converseASC, axis = pd.converseAsc;
    if (code == "Zo") items = &d.converseMC, axis = pd.converseMC;

    for (const auto& item : *items) {
        // The match is asked for each pair, so one cell can mix matched and unmatched directions.
        const auto type = event.result->getMatchingType(code, item.planet, item.aspect);
        const auto matched = matchingColour(type);
        // The count is tested before it is raised, so the gap precedes every pair but the first:
        // three items give two gaps and a pairCount of 3.
        if (cell.pairCount++) cell.pairs.plain("  ");
        TextSpan aspect = coloured(value(item.aspect), true,
                                   matched ? matched : aspectColour(item.aspect, useColorsOnTables, colours));
        TextSpan planet = coloured(glyphOf(item.planet), true, matched);
        // In an inactive event the planet loses even its match colour, while the aspect keeps a
        // colour it has and is greyed only without one.
        if (inactive) {
            aspect.italic = planet.italic = true;
            planet.tone = TextTone::disabled;
            if (aspect.tone == TextTone::normal) aspect.tone = TextTone::disabled;
        }
        cell.pairs.add(std::move(aspect)).add(std::move(planet));
    }
    // The blank keeps the line from being empty, and pairCount stays 0, so the cell can still be
    // recognised as having no directions.
    if (cell.pairCount == 0) cell.pairs.add({.text = " ", .glyph = true});

    // The directed angle is shown whether or not any direction was found.
    TextSpan sign{.text = value(NumExtension::toZodiac(axis)), .glyph = true, .size = 11};
    TextSpan angle{.text = " " + NumExtension::toZodiacAngle(axis).toString(), .size = 11};
    for (TextSpan* s : {&sign, &angle}) {
        s->tone = inactive ? TextTone::disabled : TextTone::hint;
        s->italic = inactive;
    }
    cell.position.add(std::move(sign)).add(std::move(angle));
    return cell;
}

RichText solarCell(const LifeEvent& event) {
    const int house = event.result ? event.result->solarReturn.house : 0;
    TextSpan s{.text = house > 0 ? NumExtension::toHouseString(house) : "-"};
    if (!event.isActive) {
        // The smaller size goes with the inactive style only; an active event keeps the span's
        // default size.
        s.tone = TextTone::disabled;
        s.italic = true;
        s.size = 12;
    }
    return RichText({s});
}

std::string analogiesValue(const LifeEvent& event) {
    return event.analogies.empty() ? "-" : housesText(event.analogies);
}

RichText determiningValue(const LifeEvent& event) {
    std::string glyphs;
    for (Planet p : event.determines) glyphs += glyphOf(p);
    if (glyphs.empty()) glyphs = "-";
    return RichText({TextSpan{.text = glyphs, .glyph = true, .letterSpacing = 5}});
}

std::string aspectDirectionValue(const LifeEvent& event) { return toString(event.aspectDirection); }

std::string priorityValue(const LifeEvent& event) {
    // Priorities are 1 to 3: plain digits in the compact format of both languages.
    return Texts::get().rectPriorityRank(std::to_string(event.priority));
}

std::string solarHouseValue(const PrimaryCorrectionResult& result) {
    return result.solarReturn.house > 0 ? TableTexts::houseText(result.solarReturn.house) : "-";
}

// An empty list gives an empty text here, not the dash that determiningValue shows.
RichText solarAnalogiesValue(const PrimaryCorrectionResult& result) {
    std::string glyphs;
    for (Planet p : result.houseAnalogies) glyphs += glyphOf(p);
    RichText r;
    if (!glyphs.empty()) r.add({.text = glyphs, .glyph = true, .letterSpacing = 2});
    return r;
}

RichText detailHeading(const PrimaryCorrectionDirectionDetail& detail, bool useColorsOnTables,
                       const UIColors& colours) {
    // A match colours the direction code, the aspect and the planet alike. Without one only the
    // aspect can take a colour, and only when tables are coloured.
    const auto matched = matchingColour(detail.type);
    RichText r;
    r.add(coloured(detail.direction + "  ", true, matched));
    r.add(coloured(value(detail.aspect), true, matched ? matched : aspectColour(detail.aspect, useColorsOnTables, colours)));
    r.add(coloured("  " + glyphOf(detail.planet), true, matched));
    r.add({.text = "\n" + housesText(detail.analogies), .size = 12, .weight = 500, .tone = TextTone::primary});
    return r;
}

RichText aspectRecord(const PrimaryCorrectionAspect& record, bool useColorsOnTables, const UIColors& colours) {
    const auto& t = Texts::get();
    // Only VALID colours the whole line. The other matching types, WITH_CONJUNCTION included,
    // leave it plain except for the aspect's own colour, unlike in detailHeading.
    const bool valid = record.matchingType == PrimaryDirectionMatchingType::VALID;
    const std::optional<Argb> lineColour = valid ? std::optional<Argb>(kGreen) : std::nullopt;
    // The label holds the glyphs at character positions 0, 3 and 6.
    const std::string& label = record.aspect;
    // Each glyph is taken as a single byte, so the label must hold one-byte characters for
    // positions 3 and 6 to be right. A label that is too short gives an empty string in place of
    // the missing glyph, where substr alone could throw.
    auto at = [&](std::size_t i) { return i < label.size() ? label.substr(i, 1) : std::string(); };
    RichText r;
    std::string lead;
    // A weak reference is shown by one more planet glyph in front of the label's own three.
    if (record.isWeakReference) lead = glyphOf(record.planet) + " ";
    r.add(coloured(lead + at(0) + " ", true, lineColour));
    r.add(coloured(at(3), true, valid ? lineColour : aspectColour(record.aspectType, useColorsOnTables, colours)));
    r.add(coloured(" " + at(6), true, lineColour));
    std::string direction = toString(record.aspectDirection);
    r.add({.text = "\n" + StringExtension::toLowerCase(direction), .size = 12, .weight = 300});
    r.add({.text = "\n" + (record.isUpper ? t.rectUpper() : t.rectLower()), .size = 12, .weight = 300});
    r.add({.text = "\n" + housesText(record.analogies), .size = 12, .weight = 500, .tone = TextTone::primary});
    return r;
}

// The longest aspect list sets the height: details with 2, 5 and 3 aspects give 5 rows, and no
// details give 0. Shorter lists are not padded, so a row index must be checked against each
// detail's own size.
int aspectRowCount(const PrimaryCorrectionResult& result) {
    std::size_t rows = 0;
    for (const auto& d : result.details) rows = std::max(rows, d.aspects.size());
    return static_cast<int>(rows);
}

}  // namespace nb::RectificationRows
