#pragma once
// The library views without their widgets: the letter groups of the list
// view, the tag cards of the tag view, the name filter of the open dialog's
// search field, and the texts of counts.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/library_entry.h"
#include "session/db.h"

namespace nb {

// One letter group of the list view: its letter (one character, or "#")
// and its horoscopes in list order.
struct GroupModel {
    std::string letter;
    LibraryList horoscopes;
};

// One card of the tag view: the tag (empty for the horoscopes without tags)
// and how many of the given horoscopes carry it.
struct TagCard {
    std::string tag;
    std::size_t count = 0;
};

namespace LibraryViews {

// The group of a name: the upper-case form of its first character (blanks
// before it skipped), "#" for a digit and for a name with no character.
std::string groupKey(const std::string& name);

struct LetterList {
    std::vector<GroupModel> groups;
    // Each key with the position (in the given list) of its first horoscope.
    std::map<std::string, std::size_t> firstPosition;
};
// Walks the list in order; a key seen for the first time starts a group,
// and every horoscope joins the group started last (the list comes sorted,
// so a key's horoscopes normally lie together).
LetterList buildLetterList(const LibraryList& list);

// Every tag of the list, plus the empty text when a horoscope has none,
// ordered by StringExtension::compareToLocalized of the texts as they are
// (capitals before small letters; the empty text first), with counts.
std::vector<TagCard> buildTagList(const LibraryList& list);
// The horoscopes of the list that carry the tag (for the empty text: those
// without tags), in list order.
LibraryList withTag(const LibraryList& list, const std::string& tag);

// The open dialog's name filter: the horoscopes whose name in lower case
// contains the text in lower case (accents not folded, the text not
// trimmed); an empty text gives an empty list.
LibraryList matching(const LibraryList& list, const std::string& text);

// "12 képlet"; "12 horoscopes", "1 horoscope" (also for 0).
std::string tagCountText(std::size_t count);
// The search field's hint: "Keresés 1 234 db képlet között." and so on.
std::string searchHint(std::size_t count);

// What the open dialog shows for a failed library read: the reader's
// message, then the library's state in the user's words (the file, and for a
// damaged one where its copy is), or the file when the library is writable.
struct ReadFailure {
    std::string title;
    std::string reason;
    std::string library;
};
ReadFailure readFailure(const std::string& message, const LibraryStatus& status);

}  // namespace LibraryViews
}  // namespace nb
