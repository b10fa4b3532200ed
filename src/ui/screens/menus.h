#pragma once
// The caption's menus, the open-horoscopes strip and overview, the synastry
// dialog and switcher and the radix stepper: what they register with the
// home screen and the workspace at start-up, and the commands they share.
#include <functional>
#include <memory>

namespace nb {

class RadixHoroscope;

class Menus {
public:
    Menus() = delete;

    // Fills HomeActions (rightMenu, radixStepper, openSynastry,
    // horoscopesPreview) and WorkspaceSlots (verticalStrip, synastrySwitcher).
    static void install();

    // Close all of the badge's menu and the overview: asks about every
    // modified radix chart with the unsaved-changes dialog first (Cancel
    // stops it); done(true) once everything is closed.
    static void closeAll(std::function<void(bool closed)> done = {});
    // The synastry dialog for a new synastry, with `first` chosen (or none).
    static void openNewSynastry(std::shared_ptr<RadixHoroscope> first);
};

}  // namespace nb
