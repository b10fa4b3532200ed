/*
 * Edits the date, the calendar and the time zone rule in the shared model and shows the time shift
 * that follows from them. Formatters refuse unfit typing first, then the model takes the text, and
 * changed_ leads back to refresh(). The shift fields work in two ways: under the manual rule they
 * are input, sent to the model by shiftEdited(), and under the other rules they display what the
 * model computed. shownType_ remembers the rule of the last refresh(), which tells a fresh switch
 * to the manual rule from one already on show.
 */
#include "ui/pages/editor/editor_time_section.h"

#include <gtkmm/separator.h>

#include <charconv>

#include "models/app.h"
#include "base/texts.h"

namespace nb {

namespace {

// These two tables, dateLabel(), dateFormatters() and the starting values in the constructor share
// one index, from 0 for the year to 5 for the second. A change of order has to be made in all of
// them.
constexpr DateField kFields[6] = {DateField::year, DateField::month,  DateField::day,
                                  DateField::hour, DateField::minute, DateField::second};
constexpr const char* kNames[6] = {"editor.year", "editor.month", "editor.day",
                                   "editor.hour", "editor.minute", "editor.second"};

std::string dateLabel(int i) {
    const auto& t = Texts::get();
    const std::string labels[6] = {t.lblDateYear(), t.lblDateMonth(),  t.lblDateDay(),
                                   t.lblDateHour(), t.lblDateMinute(), t.lblDateSecond()};
    return labels[i];
}

// The year: an optional minus and digits, up to the largest year the form
// takes; any other edit is refused.
TextEditingValue yearFormat(const TextEditingValue& old, const TextEditingValue& proposed) {
    const std::string& text = proposed.text;
    const std::size_t from = !text.empty() && text.front() == '-' ? 1 : 0;
    // The checks run on a copy without the minus and leading zeros, while the accepted text stays
    // as typed: "-0044" is measured as 44 and kept as "-0044".
    std::string digits = text.substr(from);
    for (char c : digits) {
        if (c < '0' || c > '9') return old;
    }
    while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
    // Long input is turned away before the conversion, so the number always fits into v.
    if (digits.size() > 5) return old;
    long long v = 0;
    // A lone "-" leaves no digits here and v stays 0, so it is accepted and the user can go on to
    // type the year.
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The sign is not part of v, so the limit holds for negative years as well.
    if (v > HoroscopeEditorModel::MAX_YEAR) return old;
    return proposed;
}

TextFormatters dateFormatters(int i) {
    const auto digits = TextInputFormatters::digitsOnly();
    switch (i) {
    // The year does not use digitsOnly, because it may start with a minus.
    case 0: return {yearFormat};
    case 1: return {digits, NumericRangeFormatter(1, 12)};
    // The field does not know the month, so it lets 31 through for all of them.
    case 2: return {digits, NumericRangeFormatter(1, 31)};
    case 3: return {digits, NumericRangeFormatter(0, 23)};
    default: return {digits, NumericRangeFormatter(0, 59)};
    }
}

// The enum's number as text is the id of an entry; the zoneType_ callback turns it back with
// readSmall() and fromIndex().
std::string typeId(TimeZoneType t) { return std::to_string(static_cast<int>(t)); }

// When nothing can be read, v keeps its 0: an empty field counts as 0, and so does a number too
// large for an int.
int readSmall(const std::string& text) {
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

Gtk::Separator* divider() {
    // Managed, so the box it is packed into deletes it; the callers keep no pointer.
    auto* s = Gtk::manage(new Gtk::Separator());
    s->set_margin_top(7);
    s->set_margin_bottom(7);
    return s;
}

}  // namespace

EditorTimeSection::EditorTimeSection(HoroscopeEditorModel& model, std::function<void()> changed,
                                     std::function<void()> submit)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10),
      model_(model),
      changed_(std::move(changed)),
      submit_(std::move(submit)),
      header_("editor.timeSection.more", ""),
      calendar_("editor.calendar", ""),
      zoneType_("editor.zoneType", ""),
      zoneName_("editor.zoneName", ""),
      shiftSign_("editor.shiftSign", "") {
    pack_start(header_, Gtk::PACK_SHRINK);
    header_.onToggle = [this] {
        model_.toggleSection(EditorSection::timeSettings, App::keyStorage());
        refresh();
    };

    dateGrid_.set_row_spacing(10);
    dateGrid_.set_column_spacing(10);
    dateGrid_.set_column_homogeneous(true);
    const int values[6] = {model_.year, model_.month, model_.day, model_.hour, model_.minute, model_.second};
    for (int i = 0; i < 6; ++i) {
        auto& f = date_[static_cast<std::size_t>(i)];
        f = std::make_unique<TextFormFieldSelectAll>(TextFieldOptions{
            .name = kNames[i], .label = dateLabel(i), .inputFormatters = dateFormatters(i), .numeric = i > 0,
            .widthChars = 4});
        // The year is left out of `numeric` above since it can be negative. This purpose asks an
        // on-screen keyboard for a number, which may carry a sign, and not for bare digits.
        if (i == 0) f->entry().set_input_purpose(Gtk::INPUT_PURPOSE_NUMBER);
        f->entry().set_hexpand(true);
        // Set before onChanged is assigned, so that the starting values are not taken for edits.
        f->setText(std::to_string(values[i]));
        const DateField field = kFields[i];
        f->onChanged = [this, field](const std::string& text) {
            // A text the model does not take leaves the rest of the form alone.
            if (model_.setDateText(field, text)) changed_();
        };
        f->onFieldSubmitted = [this](const std::string&) { submit_(); };
        // Three fields to a line: the year (i = 0) goes to column 0 of row 0, the minute (i = 4)
        // to column 1 of row 1.
        dateGrid_.attach(*f, i % 3, i / 3);
    }
    pack_start(dateGrid_, Gtk::PACK_SHRINK);

    more_.pack_start(*divider(), Gtk::PACK_SHRINK);
    calendar_.onChanged = [this](const std::string& id) {
        model_.setCalendar(id == "0" ? 0 : 1);
        changed_();
    };
    zoneType_.onChanged = [this](const std::string& id) {
        model_.setTimeZoneType(fromIndex<TimeZoneType>(static_cast<std::size_t>(readSmall(id))));
        changed_();
    };
    zoneName_.onChanged = [this](const std::string& id) {
        model_.setTimeZoneName(id);
        changed_();
    };
    typeRow_.append(calendar_);
    typeRow_.append(zoneType_);
    more_.pack_start(typeRow_, Gtk::PACK_SHRINK);
    more_.pack_start(zoneName_, Gtk::PACK_SHRINK);
    more_.pack_start(*divider(), Gtk::PACK_SHRINK);
    shiftTitle_.set_xalign(0);
    shiftTitle_.get_style_context()->add_class("nb-headline-h3");
    more_.pack_start(shiftTitle_, Gtk::PACK_SHRINK);
    buildShiftRow();
    more_.pack_start(shiftRow_, Gtk::PACK_SHRINK);
    readingHint_.set_xalign(0);
    readingHint_.set_line_wrap(true);
    readingHint_.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    readingHint_.set_max_width_chars(1);  // wraps at the section's width
    readingHint_.set_hexpand(true);
    readingHint_.set_name("editor.readingHint");
    readingHint_.get_style_context()->add_class("nb-hint");
    // Without this a show_all could bring up the hint when there is nothing to say; refresh()
    // shows it when needed.
    readingHint_.set_no_show_all(true);
    more_.pack_start(readingHint_, Gtk::PACK_SHRINK);
    dst_.set_xalign(0);
    dst_.set_name("editor.dst");
    dst_.get_style_context()->add_class("nb-hint");
    more_.pack_start(dst_, Gtk::PACK_SHRINK);
    more_.set_no_show_all(true);
    pack_start(more_, Gtk::PACK_SHRINK);
    refresh();
}

void EditorTimeSection::buildShiftRow() {
    shiftRow_.set_homogeneous(true);
    shiftSign_.setEntries({{"+", "+"}, {"-", "-"}});
    shiftSign_.onChanged = [this](const std::string&) { shiftEdited(); };
    shiftRow_.pack_start(shiftSign_);
    const char* names[3] = {"editor.shiftHour", "editor.shiftMinute", "editor.shiftSecond"};
    // The largest shift that can be typed is 23:59:59 either way; the sign has its own drop-down
    // because these fields take digits only.
    const long long max[3] = {23, 59, 59};
    for (int i = 0; i < 3; ++i) {
        auto& f = shift_[static_cast<std::size_t>(i)];
        f = std::make_unique<TextFormFieldSelectAll>(TextFieldOptions{
            .name = names[i],
            .inputFormatters = {TextInputFormatters::digitsOnly(), NumericRangeFormatter(0, max[i])},
            .numeric = true,
            .widthChars = 4});
        f->onChanged = [this](const std::string&) { shiftEdited(); };
        f->onFieldSubmitted = [this](const std::string&) { submit_(); };
        shiftRow_.pack_start(*f);
    }
}

void EditorTimeSection::shiftEdited() {
    // Under the other rules the fields show a computed shift. A change that arrives then, such as
    // one caused by refresh() filling them, must not be stored as a manual shift.
    if (model_.timeZoneType != TimeZoneType::MANUAL) return;
    // The model takes the shift as a whole, so all four parts are read again on each edit. With
    // "-", "1", an empty field and "30" it gets true, 1, 0 and 30.
    model_.setManualShift(shiftSign_.active() == "-", readSmall(shift_[0]->text()), readSmall(shift_[1]->text()),
                          readSmall(shift_[2]->text()));
}

void EditorTimeSection::refresh() {
    const auto& t = Texts::get();
    header_.setTitle(t.headEditorDateAndTime());
    header_.setExpanded(model_.expandedTimeSettings);
    for (int i = 0; i < 6; ++i) date_[static_cast<std::size_t>(i)]->setLabel(dateLabel(i));

    calendar_.setLabel(t.lblEditorCalendar());
    calendar_.setEntries({{"1", t.lblEditorGregorian()}, {"0", t.lblEditorJulian()}});
    calendar_.setActive(model_.calendarType == 0 ? "0" : "1");

    // The order here is the order in the list. Local apparent time goes in at index 3, between
    // local mean and manual time, and is gone from the list once another rule is chosen.
    std::vector<std::pair<std::string, std::string>> types{
        {typeId(TimeZoneType::ZONE), t.lblEditorZoneTime()},
        {typeId(TimeZoneType::GMT), t.lblEditorGreenwichTime()},
        {typeId(TimeZoneType::LMT), t.lblEditorLocalMeanTime()},
        {typeId(TimeZoneType::MANUAL), t.lblEditorManualTime()}};
    // A stored horoscope in local apparent time keeps its rule on view.
    if (model_.timeZoneType == TimeZoneType::LAT)
        types.insert(types.begin() + 3, {typeId(TimeZoneType::LAT), t.lblEditorLocalApparentTime()});
    zoneType_.setLabel(t.lblEditorTimeZone());
    zoneType_.setEntries(types);
    zoneType_.setActive(typeId(model_.timeZoneType));

    const bool zone = model_.timeZoneType == TimeZoneType::ZONE;
    const bool manual = model_.timeZoneType == TimeZoneType::MANUAL;
    zoneName_.setLabel(t.lblEditorZoneName());
    // The names are filled in when the zone rule first applies and are kept from then on. Before
    // that no id is listed, so setActive() below leaves the hidden drop-down without a choice.
    if (zone && !zoneNamesFilled_) {
        std::vector<std::pair<std::string, std::string>> names;
        for (const auto& n : HoroscopeEditorModel::timeZoneNames()) names.emplace_back(n, n);
        zoneName_.setEntries(names);
        zoneNamesFilled_ = true;
    }
    zoneName_.setActive(model_.timeZoneName);
    zoneName_.set_visible(zone);

    shiftTitle_.set_text(t.headEditorTimeShift());
    shiftSign_.setLabel(t.lblEditorShiftPrefix());
    shift_[0]->setLabel(t.lblDateHour());
    shift_[1]->setLabel(t.lblDateMinute());
    shift_[2]->setLabel(t.lblDateSecond());
    // Under the manual rule the fields show what the user types; they take
    // the last computed shift when the rule is chosen.
    if (!manual || shownType_ != TimeZoneType::MANUAL) {
        // On a change from ZONE to MANUAL with a shift of +1:00:00, shownType_ is still ZONE, so
        // this runs once more and the user starts from "+", 1, 0 and 0. At the next refresh() both
        // are MANUAL and the typed values stay.
        const ShiftDisplay shown = model_.shiftDisplay();
        shiftSign_.setActive(shown.negative ? "-" : "+");
        shift_[0]->setText(std::to_string(shown.hours));
        shift_[1]->setText(std::to_string(shown.minutes));
        shift_[2]->setText(std::to_string(shown.seconds));
    }
    // Has to follow the test above, which needs the rule of the previous refresh().
    shownType_ = model_.timeZoneType;
    shiftSign_.combo().set_sensitive(manual);
    for (auto& f : shift_) {
        // Outside the manual rule the shift stays readable but can be neither typed over nor
        // reached with Tab.
        f->entry().set_editable(manual);
        f->entry().set_can_focus(manual);
        auto style = f->entry().get_style_context();
        if (manual) {
            style->remove_class("nb-input-readonly");
        } else {
            style->add_class("nb-input-readonly");
        }
    }
    dst_.set_text(model_.isDst ? t.lblEditorDstApplies() : t.lblEditorNoDst());
    dst_.set_visible(zone);

    const auto hint = model_.readingHint();
    readingHint_.set_text(hint.value_or(""));

    reveal(more_, model_.expandedTimeSettings);
    // Opening more_ calls show_all on its children, which brings zoneName_ and dst_ back whatever
    // the rule is. Their visibility is therefore set again after reveal(); moved before it, these
    // lines would have no effect in an open section.
    zoneName_.set_visible(zone);
    dst_.set_visible(zone);
    // The hint is skipped by show_all, so this line alone shows it, and it needs both the zone
    // rule and a text.
    readingHint_.set_visible(zone && hint.has_value());
}

}  // namespace nb
