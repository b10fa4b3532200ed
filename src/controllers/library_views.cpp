// Letter groups, tag cards, the name filter and the count texts.
#include "controllers/library_views.h"

#include <algorithm>
#include <set>

#include "base/texts.h"
#include "extensions/number.h"
#include "extensions/string.h"

namespace nb::LibraryViews {

namespace {

// The first UTF-8 character of the text after leading blanks.
std::string firstCharacter(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    if (i >= text.size()) return {};
    // The lead byte tells the length of the character: "Á" begins with 0xC3 and takes 2 bytes.
    // substr() stops at the end of the text if the sequence is cut short.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    return text.substr(i, n);
}

}  // namespace

std::string groupKey(const std::string& name) {
    const std::string first = firstCharacter(name);
    if (first.empty() || (first.size() == 1 && first[0] >= '0' && first[0] <= '9')) return "#";
    return StringExtension::toUpperCase(first);
}

LetterList buildLetterList(const LibraryList& list) {
    LetterList out;
    // Names in list order mostly begin like the one before: their key is
    // known without upper-casing again.
    std::string lastFirst, key;
    // Needed because lastFirst starts empty: a first name that is blank would otherwise seem to
    // match it and get an empty key instead of "#".
    bool known = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string first = firstCharacter(list[i]->name);
        if (!known || first != lastFirst) {
            key = groupKey(list[i]->name);
            lastFirst = std::move(first);
            known = true;
        }
        // A key starts a group only once. For the keys A, B, A the third horoscope joins the B
        // group and firstPosition keeps 0 for A. The first horoscope always starts a group, so
        // back() below has one to return.
        if ((out.groups.empty() || out.groups.back().letter != key) && !out.firstPosition.count(key)) {
            out.firstPosition.emplace(key, i);
            out.groups.push_back(GroupModel{key, {}});
        }
        out.groups.back().horoscopes.push_back(list[i]);
    }
    return out;
}

std::vector<TagCard> buildTagList(const LibraryList& list) {
    // This order also decides which tags are the same: two that compare as 0 share one card, under
    // the spelling counted first.
    auto less = [](const std::string& a, const std::string& b) { return StringExtension::compareToLocalized(a, b) < 0; };
    std::map<std::string, std::size_t, decltype(less)> counts(less);
    for (const auto& h : list) {
        if (h->tags.empty()) {
            ++counts[""];
            continue;
        }
        // A horoscope counts once per tag, however often it repeats it.
        std::set<std::string> own(h->tags.begin(), h->tags.end());
        for (const auto& t : own) ++counts[t];
    }
    std::vector<TagCard> out;
    out.reserve(counts.size());
    for (const auto& [tag, n] : counts) out.push_back(TagCard{tag, n});
    return out;
}

LibraryList withTag(const LibraryList& list, const std::string& tag) {
    LibraryList out;
    for (const auto& h : list) {
        // The tag is compared exactly, with no folding of case or accents.
        const bool carries = tag.empty() ? h->tags.empty()
                                         : std::find(h->tags.begin(), h->tags.end(), tag) != h->tags.end();
        if (carries) out.push_back(h);
    }
    return out;
}

LibraryList matching(const LibraryList& list, const std::string& text) {
    LibraryList out;
    // find() reports an empty text at position 0 of any name, so without this line the whole list
    // would match.
    if (text.empty()) return out;
    // Lowered once for the whole list; the names are lowered anew in every call.
    const std::string needle = StringExtension::toLowerCase(text);
    for (const auto& h : list) {
        if (StringExtension::toLowerCase(h->name).find(needle) != std::string::npos) out.push_back(h);
    }
    return out;
}

std::string tagCountText(std::size_t count) {
    const std::string n = NumExtension::format(static_cast<long long>(count));
    // The choice rests on the number itself; `n` is already formatted text.
    return count <= 1 ? Texts::get().lblTagCountOne(n) : Texts::get().lblTagCountMany(n);
}

std::string searchHint(std::size_t count) {
    return Texts::get().hintLibrarySearch(NumExtension::format(static_cast<long long>(count)));
}

// The title comes from the texts of the interface, while the reason is passed on exactly as
// received.
ReadFailure readFailure(const std::string& message, const LibraryStatus& status) {
    const AppLocalizations& t = Texts::get();
    ReadFailure f;
    f.title = t.headLibraryReadFailed();
    f.reason = message;
    f.library = status.readOnly() ? status.message() : t.msgLibraryFile(status.file.string());
    return f;
}

}  // namespace nb::LibraryViews
