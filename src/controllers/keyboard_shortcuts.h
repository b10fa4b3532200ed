#pragma once
// The keyboard layer of the main window without its widgets: shortcuts
// (KeyAction), how a key press is matched and handled (KeyboardLayer), the
// help card's table (helpCardRows) and the home screen's nine shortcuts.
//
// Keys are the toolkit's key symbols (the X11 keysym numbers); a letter is
// matched in either case, so Caps Lock does not stop a shortcut.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nb {

namespace Keys {
inline constexpr unsigned Tab = 0xff09;
inline constexpr unsigned LeftTab = 0xfe20;  // Shift+Tab
inline constexpr unsigned Escape = 0xff1b;
inline constexpr unsigned Left = 0xff51;
inline constexpr unsigned Up = 0xff52;
inline constexpr unsigned Right = 0xff53;
inline constexpr unsigned Down = 0xff54;
inline constexpr unsigned Delete = 0xffff;
inline constexpr unsigned F1 = 0xffbe;
inline constexpr unsigned F4 = 0xffc1;
inline constexpr unsigned F10 = 0xffc7;
inline constexpr unsigned F11 = 0xffc8;
inline constexpr unsigned F12 = 0xffc9;
// A Latin letter's key: Keys::letter('O').
constexpr unsigned letter(char c) { return static_cast<unsigned>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }
// The key with letters folded to lower case (what a press with Caps Lock or
// Shift reports for a letter is its capital).
constexpr unsigned normalised(unsigned key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }
}  // namespace Keys

// One key event as the layer sees it. Caps Lock and Num Lock are not part of
// it; `meta` is the Super (Windows) or Meta key.
struct KeyInput {
    unsigned key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
    bool down = true;  // a key-down event (a held key's repeats are key-down too)
};

class KeyAction {
public:
    KeyAction(unsigned key, std::string description, std::function<void()> callback, bool isControlPressed = false);

    // The key and Ctrl as the shortcut asks; no Meta, no Shift, no Alt.
    bool matchesEvent(const KeyInput& press) const;
    // The key's name in the help card: "O", "F4", "Tab", arrows as "→" ...
    std::string label() const;
    // "ctrl" for a Ctrl shortcut, else empty.
    std::string modifierText() const;

    unsigned key;
    bool isControlPressed;
    bool isShiftPressed = false;
    bool isAltPressed = false;
    std::string description;
    std::function<void()> callback;
};

// The name the toolkit gives a key (capital for a letter).
std::string keyLabel(unsigned key);

// The state of the keyboard layer: its shortcuts and whether the help card
// is shown. The widget shows and hides the card through `onHelpCard`.
class KeyboardLayer {
public:
    std::vector<KeyAction> actions;
    std::function<void(bool shown)> onHelpCard;

    bool showingOverlay() const { return showingOverlay_; }

    // Handles a key event that reached the layer; true when it is consumed.
    // Only key-down events count, and only while the layer itself holds the
    // focus (`layerHasFocus`: no control inside the screen has it). F1
    // toggles the help card, Escape hides it (consumed either way), any other
    // key runs the first matching shortcut.
    bool handle(const KeyInput& press, bool layerHasFocus);
    const KeyAction* findMatch(const KeyInput& press) const;
    void toggleOverlay();
    void hideOverlay();

    // Whether the layer may take the focus back after a change of the
    // screen: never from an open card or an editable control.
    static bool mayTakeFocus(bool cardOpen, bool editableHasFocus) { return !cardOpen && !editableHasFocus; }

private:
    bool showingOverlay_ = false;
};

// One place of the help card: the action shown there (none for an empty
// place at the end of the last row) and which bubbles are inverted (filled
// with the text colour).
struct HelpCardCell {
    std::optional<std::size_t> action;
    bool modifierInverted = true;
    bool keyInverted = false;
};

// The help card's rows: the actions fill it left to right, then top to
// bottom; the last row, when not full, swaps the two bubbles' styles and is
// padded with empty places. columns < 1 counts as 1.
std::vector<std::vector<HelpCardCell>> helpCardRows(std::size_t actionCount, int columns);
// The least row height for a font size (12 when the style gives none).
double helpCardRowHeight(std::optional<double> fontSize);

// What the home screen's shortcuts run; an empty function does nothing.
struct HomeShortcutActions {
    std::function<void()> openHoroscope;      // Ctrl+O
    std::function<void()> newHoroscope;       // Ctrl+N
    std::function<void()> closeCurrent;       // Ctrl+W
    std::function<void()> save;               // Ctrl+S, only while a radix horoscope is current
    std::function<void()> editRadix;          // F4 on a radix horoscope
    std::function<void()> editSynastry;       // F4 on a synastry
    std::function<void()> settings;           // F10
    std::function<void()> toggleFullScreen;   // F11
    std::function<void()> toggleRadixStepper; // F12, only while a radix horoscope is current
    std::function<void()> switchHoroscopes;   // Ctrl+Tab
};

// The nine shortcuts of the home screen, in the order they are matched and
// listed, with the texts of the active language. The conditions on the
// current horoscope are checked when a shortcut runs.
std::vector<KeyAction> homeShortcuts(const HomeShortcutActions& actions);

}  // namespace nb
