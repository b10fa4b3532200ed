#pragma once
// One reading (mundane or horizon) of a house or an axis on the
// mundane-correction page: its title (and, on an axis, its sign), then the
// analogy table: a label column 140 wide and one or two value columns (the
// second for the co-ruler), thin inner lines and no outer border, shared
// entries in green.
#include <gtkmm.h>

#include <string>

#include "controllers/mundane_correction_page_model.h"

namespace nb {

class MundaneAnalogySection : public Gtk::Box {
public:
    static constexpr int LABEL_WIDTH = 140;

    MundaneAnalogySection(const MundaneCorrectionPageModel::Section& section, const std::string& name);

    // A cell's entries as Pango markup (tests read it back).
    static std::string cellMarkup(const MundaneCorrectionPageModel::Cell& cell, bool rulerHeading);

private:
    Gtk::Grid* table(const MundaneCorrectionPageModel::Section& section, const std::string& name);
};

}  // namespace nb
