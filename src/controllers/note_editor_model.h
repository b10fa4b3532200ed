#pragma once
// The note editor without its widgets: the document as one cell per
// character (each with its attributes), the selection, the style the next
// typed text takes, the formatting commands of the toolbar, the glyph
// insertion and the undo history. The view forwards every edit of the user
// here and shows what onChange reports; it never changes its text itself.
//
// Positions count characters (an embed is one); the last cell is always the
// final "\n", which the caret never passes (positions 0 .. length() - 1).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/note_document.h"

namespace nb {

class NoteEditorModel {
public:
    struct Cell {
        std::string text;  // one character, or the markup of an embed
        bool embed = false;
        std::shared_ptr<const NoteAttributes> attributes;

        const NoteAttributes& attrs() const;
        bool isLineEnd() const { return !embed && text == "\n"; }
        bool sameAs(const Cell& other) const;
    };

    // What a change touched: the cells [start, start + removed) of the text
    // before became [start, start + inserted) of the text after; attributes
    // may differ anywhere inside.
    struct Region {
        int start = 0;
        int removed = 0;
        int inserted = 0;
        bool operator==(const Region&) const = default;
    };

    // Steps the undo history keeps.
    static constexpr std::size_t HISTORY = 500;
    static constexpr int MAX_INDENT = 8;

    NoteEditorModel();

    // Replaces the document: caret at the start, history empty, nothing
    // announced.
    void load(const NoteDocument& document);
    NoteDocument document() const;

    int length() const { return static_cast<int>(cells_.size()); }
    const std::vector<Cell>& cells() const { return cells_; }
    // The text of [start, end), embeds as U+FFFC.
    std::string text(int start, int end) const;
    std::string text() const { return text(0, length()); }

    // ---- selection
    int anchor() const { return anchor_; }
    int caret() const { return caret_; }
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    bool hasSelection() const { return anchor_ != caret_; }
    // Moves the selection (clamped). A move of the caret forgets the
    // pending typing style and ends the current undo step.
    void setSelection(int anchor, int caret);

    // ---- editing (each one announces itself once on onChange)
    // Inserts typed or pasted text at pos in the typing style; the caret
    // goes after it. A line end takes its line's attributes; after a
    // heading the new line is a paragraph; Enter in an empty list item ends
    // the list instead.
    void insertText(int pos, std::string_view text);
    // Deletes [start, end) (never the final line end).
    void deleteText(int start, int end);
    // Typing over the selection.
    void replaceSelection(std::string_view text);
    // A formatting command. Line attributes (NoteAttr::isLineAttribute) go
    // to every line the selection touches; heading, list and block quote
    // exclude one another. Inline attributes go to the selected text, or
    // without a selection to the typing style. No value removes it.
    void format(const std::string& name, std::optional<std::string> value);
    // An on/off inline format (bold, italic...): off when the selection (or
    // the typing style) has it, else on.
    void toggle(const std::string& name);
    // Removes the known inline formats of the selected text (or of the
    // typing style) and the line formats of the lines it touches; kept
    // markup stays.
    void clearFormat();
    // Indents the touched lines by delta steps (0 .. MAX_INDENT).
    void changeIndent(int delta);
    // Inserts a glyph letter in the glyph font at the start of the
    // selection, deleting nothing; the caret goes right after it and the
    // next typed text is in the normal font.
    void insertGlyph(std::string_view letter);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Text, attributes and selection as before the last step.
    void undo();
    void redo();

    // ---- what the toolbar shows
    // The style the next typed character at pos takes.
    NoteAttributes typingStyleAt(int pos) const;
    NoteAttributes typingStyle() const { return typingStyleAt(caret_); }
    // Inline attributes shared by all the selected text (without a
    // selection: the typing style) and the line attributes of the first
    // line touched.
    NoteAttributes formatAtSelection() const;
    NoteAttributes lineAttributesAt(int pos) const;
    // The cells around pos (the one before it, or at it) that share one
    // value of an inline attribute, as [start, end); empty at pos when
    // neither has it.
    std::pair<int, int> runAt(int pos, const std::string& name) const;
    // The line end that closes the line holding pos, and that line's start.
    int lineEndAt(int pos) const;
    int lineStartAt(int pos) const;

    // Called after each change of text or attributes (not after load), in
    // the order of listening. listen() gives the id that unlisten() takes.
    using ChangeListener = std::function<void(const Region&)>;
    int listen(ChangeListener listener);
    void unlisten(int id);
    // After the selection or the typing style changed (toolbar state).
    std::function<void()> onSelectionChanged;

private:
    struct Snapshot {
        NoteDocument document;
        int anchor = 0, caret = 0;
    };
    enum class Group { none, typing, deleting, replacing };

    static std::vector<Cell> cellsOf(const NoteDocument& document);
    Snapshot snapshot() const;
    // Records the state before a change, unless it continues the step.
    void beginStep(Group group, int position);
    void endGroup() { group_ = Group::none; }
    void announce(const Region& region);
    void restore(const Snapshot& s);
    // Sets or removes an attribute on the given line ends.
    void formatLineEnds(int from, int to, const std::string& name, const std::optional<std::string>& value);
    void changeCells(int from, int to, const std::function<void(NoteAttributes&)>& change, bool lineEnds);
    int clampPosition(int pos) const;

    std::vector<Cell> cells_;
    int anchor_ = 0, caret_ = 0;
    std::optional<NoteAttributes> pending_;  // the typing style set by a command
    std::vector<Snapshot> undo_, redo_;
    std::vector<std::pair<int, ChangeListener>> listeners_;
    int nextListener_ = 1;
    Group group_ = Group::none;
    int groupPosition_ = -1;  // where the open step continues
};

}  // namespace nb
