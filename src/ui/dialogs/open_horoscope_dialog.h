#pragma once
// The open dialog: the library page (ui/pages/open_horoscope_page.h) in a
// card. From 800 pixels of window width it keeps 10 pixels to every edge, is
// at most 800 wide and 90% of the window high; narrower, it fills the window
// with square corners. Each showing makes a fresh page, which reads the
// library again; closing it forgets the filters and the search text.
#include "ui/dialogs/abstract_dialog.h"
#include "ui/pages/open_horoscope_page.h"

namespace nb {

class OpenHoroscopeDialog : public AbstractDialog {
public:
    static constexpr int MAX_WIDTH = 800, MARGIN = 10;

    explicit OpenHoroscopeDialog(LibraryListing::Reader reader = &HoroscopeManager::entries);

    // Shows the dialog (dismissible, over a blur of sigma 8).
    static void open();

    OpenHoroscopePage& page() { return page_; }
    void refresh() override { page_.refresh(); }
    void availableSizeChanged(int width, int height) override;

private:
    OpenHoroscopePage page_;
};

}  // namespace nb
