// Speed of the note's HTML reader on hostile notes (a note can arrive by
// synchronisation): tags, quotes and references that never close, and deep
// nesting. Each figure is one whole read of a note of about 300 KB; the
// reader must stay linear (tens of milliseconds, not minutes).
#include <benchmark/benchmark.h>

#include <string>

#include "models/html_tokens.h"
#include "models/note_html.h"

using namespace nb;

namespace {

std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
}

constexpr std::size_t kNoteBytes = 300 * 1024;

const std::string& hostileNote(int shape) {
    static const std::string notes[] = {
        repeated("<a ", kNoteBytes),                 // tags that never end
        repeated("<a b=\"", kNoteBytes),             // quotes that never close
        repeated("<a<a", kNoteBytes),                // names that never end
        repeated("<!x", kNoteBytes),                 // declarations without ">"
        repeated("&&amp", kNoteBytes),               // references without ";"
        repeated("<table>", kNoteBytes),             // unknown blocks left open
        repeated("<b>x", kNoteBytes),                // inline elements left open
        repeated("<p>Sun trine <strong>Moon</strong> &amp; Mars</p>", kNoteBytes),  // an ordinary long note
    };
    return notes[shape];
}

const char* const kShapeNames[] = {"open_tags",   "open_quotes",   "open_names",   "open_declarations",
                                   "open_refs",   "open_blocks",   "open_inline",  "ordinary"};

}  // namespace

static void BM_TokenizeHostileNote(benchmark::State& state) {
    const std::string& note = hostileNote(static_cast<int>(state.range(0)));
    state.SetLabel(kShapeNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(Html::tokenize(note));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * note.size()));
}
BENCHMARK(BM_TokenizeHostileNote)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

static void BM_LoadHostileNote(benchmark::State& state) {
    const std::string& note = hostileNote(static_cast<int>(state.range(0)));
    state.SetLabel(kShapeNames[state.range(0)]);
    for (auto _ : state) benchmark::DoNotOptimize(NoteHtml::load(note));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * note.size()));
}
BENCHMARK(BM_LoadHostileNote)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
