// The rectification workbench at the widths users have (1600, 1000, 700,
// 600 and 420 pixels), light and dark, in Hungarian and in English,
// measured on the laid-out widgets, one check per layout rule:
// - the tab bar shows its row where the row fits and the selector where it
//   does not (the workbench asks for its row's width, so at these widths
//   the row), and every label of the form shown (the menu's entries too)
//   is whole and inside its widget's visible box;
// - the events (in selection mode too), directions and candidate tables fit
//   their width: nothing to scroll sideways, no heading cut, every heading
//   and cell text inside the table's visible box and inside its own cell,
//   the acceptance marks whole;
// - the analysis tab's texts and the search tab's settings, bar chart and
//   candidate table stay in view;
// and the toolkit warns of nothing meanwhile.
// Pictures of every tab (and of the selector's menu where it shows) at each
// width: widths_rectification_*.
#include "controllers/rectification_model.h"
#include "gtk_log_capture.h"
#include "layout_widths_fixture.h"
#include "ui/pages/primary_correction/analysis_tab.h"
#include "ui/pages/primary_correction/direction_list.h"
#include "ui/pages/primary_correction/life_event_list.h"
#include "ui/pages/primary_correction/search_tab.h"
#include "ui/widgets/fitting_tab_bar.h"
#include "ui/widgets/mark_icon.h"
#include "ui/widgets/stacked_bar_chart.h"

namespace nb::ui_test {
namespace {

class WorkbenchWidths : public LayoutWidths {
protected:
    std::string where() const { return " at " + std::to_string(width_) + " (" + language_ + ")"; }

    // The labels of the subtree that Pango cut with an ellipsis.
    static std::vector<std::string> ellipsized(Gtk::Widget& root) {
        std::vector<std::string> cut;
        forEachDrawn(root, [&](Gtk::Widget& w) {
            auto* label = dynamic_cast<Gtk::Label*>(&w);
            if (label && !label->get_text().empty() && label->get_layout()->is_ellipsized())
                cut.push_back(label->get_text());
        });
        return cut;
    }
    // The widget's texts whole, unshortened and inside what its ancestors leave visible.
    void expectReadable(Gtk::Widget& w, const std::string& what) {
        EXPECT_TRUE(w.get_mapped()) << what << where();
        const ScreenBox own = boxOf(w), seen = visibleBoxOf(w);
        EXPECT_EQ(seen.left, own.left) << what << where();
        EXPECT_EQ(seen.right, own.right) << what << where();
        const auto outside = textsOutside(w, seen);
        EXPECT_TRUE(outside.empty()) << what << where() << ":\n" << joined(outside);
        const auto cut = ellipsized(w);
        EXPECT_TRUE(cut.empty()) << what << " cut" << where() << ":\n" << joined(cut);
    }

    // The tab bar's rule, then the tab chosen through the form on show.
    void chooseThroughTheBar(FittingTabBar& bar, int tab) {
        EXPECT_EQ(bar.showsSelector(), bar.rowWidth() > bar.get_allocated_width())
            << "the row where it fits, the selector where not" << where();
        // The workbench asks for its row's width, and the windows here give it.
        EXPECT_FALSE(bar.showsSelector()) << where();
        if (!bar.showsSelector()) {
            for (int i = 0; i < bar.count(); ++i) expectReadable(bar.tab(i), "tab " + std::to_string(i));
            bar.tab(tab).clicked();
            return;
        }
        expectReadable(bar.selector(), "the tab selector");
        bar.selector().clicked();
        settle(200);
        ASSERT_TRUE(bar.menu().isOpen()) << where();
        for (int i = 0; i < bar.count(); ++i) {
            auto* entry = findByName(bar.menu().popover(), "rect-tab-menu-" + std::to_string(i));
            ASSERT_TRUE(entry) << i;
            expectReadable(*entry, "menu entry " + std::to_string(i));
        }
        if (tab == 0) saveScreenshot(bar.menu().popover(), "widths_rectification_menu" + suffix(mode_));
        dynamic_cast<Gtk::Button&>(*findByName(bar.menu().popover(), "rect-tab-menu-" + std::to_string(tab))).clicked();
    }

    // The table's columns fit its width and each text is whole in view.
    void expectTableFits(DataTable& table, const std::string& what) {
        ASSERT_TRUE(table.get_mapped()) << what << where();
        int sum = 0;
        for (int c = 0; c < table.columnCount(); ++c) sum += table.columnWidth(c);
        EXPECT_LE(sum, table.get_allocated_width()) << what << ": nothing to scroll sideways" << where();
        EXPECT_LE(table.leastWidth(), table.get_allocated_width()) << what << where();
        const auto h = table.horizontalAdjustment();
        EXPECT_LE(h->get_upper() - h->get_page_size(), 0.5) << what << where();
        expectWhollyVisibleSideways(table, what);
        const auto outside = textsOutside(table, visibleBoxOf(table));
        EXPECT_TRUE(outside.empty()) << what << where() << ":\n" << joined(outside);
        for (int c = 0; c < table.columnCount(); ++c) {
            const auto cut = ellipsized(*table.headingWidget(c));
            EXPECT_TRUE(cut.empty()) << what << " heading " << c << where() << ":\n" << joined(cut);
            expectCellsHoldTheirTexts(table, c, what + " column " + std::to_string(c));
        }
    }
    // The marks of a column are whole sideways; the number shown.
    int expectMarksInView(DataTable& table, int column, const std::string& what) {
        int marks = 0;
        for (int r = 0; r < table.rowCount(); ++r)
            forEachDrawn(*table.cellWidget(r, column), [&](Gtk::Widget& w) {
                if (!dynamic_cast<MarkIcon*>(&w)) return;
                ++marks;
                const ScreenBox own = boxOf(w), seen = visibleBoxOf(w);
                EXPECT_TRUE(own.left == seen.left && own.right == seen.right) << what << " row " << r << where();
            });
        return marks;
    }
    // Texts outside the box, leaving out those of the named subtree.
    static std::vector<std::string> textsOutsideBesides(Gtk::Widget& root, const ScreenBox& box,
                                                        const std::string& skipped) {
        if (root.get_name() == skipped || !root.get_mapped()) return {};
        auto* container = dynamic_cast<Gtk::Container*>(&root);
        if (!container) return textsOutside(root, box);
        std::vector<std::string> out;
        for (Gtk::Widget* child : container->get_children()) {
            const auto more = textsOutsideBesides(*child, box, skipped);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    ThemeMode mode_ = ThemeMode::light;
};

TEST_F(WorkbenchWidths, EveryTabKeepsItsLabelsHeadingsAndCellsInViewAtEveryWidth) {
    const GtkLogCapture log;  // no toolkit warning while the layouts switch
    // One search; the later windows' horoscopes carry its result.
    std::shared_ptr<PrimaryCorrectionSearchResult> found;
    for (const std::string language : {"hu", "en"})
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark})
            for (int width : WIDTHS) {
                mode_ = mode;
                at(mode, width, language);
                auto h = withEvents();
                h->searchResult = found;
                showWorkspaceAt(width);
                showPage(FrameIds::PRIMARY_CORRECTION, "Primer korrekció", "primary-correction-page");
                auto& workbench = dynamic_cast<PrimaryCorrectionPage&>(named("primary-correction-page"));
                if (auto* tabs = findByName(*root, "workspace-tabs"); tabs && tabs->get_mapped())
                    expectWhollyVisibleSideways(*tabs, "the workspace's tab header");
                for (int tab = 0; tab < RectificationModel::TAB_COUNT; ++tab) {
                    chooseThroughTheBar(workbench.tabBar(), tab);
                    settle(300);
                    ASSERT_EQ(workbench.shownTab(), tab) << where();
                    if (tab == RectificationModel::TAB_SEARCH && !h->searchResult) {
                        workbench.search().search().threads = 0;
                        dynamic_cast<Gtk::Button&>(named("rect-start-search")).clicked();
                        ASSERT_TRUE(waitFor([&] { return !workbench.search().search().isSearching(); }, 180000));
                        settle(500);
                        found = h->searchResult;
                        ASSERT_TRUE(found);
                    }
                    switch (tab) {
                        case RectificationModel::TAB_EVENTS: {
                            auto& table = workbench.events().table();
                            expectTableFits(table, "the events table");
                            EXPECT_GE(expectMarksInView(table, table.columnCount() - 1, "acceptance mark"), 2)
                                << where();
                            break;
                        }
                        case RectificationModel::TAB_DIRECTIONS:
                            expectTableFits(workbench.directions().table(), "the directions table");
                            break;
                        case RectificationModel::TAB_ANALYSIS: {
                            // The direction table of the analysis scrolls sideways by design.
                            auto& analysis = workbench.analysis();
                            const auto outside =
                                textsOutsideBesides(analysis, visibleBoxOf(analysis), "rect-direction-table");
                            EXPECT_TRUE(outside.empty()) << "the analysis" << where() << ":\n" << joined(outside);
                            break;
                        }
                        default: {
                            auto& search = workbench.search();
                            expectReadable(search.settingsBox(), "the search settings");
                            ASSERT_TRUE(search.chart().get_mapped());
                            expectWhollyVisibleSideways(search.chart(), "the bar chart");
                            expectTableFits(search.candidates(), "the candidate table");
                            expectMarksInView(search.candidates(), 1, "candidate mark");
                        }
                    }
                    // The floating button's fade over (a loaded machine draws late).
                    auto& fab = dynamic_cast<Gtk::Revealer&>(*named("rect-fab").get_parent());
                    EXPECT_TRUE(waitFor([&] { return fab.get_child_revealed() == fab.get_reveal_child(); }, 3000));
                    saveScreenshot(*root, "widths_rectification_tab" + std::to_string(tab) + suffix(mode));
                }
                // Selection mode: the check boxes' column fits as well.
                chooseThroughTheBar(workbench.tabBar(), RectificationModel::TAB_EVENTS);
                settle(200);
                workbench.model().beginSelectionMode(1);
                settle(300);
                ASSERT_TRUE(workbench.showsSelectionHeader()) << where();
                expectTableFits(workbench.events().table(), "the events table in selection mode");
                saveScreenshot(*root, "widths_rectification_selection" + suffix(mode));
                workbench.model().endSelectionMode();
                settle(100);
            }
    EXPECT_TRUE(log.messages().empty()) << log.text();
}

}  // namespace
}  // namespace nb::ui_test
