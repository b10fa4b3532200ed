/*
 * Fills the menu, stepper, synastry and preview entries of HomeActions and WorkspaceSlots with the
 * real widgets and dialogs, so the screens that use them need not know these classes. install()
 * must run before a screen asks for an entry. The lambdas build a new widget at each call.
 */
#include "ui/screens/menus.h"

#include "controllers/close_all.h"
#include "controllers/preview_strip_model.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"
#include "ui/dialogs/horoscopes_preview_dialog.h"
#include "ui/dialogs/open_synastry_dialog.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/layers/toast_layer.h"
#include "ui/pages/workspace_slots.h"
#include "ui/screens/home_actions.h"
#include "ui/screens/right_menu.h"
#include "ui/widgets/preview_strip.h"
#include "ui/widgets/radix_stepper.h"
#include "ui/widgets/synastry_switcher.h"

namespace nb {

void Menus::install() {
    HomeActions& a = HomeActions::get();
    a.rightMenu = [](HomeHost& host, bool extraWide, bool wide) -> Gtk::Widget* {
        return Gtk::manage(new RightMenu(host, extraWide, wide));
    };
    a.radixStepper = [](HomeHost&) -> Gtk::Widget* { return Gtk::manage(new RadixStepper()); };
    a.openSynastry = [](std::shared_ptr<SynastryHoroscope> synastry) {
        if (synastry) {
            OpenSynastryDialog::open(std::move(synastry), nullptr);
        } else {
            // A null synastry asks for a new one. The current radix becomes its first horoscope
            // only while no synastry is current; otherwise the dialog is given none.
            openNewSynastry(SynastryHoroscope::current() ? nullptr : RadixHoroscope::current());
        }
    };
    a.horoscopesPreview = [] { HoroscopesPreviewDialog::open(); };

    WorkspaceSlots& slots = WorkspaceSlots::get();
    slots.verticalStrip = []() -> Gtk::Widget* { return Gtk::manage(new PreviewStrip(PreviewStrip::workspace())); };
    // The flags are shared, not copied: the switcher works on the same array as the caller.
    slots.synastrySwitcher = [](std::shared_ptr<std::array<bool, 3>> flags) -> Gtk::Widget* {
        return Gtk::manage(new SynastrySwitcher(std::move(flags)));
    };
}

// Supplies the question and the error toast to CloseAll; the question carries the horoscope's
// tooltip text, so the user can tell which one is meant.
void Menus::closeAll(std::function<void(bool)> done) {
    CloseAll::run(
        [](const std::shared_ptr<RadixHoroscope>& h, std::function<void(std::optional<bool>)> answer) {
            UnsavedHoroscopeDialog::ask(std::move(answer), PreviewStripModel::tooltip(*h));
        },
        [](const std::string& message) { Toast::error(message); }, std::move(done));
}

void Menus::openNewSynastry(std::shared_ptr<RadixHoroscope> first) { OpenSynastryDialog::open(nullptr, std::move(first)); }

}  // namespace nb
