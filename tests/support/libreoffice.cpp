/*
 * Converts spreadsheets to CSV with one run of LibreOffice and parses the results into rows of
 * cells. toCsv() finds the program, copies the inputs into a work folder under numbered names,
 * starts the process with a fixed locale and waits for it. It then looks for one CSV per input and
 * hands each to parseCsv(), so results keep the order of the inputs.
 */
#include "support/libreoffice.h"

#include <glib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/test_home.h"

namespace test_support {

namespace {

// Longest wait for one run of LibreOffice, in seconds.
constexpr const char* TIMEOUT_SECONDS = "180";

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Goes through the text once, with quoted telling whether commas and line breaks are data or
// separators. A break ends a row even when the row is empty, so a blank line gives a row with one
// empty cell.
CsvRows parseCsv(std::string_view text) {
    CsvRows rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Looks one character ahead, since a quote inside quotes either ends the quoting or is
            // the first of a doubled pair: "a""b" reads as a"b. The second of the pair is skipped.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
            continue;
        }
        // Marks that the current row has begun, even if it holds nothing but "", which leaves both
        // cell and row empty.
        any = true;
        if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || c == '\r') {
            // Takes CR LF as one break; otherwise each would end a row and blank rows would
            // appear.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(std::move(cell));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // cell.
            cell.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            cell += c;
        }
    }
    // Adds a last row that has no line break after it. "a,b\nc" gives two rows, while "a,b\n"
    // gives one, because the break reset any.
    if (any || !cell.empty() || !row.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::filesystem::path> LibreOffice::program() {
    for (const char* name : {"soffice", "libreoffice"}) {
        gchar* found = g_find_program_in_path(name);
        if (found) {
            std::filesystem::path p(found);
            // GLib allocates the path, so it is freed once the copy in p exists.
            g_free(found);
            return p;
        }
    }
    return std::nullopt;
}

std::string LibreOffice::missingReason() {
    return "LibreOffice (soffice) is not installed here; the test command installs the Debian "
           "package libreoffice-calc-nogui where it can";
}

std::vector<CsvRows> LibreOffice::toCsv(const std::vector<std::filesystem::path>& files) {
    const auto soffice = program();
    // Tests are expected to have skipped before this point; without the program the call throws
    // the same text as the skip message.
    if (!soffice) throw std::runtime_error(missingReason());
    const std::filesystem::path work = freshDirectory("libreoffice");
    const std::filesystem::path input = work / "in", output = work / "out", profile = work / "profile";
    std::filesystem::create_directories(input);
    std::filesystem::create_directories(output);

    // Copies under names of their own, so files of one name from two folders
    // do not meet in the output folder.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string name = "file" + std::to_string(i);
        // The extension is kept and the stem replaced: a/x.ods and b/x.ods become file0.ods and
        // file1.ods, and their results file0.csv and file1.csv.
        std::filesystem::copy_file(files[i], input / (name + files[i].extension().string()));
        names.push_back(name);
    }

    gchar* profileUri = g_filename_to_uri(profile.c_str(), nullptr, nullptr);
    if (!profileUri) throw std::runtime_error("no URI for " + profile.string());
    // The timeout program wraps LibreOffice, so a hung conversion is asked to stop after
    // TIMEOUT_SECONDS and killed ten seconds later instead of blocking the tests.
    std::vector<std::string> args{"timeout",
                                  "--kill-after=10",
                                  TIMEOUT_SECONDS,
                                  soffice->string(),
                                  std::string("-env:UserInstallation=") + profileUri,
                                  "--headless",
                                  "--norestore",
                                  "--nolockcheck",
                                  "--convert-to",
                                  // Comma, double quotes, UTF-8 (76), from the first line.
                                  "csv:Text - txt - csv (StarCalc):44,34,76,1",
                                  "--outdir",
                                  output.string()};
    g_free(profileUri);
    for (std::size_t i = 0; i < files.size(); ++i)
        args.push_back((input / (names[i] + files[i].extension().string())).string());

    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change from here until the
    // process has been started. The null ends the list, as exec needs.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Works on a copy of the environment, so the test process keeps its own locale. Each
    // g_environ_setenv call may move the list, hence the reassignment.
    gchar** env = g_get_environ();
    env = g_environ_setenv(env, "LC_ALL", "C.UTF-8", TRUE);
    env = g_environ_setenv(env, "LANG", "C.UTF-8", TRUE);
    env = g_environ_setenv(env, "LANGUAGE", "en_US", TRUE);

    gchar* out = nullptr;
    gchar* err = nullptr;
    gint status = 0;
    GError* error = nullptr;
    // Blocks until the process ends and collects both output streams. The search flag is needed
    // because "timeout" is given without a path.
    const gboolean ran = g_spawn_sync(work.c_str(), argv.data(), env, G_SPAWN_SEARCH_PATH, nullptr,
                                      nullptr, &out, &err, &status, &error);
    g_strfreev(env);
    std::string log = std::string(out ? out : "") + std::string(err ? err : "");
    g_free(out);
    g_free(err);
    if (!ran) {
        std::string message = error ? error->message : "cannot start LibreOffice";
        g_clear_error(&error);
        throw std::runtime_error(message);
    }

    std::vector<CsvRows> tables;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path csv = output / (names[i] + ".csv");
        // A missing output file is what counts as failure; the exit status and the output of the
        // process only go into the message.
        if (!std::filesystem::exists(csv))
            throw std::runtime_error("LibreOffice did not convert " + files[i].string() +
                                     " (exit status " + std::to_string(status) + "): " + log);
        tables.push_back(parseCsv(readFile(csv)));
    }
    return tables;
}

}  // namespace test_support
