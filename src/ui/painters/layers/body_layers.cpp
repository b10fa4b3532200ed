/*
 * Places and draws the aspects, planets and fixed stars of a chart. The constructors filter the
 * bodies by the visible list and the settings; those of planets and stars also sort them and store
 * spread positions in plotPosition. paint() then uses longitude for aspect lines and the true end
 * of ticks, and the plotted position for glyphs and labels. The bodies are shared objects, so
 * AspectsLayer can keep clear of the degree labels once a PlanetsLayer has spread the same
 * planets.
 */
#include "ui/painters/layers/body_layers.h"

#include <algorithm>
#include <cmath>

#include "extensions/canvas_spreading.h"
#include "extensions/number.h"
#include "models/calculation_result.h"
#include "ui/painters/chart_settings.h"

namespace nb {

using ChartGeometry::pointAt;

// Spreads a copy of the longitudes and writes the results back by index, leaving longitude
// untouched. Both callers in this file sort the bodies by longitude first.
template <class Body>
void preventOverlapping(const std::vector<std::shared_ptr<Body>>& bodies, double minimum, SpreadRule rule) {
    std::vector<double> p;
    p.reserve(bodies.size());
    for (const auto& b : bodies) p.push_back(b->longitude);
    if (rule == SpreadRule::withinSigns)
        LabelSpreading::spreadOnCircle(p, minimum, LabelSpreading::signSectors(p, kWithinSignMargin));
    else
        LabelSpreading::spreadOnCircle(p, minimum);
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->plotPosition = p[i];
}
// The template's body is visible only here, so each body type used from other sources needs an
// instantiation like these or fails to link.
template void preventOverlapping<PlanetInfo>(const std::vector<std::shared_ptr<PlanetInfo>>&, double, SpreadRule);
template void preventOverlapping<FixedStarObject>(const std::vector<std::shared_ptr<FixedStarObject>>&, double,
                                                  SpreadRule);

namespace {

// An absent list gives false. Callers for whom no list means no filter have to test the list
// itself first.
bool contains(const std::optional<std::vector<Planet>>& list, Planet p) {
    return list && std::find(list->begin(), list->end(), p) != list->end();
}

// Stable, so bodies at the same longitude keep their order in the list and do not change places
// from one build to the next.
template <class Body>
void sortByLongitude(std::vector<std::shared_ptr<Body>>& v) {
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a->longitude < b->longitude; });
}

double plotted(const AstroObject& b) { return b.plotPosition.value_or(b.longitude); }

}  // namespace

// ------------------------------------------------------------------ aspects

AspectsLayer::AspectsLayer(ThemeColors context, std::optional<std::vector<Planet>> highlightedPlanets,
                           std::shared_ptr<CalculationResult> result, std::optional<Planet> selectedPlanet,
                           std::optional<std::vector<Planet>> visiblePlanets)
    : Layer(context, std::move(result)), selectedPlanet(selectedPlanet) {
    const ChartSettings s = ChartSettings::live();
    for (const auto& p : this->result->planets) {
        if (visiblePlanets && !contains(visiblePlanets, p->planet)) continue;
        if (!s.planetShown(p->glyph)) continue;
        shownGlyphs.push_back(p->glyph);
    }
    if (highlightedPlanets) {
        // Engaged even for an empty list: paint() then drops every aspect, whereas an absent list
        // means no highlighting at all.
        highlightedGlyphs.emplace();
        for (Planet p : *highlightedPlanets) highlightedGlyphs->push_back(value(p));
    }
}

// A planet's line ends at radius 240, where the inner tick of its glyph also ends; other bodies
// end at 190. The true longitude is used, so spreading the glyphs does not bend the aspects.
Point AspectsLayer::lineEnd(Point centre, double startLongitude, const AstroObject& body) {
    const bool planet = dynamic_cast<const PlanetInfo*>(&body) != nullptr;
    return pointAt(centre, startLongitude, body.longitude, planet ? 240 : 190);
}

// Returns the colour actually used, alpha included, so that the aspect's glyph matches its line.
Argb AspectsLayer::strokeLine(Canvas& canvas, const ChartSettings& s, const AspectInfo& a, Point from, Point to) {
    Argb color = s.aspectColor(a.aspect);
    if (s.record.aspectLineDesign == AspectLineDesign::OPACITY) {
        // A ratio of 0.75 gives alpha 191 and width 3. A ratio of 0.2 would give 51 and 0.8 and is
        // raised to 128 and 1, so weak aspects stay visible.
        const int alpha = a.isExact ? 255 : static_cast<int>(std::max(a.ratio * 255, 128.0));
        const double w = a.isExact ? 5 : std::max(a.ratio * 4, 1.0);
        color = ColorExtension::withAlpha(color, alpha);
        canvas.drawLine(from, to, Paint::stroke(color, w, StrokeCap::round));
    } else if (a.isExact) {
        canvas.drawLine(from, to, Paint::stroke(color, 1, StrokeCap::butt));
    } else {
        // The pattern tightens as the aspect gets stronger: ratio 0 gives 9 and 10, ratio 0.75
        // gives 2.25 and 2.5.
        const double k = 1 - a.ratio;
        CanvasExtension::drawDashedLine(canvas, from, to, {9 * k, 10 * k}, Paint::stroke(color, 1, StrokeCap::butt));
    }
    return color;
}

void AspectsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                         Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);
    auto has = [](const std::vector<std::string>& v, const std::string& g) {
        return std::find(v.begin(), v.end(), g) != v.end();
    };
    auto isAngle = [](const std::string& g) { return g == "n" || g == "o"; };
    const std::string selectedGlyph = selectedPlanet ? value(*selectedPlanet) : std::string();

    // The lines first, then every glyph over all of them.
    std::vector<Mark> marks;
    for (const AspectInfo& a : result->aspects) {
        if (!a.first || !a.second || !a.pairUpper || !a.pairLower) continue;
        if (!s.aspectShown(value(a.aspect))) continue;
        const std::string& up = a.pairUpper->glyph;
        const std::string& low = a.pairLower->glyph;
        if (!s.record.showAscDesc && (up == "n" || low == "n")) continue;
        if (!s.record.showMcIc && (up == "o" || low == "o")) continue;
        const std::string& g1 = a.first->glyph;
        const std::string& g2 = a.second->glyph;
        // shownGlyphs is filled from the planets alone, so the angles are let through here; their
        // own switches were applied just above.
        if (!has(shownGlyphs, g1) && !isAngle(g1)) continue;
        if (!has(shownGlyphs, g2) && !isAngle(g2)) continue;
        if (highlightedGlyphs) {
            if (!has(*highlightedGlyphs, g1) || !has(*highlightedGlyphs, g2)) continue;
            // Without this, aspects among the partners would stay. With A selected and B and C as
            // its partners, all three are highlighted and an aspect of B with C passes the test
            // above.
            if (selectedPlanet && up != selectedGlyph && low != selectedGlyph) continue;
        }
        const Point p1 = lineEnd(c, startLongitude, *a.pairUpper);
        const Point p2 = lineEnd(c, startLongitude, *a.pairLower);
        // The mark points into result->aspects, which must not change until drawGlyphs has
        // finished.
        marks.push_back({&a, p1, p2, strokeLine(canvas, s, a, p1, p2)});
    }
    drawGlyphs(canvas, marks, c, startLongitude);
}

namespace {
constexpr double kGlyphHalo = 6.5;  // radius of the halo under an aspect glyph
constexpr double kSignHalo = 5;     // and under its direction sign

// What one aspect glyph covers: the glyph on its point and the direction
// sign 10 pixels below it, each about its font size across.
Rect glyphFootprint(Point m) { return Rect{m.x - 6, m.y - 6, m.x + 6, m.y + 15}; }

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
}  // namespace

// Places greedily: taken starts with the labels to avoid, and each glyph that finds room adds its
// own box for the later ones to miss. Drawing starts only when every place is settled, so no halo
// can cover a glyph.
void AspectsLayer::drawGlyphs(Canvas& canvas, const std::vector<Mark>& marks, Point c, double startLongitude) {
    // Stronger aspects choose their place first: exact ones, then by strength.
    std::vector<std::size_t> order(marks.size());
    // Indices are sorted instead of the marks. Being stable, the sort leaves aspects of equal
    // strength in the order of the result.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const AspectInfo& a = *marks[x].aspect;
        const AspectInfo& b = *marks[y].aspect;
        if (a.isExact != b.isExact) return a.isExact;
        return a.ratio > b.ratio;
    });
    // The planets' degree labels (degrees centred on their point, raised
    // minutes to the right) and the painter's house labels are kept clear.
    std::vector<Rect> taken;
    if (ChartSettings::live().record.showPlanetPositions)
        for (const auto& p : result->planets)
            if (p->plotPosition && std::find(shownGlyphs.begin(), shownGlyphs.end(), p->glyph) != shownGlyphs.end()) {
                // Radius 220 has to match the one at which PlanetsLayer::paint draws the
                // positions. Planets that have not been spread have no plotPosition and reserve no
                // box.
                const Point a = pointAt(c, startLongitude, *p->plotPosition, 220);
                taken.push_back({a.x - 11, a.y - 9, a.x + 23, a.y + 8});
            }
    LabelAreas areas;
    if (keepClear) areas = keepClear(canvas, c, startLongitude);
    taken.insert(taken.end(), areas.boxes.begin(), areas.boxes.end());
    // Clamping the centre to the box gives the box's nearest point. With the centre at (0, 0) and
    // a box from (10, -6) to (22, 15) that is (10, 0), so the box counts as inside for a disc
    // radius above 10.
    auto inDisc = [&](const Rect& box) {
        const double dx = std::clamp(c.x, box.left, box.right) - c.x;
        const double dy = std::clamp(c.y, box.top, box.bottom) - c.y;
        return std::hypot(dx, dy) < areas.discRadius;
    };

    DrawTextOptions glyph;
    glyph.fontFamily = kGlyphFont;
    glyph.fontSize = 10;
    glyph.shadows = chartTextShadows();
    DrawTextOptions sign;
    sign.fontSize = 10;
    sign.fontWeight = 600;
    sign.shadows = chartTextShadows();
    std::vector<std::pair<const Mark*, Point>> placed;
    for (std::size_t i : order) {
        const Mark& mark = marks[i];
        // The middle of the line, else a little to either side; a glyph that
        // would cover another is left out (its line still shows the aspect).
        const double length = std::hypot(mark.to.x - mark.from.x, mark.to.y - mark.from.y);
        for (double t : {0.5, 0.38, 0.62, 0.26, 0.74, 0.15, 0.85}) {
            // Away from the middle a glyph must stay 20 pixels from both ends of the line. On a
            // line of 100 pixels 0.26 is allowed and 0.15 is skipped, while the middle is tried at
            // any length.
            if (t != 0.5 && length * std::min(t, 1 - t) < 20) continue;
            const Point m = mark.from + (mark.to - mark.from) * t;
            const Rect box = glyphFootprint(m);
            if (!inDisc(box) &&
                std::none_of(taken.begin(), taken.end(), [&](const Rect& r) { return overlaps(r, box); })) {
                placed.emplace_back(&mark, m);
                taken.push_back(box);
                break;
            }
        }
    }
    if (placed.empty()) return;
    // Halos in the disc's colour (one fill for all) let the glyphs read on any line.
    Path halos;
    // A circle is made of two half arcs, because an arc from a point back to itself does not
    // determine a circle.
    auto disc = [&](Point m, double r) {
        halos.moveTo({m.x + r, m.y}).arcTo({m.x - r, m.y}, r, true).arcTo({m.x + r, m.y}, r, true).close();
    };
    // The centres are 10 pixels apart and the radii add up to 11.5, so the two halos of an aspect
    // overlap and form one unbroken background.
    for (const auto& [mark, m] : placed) {
        disc(m, kGlyphHalo);
        disc({m.x, m.y + 10}, kSignHalo);
    }
    canvas.drawPath(halos, Paint::fill(context.tertiaryContainer));
    for (const auto& [mark, m] : placed) {
        CanvasExtension::drawText(canvas, value(mark->aspect->aspect), m, mark->color, glyph);
        const AspectDirection d = mark->aspect->direction;
        const char* dir = d == AspectDirection::APPROACHING ? "+" : d == AspectDirection::RECENDING ? "-" : "=";
        CanvasExtension::drawText(canvas, dir, {m.x, m.y + 10}, mark->color, sign);
    }
}

// ------------------------------------------------------------------ planets

std::string PlanetsLayer::glyphOf(const PlanetInfo& p, MoonNodeType nodeType) {
    // Only the two lunar nodes have a second glyph, used for the true node; everything else is
    // drawn with the enum's own value.
    if (nodeType == MoonNodeType::TRUE_NODE) {
        if (p.planet == Planet::MOON_ASC_NODE) return "y";
        if (p.planet == Planet::MOON_DESC_NODE) return "z";
    }
    return value(p.planet);
}

Argb PlanetsLayer::glyphColour(const ChartSettings& s, Planet planet, const ThemeColors& context) {
    return ColorExtension::withContrast(s.planetColor(planet), context.tertiaryContainer, kGlyphContrast);
}

bool PlanetsLayer::outsideItsSign(double longitude, double plotted) {
    const double shown = NumExtension::normalize(plotted);
    return std::floor(NumExtension::normalize(longitude) / 30) != std::floor(shown / 30);
}

// Both marks can appear together, as "sr".
std::string PlanetsLayer::marksOf(const PlanetInfo& p) {
    std::string m;
    if (p.isStationary) m += "s";
    if (p.isRetrograde) m += "r";
    return m;
}

TextLayout PlanetsLayer::drawGlyph(Canvas& canvas, const PlanetInfo& p, MoonNodeType nodeType, Point at,
                                   Argb colour) {
    DrawTextOptions g;
    g.fontFamily = kGlyphFont;
    g.fontSize = 25;
    const TextLayout glyph = CanvasExtension::drawText(canvas, glyphOf(p, nodeType), at, colour, g);
    const std::string marks = marksOf(p);
    if (!marks.empty()) {
        DrawTextOptions m;
        m.fontFamily = kGlyphFont;
        // The marks are placed from the measured size of the glyph, near its lower right corner. A
        // glyph 20 wide and 26 high at (100, 100) puts them at (105, 111).
        m.fontSize = 11.25;
        m.alignment = Alignment::centerLeft();
        CanvasExtension::drawText(canvas, marks, {at.x + glyph.width / 2 - 5, at.y + glyph.height / 2 - 2}, colour,
                                  m);
    }
    return glyph;
}

PlanetsLayer::PlanetsLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                           bool showPlanetPositions, std::optional<std::vector<Planet>> visiblePlanets,
                           PlanetsLayerOptions options)
    : Layer(context, std::move(result)),
      visiblePlanets(std::move(visiblePlanets)),
      highlightedPlanets(std::move(options.highlightedPlanets)),
      selectedPlanet(options.selectedPlanet),
      showPlanetPositions(showPlanetPositions),
      canSelect(options.canSelect),
      width(options.width),
      height(options.height),
      centerOffset(options.centerOffset),
      lineColor(context.outlineColor()),
      textColor(context.bodyTextOr(0xFF909090)),
      selection(std::move(options.selection)) {
    const ChartSettings s = ChartSettings::live();
    for (const auto& p : this->result->planets) {
        // Reads the member, because the parameter of the same name has been moved from.
        if (this->visiblePlanets && !contains(this->visiblePlanets, p->planet)) continue;
        if (!s.planetShown(p->glyph)) continue;
        planets.push_back(p);
    }
    sortByLongitude(planets);
    // Eight degrees at the glyph radius of 270 are about 38 pixels, enough for glyphs of size 25.
    preventOverlapping(planets, 8, SpreadRule::withinSigns);
    // The touch areas use the size and offset from the options and start at the ascendant, or at 0
    // without one. paint() receives its own geometry, and the two must agree for a tap to hit the
    // glyph that is drawn.
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const double asc = this->result->ASC ? this->result->ASC->longitude : 0;
    for (const auto& p : planets) {
        TouchableArea area;
        area.rect = Rect::fromCenter(pointAt(c, asc, plotted(*p), 270), 30, 30);
        // The handler captures this, so the layer must stay at its address while its touch areas
        // are in use. The planet is held by its own shared pointer.
        if (canSelect) area.onTap = [this, p] { select(p); };
        area.object = p;
        touchableAreas.push_back(std::move(area));
    }
}

// Collects the tapped planet and the planets it has aspects with. Partners are found by object
// identity, so the planet must be the same object the aspects refer to.
void PlanetsLayer::select(const std::shared_ptr<PlanetInfo>& planet) {
    std::vector<Planet> list{planet->planet};
    for (const AspectInfo& a : result->aspects) {
        const AstroObject* other = nullptr;
        if (a.pairUpper.get() == planet.get())
            other = a.pairLower.get();
        else if (a.pairLower.get() == planet.get())
            other = a.pairUpper.get();
        else
            continue;
        // The cast drops partners that are not planets, and an absent partner as well.
        if (const auto* op = dynamic_cast<const PlanetInfo*>(other)) list.push_back(op->planet);
    }
    highlightedPlanets = list;
    if (selection.select) selection.select(planet->planet, list);
}

void PlanetsLayer::onTapOutside() {
    // The owner clears the chart's selection, unless highlighting is off.
    if (!selection.clear || !selection.clear()) return;
    // Reached only when clear() exists and returned true; otherwise the highlight stays.
    selectedPlanet.reset();
    highlightedPlanets.reset();
}

void PlanetsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                         Point centerOffset) {
    const ChartSettings s = ChartSettings::live();
    const Point c = ChartGeometry::center(width, height, centerOffset);

    if (selectedPlanet && s.record.showPlanetScope) {
        auto it = std::find_if(planets.begin(), planets.end(),
                               [&](const auto& p) { return p->planet == *selectedPlanet; });
        if (it != planets.end()) {
            const double L = (*it)->longitude;
            // Outlines half of the ring between radius 40 and 300, bounded by the planet's axis.
            // The inner arc has the opposite flag because it runs back; with the same one it would
            // bulge to the other side.
            Path scope;
            scope.moveTo(pointAt(c, startLongitude, L + 180, 40))
                .lineTo(pointAt(c, startLongitude, L + 180, 300))
                .arcTo(pointAt(c, startLongitude, L, 300), 300, true)
                .lineTo(pointAt(c, startLongitude, L, 40))
                .arcTo(pointAt(c, startLongitude, L + 180, 40), 40, false)
                .close();
            canvas.drawPath(scope, Paint::fill(ColorExtension::withAlpha(context.highlight, 25)));
        }
    }

    for (const auto& p : planets) {
        // Without a highlight every planet is opaque; with one, planets outside it fade to alpha
        // 25, glyph, ticks and position alike.
        const int alpha = !highlightedPlanets || contains(highlightedPlanets, p->planet) ? 255 : 25;
        const bool selected = canSelect && highlightedPlanets && selectedPlanet && p->planet == *selectedPlanet;
        const Argb glyphColor =
            selected ? context.highlight : ColorExtension::withAlpha(glyphColour(s, p->planet, context), alpha);
        const double L = p->longitude;
        const double plot = plotted(*p);

        // The ticks join the glyph to its longitude; a glyph pushed out of its
        // sign gets them as a connector in its own colour, to be followed.
        Path ticks;
        // The break between 282.5 and 257.5 is the glyph's size of 25 centred on radius 270. The
        // outer ends stay at the true longitude, the ends next to the glyph follow the plotted
        // one.
        ticks.moveTo(pointAt(c, startLongitude, L, 300))
            .lineTo(pointAt(c, startLongitude, plot, 282.5))
            .moveTo(pointAt(c, startLongitude, plot, 257.5))
            .lineTo(pointAt(c, startLongitude, L, 240));
        if (outsideItsSign(L, plot)) {
            canvas.drawPath(ticks, Paint::stroke(glyphColor, kConnectorWidth, StrokeCap::round));
        } else {
            canvas.drawPath(ticks, Paint::stroke(ColorExtension::withAlpha(lineColor, alpha), 0.5));
        }

        const Point at = pointAt(c, startLongitude, plot, 270);
        drawGlyph(canvas, *p, s.record.moonNodeType, at, glyphColor);
        if (showPlanetPositions) {
            // The label sits at the plotted place but states the true longitude, so spreading
            // never changes the numbers shown.
            const ZodiacAngle z = NumExtension::toZodiacAngle(L);
            const Point pos = pointAt(c, startLongitude, plot, 220);
            CanvasExtension::drawPosition(canvas, z.degrees, z.minutes, ColorExtension::withAlpha(textColor, alpha),
                                          chartTextShadows(), pos.x, pos.y);
        }
    }
}

// ------------------------------------------------------------------ fixed stars

std::vector<FixedStarsLayerOptions::Obstacle> FixedStarsLayerOptions::signGlyphs(double glyphRadius, double fontSize,
                                                                                 bool polarities) {
    std::vector<Obstacle> out;
    for (int i = 0; i < 12; ++i) {
        // The middles run 15, 45 and so on to 345. A font size of 20 gives a clearance of 11, and
        // with polarities there are 24 obstacles instead of 12.
        const double middle = 30.0 * i + 15;
        out.push_back({middle, glyphRadius, fontSize * 0.55});
        if (polarities) out.push_back({middle, 365, 8});
    }
    return out;
}

namespace {

struct Circle {
    Point centre;
    double radius;
};

// The parts of the segment from a to b that lie outside every circle.
std::vector<std::pair<Point, Point>> piecesOutside(Point a, Point b, const std::vector<Circle>& circles) {
    // Points on the segment are a + d * t with t from 0 to 1; putting that into the circle's
    // equation gives a quadratic in t. From (0, 0) to (10, 0) with a circle of radius 2 at (5, 0)
    // the roots are 0.3 and 0.7, which leaves the pieces from 0 to 3 and from 7 to 10.
    const Point d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    std::vector<std::pair<double, double>> cuts;  // parameter ranges inside a circle
    for (const auto& circle : circles) {
        // A segment without length would divide by zero below; it is returned uncut as a single
        // piece.
        if (length2 <= 0) break;
        const Point f = a - circle.centre;
        const double bq = 2 * (f.x * d.x + f.y * d.y);
        const double cq = f.x * f.x + f.y * f.y - circle.radius * circle.radius;
        const double disc = bq * bq - 4 * length2 * cq;
        // No real root means the line misses the circle, and a double root means it only touches
        // it; neither cuts anything.
        if (disc <= 0) continue;
        const double root = std::sqrt(disc);
        // Clamped to the segment, so a circle lying wholly beyond either end gives t0 >= t1 and is
        // dropped.
        const double t0 = std::max(0.0, (-bq - root) / (2 * length2)), t1 = std::min(1.0, (-bq + root) / (2 * length2));
        if (t0 < t1) cuts.emplace_back(t0, t1);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::pair<Point, Point>> out;
    double t = 0;
    for (const auto& [t0, t1] : cuts) {
        if (t0 > t) out.emplace_back(a + d * t, a + d * t0);
        // The maximum merges overlapping cuts and ignores one nested in another. Cuts from 0.2 to
        // 0.5 and from 0.4 to 0.7 leave 0 to 0.2 and 0.7 to 1.
        t = std::max(t, t1);
    }
    // A cut that reaches the end leaves no last piece, so a fully covered segment returns an empty
    // list.
    if (t < 1) out.emplace_back(a + d * t, b);
    return out;
}

}  // namespace

FixedStarsLayer::FixedStarsLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                                 FixedStarsLayerOptions options)
    : Layer(context, std::move(result)),
      keepClear(std::move(options.keepClear)),
      offset(options.offset),
      distance(options.distance),
      position(options.position) {
    const ChartSettings s = ChartSettings::live();
    color = options.color.value_or(s.fixedStarColor());
    const auto& allPlanets = options.planets ? *options.planets : this->result->planets;
    for (const auto& p : allPlanets) {
        if (options.visiblePlanets && !contains(options.visiblePlanets, p->planet)) continue;
        if (!s.planetShown(p->glyph)) continue;
        planets.push_back(p);
    }
    const auto& stars = options.fixedStars ? *options.fixedStars : this->result->fixedStars;
    for (const auto& star : stars) {
        // Within one degree of a planet, measured across 0 Aries as well.
        const bool near = std::any_of(planets.begin(), planets.end(), [&](const auto& p) {
            // The small tolerance keeps a star exactly one degree away from being lost to
            // rounding.
            return NumExtension::degRawDiff(star->longitude, p->longitude) <= 1 + 1e-9;
        });
        if (near) fixedStarsConj.push_back(star);
    }
    sortByLongitude(fixedStarsConj);
    // Outside the wheel 3 degrees are about 16 pixels at radius 305, enough for text of size 14.
    // Labels inside lie nearer the centre, where the same angle covers less, so they get 6.
    preventOverlapping(fixedStarsConj, position == ChartPosition::OUTSIDE ? 3 : 6);
}

void FixedStarsLayer::paint(Canvas& canvas, double, double width, double height, double startLongitude,
                            Point centerOffset) {
    // A chart drawn small has no room for the names (CompactChart).
    if (CompactChart::applies(canvas)) return;
    const Point c = ChartGeometry::center(width, height, centerOffset);
    const bool outside = position == ChartPosition::OUTSIDE;
    // The connector starts 10 off the circle of radius 300 and the name begins 5 beyond its end.
    // With distance 40 and offset 0 that is 310, 340 and 345 outside, and 290, 260 and 255 inside.
    const double from = outside ? 310 + offset : 290 - offset;
    const double to = outside ? 300 + distance + offset : 300 - distance - offset;
    const double label = outside ? 305 + distance + offset : 295 - distance - offset;
    const TextStyle style{color, kTextFont, 14, 400, {}};
    std::vector<Circle> obstacles;
    // Obstacles are given by longitude and radius, so their points are worked out for the centre
    // and start of this paint.
    for (const auto& o : keepClear) obstacles.push_back({pointAt(c, startLongitude, o.longitude, o.radius), o.clearance});
    for (const auto& star : fixedStarsConj) {
        const double plot = plotted(*star);
        for (const auto& [a, b] : piecesOutside(pointAt(c, startLongitude, star->longitude, from),
                                                pointAt(c, startLongitude, plot, to), obstacles))
            canvas.drawLine(a, b, Paint::stroke(color, 0.5));
        double rho = std::fmod(startLongitude - plot, 360.0);
        // fmod keeps the sign of its first argument: a start of 10 and a plot of 50 give -40,
        // which becomes 320.
        if (rho < 0) rho += 360;
        // Names that would stand upside down are turned by half a circle: 120 becomes 300, while
        // 320 stays.
        const bool flip = rho > 90 && rho < 270;
        const double angle = flip ? rho + 180 : rho;
        // Turning the text swaps the end that faces the connector, so the alignment swaps with it.
        // Outside, an unturned name starts at the label point and a turned one ends there; inside
        // it is the other way round.
        const Alignment align = (outside != flip) ? Alignment::centerLeft() : Alignment::centerRight();
        const TextLayout layout = canvas.layoutText(star->name, style);
        CanvasExtension::drawRotatedText(canvas, align, pointAt(c, startLongitude, plot, label), layout, angle);
    }
}

}  // namespace nb
