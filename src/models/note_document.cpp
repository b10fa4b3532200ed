/*
 * Keeps a note as a flat list of insert operations and turns it into lines, plain text and JSON.
 * Callers append through insert, which merges equal neighbours; normalized replays the operations
 * through it after splitting text at line ends, and lines and isEmpty work on that result, not on
 * the raw list. toJson and fromJson carry the operations as they stand, so a loaded list may hold
 * unmerged or empty runs. Lengths rest on the UTF-8 scanner here, which takes a stray byte as one
 * unit.
 */
#include "models/note_document.h"

#include <array>

#include "base/error.h"

namespace nb {

namespace NoteAttr {
bool isLineAttribute(std::string_view name) {
    // Normalizing sorts attributes by this list: a line attribute missing here would be stripped
    // from every "\n" and left on the text instead.
    static constexpr std::array<std::string_view, 11> kLine{HEADER,      LIST,      INDENT,      ALIGN,
                                                           BLOCKQUOTE,  DIRECTION, LINE_HEIGHT, BARE,
                                                           BLOCK_CLASS, BLOCK_STYLE, BLOCK_ATTRS};
    for (auto n : kLine) {
        if (n == name) return true;
    }
    return false;
}
}  // namespace NoteAttr

namespace Utf8 {
namespace {
// Bytes of the well-formed sequence starting at i, or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        // The bounds test comes first, so a sequence cut off by the end of the text gives 0
        // instead of reading past it.
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    if (b < 0x80) return 1;
    // C0 and C1 are left out: they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        // After E0 a lower second byte would be an overlong form; after ED a higher one would be a
        // surrogate (ED A0 80 is U+D800).
        if (b == 0xE0 && b1 < 0xA0) return 0;
        if (b == 0xED && b1 > 0x9F) return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        // The same for four bytes: below F0 90 is overlong, above F4 8F lies past U+10FFFF.
        if (b == 0xF0 && b1 < 0x90) return 0;
        if (b == 0xF4 && b1 > 0x8F) return 0;
        return 4;
    }
    return 0;
}
}  // namespace

std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        // A stray byte becomes a piece of its own, so the loop moves on and the pieces joined give
        // back the input.
        if (n == 0) n = 1;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

int length(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = sequenceLength(text, i);
        // Must step exactly as split does, so that the count equals the number of its pieces.
        i += n == 0 ? 1 : n;
        ++count;
    }
    return count;
}
}  // namespace Utf8

int NoteOp::length() const { return embed ? 1 : Utf8::length(insert); }

void NoteDocument::insert(std::string_view text, const NoteAttributes& attributes) {
    if (text.empty()) return;
    // An embed is never merged into, as its insert holds markup; two embeds in a row stay two
    // operations.
    if (!ops.empty() && !ops.back().embed && ops.back().attributes == attributes) {
        ops.back().insert.append(text);
        return;
    }
    ops.push_back(NoteOp{std::string(text), attributes, false});
}

void NoteDocument::insertEmbed(std::string markup, const NoteAttributes& attributes) {
    ops.push_back(NoteOp{std::move(markup), attributes, true});
}

NoteDocument NoteDocument::normalized() const {
    NoteDocument out;
    for (const NoteOp& op : ops) {
        if (op.embed) {
            out.insertEmbed(op.insert, op.attributes);
            continue;
        }
        // A "\n" takes only line attributes and other text only inline
        // ones, so that a run never mixes both.
        std::size_t start = 0;
        // For "a\nb" with bold and header this yields "a" with bold, "\n" with header and "b" with
        // bold.
        while (start < op.insert.size()) {
            std::size_t nl = op.insert.find('\n', start);
            if (nl == std::string::npos) nl = op.insert.size();
            if (nl > start) {
                NoteAttributes inl;
                for (const auto& [k, v] : op.attributes) {
                    if (!NoteAttr::isLineAttribute(k)) inl.emplace(k, v);
                }
                out.insert(std::string_view(op.insert).substr(start, nl - start), inl);
            }
            if (nl < op.insert.size()) {
                NoteAttributes line;
                for (const auto& [k, v] : op.attributes) {
                    if (NoteAttr::isLineAttribute(k)) line.emplace(k, v);
                }
                // Neighbouring line ends with equal attributes merge into one run such as "\n\n",
                // and plain text merges with a plain "\n"; lines therefore has to split again.
                out.insert("\n", line);
            }
            start = nl + 1;
        }
    }
    // Calling back() on the text relies on insert never storing an empty run. An embed whose
    // markup ends in "\n" does not count as a line end.
    const bool endsWithNewline =
        !out.ops.empty() && !out.ops.back().embed && out.ops.back().insert.back() == '\n';
    if (!endsWithNewline) out.insert("\n");
    return out;
}

int NoteDocument::length() const {
    int n = 0;
    for (const NoteOp& op : ops) n += op.length();
    return n;
}

std::string NoteDocument::plainText() const {
    std::string out;
    for (const NoteOp& op : ops) out += op.embed ? std::string("\xEF\xBF\xBC") : op.insert;
    return out;
}

bool NoteDocument::isEmpty() const {
    const NoteDocument n = normalized();
    // An empty list also passes, as normalizing gives it its "\n"; a lone line with a heading or
    // indent does not.
    return n.ops.size() == 1 && n.ops[0].insert == "\n" && n.ops[0].attributes.empty();
}

std::vector<NoteDocument::Line> NoteDocument::lines() const {
    std::vector<Line> out;
    Line current;
    for (const NoteOp& op : normalized().ops) {
        if (op.embed) {
            current.content.push_back(op);
            continue;
        }
        std::size_t start = 0;
        while (start < op.insert.size()) {
            std::size_t nl = op.insert.find('\n', start);
            if (nl == std::string::npos) {
                // Text after the last "\n" of a run waits in current for a later operation to end
                // the line. The final "\n" of a normalized document means nothing is left waiting
                // after the loop.
                current.content.push_back(NoteOp{op.insert.substr(start), op.attributes, false});
                break;
            }
            if (nl > start) current.content.push_back(NoteOp{op.insert.substr(start, nl - start), op.attributes, false});
            current.attributes = op.attributes;
            out.push_back(std::move(current));
            current = Line{};
            start = nl + 1;
        }
    }
    return out;
}

Json NoteDocument::toJson() const {
    Json list = Json::array();
    for (const NoteOp& op : ops) {
        Json item = Json::object();
        if (op.embed) {
            item["insert"] = Json{{"html", op.insert}};
        } else {
            item["insert"] = op.insert;
        }
        if (!op.attributes.empty()) {
            Json attrs = Json::object();
            for (const auto& [k, v] : op.attributes) attrs[k] = v;
            item["attributes"] = attrs;
        }
        list.push_back(item);
    }
    return list;
}

NoteDocument NoteDocument::fromJson(const Json& json) {
    if (!json.is_array()) throw AppError("A note document must be a list of operations");
    NoteDocument doc;
    for (const Json& item : json) {
        if (!item.is_object() || !item.contains("insert")) throw AppError("A note operation needs \"insert\"");
        NoteAttributes attrs;
        if (item.contains("attributes")) {
            const Json& a = item["attributes"];
            if (!a.is_object()) throw AppError("Note attributes must be a map");
            for (const auto& [k, v] : a.items()) {
                // Values are texts throughout, so a JSON true is stored as "true" and a number 2
                // as "2".
                attrs[k] = v.is_string() ? v.get<std::string>() : v.dump();
            }
        }
        const Json& ins = item["insert"];
        if (ins.is_string()) {
            // Pushed directly rather than through insert, so the list keeps the operations as they
            // were given, unmerged.
            doc.ops.push_back(NoteOp{ins.get<std::string>(), attrs, false});
        } else if (ins.is_object() && ins.contains("html") && ins["html"].is_string()) {
            doc.ops.push_back(NoteOp{ins["html"].get<std::string>(), attrs, true});
        } else {
            throw AppError("A note operation inserts a text or {\"html\": markup}");
        }
    }
    return doc;
}

}  // namespace nb
