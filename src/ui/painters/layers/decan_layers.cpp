/*
 * Draws a wheel of twelve sign sectors with planets grouped by decan sign, and handles picking one
 * of those signs. Both layers take their groups from decanGroups when constructed, so a later
 * change to the chart or settings needs new layers. A tap reaches toggle, which stores the new
 * selection through select, reports it to the callback and then publishes the change. The next
 * paint shades the sectors from the stored number. Map keys and loop indices run from 0 to 11,
 * while a selected decan runs from 1 to 12.
 */
#include "ui/painters/layers/decan_layers.h"

#include "controllers/astrogram_controller.h"
#include "base/event_names.h"
#include "base/events.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"

namespace nb {

using ChartGeometry::pointAt;

namespace {

// Signs 0 to 2 and 9 to 11 lie on the left half of the wheel, whose texts
// run outward to the left.
bool onLeftHalf(int sign) { return sign <= 2 || sign >= 9; }

// The geometry the touchable areas are made for: an 800 x 800 canvas, the
// wheel started at 0 Aries.
constexpr Point kAreaCentre{400, 400};

}  // namespace

// A sign that rules no planet's decan gets no key, since operator[] creates entries only on a
// push. Readers therefore use find and treat a missing key as an empty group.
DecanGroups decanGroups(const CalculationResult& result, bool onlyShown) {
    const ChartSettings s = ChartSettings::live();
    DecanGroups groups;
    for (const auto& p : result.planets) {
        if (!p || isLunarNode(p->planet)) continue;
        if (onlyShown && !s.planetShown(p->glyph)) continue;
        groups[index(NumExtension::toDecade(p->longitude))].push_back(p->planet);
    }
    return groups;
}

// ------------------------------------------------------------------ wheel

DecadesLayer::DecadesLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                           std::shared_ptr<const AstrogramPainterSettings> selection)
    : Layer(context, std::move(result)),
      decans(decanGroups(*this->result, true)),
      selection(std::move(selection)),
      lineColor(context.outlineColor()),
      signColor(context.primary) {}

void DecadesLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                         Point centerOffset) {
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const std::optional<int> selected = selection ? selection->selectedDecade : std::nullopt;
    const Paint thin = Paint::stroke(lineColor, 0.5);
    canvas.drawCircle(c, 40, thin);
    canvas.drawCircle(c, 2, thin);
    for (int k = 0; k < 12; ++k) {
        canvas.drawLine(pointAt(c, startLongitude, 30.0 * k, 300), pointAt(c, startLongitude, 30.0 * k, 40), thin);
        const double middle = 30.0 * k + 15;
        const auto it = decans.find(k);
        const bool has = it != decans.end() && !it->second.empty();
        // The selection counts from 1 and k from 0, so selected decan 1 matches k = 0.
        const bool isSelected = selected && *selected == k + 1;

        DrawTextOptions sign;
        sign.fontFamily = kGlyphFont;
        sign.fontSize = 25;
        sign.fontWeight = has ? 500 : 400;
        // A sign without planets stays faded even when it is the selected one; the highlight needs
        // both.
        const Argb signText = !has ? ColorExtension::withAlpha(signColor, 50)
                              : isSelected ? context.highlight
                                           : signColor;
        CanvasExtension::drawText(canvas, value(fromIndex<Zodiac>(k)), pointAt(c, startLongitude, middle, 90),
                                  signText, sign);
        if (!has) continue;

        std::string letters;
        for (Planet p : it->second) letters += value(p);
        DrawTextOptions planets;
        planets.fontFamily = kGlyphFont;
        planets.fontSize = 25;
        // The anchor is the text's inner end, so a longer row of letters grows away from the wheel
        // instead of into it.
        planets.alignment = onLeftHalf(k) ? Alignment::centerRight() : Alignment::centerLeft();
        CanvasExtension::drawText(canvas, letters, pointAt(c, startLongitude, middle, 330),
                                  isSelected ? context.highlight : planetColor, planets);
    }
}

// ------------------------------------------------------------------ selection

DecadeSlicesLayer::DecadeSlicesLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                                     std::optional<int> selectedDecade, SelectionChanged onSelectionChanged)
    : Layer(context, std::move(result)),
      decans(decanGroups(*this->result, false)),
      selectedDecade(selectedDecade),
      onSelectionChanged_(std::move(onSelectionChanged)) {
    // The areas are laid out once, for the fixed centre and a start longitude of 0, at the radii
    // 90 and 330 where DecadesLayer::paint puts its texts; a radius changed in one place must
    // change in the other. The tap handlers capture this, so the areas must not outlive the layer
    // or be copied to another one.
    for (const auto& [a, planets] : decans) {
        if (planets.empty()) continue;
        const double middle = 30.0 * a + 15;
        const int number = a + 1;
        auto tap = [this, number] { toggle(number); };
        TouchableArea glyph;
        glyph.rect = Rect::fromCenter(pointAt(kAreaCentre, 0, middle, 90), 28, 28);
        glyph.onTap = tap;
        glyph.object = a;
        touchableAreas.push_back(std::move(glyph));

        const Point row = pointAt(kAreaCentre, 0, middle, 330);
        // Allows 25 units per letter, the font size of the row: three planets give an area 75
        // wide, stretching outward from the anchor.
        const double length = 25.0 * static_cast<double>(planets.size());
        TouchableArea letters;
        letters.rect = onLeftHalf(a) ? Rect{row.x - length, row.y - 14, row.x, row.y + 14}
                                     : Rect{row.x, row.y - 14, row.x + length, row.y + 14};
        letters.onTap = tap;
        letters.object = a;
        touchableAreas.push_back(std::move(letters));
    }
}

// Stores the number before calling the callback and publishes nothing itself, which leaves that to
// the caller.
void DecadeSlicesLayer::select(std::optional<int> number) {
    selectedDecade = number;
    if (onSelectionChanged_) onSelectionChanged_(number);
}

void DecadeSlicesLayer::toggle(int number) {
    // An empty selection never equals a number, so the first tap selects and a second tap on the
    // same sign clears.
    select(selectedDecade == number ? std::nullopt : std::optional<int>(number));
    AstrogramController::publishChange();
}

void DecadeSlicesLayer::onTapOutside() { select(std::nullopt); }

void DecadeSlicesLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                              Point centerOffset) {
    if (!selectedDecade) return;
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const int s = *selectedDecade;
    const int opposite = NumExtension::toOppositeHouse(s);  // the sign six on
    // The selected sign has index s - 1, so three on is s + 2; for s = 11 that is 13 % 12 = 1.
    const int square = (s + 2) % 12;                        // index of the sign three on
    int arrows = 0;
    // Covers the selected sign and the six after it. i runs on past 11 while k wraps: s = 10 gives
    // i from 9 to 15 and k = 9, 10, 11, 0, 1, 2, 3.
    for (int i = s - 1; i <= s + 5; ++i) {
        const int k = i % 12;
        const int n = k + 1;
        const auto it = decans.find(k);
        const bool has = it != decans.end() && !it->second.empty();
        const bool red = has && (n == opposite || k == square);
        // The selected sign is shaded even without planets; the others need some.
        if (n != s && !has) continue;

        const Argb color = n == s ? context.highlight : red ? kRed : kGreen;
        const double from = 30.0 * k, to = from + 30;
        const double R = n == s ? 310 : 300;
        Path slice;
        // Runs in along the first edge, along the inner circle to the next sign, out again and
        // back along the rim. The two arcs must turn opposite ways to outline the ring segment.
        slice.moveTo(pointAt(c, startLongitude, from, R))
            .lineTo(pointAt(c, startLongitude, from, 40))
            .arcTo(pointAt(c, startLongitude, to, 40), 40, /*clockwise=*/false)
            .lineTo(pointAt(c, startLongitude, to, R))
            .arcTo(pointAt(c, startLongitude, from, R), R, /*clockwise=*/true)
            .close();
        canvas.drawPath(slice, Paint::fill(ColorExtension::withAlpha(color, kSliceAlpha)));

        if (!has || red || n == s) continue;
        // Each arrow gets its own radius, 20 further out than the last, so they don't overlap. At
        // most four signs can be green, which keeps J between 150 and 210.
        const double J = 150 + 20.0 * arrows;
        const double start = 30.0 * s - 15;  // the middle of the selected sign
        // Uses the unwrapped i so that end stays greater than start: s = 10 and i = 12 give 285
        // and 375. The sweep is 30 to 150 degrees, always under half a circle.
        const double end = 30.0 * i + 15;    // the middle of this one
        Path arc;
        arc.moveTo(pointAt(c, startLongitude, start, J)).arcTo(pointAt(c, startLongitude, end, J), J, false);
        canvas.drawPath(arc, Paint::stroke(kGreen, 2));
        canvas.drawCircle(pointAt(c, startLongitude, start, J), 3, Paint::fill(kGreen));
        Path head;
        // The tip lies 2 degrees past the end of the arc and the barbs 1 degree before it, 5 units
        // to either side; the point at end itself notches the back.
        head.moveTo(pointAt(c, startLongitude, end + 2, J))
            .lineTo(pointAt(c, startLongitude, end - 1, J - 5))
            .lineTo(pointAt(c, startLongitude, end, J))
            .lineTo(pointAt(c, startLongitude, end - 1, J + 5))
            .close();
        canvas.drawPath(head, Paint::fill(kGreen));
        // Counts only arrows drawn, so skipped and red signs leave no gap between the radii.
        ++arrows;
    }
}

}  // namespace nb
