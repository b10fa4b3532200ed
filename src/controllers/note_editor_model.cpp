/*
 * Edits a note held as a flat list of cells, one per character or embed, where a line's formats
 * sit on the cell that ends it. An edit first calls beginStep, which saves the old state for undo,
 * then changes the cells, settles caret, pending style and step group, and last announces the
 * changed Region to the listeners. The last cell must remain a line end: positions are clamped to
 * stand before it and the line searches stop at it. Undo and redo exchange whole-document
 * snapshots through restore.
 */
#include "controllers/note_editor_model.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace nb {

namespace {

// A static object, so that attrs() can return a reference even for a cell whose pointer is null.
const NoteAttributes& emptyAttributes() {
    static const NoteAttributes kEmpty;
    return kEmpty;
}

// Null stands for "no attributes", so plain text needs no map of its own.
std::shared_ptr<const NoteAttributes> share(NoteAttributes a) {
    if (a.empty()) return nullptr;
    return std::make_shared<const NoteAttributes>(std::move(a));
}

// The formats the toolbar's "clear" removes; kept markup is not one.
constexpr const char* kInlineFormats[] = {NoteAttr::BOLD,  NoteAttr::ITALIC, NoteAttr::UNDERLINE,
                                          NoteAttr::STRIKE, NoteAttr::FONT,  NoteAttr::SIZE,
                                          NoteAttr::COLOR, NoteAttr::BACKGROUND, NoteAttr::LINK,
                                          NoteAttr::LINK_ATTRS};
constexpr const char* kLineFormats[] = {NoteAttr::HEADER,     NoteAttr::LIST,      NoteAttr::INDENT,
                                        NoteAttr::ALIGN,      NoteAttr::BLOCKQUOTE, NoteAttr::DIRECTION,
                                        NoteAttr::LINE_HEIGHT};

// Makes each line break exactly one cell: CR LF becomes one LF, and a lone CR becomes an LF too.
std::string normalizeLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

const NoteAttributes& NoteEditorModel::Cell::attrs() const { return attributes ? *attributes : emptyAttributes(); }

// Equal pointers settle the question cheaply. The maps must still be compared otherwise, because
// cellsOf builds new ones on every call and equal formats then have different pointers.
bool NoteEditorModel::Cell::sameAs(const Cell& other) const {
    return embed == other.embed && text == other.text &&
           (attributes == other.attributes || attrs() == other.attrs());
}

// An empty note still has one line end, which keeps the upper bound of clampPosition at 0 or more.
NoteEditorModel::NoteEditorModel() { cells_.push_back(Cell{"\n", false, nullptr}); }

// All characters of an op share one attribute map; an embed takes a single cell however long its
// insert string is.
std::vector<NoteEditorModel::Cell> NoteEditorModel::cellsOf(const NoteDocument& document) {
    std::vector<Cell> cells;
    for (const NoteOp& op : document.normalized().ops) {
        auto attrs = share(op.attributes);
        if (op.embed) {
            cells.push_back(Cell{op.insert, true, attrs});
            continue;
        }
        for (auto& ch : Utf8::split(op.insert)) cells.push_back(Cell{std::move(ch), false, attrs});
    }
    return cells;
}

// Drops both histories, so undo cannot lead back into the previous note. Neither the listeners nor
// onSelectionChanged are called.
void NoteEditorModel::load(const NoteDocument& document) {
    cells_ = cellsOf(document);
    anchor_ = caret_ = 0;
    pending_.reset();
    undo_.clear();
    redo_.clear();
    endGroup();
}

NoteDocument NoteEditorModel::document() const {
    NoteDocument doc;
    for (const Cell& c : cells_) {
        if (c.embed) doc.insertEmbed(c.text, c.attrs());
        else doc.insert(c.text, c.attrs());
    }
    return doc;
}

// Here end may equal length(), so the final line end can be included, which caret positions cannot
// reach. An embed yields one placeholder character and so still takes one position in the text.
std::string NoteEditorModel::text(int start, int end) const {
    start = std::clamp(start, 0, length());
    end = std::clamp(end, start, length());
    std::string out;
    for (int i = start; i < end; ++i) {
        const Cell& c = cells_[static_cast<std::size_t>(i)];
        out += c.embed ? std::string("\xEF\xBF\xBC") : c.text;
    }
    return out;
}

int NoteEditorModel::clampPosition(int pos) const { return std::clamp(pos, 0, length() - 1); }

void NoteEditorModel::setSelection(int anchor, int caret) {
    anchor = clampPosition(anchor);
    caret = clampPosition(caret);
    if (anchor == anchor_ && caret == caret_) return;
    // Only a moving caret drops the pending style and closes the undo group; moving the anchor
    // alone keeps both.
    if (caret != caret_) {
        pending_.reset();
        endGroup();
    }
    anchor_ = anchor;
    caret_ = caret;
    if (onSelectionChanged) onSelectionChanged();
}

// The loop has no bound of its own and relies on the last cell being a line end. With the cells a,
// b, LF, c, d, LF, position 0 gives 2, position 2 gives 2 and position 3 gives 5.
int NoteEditorModel::lineEndAt(int pos) const {
    pos = clampPosition(pos);
    while (!cells_[static_cast<std::size_t>(pos)].isLineEnd()) ++pos;
    return pos;
}

int NoteEditorModel::lineStartAt(int pos) const {
    pos = clampPosition(pos);
    while (pos > 0 && !cells_[static_cast<std::size_t>(pos - 1)].isLineEnd()) --pos;
    return pos;
}

NoteAttributes NoteEditorModel::lineAttributesAt(int pos) const {
    return cells_[static_cast<std::size_t>(lineEndAt(pos))].attrs();
}

// Finds the stretch around pos in which the attribute has one and the same value, or the empty
// range {pos, pos} if neither neighbour has it. The cell before pos is tried first, so a caret at
// the right end of a link still finds it: with a link on cells 2 to 4, position 5 starts from cell
// 4 and gives {2, 5}.
std::pair<int, int> NoteEditorModel::runAt(int pos, const std::string& name) const {
    pos = clampPosition(pos);
    auto valueAt = [&](int i) -> const std::string* {
        const auto& a = cells_[static_cast<std::size_t>(i)].attrs();
        auto it = a.find(name);
        return it == a.end() ? nullptr : &it->second;
    };
    int seed = -1;
    if (pos > 0 && valueAt(pos - 1)) seed = pos - 1;
    else if (valueAt(pos)) seed = pos;
    if (seed < 0) return {pos, pos};
    const std::string value = *valueAt(seed);
    int start = seed, end = seed + 1;
    while (start > 0 && valueAt(start - 1) && *valueAt(start - 1) == value) --start;
    while (end < length() && valueAt(end) && *valueAt(end) == value) ++end;
    return {start, end};
}

// A pending style wins, but only at the caret. Otherwise the style comes from the cell before pos
// on the same line, at a line start from the cell after it, and on an empty line there is none.
NoteAttributes NoteEditorModel::typingStyleAt(int pos) const {
    pos = clampPosition(pos);
    if (pending_ && pos == caret_) return *pending_;
    const Cell* before = pos > 0 && !cells_[static_cast<std::size_t>(pos - 1)].isLineEnd()
                             ? &cells_[static_cast<std::size_t>(pos - 1)]
                             : nullptr;
    const Cell* after = !cells_[static_cast<std::size_t>(pos)].isLineEnd() ? &cells_[static_cast<std::size_t>(pos)]
                                                                            : nullptr;
    const Cell* from = before ? before : after;
    NoteAttributes style = from ? from->attrs() : NoteAttributes{};
    // Glyphs come from the glyph bar: typing next to one is normal text.
    if (auto it = style.find(NoteAttr::FONT); it != style.end() && it->second == NoteAttr::GLYPH_FONT) {
        style.erase(it);
    }
    // A link grows only inside itself, not at its ends.
    if (style.count(NoteAttr::LINK)) {
        // Between two adjacent links with different targets the position is not inside either, so
        // the new text gets no link.
        const bool inside = before && after && before->attrs().count(NoteAttr::LINK) &&
                            after->attrs().count(NoteAttr::LINK) &&
                            before->attrs().at(NoteAttr::LINK) == after->attrs().at(NoteAttr::LINK);
        if (!inside) {
            style.erase(NoteAttr::LINK);
            style.erase(NoteAttr::LINK_ATTRS);
        }
    }
    return style;
}

NoteAttributes NoteEditorModel::formatAtSelection() const {
    NoteAttributes out;
    if (!hasSelection()) {
        out = typingStyle();
    } else {
        // Needed because out may become empty during the intersection; testing out.empty() instead
        // would refill it from a later cell.
        bool first = true;
        for (int i = selectionStart(); i < selectionEnd(); ++i) {
            const Cell& c = cells_[static_cast<std::size_t>(i)];
            if (c.isLineEnd()) continue;
            if (first) {
                out = c.attrs();
                first = false;
                continue;
            }
            // Keeps what all selected characters have in common: red bold next to blue bold leaves
            // only bold.
            for (auto it = out.begin(); it != out.end();) {
                auto other = c.attrs().find(it->first);
                if (other == c.attrs().end() || other->second != it->second) it = out.erase(it);
                else ++it;
            }
        }
    }
    // Line formats come from the line where the selection starts, even if it spans several.
    for (const auto& [k, v] : lineAttributesAt(selectionStart())) out[k] = v;
    return out;
}

NoteEditorModel::Snapshot NoteEditorModel::snapshot() const { return Snapshot{document(), anchor_, caret_}; }

// Must run before the cells change, as it saves the state to go back to. An edit joins the current
// step only if it has the same group, not none, and starts where the last one left off; then no
// new snapshot is taken. The caller sets groupPosition_ after its edit. Redo is cleared either
// way, since its states no longer follow from the text.
void NoteEditorModel::beginStep(Group group, int position) {
    const bool continues = group != Group::none && group == group_ && position == groupPosition_;
    if (!continues) {
        undo_.push_back(snapshot());
        if (undo_.size() > HISTORY) undo_.erase(undo_.begin());
    }
    redo_.clear();
    group_ = group;
}

int NoteEditorModel::listen(ChangeListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void NoteEditorModel::unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void NoteEditorModel::announce(const Region& region) {
    // Iterates over a copy, so a listener may call listen or unlisten without breaking the loop.
    // One removed during the round is still called in that round.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        if (listener) listener(region);
    }
    if (onSelectionChanged) onSelectionChanged();
}

void NoteEditorModel::insertText(int pos, std::string_view rawText) {
    pos = clampPosition(pos);
    const std::string text = normalizeLineEnds(rawText);
    if (text.empty()) return;
    const int lineEnd = lineEndAt(pos);
    const NoteAttributes lineAttrs = cells_[static_cast<std::size_t>(lineEnd)].attrs();

    // Enter in an empty list item ends the list.
    if (text == "\n" && lineAttrs.count(NoteAttr::LIST) && lineStartAt(pos) == lineEnd) {
        beginStep(Group::none, pos);
        endGroup();
        // Enter inserts nothing here; only the attributes of the line end change, hence a region
        // of one cell for one cell.
        changeCells(lineEnd, lineEnd + 1,
                    [](NoteAttributes& a) {
                        a.erase(NoteAttr::LIST);
                        a.erase(NoteAttr::INDENT);
                    },
                    true);
        pending_.reset();
        announce(Region{lineEnd, 1, 1});
        return;
    }

    const auto chars = Utf8::split(text);
    const bool typing = chars.size() == 1 && text != "\n";
    // deleteText leaves this group behind after removing several cells. Passing the same group and
    // position makes beginStep continue, so one undo takes back the new text and restores the
    // deleted text.
    if (group_ == Group::replacing && groupPosition_ == pos) {
        beginStep(Group::replacing, pos);  // the text that replaces a deleted selection
    } else {
        beginStep(typing ? Group::typing : Group::none, pos);
    }
    // Both styles are read before the insertion shifts the cells. New line ends copy the line's
    // attributes, so splitting a list item gives two items.
    auto inlineAttrs = share(typingStyleAt(pos));
    auto lineShared = share(lineAttrs);
    std::vector<Cell> inserted;
    inserted.reserve(chars.size());
    for (const auto& ch : chars) {
        if (ch == "\n") inserted.push_back(Cell{ch, false, lineShared});
        else inserted.push_back(Cell{ch, false, inlineAttrs});
    }
    cells_.insert(cells_.begin() + pos, inserted.begin(), inserted.end());
    const int n = static_cast<int>(inserted.size());
    Region region{pos, 0, n};
    // After a heading, the line that Enter opens is a paragraph.
    if (text.back() == '\n' && pos == lineEnd && lineAttrs.count(NoteAttr::HEADER)) {
        // The heading's old line end now sits behind the inserted text and closes the new line, so
        // it is the one to lose the header. Enter at position 5 after "Title" moves it from 5 to
        // 6, and the region {5, 1, 2} covers both line ends.
        const int oldEnd = pos + n;
        changeCells(oldEnd, oldEnd + 1, [](NoteAttributes& a) { a.erase(NoteAttr::HEADER); }, true);
        region = Region{pos, 1, n + 1};
    }
    anchor_ = caret_ = pos + n;
    pending_.reset();
    if (typing) {
        group_ = Group::typing;
        groupPosition_ = caret_;
    } else {
        endGroup();
    }
    announce(region);
}

// The end is held at length() - 1, so the final line end cannot be deleted.
void NoteEditorModel::deleteText(int start, int end) {
    start = clampPosition(start);
    end = std::clamp(end, start, length() - 1);
    if (end <= start) return;
    const int n = end - start;
    // Joins repeated single deletions in either direction. After cells 4 to 5 are removed
    // groupPosition_ is 4: a backspace then removes 3 to 4, matching end, and a forward delete
    // removes 4 to 5, matching start.
    if (n == 1 && group_ == Group::deleting && (groupPosition_ == end || groupPosition_ == start)) {
        beginStep(Group::deleting, groupPosition_);
    } else {
        beginStep(Group::none, start);
    }
    cells_.erase(cells_.begin() + start, cells_.begin() + end);
    anchor_ = caret_ = start;
    pending_.reset();
    if (n == 1) {
        group_ = Group::deleting;
    } else {
        group_ = Group::replacing;  // typing right after continues this step
    }
    groupPosition_ = start;
    announce(Region{start, n, 0});
}

void NoteEditorModel::replaceSelection(std::string_view text) {
    // Read before the deletion, which collapses the selection.
    const int start = selectionStart();
    if (hasSelection()) deleteText(start, selectionEnd());
    insertText(start, text);
}

// Changes either the line ends or the other cells in the range, never both in one call. The shared
// maps are const, so each distinct map is copied, changed once and remembered under its old
// pointer; cells that shared a map before share the new one after. Null is a valid key, standing
// for cells without attributes.
void NoteEditorModel::changeCells(int from, int to, const std::function<void(NoteAttributes&)>& change,
                                  bool lineEnds) {
    std::map<const NoteAttributes*, std::shared_ptr<const NoteAttributes>> done;
    for (int i = from; i < to; ++i) {
        Cell& c = cells_[static_cast<std::size_t>(i)];
        if (c.isLineEnd() != lineEnds) continue;
        auto it = done.find(c.attributes.get());
        if (it == done.end()) {
            NoteAttributes a = c.attrs();
            change(a);
            it = done.emplace(c.attributes.get(), share(std::move(a))).first;
        }
        c.attributes = it->second;
    }
}

void NoteEditorModel::formatLineEnds(int from, int to, const std::string& name,
                                     const std::optional<std::string>& value) {
    changeCells(from, to,
                [&](NoteAttributes& a) {
                    if (!value) {
                        a.erase(name);
                        return;
                    }
                    a[name] = *value;
                    a.erase(NoteAttr::BARE);
                    // One kind of block per line.
                    if (name == NoteAttr::HEADER || name == NoteAttr::LIST || name == NoteAttr::BLOCKQUOTE) {
                        for (const char* other : {NoteAttr::HEADER, NoteAttr::LIST, NoteAttr::BLOCKQUOTE}) {
                            if (name != other) a.erase(other);
                        }
                    }
                },
                true);
}

// Takes one of three routes. A line attribute changes every line the selection touches, or the
// caret's line. An inline one without a selection only alters the pending style, with no undo step
// and no region announced. With a selection it changes the selected cells except line ends.
void NoteEditorModel::format(const std::string& name, std::optional<std::string> value) {
    if (NoteAttr::isLineAttribute(name)) {
        const int from = lineStartAt(selectionStart());
        // One past the line end, because the range is half open and the line end carries the
        // format.
        const int to = lineEndAt(selectionEnd()) + 1;
        beginStep(Group::none, from);
        endGroup();
        formatLineEnds(from, to, name, value);
        announce(Region{from, to - from, to - from});
        return;
    }
    if (!hasSelection()) {
        NoteAttributes style = typingStyle();
        if (value) style[name] = *value;
        else style.erase(name);
        if (name == NoteAttr::LINK && !value) style.erase(NoteAttr::LINK_ATTRS);
        pending_ = std::move(style);
        if (onSelectionChanged) onSelectionChanged();
        return;
    }
    const int from = selectionStart(), to = selectionEnd();
    beginStep(Group::none, from);
    endGroup();
    changeCells(from, to,
                [&](NoteAttributes& a) {
                    if (value) a[name] = *value;
                    else a.erase(name);
                    // Dropped when a link is set as well as when it is removed, so the old link's
                    // extra attributes do not stay on the new one.
                    if (name == NoteAttr::LINK) a.erase(NoteAttr::LINK_ATTRS);
                },
                false);
    announce(Region{from, to - from, to - from});
}

// formatAtSelection reports only formats common to the selection, so a partly bold selection first
// becomes bold throughout, and the next toggle removes it.
void NoteEditorModel::toggle(const std::string& name) {
    if (formatAtSelection().count(name)) format(name, std::nullopt);
    else format(name, NoteAttr::YES);
}

// Inline formats go from the selection only, line formats from every line it touches. The single
// beginStep makes both one undo step.
void NoteEditorModel::clearFormat() {
    const int from = lineStartAt(selectionStart());
    const int to = lineEndAt(selectionEnd()) + 1;
    beginStep(Group::none, from);
    endGroup();
    if (hasSelection()) {
        changeCells(selectionStart(), selectionEnd(),
                    [](NoteAttributes& a) {
                        for (const char* k : kInlineFormats) a.erase(k);
                    },
                    false);
    } else {
        NoteAttributes style = typingStyle();
        for (const char* k : kInlineFormats) style.erase(k);
        pending_ = std::move(style);
    }
    changeCells(from, to,
                [](NoteAttributes& a) {
                    for (const char* k : kLineFormats) a.erase(k);
                },
                true);
    announce(Region{from, to - from, to - from});
}

void NoteEditorModel::changeIndent(int delta) {
    const int from = lineStartAt(selectionStart());
    const int to = lineEndAt(selectionEnd()) + 1;
    beginStep(Group::none, from);
    endGroup();
    changeCells(from, to,
                [delta](NoteAttributes& a) {
                    int indent = 0;
                    if (auto it = a.find(NoteAttr::INDENT); it != a.end()) indent = std::atoi(it->second.c_str());
                    // A missing indent counts as 0, and 0 is stored as no attribute: "1" with a
                    // delta of -1 erases it, and a further -1 is held at 0.
                    indent = std::clamp(indent + delta, 0, MAX_INDENT);
                    if (indent == 0) {
                        a.erase(NoteAttr::INDENT);
                    } else {
                        a[NoteAttr::INDENT] = std::to_string(indent);
                        a.erase(NoteAttr::BARE);
                    }
                },
                true);
    announce(Region{from, to - from, to - from});
}

void NoteEditorModel::insertGlyph(std::string_view letter) {
    if (letter.empty()) return;
    // Inserts at the start of a selection without deleting it; the selection only collapses behind
    // the glyph.
    const int pos = selectionStart();
    beginStep(Group::none, pos);
    endGroup();
    NoteAttributes style = typingStyleAt(pos);
    style[NoteAttr::FONT] = NoteAttr::GLYPH_FONT;
    auto shared = share(style);
    const auto chars = Utf8::split(letter);
    std::vector<Cell> inserted;
    for (const auto& ch : chars) inserted.push_back(Cell{ch, false, shared});
    cells_.insert(cells_.begin() + pos, inserted.begin(), inserted.end());
    const int n = static_cast<int>(inserted.size());
    anchor_ = caret_ = pos + n;
    // The next typed text keeps the rest of the style but not the glyph font.
    style.erase(NoteAttr::FONT);
    pending_ = std::move(style);
    announce(Region{pos, 0, n});
}

// Compares the old and new cells to announce only the span that differs. Going from "abc" to
// "abXc" shares two cells at the front and two at the back, counting the line end, so the region
// is {2, 0, 1}.
void NoteEditorModel::restore(const Snapshot& s) {
    std::vector<Cell> after = cellsOf(s.document);
    // The span between what both texts share at the start and at the end.
    const int oldLen = length(), newLen = static_cast<int>(after.size());
    int prefix = 0;
    while (prefix < oldLen && prefix < newLen &&
           cells_[static_cast<std::size_t>(prefix)].sameAs(after[static_cast<std::size_t>(prefix)]))
        ++prefix;
    int suffix = 0;
    // Bounded by what the prefix left over, so no cell counts twice. From "aa" to "aaa" the prefix
    // is 2; an unbounded suffix would reach 3 and make the old count 3 - 2 - 3 = -2.
    while (suffix < oldLen - prefix && suffix < newLen - prefix &&
           cells_[static_cast<std::size_t>(oldLen - 1 - suffix)].sameAs(after[static_cast<std::size_t>(newLen - 1 - suffix)]))
        ++suffix;
    cells_ = std::move(after);
    // Clamped only now, because the limit depends on the new cells.
    anchor_ = clampPosition(s.anchor);
    caret_ = clampPosition(s.caret);
    pending_.reset();
    endGroup();
    announce(Region{prefix, oldLen - prefix - suffix, newLen - prefix - suffix});
}

void NoteEditorModel::undo() {
    if (undo_.empty()) return;
    Snapshot before = std::move(undo_.back());
    undo_.pop_back();
    // Saves the current state for redo before restore replaces it. beginStep is not used, as it
    // would clear redo_.
    redo_.push_back(snapshot());
    restore(before);
}

// The mirror of undo: the current state goes back onto undo_, so the two can alternate.
void NoteEditorModel::redo() {
    if (redo_.empty()) return;
    Snapshot after = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(snapshot());
    restore(after);
}

}  // namespace nb
