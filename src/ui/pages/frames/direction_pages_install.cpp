/*
 * Gives FramePages one factory for each of five frame ids. No page is built here: each call of a
 * factory makes a new page, owned by the shared pointer it returns.
 */
#include "ui/pages/frames/direction_pages_install.h"

#include "controllers/frame_pages.h"
#include "ui/pages/frames/aspect_patterns_page.h"
#include "ui/pages/frames/mundane_correction_page.h"
#include "ui/pages/frames/primary_directions_page.h"
#include "ui/pages/frames/solar_ingress_page.h"
#include "ui/pages/frames/tertiary_page.h"

namespace nb {

void installDirectionPages() {
    // The factories must accept an optional date to fit registerPage, but leave it unnamed because
    // these pages are constructed without one. They capture nothing, so they depend on no state of
    // this function.
    FramePages::registerPage(FrameIds::SOLAR_INGRESS,
                             [](const std::optional<DateTime>&) { return std::make_shared<SolarIngressPage>(); });
    FramePages::registerPage(FrameIds::TERTIARY_DIRECTIONS,
                             [](const std::optional<DateTime>&) { return std::make_shared<TertiaryPage>(); });
    FramePages::registerPage(FrameIds::ASPECT_PATTERNS,
                             [](const std::optional<DateTime>&) { return std::make_shared<AspectPatternsPage>(); });
    FramePages::registerPage(FrameIds::PRIMARY_DIRECTIONS, [](const std::optional<DateTime>&) {
        return std::make_shared<PrimaryDirectionsPage>();
    });
    FramePages::registerPage(FrameIds::MUNDANE_CORRECTION, [](const std::optional<DateTime>&) {
        return std::make_shared<MundaneCorrectionPage>();
    });
}

}  // namespace nb
