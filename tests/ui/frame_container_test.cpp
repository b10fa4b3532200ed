// The side pane's card: the page under a header of its own controls, its
// title in capitals and a close button; the header follows the page.
#include "ui/frames/frame_container.h"

#include "ui/frames/frame_mixin.h"
#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

// A page with as many header buttons as it is told.
class ToolPage : public FrameBox {
public:
    explicit ToolPage(int tools) : tools_(tools) {
        add(*Gtk::manage(new Gtk::Label("Eredmények")));
        show_all();
    }
    std::vector<Gtk::Widget*> buildToolbar() override {
        std::vector<Gtk::Widget*> items;
        for (int i = 0; i < tools_; ++i) {
            auto* b = Gtk::manage(new Gtk::Button("Eszköz " + std::to_string(i + 1)));
            b->set_name("tool-" + std::to_string(i + 1));
            items.push_back(b);
        }
        ++builds;
        return items;
    }
    int builds = 0;

private:
    int tools_;
};

class FrameContainerTest : public RootViewTest {
protected:
    void TearDown() override {
        FramePages::resetForTests();
        RootViewTest::TearDown();
    }
};

TEST_F(FrameContainerTest, TheHeaderHoldsThePagesControlsItsTitleInCapitalsAndTheCloseButton) {
    FramePages::registerPage(FrameIds::TRANSITS, [](const auto&) { return std::make_shared<ToolPage>(2); });
    FramePages::registerPage(FrameIds::PERSONARS, [](const auto&) { return std::make_shared<ToolPage>(0); });
    FrameController controller;
    int closes = 0;
    ASSERT_EQ(controller.show(std::string(FrameIds::TRANSITS)), FrameController::Shown::page);
    controller.setTitle("Tranzitok");
    auto* container = Gtk::manage(new FrameContainer(controller, [&] { ++closes; }));
    root->setHome(container);
    pump();

    EXPECT_EQ(container->titleLabel().get_text(), "TRANZITOK");
    ASSERT_EQ(container->toolbarItems().size(), 2u);
    EXPECT_EQ(container->toolbarItems()[0]->get_name(), "tool-1");
    EXPECT_EQ(container->page(), frameWidget(controller.frame()));
    EXPECT_TRUE(container->page()->is_ancestor(*container));
    container->closeButton().clicked();
    EXPECT_EQ(closes, 1);
    saveScreenshot(*root, "frame_container_light.png");

    // Another page: its own (empty) header and no title given.
    auto* first = container->page();
    controller.show(std::string(FrameIds::PERSONARS));
    controller.setTitle(std::nullopt);
    container->refresh();
    EXPECT_EQ(container->titleLabel().get_text(), "");
    EXPECT_TRUE(container->toolbarItems().empty());
    EXPECT_NE(container->page(), first);
    EXPECT_TRUE(container->closeButton().get_visible());

    // Each refresh asks the page for its controls anew.
    auto* page = dynamic_cast<ToolPage*>(container->page());
    const int builds = page->builds;
    container->refresh();
    EXPECT_EQ(page->builds, builds + 1);
}

}  // namespace
}  // namespace nb::ui_test
