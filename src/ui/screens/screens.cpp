/*
 * Registers the program's screens at start-up by calling their install functions one after
 * another, so that the hooks they fill are in place before the root view is built.
 */
#include "ui/screens/screens.h"

#include "ui/pages/main_page.h"
#include "ui/pages/tables/analysis_tables.h"
#include "ui/pages/primary_correction/primary_correction_page.h"
#include "ui/screens/app_drawer.h"
#include "ui/dialogs/edit_horoscope_dialog.h"
#include "ui/dialogs/notes_dialog.h"
#include "ui/dialogs/settings_dialog.h"
#include "ui/dialogs/special_chart_dialogs.h"
#include "ui/screens/home_actions.h"
#include "ui/screens/home_page.h"
#include "ui/screens/home_screen.h"
#include "ui/screens/menus.h"
#include "ui/pages/frames/direction_pages_install.h"
#include "ui/pages/frames/result_pages_install.h"

namespace nb {

void installScreens() {
    HomeScreen::install();
    HomePage::install();
    // This entry is filled directly, not by an install() of the dialog; the lambda defers opening
    // the dialog until the action is run.
    HomeActions::get().settings = [] { SettingsDialog::open(); };
    AppDrawer::install();
    MainPage::install();
    AnalysisTables::install();
    installResultPages();
    installDirectionPages();
    // The screens that fill HomeActions (ui/screens/home_actions.h) and
    // FramePages (controllers/frame_pages.h) register here.
    EditHoroscopeDialog::install();
    NotesDialog::install();
    SpecialChartDialogs::install();
    // Fills the HomeActions entry that the caption's badge runs on a tap.
    Menus::install();
    PrimaryCorrectionPage::install();
}

}  // namespace nb
