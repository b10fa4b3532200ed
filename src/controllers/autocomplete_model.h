#pragma once
// A suggestion field without its widgets: which options the panel shows,
// whether it is open, which row the keyboard highlights, and what a choice
// does. The widget (ui/widgets/autocomplete_field.h) reports every change of
// its text or selection and of its focus, and shows what this model says.
//
// - An empty text has no options; the source is not asked.
// - Any other text is handed to the source at every change of the text,
//   with no delay; the source answers (now or later) through the reply. A
//   change of the selection alone asks nothing (its answer could never
//   count). An answer counts only when no request for a newer text began
//   before it arrived; older ones are dropped, so the panel always shows the
//   options of the text in the field.
// - The options are shown as the source gives them: not filtered, sorted or
//   cut.
// - The panel is open while the field has the focus and there are options,
//   except right after a choice (or Escape) until the text changes again.
// - A choice puts the option's "name" into the field (onText) and then calls
//   onSelected with the option.
// - A failing source keeps the options as they were; its message goes to
//   onError.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/outcome.h"

namespace nb {

class AutocompleteModel {
public:
    // A suggestion: a map of text keys holding at least "name" (a text).
    using Option = Json;
    using Options = std::vector<Json>;
    // The suggestion source: called with the text; answers through the
    // reply, at once or in a later turn of the loop.
    using Source = std::function<void(const std::string& text, Reply<Options> reply)>;

    explicit AutocompleteModel(Source source);
    ~AutocompleteModel();
    AutocompleteModel(const AutocompleteModel&) = delete;
    AutocompleteModel& operator=(const AutocompleteModel&) = delete;

    // A source from a function that computes the options at once (a
    // database query); an exception it throws is the failure's message.
    static Source immediate(std::function<Options(const std::string&)> compute);

    // ---- what the field reports
    // Every change of the text (a report of the same text again, as after
    // a move of the caret, changes nothing).
    void fieldChanged(const std::string& text);
    // Escape: closes the panel until the text changes.
    void dismiss();
    void focusChanged(bool hasFocus);

    // ---- what the field shows
    const Options& options() const { return options_; }
    // Grows each time the options are replaced (the widget rebuilds its rows).
    unsigned optionsVersion() const { return optionsVersion_; }
    bool hasFocus() const { return hasFocus_; }
    bool panelOpen() const;
    // The highlighted option while the panel is open.
    std::optional<std::size_t> highlighted() const;
    // The arrow keys: by one row, wrapping round at both ends. False when
    // the panel is closed (the key is the field's).
    bool moveHighlight(int delta);
    void setHighlighted(std::size_t index);

    // A tap on a row. Returns false for a row that is not there.
    bool choose(std::size_t index);
    // Enter: chooses the highlighted option when the panel is open; false
    // when there was nothing to choose (Enter is the field's then).
    bool chooseHighlighted();

    // The text the field is to show after a choice.
    std::function<void(const std::string&)> onText;
    // After a choice, with the option.
    std::function<void(const Option&)> onSelected;
    // Whenever the options, the panel or the highlight changed.
    std::function<void()> onChanged;
    // A failing source's message.
    std::function<void(const std::string&)> onError;

    // Requests made so far (tests).
    unsigned requests() const { return requests_; }
    // The "name" of an option, "" when it has none.
    static std::string nameOf(const Option& option);

private:
    void changed();

    Source source_;
    Options options_;
    std::optional<std::string> lastText_;
    std::optional<std::string> chosenText_;  // the panel stays closed while the text is this
    bool dismissed_ = false;
    unsigned generation_ = 0;
    unsigned requests_ = 0;
    unsigned optionsVersion_ = 0;
    std::size_t highlighted_ = 0;
    bool hasFocus_ = false;
    // Answers check it: a model that is gone receives nothing.
    std::shared_ptr<AutocompleteModel*> self_;
};

}  // namespace nb
