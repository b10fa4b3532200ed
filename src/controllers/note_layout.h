#pragma once
// How the note editor lays out its lines, without widgets: the left margin
// of each kind of line, the heading scales, and the markers drawn in the
// margin (bullets, item numbers, the bar of a quotation).
#include <string>
#include <vector>

#include "controllers/note_editor_model.h"

namespace nb {

class NoteLayout {
public:
    NoteLayout() = delete;

    static constexpr int INDENT_STEP = 28;  // pixels per indent level
    static constexpr int LIST_MARGIN = 28;  // room for the marker of an item
    static constexpr int QUOTE_MARGIN = 18;

    // The left margin of a line with these attributes.
    static int leftMargin(const NoteAttributes& line);
    // The text scale of a heading level (1 .. 6); 1 for none.
    static double headingScale(const NoteAttributes& line);
    // The text scale of a size attribute ("small", "large", "huge"); 0 for
    // other values.
    static double sizeScale(const std::string& size);
    // The pixels a CSS size gives ("18px", "12pt"); 0 for others.
    static double sizePixels(const std::string& size);
    // The line height factor of "1.5" (1 for none or an unreadable value).
    static double lineHeight(const NoteAttributes& line);

    struct Marker {
        int lineStart = 0;    // the line's first position
        std::string text;     // "•", "◦", "▪", "3." ("" for a quotation only)
        int margin = 0;       // the line's left margin
        bool quote = false;   // the quotation's bar
    };
    // The markers of the lines that need one, in order. Numbers count the
    // ordered items of a level, from 1 after anything that is not a deeper
    // item of the same list.
    static std::vector<Marker> markers(const NoteEditorModel& model);
};

}  // namespace nb
