#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "harness.h"
#include "platform/forms/label_button.h"

namespace vemo::platform::testing {
namespace {

using registry_test = forms_test;

TEST_F(registry_test, buttons_for_names_not_registered_are_disabled) {
  int opened = 0;
  prog.forms().add_routine("indexing",
                           [&](program&, QWidget*, const registry::args&) { ++opened; });
  form menu(prog);
  auto* reindex = new QPushButton("Re-&Index", &menu);
  auto* vouchers = new label_button("&Vouchers", &menu);
  bool prepared = false;
  menu.link(reindex, "indexing", [&] { prepared = true; });
  menu.link(vouchers, "voucher");
  EXPECT_TRUE(reindex->isEnabled());
  EXPECT_FALSE(vouchers->isEnabled());
  EXPECT_TRUE(prog.forms().has("indexing"));
  EXPECT_FALSE(prog.forms().has("voucher"));

  show(menu);
  press(menu, Qt::ALT | Qt::Key_I);
  press(menu, Qt::ALT | Qt::Key_V);
  EXPECT_TRUE(prepared);
  EXPECT_EQ(opened, 1);

  EXPECT_THROW(prog.forms().open("voucher"), std::invalid_argument);
}

TEST_F(registry_test, a_modeless_form_stays_open_and_deletes_itself_when_closed) {
  std::string got;
  prog.forms().add_form("company", [&](program& p, const registry::args& a) {
    got = std::any_cast<std::string>(a.at(0));
    return new form(p);
  });
  QPointer<form> f = prog.forms().open("company", nullptr, {std::string("A")});
  EXPECT_EQ(got, "A");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(prog.active_form(), f.data());
  f->close();
  EXPECT_EQ(prog.active_form(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.isNull(); }, 2000));
}

TEST_F(registry_test, a_modal_form_runs_over_its_caller_until_closed_then_is_deleted) {
  QPointer<form> made;
  prog.forms().add_form("fin_year", [&](program& p, const registry::args&) {
    made = new form(p);
    made->setModal(true);
    return made.data();
  });
  form start(prog);
  show(start);
  QWidget* parent_seen = nullptr;
  QTimer::singleShot(0, &start, [&] {
    parent_seen = made->parentWidget();
    EXPECT_TRUE(made->isVisible());
    made->accept();
  });
  EXPECT_EQ(prog.forms().open("fin_year", &start), nullptr);
  EXPECT_EQ(parent_seen, &start);
  EXPECT_TRUE(made.isNull());
}

}  // namespace
}  // namespace vemo::platform::testing
