// The account transfer by keys: the quick menu's button, the look-ups, the date
// checks, "Ok" disabled until a side is chosen, a locked period refused with
// nothing changed, then the debit lines moved.
#include "masters/forms/act_trf.h"

#include <QPushButton>

#include "account_tools_fixture.h"
#include "startup/billing/forms/menu.h"
#include "support/date_boxes.h"
#include "ui_act_trf.h"
#include "ui_menu.h"

namespace vemo::masters {
namespace {

using base::date;
using table::value;
using vemo::testing::when_modal;

class act_trf_test : public testing::account_tools_test {
 protected:
  act_trf_test() {
    s->use("actmst", {}, true).zap();
    account("0010", "OLD PARTY", "", "1004");
    account("0090", "NEW PARTY", "", "1004");
    account("0020", "SALES", "", "1600");
    table::area& v = s->use("vou_trn", {}, true);
    v.zap();
    struct {
      const char* type;
      date day;
      const char* dc;
      const char* acode;
      const char* scode;
    } lines[] = {{"JV", date(2024, 5, 1), "D", "0010", ""},
                 {"JV", date(2024, 5, 2), "C", "0010", ""},
                 {"SB", date(2024, 6, 3), "D", "0020", "0010"}};
    int no = 0;
    for (auto& l : lines)
      v.append({{"vou_type", value(l.type)},
                {"vou_no", value(base::decimal(++no))},
                {"vou_date", value(l.day)},
                {"vou_dc", value(l.dc)},
                {"vou_acode", value(l.acode)},
                {"vou_scode", value(l.scode)}});
    ctx.year.org_end = date(2025, 3, 31);
    ctx.year.org_tdt = date(2024, 12, 31);
  }
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    table::area& v = table_of("vou_trn");
    v.set_order("");
    for (v.go_top(); !v.eof(); v.skip())
      out.push_back(text(v, "vou_acode") + "|" + text(v, "vou_scode"));
    return out;
  }
};

TEST_F(act_trf_test, the_quick_menu_opens_it) {
  startup::menu m(prog, b);
  ASSERT_TRUE(m.ui().act_trf->isEnabled());
  bool seen = false;
  when_modal([&](QWidget* w) {
    seen = qobject_cast<act_trf*>(w) != nullptr;
    press(*w, Qt::Key_Escape);
  });
  m.ui().act_trf->click();
  EXPECT_TRUE(seen);
}

TEST_F(act_trf_test, lines_move_by_keys) {
  table::area& lk = s->use("lock", {}, true);
  lk.zap();
  lk.append({{"type", value("SB")},
             {"lsdate", value(date(2024, 6, 1))},
             {"ledate", value(date(2024, 6, 30))}});
  const auto before = codes();
  act_trf f(prog, *s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "Account Transfer");
  EXPECT_EQ(u.fromdt->text(), "01/04/2024");
  EXPECT_EQ(u.todt->text(), "31/12/2024");
  EXPECT_FALSE(u.ok->isEnabled());

  enter(f, "0010");  // a code: no list
  EXPECT_EQ(u.oldname->text(), "OLD PARTY");
  enter(f, "new");  // not a code: the list near the name
  EXPECT_EQ(picked, std::vector<std::string>{"NEW"});
  EXPECT_EQ(u.newcode->text(), "0090");
  EXPECT_EQ(u.newname->text(), "NEW PARTY");

  // Dates outside the year and a reversed range keep the focus.
  msg.answer(runtime::choice::ok);
  retype(f, "01/04/2023");
  EXPECT_EQ(f.focusWidget(), u.fromdt);
  retype(f, "01/05/2024");
  msg.answer(runtime::choice::ok);
  retype(f, "30/04/2024");
  EXPECT_EQ(f.focusWidget(), u.todt);
  retype(f, "30/06/2024");
  ASSERT_EQ(msg.log().size(), 2u);
  EXPECT_EQ(msg.log()[0].text, "Date is Out of Financial Year");
  EXPECT_EQ(msg.log()[1].text, "Invalid Date Range");
  EXPECT_FALSE(u.ok->isEnabled());
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_O));
  EXPECT_EQ(codes(), before);

  // Both sides reach the sale line of June, which is locked.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_B));
  EXPECT_TRUE(u.ok->isEnabled());
  EXPECT_EQ(f.focusWidget(), u.ok);
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "This Priod Date is Lock Ask to Administrator");
  EXPECT_EQ(codes(), before);
  EXPECT_TRUE(f.isVisible());

  // The credit side leaves the debit sale line alone: only the credit line moves.
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_C));
  press(f, Qt::Key_Return);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(codes(), (std::vector<std::string>{"0010|", "0090|", "0020|0010"}));
  EXPECT_EQ(msg.log().back().text, "Account Transfer ....");
}

TEST_F(act_trf_test, the_period_boxes_take_a_date_as_typed) {
  act_trf f(prog, *s);
  show(f);
  for (QLineEdit* box : {f.ui().fromdt, f.ui().todt})
    vemo::testing::expect_typed_dates(box, msg, date(2024, 11, 15));
}

TEST_F(act_trf_test, ok_without_a_new_code_is_refused) {
  act_trf f(prog, *s);
  show(f);
  // The side chosen straight from the old code: the new code's box never left.
  type(f, "0010");
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_D));
  EXPECT_EQ(f.ui().oldname->text(), "OLD PARTY");
  msg.answer(runtime::choice::ok);
  press(f, Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, "Enter New Code");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(codes()[0], "0010|");
}

}  // namespace
}  // namespace vemo::masters
