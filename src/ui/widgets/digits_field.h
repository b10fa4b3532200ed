#pragma once
// A whole-number field of a form: it takes the digits 0 to 9 only (any
// other character typed or pasted is dropped, so no sign and no decimal
// point), selects its whole text when it gains the focus, so that typing
// replaces the value, and tells every edit with the new text.
//
//   auto* orb = Gtk::manage(new DigitsField("15", [this](const std::string& text) { ... }));
#include <gtkmm/entry.h>

#include <functional>
#include <string>

namespace nb {

class DigitsField : public Gtk::Entry {
public:
    using OnChanged = std::function<void(const std::string& text)>;

    explicit DigitsField(const std::string& text = {}, OnChanged onChanged = {});

    OnChanged onChanged;

protected:
    bool on_focus_in_event(GdkEventFocus* event) override;
    void on_insert_text(const Glib::ustring& text, int* position) override;
    void on_changed() override;

private:
    bool quiet_ = false;
};

}  // namespace nb
