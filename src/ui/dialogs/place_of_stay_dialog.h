#pragma once
// The place-of-stay dialog of the result pages: the place editor on the
// page's place, in a box of at most 600 by 400 that scrolls when the editor
// is taller, with Cancel and OK. OK gives the place last reported by the
// editor, or none when the user touched nothing; Cancel and a press outside
// give none.
//
//   PlaceOfStayDialog::ask(model.place(), [this](const GeoLocation& picked) { ... });
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/scrolledwindow.h>

#include <functional>
#include <optional>

#include "models/geo_location.h"
#include "ui/dialogs/abstract_dialog.h"
#include "ui/widgets/location_select.h"

namespace nb {

class PlaceOfStayDialog : public AbstractDialog {
public:
    static constexpr int MAX_WIDTH = 600, MAX_HEIGHT = 400;

    // `sources`: where the place field finds places (tests give their own).
    explicit PlaceOfStayDialog(const GeoLocation& place,
                               std::optional<PlacesAutocompleteController::Sources> sources = std::nullopt);

    // Opens the dialog; `onPicked` runs after OK with a picked place only.
    static void ask(const GeoLocation& place, std::function<void(const GeoLocation&)> onPicked,
                    std::optional<PlacesAutocompleteController::Sources> sources = std::nullopt);

    const std::optional<GeoLocation>& picked() const { return picked_; }
    LocationSelect& locationSelect() { return select_; }
    void refresh() override;
    void availableSizeChanged(int width, int height) override;

private:
    std::optional<GeoLocation> picked_;
    Gtk::ScrolledWindow scroller_;
    LocationSelect select_;
    Gtk::Box actions_{Gtk::ORIENTATION_HORIZONTAL, 8};
    Gtk::Button cancel_, ok_;
};

}  // namespace nb
