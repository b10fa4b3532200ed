// The aspects table over real charts: a cell's drawing (the separation of a
// pair without an aspect, the exact border, the applying corner, "1.4
// (72%)"), the label tooltips, the synastry chooser that switches the chart
// between inner, outer and the cross grid, and the cross grid of two
// identical charts; pictures of the cross grid light and dark.
#include "workspace_fixture.h"

#include "base/event_names.h"
#include "extensions/canvas_recording.h"
#include "ui/pages/astrogram_page.h"
#include "ui/pages/tables/aspects_table.h"
#include "ui/painters/synastry_painter.h"
#include "ui/widgets/astrogram.h"
#include "ui/widgets/result_switcher.h"

namespace nb::ui_test {
namespace {

class AspectsTableTest : public WorkspaceTest {
protected:
    // Throws when the table tab shows something else, because a function that returns a reference
    // cannot use ASSERT; GoogleTest reports the exception as a failure. The aspects table comes up
    // here without a choice from the table menu.
    AspectsTable& showAspects() {
        showWorkspace();
        page->showTab(MainPage::Tab::table);
        settle();
        auto* table = dynamic_cast<AspectsTable*>(page->tableContainer()->table());
        if (!table) throw std::runtime_error("no aspects table");
        return *table;
    }
    // What one cell draws.
    static RecordingCanvas drawn(const AspectGridPainter& painter, const AspectGridCell& cell) {
        RecordingCanvas canvas;
        painter.paintCell(canvas, cell);
        return canvas;
    }
    static bool hasText(const RecordingCanvas& c, const std::string& text) { return !c.texts(text).empty(); }
    // Colour and style must both match, so a stroked border and a filled corner are told apart
    // even where their colours agree. A match adds 1 through the bool.
    static int paths(const RecordingCanvas& c, Argb colour, PaintStyle style) {
        int n = 0;
        for (const auto& op : c.ops(RecordedOp::Kind::path)) n += op.paint.color == colour && op.paint.style == style;
        return n;
    }
    std::shared_ptr<SynastryHoroscope> synastryOf(const std::shared_ptr<RadixHoroscope>& a,
                                                  const std::shared_ptr<RadixHoroscope>& b) {
        // The same object goes to the manager and back to the caller, which is how a test can
        // later read the paint mode kept in it.
        auto s = std::make_shared<SynastryHoroscope>(*a, *b);
        HoroscopeManager::add(s);
        settle();
        return s;
    }
};

TEST_F(AspectsTableTest, ACellShowsItsAspectOrOnlyTheSeparationWithItsMarks) {
    anna();
    auto& table = showAspects();
    const auto& painter = *table.grid().painter();
    const AspectGrid& grid = painter.grid();
    const Argb primary = ThemeModeService::theme().primary;

    // Venus (row 4) with the Midheaven (column 1): applying, 1.4 (72%).
    const AspectGridCell* venusMc = grid.at(4, 1);
    // The && stops at a missing cell before info is read.
    ASSERT_TRUE(venusMc && venusMc->info);
    ASSERT_EQ(venusMc->info->first->glyph + venusMc->info->second->glyph, "Do");
    RecordingCanvas c = drawn(painter, *venusMc);
    EXPECT_TRUE(hasText(c, "1.4 (72%)"));
    EXPECT_EQ(paths(c, CornerTrianglePainter::COLOR, PaintStyle::fill), 1) << "the applying corner";

    // Count the exact aspects and the pairs without one. Both must end above zero, or a branch of
    // the loop would have checked nothing.
    int exact = 0, bare = 0;
    for (const auto& cell : grid.cells) {
        // Only cells of the aspect kind go on, since *cell.info is read below without a test.
        if (cell.kind != AspectGridCell::Kind::aspect) continue;
        RecordingCanvas d = drawn(painter, cell);
        // The expected texts come from AspectCellTexts, so the loop checks that the painter draws
        // what they say. The numbers themselves are pinned by the Venus cell above.
        const AspectCellTexts t = AspectCellTexts::of(*cell.info, MoonNodeType::MEAN);
        const int borders = paths(d, primary, PaintStyle::stroke);
        if (!t.hasAspect) {
            ++bare;
            EXPECT_TRUE(hasText(d, t.separation)) << "a pair without an aspect shows its separation";
            // One text for the separation, and a second only when the pair has a declination mark.
            EXPECT_EQ(d.texts().size(), t.declination.empty() ? 1u : 2u) << "and nothing but its parallel mark";
            EXPECT_EQ(borders, 0);
            EXPECT_EQ(paths(d, CornerTrianglePainter::COLOR, PaintStyle::fill), 0);
        } else {
            EXPECT_EQ(borders, t.exact ? 1 : 0) << "exact aspects are bordered";
            EXPECT_EQ(paths(d, CornerTrianglePainter::COLOR, PaintStyle::fill), t.approaching ? 1 : 0);
            exact += t.exact;
        }
    }
    EXPECT_GT(exact, 0);
    EXPECT_GT(bare, 0);

    // A label's tooltip: house, sign position and decan; the angles have no house line.
    const AspectGridCell* sun = grid.at(1, 2);
    ASSERT_EQ(sun->body->glyph, "A");
    // cellRect answers in the grid's own coordinates and tooltipAt takes view coordinates, so
    // toView converts the middle of the cell in between.
    const Rect r = painter.cellRect(*sun);
    const std::string tip = table.grid().tooltipAt(table.grid().toView(r.center()));
    EXPECT_NE(tip.find(". ház"), std::string::npos) << tip;
    EXPECT_NE(tip.find("#43A047"), std::string::npos) << tip;
    const std::string asc = table.grid().tooltipAt(table.grid().toView(painter.cellRect(*grid.at(0, 0)).center()));
    EXPECT_EQ(asc.find(". ház"), std::string::npos) << asc;
    // Without this, the missing house line could just mean that no tooltip was found.
    EXPECT_FALSE(asc.empty());
}

TEST_F(AspectsTableTest, TheSynastryChooserSwitchesInnerOuterAndCrossAndTheChartFollows) {
    auto a = anna();
    auto b = opened("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    auto s = synastryOf(a, b);
    auto& table = showAspects();
    ASSERT_TRUE(table.chooserShown());
    EXPECT_EQ(table.chooser().label(0), "Anna");
    EXPECT_EQ(table.chooser().label(1), "Béla");
    EXPECT_EQ(table.chooser().label(2), "összevetés");
    EXPECT_EQ(table.chooser().value(), 0);

    struct Step {
        int segment;
        SynastryPaintMode mode;
        bool cross;
    };
    // Begins with segment 1 because 0 is already chosen, so each click is a real change, and the
    // last step returns to where the chooser began.
    for (const Step st : {Step{1, SynastryPaintMode::outerInner, false}, Step{2, SynastryPaintMode::separated, true},
                          Step{0, SynastryPaintMode::innerOuter, false}}) {
        table.chooser().segment(st.segment).clicked();
        settle();
        // The mode has to reach four places: the chart controller, the synastry object, the
        // painter of the chart page and the flags of the switcher. A step passes only when they
        // agree.
        EXPECT_EQ(chart().synastryPaintMode(), st.mode) << st.segment;
        EXPECT_EQ(s->paintMode, st.mode) << st.segment << ": kept in the synastry";
        auto* painter = dynamic_cast<AstrogramSynastryPainter*>(page->chartPage().chart().painter().get());
        ASSERT_TRUE(painter) << st.segment;
        EXPECT_EQ(painter->mode, st.mode) << st.segment << ": the chart follows";
        EXPECT_EQ(table.state().showsCrossGrid(), st.cross) << st.segment;
        // 13 * 55 is 715, so the cross grid is 80 wider than the grid of a single chart.
        EXPECT_EQ(table.grid().painter()->size().width, st.cross ? 795 : 13 * 55) << st.segment;
        const auto& flags = *page->controller().synastryFlags();
        // The enum's number is the index into the flags, so the order of SynastryPaintMode and
        // that of the flags belong together.
        EXPECT_EQ(flags[static_cast<int>(st.mode)], true) << st.segment << ": the switcher's flags follow";
        if (st.cross) {
            runFor(250);  // the chooser's selection has slid
            saveScreenshot(*root, "synastry_grid_cross_light.png");
        }
    }
    EXPECT_FALSE(page->chartPage().stepperShown()) << "no stepper over a synastry";
}

TEST_F(AspectsTableTest, TheCrossGridOfTwoIdenticalChartsShowsExactConjunctionsOnTheDiagonal) {
    useHungarian(ThemeMode::dark);
    auto a = anna();
    // This moment has to stay equal to the birth that anna() uses, as the diagonal is expected to
    // show a separation of 0.0 throughout.
    auto twin = opened("Anna ikre", DateTime::utc(1990, 5, 17, 18, 20));
    synastryOf(a, twin);
    auto& table = showAspects();
    table.chooser().segment(2).clicked();
    settle();
    ASSERT_TRUE(table.state().showsCrossGrid());
    const auto& painter = *table.grid().painter();
    const Argb primary = ThemeModeService::theme().primary;
    // Row i and column i stand for the same body in the two charts, which makes each of these
    // pairs a conjunction with itself.
    for (int i = 1; i <= 13; ++i) {
        const AspectGridCell* cell = painter.grid().at(i, i);
        ASSERT_TRUE(cell && cell->info) << i;
        RecordingCanvas c = drawn(painter, *cell);
        EXPECT_TRUE(hasText(c, "0.0 (100%)")) << i;
        EXPECT_TRUE(hasText(c, "M")) << i << ": a conjunction";
        EXPECT_EQ(paths(c, primary, PaintStyle::stroke), 1) << i << ": exact";
    }
    RecordingCanvas frame;
    painter.paint(frame);
    EXPECT_TRUE(hasText(frame, "Anna"));
    EXPECT_TRUE(hasText(frame, "Anna ikre"));
    runFor(250);
    saveScreenshot(*root, "synastry_grid_cross_dark.png");
}

TEST_F(AspectsTableTest, TheResultSwitcherOfTheOtherTablesFollowsThePaintModeAndActsOnlyOnScreen) {
    auto a = anna();
    auto b = opened("Béla", DateTime::utc(1970, 1, 2, 3, 4));
    synastryOf(a, b);
    showWorkspace();
    auto* shown = Gtk::manage(new ResultSwitcher());
    // Lives on the stack and is never put in a container, unlike the managed one, which the
    // overlay takes over.
    ResultSwitcher hidden;  // never on screen
    page->chartPage().add_overlay(*shown);
    shown->set_valign(Gtk::ALIGN_START);
    settle();
    EXPECT_EQ(shown->segments().label(0), "Anna");
    shown->segments().segment(1).clicked();
    settle();
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::outerInner);
    EXPECT_EQ(hidden.segments().value(), 1) << "follows after the chart's change";
    // Separated elsewhere: the second segment, and the mode stays separated.
    chart().setSynastryPaintMode(SynastryPaintMode::innerOuter);
    // The switchers hear of the mode through the published change, which is delivered while
    // settling.
    AstrogramController::publishChange();
    settle();
    // Starting from segment 0 makes the 1 below a real move and not a leftover of the earlier
    // click.
    EXPECT_EQ(shown->segments().value(), 0);
    chart().setSynastryPaintMode(SynastryPaintMode::separated);
    AstrogramController::publishChange();
    settle();
    EXPECT_EQ(shown->segments().value(), 1);
    // Separated has no segment of its own here. Moving the selection to 1 must not act like a
    // click, which would write outerInner back to the chart.
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::separated);
    // A pick on a switcher off screen writes nothing.
    hidden.segments().segment(0).clicked();
    settle();
    // Segment 0 stands for innerOuter, so a pick that got through would show here as that mode.
    EXPECT_EQ(chart().synastryPaintMode(), SynastryPaintMode::separated);
}

}  // namespace
}  // namespace nb::ui_test
