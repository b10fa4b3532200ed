#include "ui/screens/screens.h"

#include "ui/screens/app_drawer.h"
#include "ui/screens/home_page.h"
#include "ui/screens/home_screen.h"

namespace nb {

void installScreens() {
    HomeScreen::install();
    AppDrawer::install();
    HomePage::install();
    // The screens that fill HomeActions (ui/screens/home_actions.h) and
    // FramePages (controllers/frame_pages.h) register here.
}

}  // namespace nb
