/*
 * Builds the drawer's entries from top to bottom out of a State, keeping nothing between calls, so
 * a changed state needs a new list. Most entries go through the add helper; the account is put
 * together by hand because it alone has a subtitle. Groups appear or drop out with the state, and
 * their dividers with them.
 */
#include "controllers/drawer_model.h"

#include "base/texts.h"

namespace nb {
namespace {

// English stands in until the texts are loaded, so the list can be built before that.
const AppLocalizations& texts() { return Texts::isLoaded() ? Texts::get() : lookupAppLocalizations("en"); }

}  // namespace

std::vector<DrawerModel::Item> DrawerModel::items(const State& s) {
    const AppLocalizations& t = texts();
    std::vector<Item> list;
    // By default an entry acts and closes the drawer; the logo and the dividers turn both off.
    auto add = [&list](DrawerEntry e, std::string title = "", bool acts = true, bool closes = true) {
        list.push_back({e, std::move(title), "", acts, closes});
    };
    add(DrawerEntry::logo, "", false, false);
    add(DrawerEntry::settingsButton, t.tipDrawerSettings());

    // The account: its name and e-mail when the service gave them, else its
    // user id; a tap opens the sign-in card.
    Item account{DrawerEntry::account, "", "", true, true};
    // Tested first, so until the account is loaded its other fields are not looked at.
    if (!s.accountLoaded) {
        account.title = t.accountLoading();
    } else if (s.accountConnected && s.userId) {
        // The user id must be present even when there is a name: the argument of value_or is
        // worked out in either case, so *s.userId is always read here.
        account.title = s.userName.value_or(t.accountTitle(std::to_string(*s.userId)));
        account.subtitle = s.userEmail.value_or(t.accountConnected());
    } else {
        account.title = t.accountNotConnected();
        account.subtitle = t.accountSignInHint();
    }
    list.push_back(std::move(account));
    add(DrawerEntry::divider, "", false, false);

    add(DrawerEntry::newHoroscope, t.drawerNewHoroscope());
    if (s.unfolded) {
        add(DrawerEntry::transit, t.drawerTransit());
        add(DrawerEntry::quarter, t.drawerQuarter());
    }
    add(DrawerEntry::open, t.drawerOpen());
    if (s.current != Current::none) {
        // For an open horoscope that is not a radix chart, save and the stepper stay in the list
        // but neither act nor close the drawer, so the other entries keep their places.
        const bool radix = s.current == Current::radix;
        add(DrawerEntry::divider, "", false, false);
        add(DrawerEntry::editData, t.drawerEditData());
        add(DrawerEntry::save, t.drawerSave(), radix, radix);
        add(DrawerEntry::closeHoroscope, t.drawerCloseHoroscope());
        add(DrawerEntry::notes, t.drawerNotes());
        add(DrawerEntry::divider, "", false, false);
        add(DrawerEntry::radixStepper, t.drawerRadixStepper(), radix, radix);
    }
    add(DrawerEntry::divider, "", false, false);
    add(DrawerEntry::synchronize, t.drawerSynchronize());
    if (s.recentErrors > 0) add(DrawerEntry::recentErrors, t.drawerRecentErrors());
    add(DrawerEntry::divider, "", false, false);
    // The drawer stays open; the entry changes its text with the flag.
    add(DrawerEntry::fullScreen, s.fullScreen ? t.drawerExitFullScreen() : t.drawerFullScreen(), true, false);
    add(DrawerEntry::settings, t.drawerSettings());
    return list;
}

}  // namespace nb
