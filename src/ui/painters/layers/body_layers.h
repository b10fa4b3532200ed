#pragma once
// The layers of the chart's bodies: the aspect lines, the planet ring and
// the fixed-star labels.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controllers/astrogram_painter.h"
#include "base/enums.h"
#include "ui/painters/layers/ring_labels.h"

namespace nb {

class AstroObject;
class PlanetInfo;
class FixedStarObject;
class AspectInfo;
struct ChartSettings;

// The aspect lines inside the inner circle.
class AspectsLayer : public Layer {
public:
    AspectsLayer(ThemeColors context, std::optional<std::vector<Planet>> highlightedPlanets,
                 std::shared_ptr<CalculationResult> result, std::optional<Planet> selectedPlanet,
                 std::optional<std::vector<Planet>> visiblePlanets);
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    // Where a body's aspect line ends: at radius 240 for a planet, 190 for
    // an axis.
    static Point lineEnd(Point centre, double startLongitude, const AstroObject& body);
    // Strokes an aspect's line in the settings' design (by strength, else
    // solid when exact and dashed by the orb otherwise); the colour drawn.
    static Argb strokeLine(Canvas& canvas, const ChartSettings& s, const AspectInfo& a, Point from, Point to);

    std::vector<std::string> shownGlyphs;
    std::optional<std::vector<std::string>> highlightedGlyphs;
    std::optional<Planet> selectedPlanet;
    // What else inside the wheel the glyphs keep clear of (the painter's
    // house labels, see houseLabelAreas); none: only the planets' degrees.
    std::function<LabelAreas(Canvas&, Point centre, double startLongitude)> keepClear;

private:
    // A drawn aspect line and its colour.
    struct Mark {
        const AspectInfo* aspect;
        Point from, to;
        Argb color;
    };
    // The glyphs and direction signs of the drawn lines, each on a halo in
    // the disc's colour, placed strongest first where they cover no other
    // glyph and no planet's degree label (else left out).
    void drawGlyphs(Canvas& canvas, const std::vector<Mark>& marks, Point centre, double startLongitude);
};

struct PlanetsLayerOptions {
    bool canSelect = true;
    Point centerOffset{};
    double width = 800;
    double height = 800;
    std::optional<std::vector<Planet>> highlightedPlanets;
    std::optional<Planet> selectedPlanet;
    // The owner's answer to taps (with canSelect); none: taps select nothing.
    PlanetSelection selection;
};

// The ring of planet glyphs at radius 270, spread 8 degrees apart, with their
// ticks, marks and degree labels; a tap on a glyph selects the planet.
class PlanetsLayer : public Layer {
public:
    PlanetsLayer(ThemeColors context, std::shared_ptr<CalculationResult> result, bool showPlanetPositions,
                 std::optional<std::vector<Planet>> visiblePlanets, PlanetsLayerOptions options = {});
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;
    void onTapOutside() override;

    // The glyph letter a planet is drawn with ("y"/"z" for the true nodes).
    static std::string glyphOf(const PlanetInfo& p, MoonNodeType nodeType);
    // The planet's colour as the wheel draws it: the settings' colour,
    // shaded where it would not stand out from the disc by kGlyphContrast.
    static constexpr double kGlyphContrast = 3.0;
    static Argb glyphColour(const ChartSettings& s, Planet planet, const ThemeColors& context);
    // A glyph spread to `plotted` stands in another sign than its longitude's;
    // its ticks are then a connector kConnectorWidth wide in its colour.
    static constexpr double kConnectorWidth = 1.5;
    static bool outsideItsSign(double longitude, double plotted);
    // "s" when stationary, "r" when retrograde, joined.
    static std::string marksOf(const PlanetInfo& p);
    // The planet's glyph centred at `at`, its marks beside it; the glyph's
    // measured size.
    static TextLayout drawGlyph(Canvas& canvas, const PlanetInfo& p, MoonNodeType nodeType, Point at, Argb colour);

    std::vector<std::shared_ptr<PlanetInfo>> planets;  // the chart's own records, by longitude
    std::optional<std::vector<Planet>> visiblePlanets;
    std::optional<std::vector<Planet>> highlightedPlanets;
    std::optional<Planet> selectedPlanet;
    bool showPlanetPositions;
    bool canSelect;
    double width, height;
    Point centerOffset;
    Argb lineColor;
    Argb textColor;
    PlanetSelection selection;

private:
    void select(const std::shared_ptr<PlanetInfo>& planet);
};

struct FixedStarsLayerOptions {
    std::optional<Argb> color;  // none: the settings' fixed-star colour
    double distance = 70;
    std::optional<std::vector<std::shared_ptr<FixedStarObject>>> fixedStars;  // none: the chart's
    double offset = 0;
    std::optional<std::vector<std::shared_ptr<PlanetInfo>>> planets;  // none: the chart's
    ChartPosition position = ChartPosition::OUTSIDE;
    std::optional<std::vector<Planet>> visiblePlanets;
    // Glyphs of the wheel that the leader lines go round (a gap where a line
    // would cross one): their centres by longitude and radius, and how far
    // around each the gap reaches.
    struct Obstacle {
        double longitude, radius, clearance;
    };
    std::vector<Obstacle> keepClear;
    // The sign glyphs of the frame (ZodiacsLayer) and, when shown, their polarity signs.
    static std::vector<Obstacle> signGlyphs(double glyphRadius, double fontSize, bool polarities);
};

// Names of the fixed stars within one degree of a shown planet, as radial
// labels with leader lines to the stars' true longitudes.
class FixedStarsLayer : public Layer {
public:
    FixedStarsLayer(ThemeColors context, std::shared_ptr<CalculationResult> result,
                    FixedStarsLayerOptions options = {});
    void paint(Canvas& canvas, double chartDiameter, double width, double height,
               double startLongitude, Point centerOffset = {}) override;

    std::vector<std::shared_ptr<FixedStarObject>> fixedStarsConj;
    std::vector<std::shared_ptr<PlanetInfo>> planets;
    std::vector<FixedStarsLayerOptions::Obstacle> keepClear;
    Argb color;
    double offset;
    double distance;
    ChartPosition position;
};

// How far a spread glyph may move: anywhere, or (where its sign can hold
// its group) within the sign of its body, kWithinSignMargin degrees clear of
// the sign's ends.
enum class SpreadRule { free, withinSigns };
inline constexpr double kWithinSignMargin = 2;

// Spreads bodies (sorted by longitude) by writing their plot positions;
// a crowded group stays centred on its bodies.
template <class Body>
void preventOverlapping(const std::vector<std::shared_ptr<Body>>& bodies, double minimum,
                        SpreadRule rule = SpreadRule::free);

}  // namespace nb
