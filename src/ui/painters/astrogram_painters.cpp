// The painter factory: the painter of each chart type, built from what the
// chart controller or the chart view hands over.
#include <iostream>
#include <map>

#include "base/error.h"
#include "extensions/canvas_bounds.h"
#include "ui/painters/cairo_canvas.h"
#include "ui/painters/derived_painters.h"
#include "ui/painters/radix_painter.h"
#include "ui/painters/synastry_painter.h"

namespace nb {

namespace {

// A comparison set up without its second chart draws both wheels from the first.
std::shared_ptr<CalculationResult> secondChart(const AstrogramPainterRequest& r) {
    return r.outerResult ? r.outerResult : r.result;
}

// The map is made on first use, so a builder can be registered during static initialisation
// without regard to its order. It is handed out by reference: a registration changes what all
// later builds find. There is no lock.
std::map<AstrogramType, AstrogramPainters::Builder>& builders() {
    using R = const AstrogramPainterRequest&;
    // The builders capture nothing and take all they need from the request. Fields a type has no
    // use for are ignored: the decades chart reads only the theme, the result and the settings.
    static std::map<AstrogramType, AstrogramPainters::Builder> b{
        {AstrogramType::radix,
         [](R r) {
             return std::make_shared<AstrogramRadixPainter>(r.theme, r.result, r.settings, r.planetSelection);
         }},
        {AstrogramType::synastry,
         [](R r) {
             SynastryPainterOptions o;
             o.settings = r.settings;
             o.mode = r.synastryPaintMode;
             o.innerName = r.innerName;
             o.outerName = r.outerName;
             o.planetSelection = r.planetSelection;
             return std::make_shared<AstrogramSynastryPainter>(r.theme, r.result, secondChart(r), r.outerPlanets, o);
         }},
        {AstrogramType::royalTransit,
         [](R r) {
             return std::make_shared<AstrogramRoyalTransitPainter>(r.theme, r.result, secondChart(r),
                                                                   r.outerFixedStars, r.outerPlanets, r.settings);
         }},
        {AstrogramType::tertiary,
         [](R r) {
             return std::make_shared<AstrogramTertiaryPainter>(r.theme, r.result, r.settings, r.tertiaryDirections);
         }},
        {AstrogramType::decades,
         [](R r) { return std::make_shared<AstrogramDecadesPainter>(r.theme, r.result, r.settings); }},
        {AstrogramType::solarIngress,
         [](R r) {
             return std::make_shared<AstrogramSolarIngressPainter>(r.theme, r.result, r.settings, r.solarIngress);
         }},
    };
    return b;
}

}  // namespace

// Throws AppError for a type without an entry and for one whose entry holds an empty function, so
// a returned painter comes from a real builder.
std::shared_ptr<AstrogramPainter> AstrogramPainters::build(const AstrogramPainterRequest& request) {
    auto it = builders().find(request.type);
    if (it == builders().end() || !it->second)
        throw AppError("The chart type " + toString(request.type) + " cannot be drawn yet");
    return it->second(request);
}

// Replaces the builder already there, the built-in ones included. Painters made earlier are not
// touched.
void AstrogramPainters::registerBuilder(AstrogramType type, Builder builder) {
    builders()[type] = std::move(builder);
}

// Looks for an entry only; an empty function registered for the type counts as well.
bool AstrogramPainters::has(AstrogramType type) { return builders().count(type) > 0; }

// Packs the theme source with build and measure as plain callbacks. They hold no state, so the
// context can be kept and copied freely, and builders registered later are still found.
AstrogramContext AstrogramPainters::context(std::function<ThemeColors()> theme) {
    return AstrogramContext{std::move(theme), [](const AstrogramPainterRequest& r) { return build(r); },
                            [](AstrogramPainter& p, double viewScale) { return measure(p, viewScale); }};
}

// Finds the area a chart covers by painting it in full on a canvas that records extents, with a
// cairo canvas beneath it for the text sizes. The result can therefore differ from the painter's
// nominal width and height.
Rect AstrogramPainters::measure(AstrogramPainter& painter, double viewScale) {
    const Rect canvasBox{0, 0, painter.width(), painter.height()};
    // Texts are laid out by a cairo canvas on a one-pixel surface; nothing is rasterised.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::optional<Rect> drawn;
    {
        // The block ends both canvases before the context is destroyed: the cairo canvas holds a
        // reference of its own, and the destroy below then frees the context.
        CairoCanvas text(cr);
        BoundsCanvas bounds(text);
        bounds.viewScale = viewScale;
        try {
            painter.paint(bounds, {painter.width(), painter.height()});
            drawn = bounds.bounds();
        } catch (const std::exception& e) {
            // The error stops here, so a chart that fails to paint still gets a size and the
            // surface is still released.
            std::cerr << "Chart: cannot measure the chart: " << e.what() << std::endl;
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // After a failed paint this is the full box of the painter, from (0, 0) to its width and
    // height.
    return drawn.value_or(canvasBox);
}

}  // namespace nb
