/*
 * Holds the chart's data, has painters built from it and keeps the zoom matrix of the view. Data
 * setters store a value and notify listeners at once; setType then gathers the stored values into
 * a request, obtains a painter and takes over its size, so the data has to be in place first.
 * Zooming needs the viewport size, and fitting needs a painter too. The static change stream is
 * separate from those notifications and works without a controller.
 */
#include "controllers/astrogram_controller.h"

#include <algorithm>

#include "base/error.h"
#include "base/events.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"

namespace nb {

AstrogramController::AstrogramController(AstrogramContext ctx)
    : context(std::move(ctx)) {}

std::string AstrogramController::defaultTitle() {
    // The language is asked for only once texts are loaded; before that the title is "RADIX".
    const bool hu = Texts::isLoaded() && Texts::isHungarian();
    return hu ? "KÖRDIAGRAM" : "RADIX";
}

namespace {
Broadcast<AstrogramChange>& changeStream() {
    // Created on first use, so subscribers and publishers share one stream whichever of them comes
    // first.
    static Broadcast<AstrogramChange> stream;
    return stream;
}
}  // namespace

void AstrogramController::publishChange(AstrogramChange change) { changeStream().add(change); }

Subscription AstrogramController::onChanged(std::function<void(const AstrogramChange&)> handler) {
    return changeStream().listen(std::move(handler));
}

std::size_t AstrogramController::changeListenerCount() { return changeStream().listenerCount(); }

void AstrogramController::setResult(std::shared_ptr<CalculationResult> r) {
    result_ = std::move(r);
    notify();
}
void AstrogramController::setOuterResult(std::shared_ptr<CalculationResult> r) {
    outerResult_ = std::move(r);
    notify();
}
void AstrogramController::setOuterPlanets(std::vector<std::shared_ptr<PlanetInfo>> p) {
    outerPlanets_ = std::move(p);
    notify();
}
void AstrogramController::setOuterFixedStars(std::vector<std::shared_ptr<FixedStarObject>> s) {
    outerFixedStars_ = std::move(s);
    notify();
}
void AstrogramController::setTertiaryDirections(std::vector<std::shared_ptr<TertiaryDirectionResult>> t) {
    tertiaryDirections_ = std::move(t);
    notify();
}
void AstrogramController::setSolarIngress(std::shared_ptr<SolarIngressResult> s) {
    solarIngress_ = std::move(s);
    notify();
}
void AstrogramController::setCanHighlight(bool v) {
    canHighlight_ = v;
    notify();
}

void AstrogramController::setTitle(std::optional<std::string> t) {
    title_ = std::move(t);
    notify();
}

// Reads the type from the parameter, not from type_, so setType can try a new type before adopting
// it. The two name fields stay empty here.
AstrogramPainterRequest AstrogramController::request(AstrogramType t) const {
    AstrogramPainterRequest r;
    r.type = t;
    r.theme = context.theme ? context.theme() : ThemeColors{};
    r.result = result_;
    r.outerResult = outerResult_;
    // A comparison set up without its second chart draws both wheels from the first.
    if (!r.outerResult && (t == AstrogramType::synastry || t == AstrogramType::royalTransit))
        r.outerResult = result_;
    r.outerPlanets = outerPlanets_;
    // Outer/inner swaps the roles: the first chart's planets go on the outer ring.
    if (t == AstrogramType::synastry && synastryPaintMode_ == SynastryPaintMode::outerInner && result_)
        r.outerPlanets = result_->planets;
    r.outerFixedStars = outerFixedStars_;
    r.tertiaryDirections = tertiaryDirections_;
    r.solarIngress = solarIngress_;
    r.synastryPaintMode = synastryPaintMode_;
    // The settings object is shared, not copied: later selection changes are written to the same
    // object this request refers to.
    r.settings = painterSettings;
    r.planetSelection = planetSelection();
    return r;
}

// Either returns a painter or throws AppError. The empty callback is tested separately, since
// calling it would raise std::bad_function_call instead.
std::shared_ptr<AstrogramPainter> AstrogramController::buildPainter(AstrogramPainterRequest r) const {
    if (!r.result) throw AppError("The chart has no calculation result to draw");
    if (r.type == AstrogramType::solarIngress && !r.solarIngress)
        throw AppError("The solar ingress chart has no solar ingress to draw");
    if (!context.buildPainter) throw AppError("No chart painters are available");
    auto p = context.buildPainter(r);
    if (!p) throw AppError("No painter for the chart type " + toString(r.type));
    return p;
}

void AstrogramController::setType(AstrogramType t) {
    // Build first: a failure leaves type, painter and image size untouched.
    auto p = buildPainter(request(t));
    // Stored before setPainter, which already notifies: a listener reading type() at that moment
    // must see the new one.
    type_ = t;
    setPainter(std::move(p));
    setImageSize();
    notify();
}

void AstrogramController::setSynastryPaintMode(SynastryPaintMode m) {
    const SynastryPaintMode old = synastryPaintMode_;
    // The mode has to be stored before the build, because request() reads this member. That is why
    // the old value is kept and put back when setType throws.
    synastryPaintMode_ = m;
    try {
        setType(type_);
    } catch (...) {
        synastryPaintMode_ = old;
        throw;
    }
    setImageSize();
    // After a successful call this is the third notification, as setPainter and setType have each
    // sent one; listeners must cope with repeats.
    notify();
}

// The painter must not be null, since setImageSize raises AppError without one.
void AstrogramController::setPainter(std::shared_ptr<AstrogramPainter> p) {
    painter_ = std::move(p);
    // Bounds already present mean the painter was measured before, so setting it again skips the
    // measuring passes.
    if (painter_ && !painter_->drawnBounds && context.measure) {
        // Drawn small: the most texts it keeps (at kScale) and its glyphs at their largest.
        const Rect most = context.measure(*painter_, CompactChart::kScale);
        const Rect grown = context.measure(*painter_, CompactChart::kFullyGrownScale);
        // The union of both boxes: horizontal spans of 10 to 790 and -5 to 780 give -5 to 790, so
        // neither drawing is cut off.
        painter_->compactDrawnBounds = Rect{std::min(most.left, grown.left), std::min(most.top, grown.top),
                                            std::max(most.right, grown.right), std::max(most.bottom, grown.bottom)};
        painter_->drawnBounds = context.measure(*painter_, 0);  // the last paint leaves the full chart's areas
    }
    setImageSize();
    notify();
}

void AstrogramController::setImageSize() {
    if (!painter_) throw AppError("The chart has no painter yet");
    imageWidth = painter_->width();
    imageHeight = painter_->height();
    contentBounds = painter_->contentBounds();
}

std::shared_ptr<CalculationResult> AstrogramController::currentResult() const {
    // Both outerInner and separated take the outer result. If that is missing, the current radix
    // horoscope's result is used, not result_.
    auto r = synastryPaintMode_ == SynastryPaintMode::innerOuter ? result_ : outerResult_;
    if (r) return r;
    const RadixHoroscopePtr current = RadixHoroscope::current();
    return current ? current->result : nullptr;
}

void AstrogramController::scale(double factor, bool centering, std::optional<Point> offset) {
    if (!viewportSize) throw AppError("The chart view has not been laid out yet");
    // A factor of 0.01 becomes 0.05 and 25 becomes 10.
    const double s = std::clamp(factor, MIN_SCALE, MAX_SCALE);
    const Point c{viewportSize->width / 2, viewportSize->height / 2};
    Point focal;
    if (centering) {
        const Point o = offset.value_or(Point{});
        // Subtracting moves the picture along with the offset: at a width of 800 an offset of 50
        // gives a focal x of 350, which puts the canvas middle 50 canvas units right of the view
        // centre.
        focal = {imageWidth / 2 - o.x, imageHeight / 2 - o.y};
    } else {
        const Point at = offset.value_or(c);
        // toScene works with the matrix still in force, so it must run before setValue replaces
        // it.
        const auto scene = transformationController->toScene(at.x, at.y);
        focal = {scene[0], scene[1]};
    }
    scaleFactor = s;
    transformationController->setValue(composeMatrix(focal.x, focal.y, s, c.x, c.y));
    notify();
}

void AstrogramController::fitScreen(EdgeInsets insets) {
    if (!viewportSize) throw AppError("The chart view has not been laid out yet");
    if (!painter_) throw AppError("The chart has no painter yet");
    setImageSize();
    // A view 1000 wide with a left inset of 200 leaves 800, and the area's centre lies at 200 +
    // 400 = 600.
    const double areaW = viewportSize->width - insets.left - insets.right;
    const double areaH = viewportSize->height - insets.top - insets.bottom;
    // The middle of the content goes to the centre of the area the insets leave.
    const Point areaCentre{insets.left + areaW / 2, insets.top + areaH / 2};
    const Point focal = painter_->fitInto(areaW, areaH).bounds.center();
    scaleFactor = fittedScale(insets);
    transformationController->setValue(composeMatrix(focal.x, focal.y, scaleFactor, areaCentre.x, areaCentre.y));
    // The matrix is read back from the controller, so setViewportSize can later test for exact
    // equality and notice any zoom or pan since the fit.
    heldFit_ = HeldFit{insets, transformationController->value()};
    notify();
}

void AstrogramController::setViewportSize(Size size) {
    if (viewportSize && viewportSize->width == size.width && viewportSize->height == size.height) return;
    viewportSize = size;
    // The new size is stored first because fitScreen reads it. If the view was moved by hand, its
    // matrix stays as it is and no listener is notified.
    if (heldFit_ && painter_ && transformationController->value() == heldFit_->matrix) fitScreen(heldFit_->insets);
}

double AstrogramController::fittedScale(EdgeInsets insets) const {
    if (!viewportSize) throw AppError("The chart view has not been laid out yet");
    if (!painter_) throw AppError("The chart has no painter yet");
    const double areaW = viewportSize->width - insets.left - insets.right;
    const double areaH = viewportSize->height - insets.top - insets.bottom;
    // The limits win over the fit: a fit of 0.02 is raised to 0.05, so the chart may then be
    // larger than the area.
    return std::clamp(painter_->fitInto(areaW, areaH).scale, MIN_SCALE, MAX_SCALE);
}

double AstrogramController::getFitScreenScaleFactor() const { return fittedScale({}); }

const TouchableArea* AstrogramController::layerElementFromPoint(Point p) const {
    if (!painter_) return nullptr;
    return painter_->areaAt(p);
}

void AstrogramController::selectPlanet(Planet selected, std::vector<Planet> highlighted) {
    painterSettings->selectedPlanet = selected;
    painterSettings->highlightedPlanets = std::move(highlighted);
    // Only the change stream hears of this; the ChangeNotifier listeners are not called.
    publishChange();
}

// Publishes nothing itself, so a caller that gets true has to publish the change for the views to
// follow. False means the selection was left untouched.
bool AstrogramController::clearPlanetSelection() {
    if (!canHighlight_) return false;
    painterSettings->highlightedPlanets.reset();
    painterSettings->selectedPlanet.reset();
    return true;
}

PlanetSelection AstrogramController::planetSelection() const {
    // request() is const, yet the callbacks it hands out must change the selection, hence the
    // cast.
    auto* self = const_cast<AstrogramController*>(this);
    // Painters may hold these callbacks longer than the controller lives. The weak pointer expires
    // with alive_, and it is tested before self is used.
    std::weak_ptr<bool> alive = alive_;
    return PlanetSelection{
        [self, alive](Planet p, const std::vector<Planet>& highlighted) {
            if (!alive.expired()) self->selectPlanet(p, highlighted);
        },
        [self, alive] { return !alive.expired() && self->clearPlanetSelection(); }};
}

}  // namespace nb
