/*
 * Ties six frame ids to factories for the matching result pages. Nothing is built during
 * registration itself; each call of a factory makes a new page, returned as a shared pointer.
 */
#include "ui/pages/frames/result_pages_install.h"

#include "controllers/frame_pages.h"
#include "ui/pages/frames/notebook_page.h"
#include "ui/pages/frames/personars_page.h"
#include "ui/pages/frames/revolutions_page.h"
#include "ui/pages/frames/royal_transit_page.h"
#include "ui/pages/frames/synodic_lunations_page.h"
#include "ui/pages/frames/transits_page.h"

namespace nb {

void installResultPages() {
    // The start moment, which may be absent, is handed on to the page; the royal transit factory
    // does the same.
    FramePages::registerPage(FrameIds::TRANSITS, [](const std::optional<DateTime>& start) {
        return std::make_shared<TransitsPage>(start);
    });
    FramePages::registerPage(FrameIds::ROYAL_TRANSIT, [](const std::optional<DateTime>& start) {
        return std::make_shared<RoyalTransitPage>(start);
    });
    // From here on the pages are built without a start moment. The lambdas still take the
    // argument, unnamed, to keep the signature common to the factories.
    FramePages::registerPage(FrameIds::REVOLUTIONS,
                             [](const std::optional<DateTime>&) { return std::make_shared<RevolutionsPage>(); });
    FramePages::registerPage(FrameIds::PERSONARS,
                             [](const std::optional<DateTime>&) { return std::make_shared<PersonarsPage>(); });
    FramePages::registerPage(FrameIds::SYNODIC_LUNATIONS, [](const std::optional<DateTime>&) {
        return std::make_shared<SynodicLunationsPage>();
    });
    FramePages::registerPage(FrameIds::NOTEBOOK,
                             [](const std::optional<DateTime>&) { return std::make_shared<NotebookPage>(); });
}

}  // namespace nb
