// The wrapping row: children at their natural widths, a new line where the
// width runs out, the height following the lines.
#include "ui/widgets/wrap_box.h"

#include "ui_fixture.h"

namespace nb::ui_test {
namespace {

class WrapBoxTest : public RootViewTest {};

TEST_F(WrapBoxTest, ChildrenKeepTheirWidthsAndWrapWhereTheWidthRunsOut) {
    auto* box = Gtk::manage(new WrapBox(4, 2));
    std::vector<Gtk::Widget*> children;
    for (int w : {100, 60, 200, 80}) {
        auto* child = Gtk::manage(new Gtk::DrawingArea());
        child->set_size_request(w, 20);
        box->append(*child);
        children.push_back(child);
    }
    // The box gets the 300 pixels the spacer leaves.
    auto* holder = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0));
    auto* spacer = Gtk::manage(new Gtk::DrawingArea());
    spacer->set_size_request(WIDTH - 300, 10);
    box->set_valign(Gtk::ALIGN_START);
    holder->pack_start(*box, Gtk::PACK_EXPAND_WIDGET);
    holder->pack_start(*spacer, Gtk::PACK_SHRINK);
    root->setHome(holder);
    window->show_all();
    ASSERT_TRUE(waitFor([&] { return box->get_allocated_width() == 300; }));
    pump();
    EXPECT_EQ(box->lineCount(), 2);
    EXPECT_EQ(children[0]->get_allocation().get_width(), 100);
    EXPECT_EQ(children[1]->get_allocation().get_x() - children[0]->get_allocation().get_x(), 104);
    EXPECT_EQ(children[2]->get_allocation().get_x(), children[0]->get_allocation().get_x());  // a new line
    EXPECT_EQ(children[2]->get_allocation().get_y() - children[0]->get_allocation().get_y(), 22);
    EXPECT_EQ(box->get_allocated_height(), 42);
}

}  // namespace
}  // namespace nb::ui_test
