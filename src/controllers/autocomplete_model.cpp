// The suggestion field's rules: which answers count, when the panel is
// open, the highlight and the choice.
#include "controllers/autocomplete_model.h"

#include <exception>

namespace nb {

// Pending answers hold the shared cell weakly, so they can ask whether the model still exists
// without keeping it alive.
AutocompleteModel::AutocompleteModel(Source source)
    : source_(std::move(source)), self_(std::make_shared<AutocompleteModel*>(this)) {}

AutocompleteModel::~AutocompleteModel() { *self_ = nullptr; }

AutocompleteModel::Source AutocompleteModel::immediate(std::function<Options(const std::string&)> compute) {
    return [compute = std::move(compute)](const std::string& text, Reply<Options> reply) {
        // Starts as an empty success and is overwritten on both paths, so the reply runs exactly
        // once, and outside the try: an exception thrown by the receiver is not taken for a
        // failure of compute.
        Outcome<Options> outcome = Outcome<Options>::success({});
        try {
            outcome = Outcome<Options>::success(compute(text));
        } catch (const std::exception& e) {
            outcome = Outcome<Options>::failure(e.what());
        }
        reply(std::move(outcome));
    };
}

std::string AutocompleteModel::nameOf(const Option& option) {
    if (!option.is_object()) return {};
    auto it = option.find("name");
    if (it == option.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

void AutocompleteModel::fieldChanged(const std::string& text) {
    // The very first report passes even when its text is empty, because no text has been stored
    // yet.
    if (lastText_ && *lastText_ == text) return;
    // Raised before the source is asked, which makes the answers to earlier texts stale. An
    // emptied field raises it too, so a late answer cannot reopen the panel.
    ++generation_;
    lastText_ = text;
    dismissed_ = false;
    if (chosenText_ && *chosenText_ != text) chosenText_.reset();
    const unsigned generation = generation_;
    auto take = [this, generation](Options options) {
        if (generation != generation_) return;
        options_ = std::move(options);
        ++optionsVersion_;
        highlighted_ = 0;
        changed();
    };
    if (text.empty()) {
        take({});
        return;
    }
    ++requests_;
    std::weak_ptr<AutocompleteModel*> self = self_;
    // The aliveness check must come before take, which uses the model's pointer directly. An
    // answer given at once runs inside this call, so all state above is already set.
    source_(text, [self, take](Outcome<Options> outcome) {
        auto alive = self.lock();
        if (!alive || !*alive) return;
        if (outcome.ok()) {
            take(std::move(outcome.value()));
        } else if ((*alive)->onError) {
            (*alive)->onError(outcome.error());
        }
    });
}

void AutocompleteModel::focusChanged(bool hasFocus) {
    if (hasFocus_ == hasFocus) return;
    hasFocus_ = hasFocus;
    changed();
}

bool AutocompleteModel::panelOpen() const {
    return hasFocus_ && !options_.empty() && !dismissed_ && !(chosenText_ && lastText_ && *chosenText_ == *lastText_);
}

void AutocompleteModel::dismiss() {
    if (dismissed_) return;
    dismissed_ = true;
    changed();
}

std::optional<std::size_t> AutocompleteModel::highlighted() const {
    if (!panelOpen()) return std::nullopt;
    return highlighted_;
}

bool AutocompleteModel::moveHighlight(int delta) {
    if (!panelOpen()) return false;
    const long n = static_cast<long>(options_.size());
    // The remainder keeps the sign of the dividend: with 5 options, row 0 and delta -1 it is -1,
    // and adding 5 gives row 4. An open panel has options, so n is not zero.
    long next = (static_cast<long>(highlighted_) + delta) % n;
    if (next < 0) next += n;
    highlighted_ = static_cast<std::size_t>(next);
    changed();
    return true;
}

void AutocompleteModel::setHighlighted(std::size_t index) {
    if (index >= options_.size() || index == highlighted_) return;
    highlighted_ = index;
    changed();
}

bool AutocompleteModel::choose(std::size_t index) {
    if (index >= options_.size()) return false;
    // Copied, since onText may lead back into fieldChanged, whose answer can replace the options
    // while the choice is still being handled.
    const Option option = options_[index];
    const std::string name = nameOf(option);
    highlighted_ = index;
    // Set before onText, so that the field's report of this same text finds a match and leaves the
    // panel closed.
    chosenText_ = name;
    if (onText) onText(name);
    // The field reports the new text itself; a field that did not (the same
    // text) still closes its panel.
    changed();
    if (onSelected) onSelected(option);
    return true;
}

bool AutocompleteModel::chooseHighlighted() {
    if (!panelOpen()) return false;
    return choose(highlighted_);
}

void AutocompleteModel::changed() {
    if (onChanged) onChanged();
}

}  // namespace nb
