// A language switch reaches every text on screen at once: the workspace with
// each table, the chart's title, the welcome page and the drawer are walked
// after switching, and no text of the other language's catalogue is left.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <set>
#include <string>
#include <vector>

#include "controllers/main_controller.h"
#include "ui/pages/tables/analysis_tables.h"
#include "ui/screens/app_drawer.h"
#include "workspace_fixture.h"

namespace nb::ui_test {
namespace {

struct Pair {
    const char* hu;
    const char* en;
};
const Pair kCatalogue[] = {
#define NB_MESSAGE(name, hu, en) {hu, en},
#define NB_MESSAGE1(name, hu, en) {hu, en},
#define NB_MESSAGE2(name, hu, en) {hu, en},
#include "l10n/messages.inc"
#undef NB_MESSAGE
#undef NB_MESSAGE1
#undef NB_MESSAGE2
};

std::string folded(const std::string& text) { return Glib::ustring(text).casefold(); }

// The texts of one language that the other language does not also use,
// case folded (tab titles and chart titles are upper case). Texts with
// placeholders and very short ones (single letters, units) are left out.
std::set<std::string> onlyIn(bool hungarian) {
    std::set<std::string> mine, others;
    for (const auto& p : kCatalogue) {
        mine.insert(folded(hungarian ? p.hu : p.en));
        others.insert(folded(hungarian ? p.en : p.hu));
    }
    std::set<std::string> out;
    for (const auto& t : mine) {
        if (others.count(t) || t.find('{') != std::string::npos || Glib::ustring(t).size() < 3) continue;
        out.insert(t);
    }
    return out;
}

// Every text shown in mapped labels, buttons and tooltips under a widget;
// toasts are messages of their moment and keep the language they were said in.
void collect(Gtk::Widget& w, std::vector<std::string>& out) {
    if (!w.get_mapped() || w.get_name() == "toast-layer") return;
    if (auto* l = dynamic_cast<Gtk::Label*>(&w)) out.push_back(l->get_text());
    if (auto* b = dynamic_cast<Gtk::Button*>(&w)) out.push_back(b->get_label());
    if (w.get_has_tooltip()) out.push_back(w.get_tooltip_text());
    if (auto* c = dynamic_cast<Gtk::Container*>(&w)) c->forall([&](Gtk::Widget& child) { collect(child, out); });
}

class LanguageWalk : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        AnalysisTables::install();
        AppDrawer::install();
    }
    void TearDown() override {
        MyApp::setLocale("hu");
        settle();
        WorkspaceTest::TearDown();
    }
    // Switches, then lists what is left of the language switched from.
    std::vector<std::string> switchAndFindLeftovers(const std::string& to, const std::string& where) {
        MyApp::setLocale(to);
        settle(250);
        const auto foreign = onlyIn(to != "hu");
        std::vector<std::string> texts, left;
        collect(*root, texts);
        texts.push_back(chart().title());
        texts.push_back(MainController::tableTitle(page ? home->mainController().currentTableIndex() : 0));
        for (const auto& t : texts)
            if (!t.empty() && foreign.count(folded(t))) left.push_back(t);
        EXPECT_TRUE(left.empty()) << where << " after switching to " << to << ": " << testing::PrintToString(left);
        return left;
    }
};

TEST_F(LanguageWalk, EveryTableAndTheChartFollowASwitchAtOnce) {
    anna();
    showWorkspace();
    const int tables[] = {0, 1, 2, 3, 4, 5, 6, 7, 9};
    for (int index : tables) {
        page->chooseTable(index, MainController::tableTitle(index));
        settle(200);
        const std::string where = "table " + std::to_string(index);
        switchAndFindLeftovers("en", where);
        switchAndFindLeftovers("hu", where);
    }
    page->showTab(MainPage::Tab::chart);
    settle(200);
    switchAndFindLeftovers("en", "chart");
    EXPECT_EQ(chart().title(), "RADIX");
    saveScreenshot(*root, "language_walk_chart_en.png");
    switchAndFindLeftovers("hu", "chart");
    EXPECT_EQ(chart().title(), "KÖRDIAGRAM");
}

TEST_F(LanguageWalk, TheWelcomePageAndTheDrawerFollowASwitch) {
    settle(200);
    switchAndFindLeftovers("en", "welcome page");
    switchAndFindLeftovers("hu", "welcome page");
    home->openDrawer();
    settle(300);
    switchAndFindLeftovers("en", "drawer");
    saveScreenshot(*root, "language_walk_drawer_en.png");
    switchAndFindLeftovers("hu", "drawer");
}

}  // namespace
}  // namespace nb::ui_test
