#include "ui/screens/screens.h"

#include "ui/screens/app_drawer.h"
#include "ui/screens/home_screen.h"
#include "ui/pages/frames/result_pages_install.h"

namespace nb {

void installScreens() {
    HomeScreen::install();
    AppDrawer::install();
    installResultPages();
    // The screens that fill HomeActions (ui/screens/home_actions.h) and
    // FramePages (controllers/frame_pages.h) register here.
}

}  // namespace nb
