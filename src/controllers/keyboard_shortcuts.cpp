/*
 * Matches key presses against a list of actions, runs the callback that fits, and lays the same
 * list out as the cells of a help card. KeyboardLayer::handle() serves F1 and Escape itself and
 * passes other keys through findMatch() to KeyAction::matchesEvent(). The stored and the pressed
 * key both go through Keys::normalised(), so they compare in one case. homeShortcuts() builds a
 * list whose guarded callbacks look up the current horoscope when they run, so the list need not
 * be rebuilt when another horoscope becomes current.
 */
#include "controllers/keyboard_shortcuts.h"

#include <cstdio>

#include "session/horoscope_manager.h"
#include "base/texts.h"
#include "models/radix_horoscope.h"
#include "models/synastry_horoscope.h"

namespace nb {

KeyAction::KeyAction(unsigned key_, std::string description_, std::function<void()> callback_,
                     bool isControlPressed_)
    : key(Keys::normalised(key_)),
      isControlPressed(isControlPressed_),
      description(std::move(description_)),
      callback(std::move(callback_)) {}

// Modifiers are compared exactly, not as a minimum: Ctrl+Shift+O does not run a Ctrl+O shortcut,
// although its key folds to the same 'o'.
bool KeyAction::matchesEvent(const KeyInput& press) const {
    return Keys::normalised(press.key) == key && press.ctrl == isControlPressed && !press.meta &&
           press.shift == isShiftPressed && press.alt == isAltPressed;
}

std::string keyLabel(unsigned key) {
    key = Keys::normalised(key);
    switch (key) {
        case Keys::Right: return "→";
        case Keys::Left: return "←";
        case Keys::Up: return "↑";
        case Keys::Down: return "↓";
        case Keys::Delete: return "⌫";
        case Keys::Tab: return "Tab";
        case Keys::Escape: return "Esc";
        default: break;
    }
    if (key >= 'a' && key <= 'z') return std::string(1, static_cast<char>(key - 'a' + 'A'));
    if (key >= 0x20 && key < 0x7f) return std::string(1, static_cast<char>(key));
    // The function keys are numbered in a row from F1 at 0xffbe, so 0xffc1 gives 3 + 1, "F4"; the
    // upper bound 0xffe0 is F35.
    if (key >= 0xffbe && key <= 0xffe0) return "F" + std::to_string(key - 0xffbe + 1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", key);
    return buf;
}

std::string KeyAction::label() const { return keyLabel(key); }

// Ctrl and Alt each bring a blank as separator, and the loop strips the last one: "ctrl alt "
// becomes "ctrl alt".
std::string KeyAction::modifierText() const {
    std::string text;
    if (isShiftPressed) text += "⇧";
    if (isControlPressed) text += "ctrl ";
    if (isAltPressed) text += "alt ";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The first match in list order wins. The pointer leads into `actions` and is valid only until
// that list changes.
const KeyAction* KeyboardLayer::findMatch(const KeyInput& press) const {
    for (const auto& a : actions)
        if (a.matchesEvent(press)) return &a;
    return nullptr;
}

void KeyboardLayer::toggleOverlay() {
    showingOverlay_ = !showingOverlay_;
    if (onHelpCard) onHelpCard(showingOverlay_);
}

void KeyboardLayer::hideOverlay() {
    if (!showingOverlay_) return;
    showingOverlay_ = false;
    if (onHelpCard) onHelpCard(false);
}

bool KeyboardLayer::handle(const KeyInput& press, bool layerHasFocus) {
    if (!press.down || !layerHasFocus) return false;
    const unsigned key = Keys::normalised(press.key);
    // F1 and Escape are taken before the list is searched, whatever modifiers are held, so an
    // action bound to either is not reached from here.
    if (key == Keys::F1) {
        toggleOverlay();
        return true;
    }
    if (key == Keys::Escape) {
        hideOverlay();
        return true;
    }
    const KeyAction* match = findMatch(press);
    if (!match) return false;
    // A copy: the action may rebuild the list it came from.
    auto callback = match->callback;
    if (callback) callback();
    return true;
}

std::vector<std::vector<HelpCardCell>> helpCardRows(std::size_t count, int columns) {
    const std::size_t cols = static_cast<std::size_t>(columns < 1 ? 1 : columns);
    // Rounds up, so a started row counts: 9 actions in 4 columns give (9 + 3) / 4 = 3 rows, and no
    // actions give none.
    const std::size_t rows = (count + cols - 1) / cols;
    std::vector<std::vector<HelpCardCell>> table(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        // With 9 actions in 4 columns the row r = 2 would need 12, so it is not full: its first
        // cell holds action 8 and the other three stay empty.
        const bool full = (r + 1) * cols <= count;
        for (std::size_t c = 0; c < cols; ++c) {
            const std::size_t i = r * cols + c;
            HelpCardCell cell;
            if (i < count) cell.action = i;
            cell.modifierInverted = full;
            cell.keyInverted = !full;
            table[r].push_back(cell);
        }
    }
    return table;
}

double helpCardRowHeight(std::optional<double> fontSize) { return fontSize.value_or(12) + 36; }

std::vector<KeyAction> homeShortcuts(const HomeShortcutActions& a) {
    const AppLocalizations& t = Texts::get();
    // The function is copied into the callback, so the list does not depend on the lifetime of
    // `a`; the test lets an unset function do nothing.
    auto run = [](const std::function<void()>& f) {
        return [f] {
            if (f) f();
        };
    };
    // With no current horoscope the cast of the null pointer gives null, so this also answers
    // false then.
    auto radixCurrent = [] { return std::dynamic_pointer_cast<RadixHoroscope>(HoroscopeManager::current()) != nullptr; };
    std::vector<KeyAction> list;
    list.emplace_back(Keys::letter('O'), t.keyOpenHoroscope(), run(a.openHoroscope), true);
    list.emplace_back(Keys::letter('N'), t.keyNewHoroscope(), run(a.newHoroscope), true);
    list.emplace_back(Keys::letter('W'), t.keyCloseHoroscope(), run(a.closeCurrent), true);
    list.emplace_back(
        Keys::letter('S'), t.keySaveHoroscope(),
        [f = a.save, radixCurrent] {
            if (f && radixCurrent()) f();
        },
        true);
    list.emplace_back(Keys::F4, t.keyEditHoroscope(), [radix = a.editRadix, synastry = a.editSynastry] {
        const HoroscopePtr& current = HoroscopeManager::current();
        if (!current) return;
        // Whatever is current and not a synastry goes to the radix editor.
        if (std::dynamic_pointer_cast<SynastryHoroscope>(current)) {
            if (synastry) synastry();
        } else if (radix) {
            radix();
        }
    });
    list.emplace_back(Keys::F10, t.keySettings(), run(a.settings));
    list.emplace_back(Keys::F11, t.keyFullScreen(), run(a.toggleFullScreen));
    list.emplace_back(Keys::F12, t.keyRadixStepper(), [f = a.toggleRadixStepper, radixCurrent] {
        if (f && radixCurrent()) f();
    });
    list.emplace_back(Keys::Tab, t.keySwitchHoroscopes(), run(a.switchHoroscopes), true);
    return list;
}

}  // namespace nb
