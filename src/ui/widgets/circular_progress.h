#pragma once
// A circular percentage indicator: a ring filled clockwise from the top to
// the fraction, with the percentage (rounded to a whole number) in its
// centre, in the theme's primary colour.
#include <gtkmm.h>

#include "base/events.h"
#include "ui/refresh_on.h"

namespace nb {

class CircularProgress : public Gtk::DrawingArea {
public:
    explicit CircularProgress(int size = 72);

    // 0 to 1; values outside are held at the ends.
    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    // "42%".
    std::string text() const;

protected:
    bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

private:
    double fraction_ = 0;
    RefreshOn themeChanges_;
};

}  // namespace nb
