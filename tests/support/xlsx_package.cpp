/*
 * Loads a whole .xlsx package in the constructor and answers later lookups from the containers
 * filled there. libzip unpacks the entries first, then small string scanners walk the workbook,
 * its relations, the shared strings, the first sheet and the styles. Shared strings must be read
 * before the sheet, because its cells refer to them by index. Styles are joined only on lookup: a
 * cell keeps its index, and style() applies it to the list read from cellXfs. The scanners return
 * views into the part strings, which parts_ keeps alive meanwhile.
 */
#include "support/xlsx_package.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "models/html_tokens.h"

namespace test_support {

namespace {

// ---- a small scanner for the flat XML of the package parts

bool isNameEnd(char c) { return c == ' ' || c == '>' || c == '/' || c == '\t' || c == '\n' || c == '\r'; }

// Each element <tag ...>...</tag> or <tag .../> of the text, whole, in
// order. Elements of one tag do not nest in these parts.
std::vector<std::string_view> elements(std::string_view xml, std::string_view tag) {
    // The results are views into xml, so the text behind it must outlive them. The search resumes
    // after each element's end, so the results never overlap.
    std::vector<std::string_view> out;
    const std::string open = "<" + std::string(tag);
    const std::string close = "</" + std::string(tag) + ">";
    std::size_t at = 0;
    while ((at = xml.find(open, at)) != std::string_view::npos) {
        const std::size_t after = at + open.size();
        // The name has to end here, or a search for "c" would also stop at "<cols" and "<col".
        if (after >= xml.size() || !isNameEnd(xml[after])) {
            at = after;
            continue;
        }
        const std::size_t tagEnd = xml.find('>', after);
        if (tagEnd == std::string_view::npos) throw std::runtime_error("unclosed <" + std::string(tag));
        std::size_t end;
        // A slash just before the bracket marks an element that closes itself, so there is no end
        // tag to look for.
        if (xml[tagEnd - 1] == '/') {
            end = tagEnd + 1;
        } else {
            const std::size_t closing = xml.find(close, tagEnd);
            if (closing == std::string_view::npos)
                throw std::runtime_error("no </" + std::string(tag) + ">");
            end = closing + close.size();
        }
        out.push_back(xml.substr(at, end - at));
        at = end;
    }
    return out;
}

// The first element of the tag, or an empty view.
std::string_view element(std::string_view xml, std::string_view tag) {
    auto all = elements(xml, tag);
    return all.empty() ? std::string_view() : all.front();
}

// The text of an element or an attribute value with its references replaced.
std::string unescape(std::string_view text) { return nb::Html::decodeEntities(text); }

// An attribute of the element's start tag, unescaped; none when absent.
std::optional<std::string> attribute(std::string_view elementText, std::string_view name) {
    const std::string_view start = elementText.substr(0, elementText.find('>'));
    const std::string key = std::string(name) + "=\"";
    std::size_t at = 0;
    while ((at = start.find(key, at)) != std::string_view::npos) {
        // The name must follow white space, or a search for "t" in a row's tag would match the end
        // of ht="15".
        if (at > 0 && !std::isspace(static_cast<unsigned char>(start[at - 1]))) {
            at += key.size();
            continue;
        }
        const std::size_t from = at + key.size();
        const std::size_t to = start.find('"', from);
        return unescape(start.substr(from, to - from));
    }
    return std::nullopt;
}

// The text between the start and the end tag ("" for an empty element).
std::string_view inner(std::string_view elementText) {
    const std::size_t tagEnd = elementText.find('>');
    if (elementText[tagEnd - 1] == '/') return {};
    // The view ends with the element's own end tag, so the last "</" belongs to it even when there
    // are child elements.
    const std::size_t close = elementText.rfind("</");
    return elementText.substr(tagEnd + 1, close - tagEnd - 1);
}

int toInt(const std::optional<std::string>& s, int fallback = 0) {
    return s ? std::atoi(s->c_str()) : fallback;
}

double toDouble(const std::string& s) {
    // The parts write numbers with a full stop; strtod of the C locale reads them.
    return std::strtod(s.c_str(), nullptr);
}

// Keeps only the letters of a reference: "AB12" gives "AB".
std::string columnLetters(const std::string& ref) {
    std::string letters;
    for (char c : ref)
        if (std::isalpha(static_cast<unsigned char>(c))) letters += c;
    return letters;
}

// Closes the archive without writing anything back, also when the constructor throws halfway.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

}  // namespace

// Base 26 with digits from 1 to 26 and no zero: "BC" is 2 * 26 + 3 = 55. Lower case counts the
// same as upper case.
int columnNumber(const std::string& letters) {
    int n = 0;
    for (char c : letters) n = n * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
    return n;
}

XlsxPackage::XlsxPackage(const std::filesystem::path& file) {
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(file.c_str(), ZIP_RDONLY, &error));
    if (!archive) throw std::runtime_error("not a zip archive: " + file.string());
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            throw std::runtime_error("cannot stat an entry of " + file.string());
        zip_file_t* entry = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (!entry) throw std::runtime_error(std::string("cannot open ") + st.name);
        // The size from the archive's directory sets the buffer. A short read, or the -1 of a
        // failed one, differs from it and throws below.
        std::string bytes(static_cast<std::size_t>(st.size), '\0');
        const zip_int64_t got = zip_fread(entry, bytes.data(), st.size);
        zip_fclose(entry);
        if (got != static_cast<zip_int64_t>(st.size)) throw std::runtime_error(std::string("cannot read ") + st.name);
        parts_[st.name] = std::move(bytes);
    }

    // The sheets in workbook order; the first one's part through the relations.
    const std::string& workbook = part("xl/workbook.xml");
    // Holds the relation id of the first sheet that has one; later sheets add only their names.
    std::string firstSheetId;
    for (auto sheet : elements(workbook, "sheet")) {
        sheetNames_.push_back(attribute(sheet, "name").value_or(""));
        if (firstSheetId.empty()) firstSheetId = attribute(sheet, "r:id").value_or("");
    }
    std::string sheetPart;
    // Targets are taken as relative to xl/, so "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml".
    for (auto rel : elements(part("xl/_rels/workbook.xml.rels"), "Relationship"))
        if (attribute(rel, "Id") == firstSheetId) sheetPart = "xl/" + attribute(rel, "Target").value_or("");
    if (sheetPart.empty()) throw std::runtime_error("the workbook names no sheet");

    // The part is optional, and without it the list stays empty. One si may split its text over
    // several t runs, which are joined so that each si remains one entry and the indexes hold.
    std::vector<std::string> shared;
    if (hasPart("xl/sharedStrings.xml"))
        for (auto si : elements(part("xl/sharedStrings.xml"), "si")) {
            std::string text;
            for (auto t : elements(si, "t")) text += unescape(inner(t));
            shared.push_back(text);
        }

    const std::string& sheet = part(sheetPart);
    for (auto row : elements(sheet, "row")) {
        // Only rows with an explicit height get an entry, which lets rowHeight tell "not set" from
        // a number.
        if (auto ht = attribute(row, "ht")) rowHeights_[toInt(attribute(row, "r"))] = toDouble(*ht);
        for (auto c : elements(row, "c")) {
            XlsxCell cell;
            cell.type = attribute(c, "t").value_or("");
            // A cell without an "s" attribute gets style 0, the first entry of cellXfs.
            cell.styleIndex = toInt(attribute(c, "s"));
            const std::string_view v = element(c, "v");
            // inner() needs a whole element, so an absent v is caught before the call.
            const std::string raw = v.empty() ? std::string() : unescape(inner(v));
            if (cell.type == "s") {
                // The raw value is a 0-based index: "2" picks the third string. A negative number
                // turns into a huge size_t, so the one comparison below rejects it too.
                const std::size_t index = static_cast<std::size_t>(std::atoi(raw.c_str()));
                if (index >= shared.size()) throw std::runtime_error("shared string out of range");
                cell.value = shared[index];
            } else if (cell.type == "inlineStr") {
                // Inline strings keep their text in t elements inside the cell, not in v.
                for (auto t : elements(c, "t")) cell.value += unescape(inner(t));
            } else {
                cell.value = raw;
            }
            cells_[attribute(c, "r").value_or("")] = cell;
        }
    }
    for (auto m : elements(sheet, "mergeCell")) merges_.push_back(attribute(m, "ref").value_or(""));
    // One col element can cover a range: min="2" max="4" gives columns 2, 3 and 4 the same width.
    for (auto col : elements(element(sheet, "cols"), "col")) {
        const int min = toInt(attribute(col, "min")), max = toInt(attribute(col, "max"));
        const double width = toDouble(attribute(col, "width").value_or("0"));
        for (int i = min; i <= max; ++i) columnWidths_[i] = width;
    }

    const std::string& stylesXml = part("xl/styles.xml");
    // Name and boldness of each font, in file order, because fontId is a position in this list.
    // The mere presence of a b element counts as bold.
    std::vector<std::pair<std::string, bool>> fonts;
    for (auto font : elements(element(stylesXml, "fonts"), "font")) {
        const std::string_view name = element(font, "name");
        fonts.emplace_back(name.empty() ? "" : attribute(name, "val").value_or(""),
                           !element(font, "b").empty());
    }
    // The search stays inside cellXfs because cellStyleXfs holds xf elements as well, and a cell's
    // style index counts only those of cellXfs.
    for (auto xf : elements(element(stylesXml, "cellXfs"), "xf")) {
        XlsxCellStyle s;
        s.numFmtId = toInt(attribute(xf, "numFmtId"));
        const auto fontId = static_cast<std::size_t>(toInt(attribute(xf, "fontId")));
        // An xf with a font id outside the list keeps the empty name and no bold.
        if (fontId < fonts.size()) {
            s.font = fonts[fontId].first;
            s.bold = fonts[fontId].second;
        }
        const std::string_view alignment = element(xf, "alignment");
        if (!alignment.empty()) {
            s.horizontal = attribute(alignment, "horizontal").value_or("");
            s.vertical = attribute(alignment, "vertical").value_or("");
            s.wrap = attribute(alignment, "wrapText").value_or("0") == "1";
        }
        // Every xf is added, even one with nothing set, so that positions keep matching the cells'
        // indexes.
        styles_.push_back(s);
    }
}

const std::string& XlsxPackage::part(const std::string& name) const {
    auto it = parts_.find(name);
    if (it == parts_.end()) throw std::runtime_error("no part " + name);
    return it->second;
}

const XlsxCell* XlsxPackage::cell(const std::string& ref) const {
    auto it = cells_.find(ref);
    return it == cells_.end() ? nullptr : &it->second;
}

std::string XlsxPackage::text(const std::string& ref) const {
    const XlsxCell* c = cell(ref);
    return c ? c->value : std::string();
}

XlsxCellStyle XlsxPackage::style(const std::string& ref) const {
    const XlsxCell* c = cell(ref);
    // A missing cell reads style 0 of the file. An index beyond the list gives a default-built
    // style instead, as does a negative one, which becomes huge in the cast.
    const auto index = static_cast<std::size_t>(c ? c->styleIndex : 0);
    return index < styles_.size() ? styles_[index] : XlsxCellStyle{};
}

// The map orders references as text, so A1, A10, A2, B1 yield 1, 10, 2, 1. The check in the loop
// drops only neighbouring repeats; sorting and unique then leave 1, 2, 10.
std::vector<int> XlsxPackage::rows() const {
    std::vector<int> out;
    for (const auto& [ref, c] : cells_) {
        // Skipping as many characters as there are letters leaves the digits: "AB12" gives 12.
        const int row = std::atoi(ref.substr(columnLetters(ref).size()).c_str());
        if (out.empty() || out.back() != row) out.push_back(row);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::optional<double> XlsxPackage::columnWidth(const std::string& column) const {
    // Widths are stored by number, so the letters are converted first: "C" looks up 3.
    auto it = columnWidths_.find(columnNumber(column));
    if (it == columnWidths_.end()) return std::nullopt;
    return it->second;
}

std::optional<double> XlsxPackage::rowHeight(int row) const {
    auto it = rowHeights_.find(row);
    if (it == rowHeights_.end()) return std::nullopt;
    return it->second;
}

}  // namespace test_support
