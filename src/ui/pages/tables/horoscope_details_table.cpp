/*
 * Shows the details of a chart in three tables of labels and values: the summary in the left half,
 * time and other in the right. compute() stores only the findings behind the summary, while
 * render() takes the time and other rows straight from the chart. rowsOf() turns the model's rows
 * into named cells and puts the gender buttons where the model asks for them. The halves stand
 * side by side or one above the other, depending on the width.
 */
#include "ui/pages/tables/horoscope_details_table.h"

#include "controllers/widths.h"
#include "base/texts.h"
#include "models/calculation_result.h"
#include "models/radix_horoscope.h"
#include "ui/guard.h"
#include "ui/pages/tables/table_grid.h"
#include "ui/widgets/headline.h"

namespace nb {
namespace {

// A value; the long ones (the fate type's reason) wrap at words. Letter-
// spaced glyph runs never wrap: their measured width leaves out the last
// letter's spacing.
DataCell valueCell(const std::string& markup, bool wraps) {
    if (!wraps) return DataCell::withMarkup(markup);
    // The lambda keeps its own copy of the markup, since the cell can call it after this function
    // has returned.
    return DataCell::widget([markup] {
        auto* label = Gtk::manage(new Gtk::Label());
        label->set_markup(markup);
        label->set_line_wrap(true);
        label->set_line_wrap_mode(Pango::WRAP_WORD);
        label->set_xalign(0);
        return label;
    });
}

Gtk::Button* genderButton(const char* name, const char* symbol, const std::string& tip, int genderId, bool enabled) {
    auto* button = Gtk::manage(new Gtk::Button());
    auto* label = Gtk::manage(new Gtk::Label());
    label->set_markup(std::string("<span size=\"") + std::to_string(Markup::pangoSize(22)) + "\">" + symbol + "</span>");
    button->add(*label);
    button->set_name(name);
    button->set_tooltip_text(tip);
    button->get_style_context()->add_class("nb-icon-button");
    button->get_style_context()->add_class("nb-gender-button");
    button->set_sensitive(enabled);
    // Captures only the id, so the handler depends on neither the button nor the table. It just
    // tells the model and redraws nothing itself.
    button->signal_clicked().connect(guarded("gender", [genderId] { HoroscopeDetailsModel::setGender(genderId); }));
    return button;
}

DataCell genderPrompt() {
    // The texts and the gender target are read when the cell makes its widget, not when the row is
    // put together.
    return DataCell::widget([] {
        const auto& t = Texts::get();
        auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 6));
        box->set_name("gender-prompt");
        auto* text = Gtk::manage(new Gtk::Label());
        text->set_markup(TableWidgets::markup(
            RichText().add({.text = t.tblSpecifyGender(), .size = 14, .weight = 500, .tone = TextTone::primary})));
        text->set_line_wrap(true);
        text->set_xalign(0);
        box->pack_start(*text, Gtk::PACK_SHRINK);
        auto* buttons = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 16));
        buttons->set_halign(Gtk::ALIGN_CENTER);
        // For a synastry only the stored horoscope the chart was copied
        // from can take the gender; without one the buttons are disabled.
        const bool enabled = HoroscopeDetailsModel::genderTarget() != nullptr;
        buttons->pack_start(*genderButton("gender-male", "♂", t.lblEditorGenderMale(), 1, enabled), Gtk::PACK_SHRINK);
        buttons->pack_start(*genderButton("gender-female", "♀", t.lblEditorGenderFemale(), 2, enabled),
                            Gtk::PACK_SHRINK);
        box->pack_start(*buttons, Gtk::PACK_SHRINK);
        box->show_all();
        return box;
    });
}

std::vector<DataRow> rowsOf(const std::vector<DetailRow>& rows, const std::string& prefix) {
    std::vector<DataRow> out;
    int i = 0;
    for (const auto& r : rows) {
        // Measured on the text and not on the markup, whose tags would make short values look
        // long. A size of 24 still stays on one line; 25 wraps.
        const bool wraps = r.value.text().size() > 24;
        // The prompt takes the place of the value, so r.value is not shown in such a row.
        DataCell value = r.genderPrompt ? genderPrompt() : valueCell(TableWidgets::markup(r.value), wraps);
        // Numbered from 0 in the model's order before framed() gets the rows: the prefix "summary"
        // gives "summary-value-0", then "summary-value-1".
        value.named(prefix + "-value-" + std::to_string(i++));
        out.push_back({{DataCell::text(r.label + ":"), value}});
    }
    return TableGrid::framed(std::move(out));
}

}  // namespace

HoroscopeDetailsTable::HoroscopeDetailsTable() : AnalysisTable("horoscope-details-table", false) {
    const auto& t = Texts::get();
    // All three tables get the same two columns, so the two stacked in the right half line up.
    auto grid = [](const char* name) {
        DataTable* table = TableGrid::make({{.flex = 1, .minWidth = 120}, {.flex = 1, .minWidth = 140}});
        table->set_name(name);
        return table;
    };
    summary_ = grid("details-summary");
    time_ = grid("details-time");
    other_ = grid("details-other");
    summaryHeading_ = TableWidgets::heading(t.tblSummary());
    timeHeading_ = TableWidgets::heading(t.tblTime());
    otherHeading_ = TableWidgets::heading(t.tblOther());
    TableWidgets::addSection(left_, *summaryHeading_, *summary_);
    TableWidgets::addSection(right_, *timeHeading_, *time_);
    TableWidgets::addSection(right_, *otherHeading_, *other_);
    for (auto* half : {&left_, &right_}) {
        // Keeps the shorter half at its own height at the top, where it would otherwise be
        // stretched to match the taller one.
        half->set_valign(Gtk::ALIGN_START);
        halves_.pack_start(*half, Gtk::PACK_EXPAND_WIDGET);
    }
    content().pack_start(halves_, Gtk::PACK_SHRINK);
    // Only now, as render() writes to all three headings and tables.
    start();
}

void HoroscopeDetailsTable::compute(const std::shared_ptr<CalculationResult>& chart) {
    // Without a chart the findings stay as they were.
    if (!chart) return;
    const auto radix = RadixHoroscope::current();
    // The gender comes from the radix horoscope, not from the chart; 0 is passed when there is
    // none.
    findings_ = HoroscopeDetailsModel::calculate(*chart, radix ? radix->genderId : 0);
}

void HoroscopeDetailsTable::render() {
    const auto& t = Texts::get();
    // The headings are written again because refresh() also runs on a change of language.
    TableWidgets::setHeading(*summaryHeading_, t.tblSummary());
    TableWidgets::setHeading(*timeHeading_, t.tblTime());
    TableWidgets::setHeading(*otherHeading_, t.tblOther());
    // findings_ is empty until a first chart has been computed, and the summary then has no rows.
    summary_->setRows(findings_ ? rowsOf(HoroscopeDetailsModel::summaryRows(*findings_), "summary")
                                : std::vector<DataRow>{});
    // chart() may be null here, so timeRows() and otherRows() both have to accept a null pointer.
    time_->setRows(rowsOf(HoroscopeDetailsModel::timeRows(chart().get()), "time"));
    other_->setRows(rowsOf(HoroscopeDetailsModel::otherRows(chart().get()), "other"));
}

// 1 stands for side by side and 0 for stacked; applyLayout() gets the same number back in a later
// idle turn.
int HoroscopeDetailsTable::layoutFor(int width) const { return Widths::halvesSideBySide(width) ? 1 : 0; }

void HoroscopeDetailsTable::applyLayout(int layout) {
    halves_.set_orientation(layout == 1 ? Gtk::ORIENTATION_HORIZONTAL : Gtk::ORIENTATION_VERTICAL);
    // Side by side, this gives both halves the same width. Stacked, it would force equal heights
    // and leave a gap under the shorter half, so it is turned off.
    halves_.set_homogeneous(layout == 1);
}

}  // namespace nb
