// Deleting VAT bills through the real windows: from the bill form by Ctrl+D and
// from the sale list by Shift+F1, keys only; the list's Delete and its bulk
// deletion; the Find and the side links of the bill form.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../../startup/forms/billing_fixture.h"
#include "data/open.h"
#include "gst/forms/register.h"
#include "gst/names.h"
#include "gst/list/forms/bill_dialogs.h"
#include "gst/menu/cursors.h"
#include "gst/list/forms/gstlist.h"
#include "gst/sales/bills.h"
#include "gst/sales/forms/findinv.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/choice_list.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_billing.h"
#include "ui_bulkdel.h"
#include "ui_delmul.h"
#include "ui_findinv.h"
#include "ui_gstlist.h"
#include "ui_vatbill.h"
#include "vat/bills/forms/billing.h"
#include "vat/bills/forms/bulkdel.h"
#include "vat/bills/forms/salelist.h"
#include "vat/forms/register.h"
#include "vat/menu/forms/vatbill.h"
#include "vat/names.h"

namespace vemo::vat {
namespace {

using base::date;
using strings = std::vector<std::string>;
using table::value;
using vemo::testing::when_modal;
using vemo::testing::when_modal_as;

// Without a focus widget the modal window itself gets the key, and the events it causes are
// handled before the next step looks at the screen.
void key(QKeyCombination k) {
  QWidget* to = QApplication::focusWidget();
  if (!to) to = QApplication::activeModalWidget();
  ASSERT_TRUE(to);
  QTest::keyClick(to, k.key(), k.keyboardModifiers());
  QApplication::processEvents();
}
void key(Qt::Key k) { key(QKeyCombination(k)); }
void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
void type(const QString& text) {
  for (const QChar c : text) {
    QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
  }
}

// Retail bills 1, 2 and 10 to 12 of party 0020, each with its sale leg.
class delete_road : public startup::testing::billing_test {
 protected:
  delete_road() {
    s->close_all();
    // The template year's tables replace those of company ABC's year 2024. The session's tables
    // are closed first, so that none is open while its file is overwritten.
    for (const auto& e : std::filesystem::directory_iterator(gst::testing::template_year() / "data"))
      std::filesystem::copy_file(e.path(), root / "ABC" / "2024" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    // These areas stay open while the loop below fills them; the close_all after it lets the
    // windows start from closed tables.
    auto add = [this](const char* t, const std::vector<table::changes>& rows) {
      table::area& a = data::open(*s, t);
      for (const auto& r : rows) a.append(r);
    };
    add("printset", {{{"prnstyle", "  "}, {"itemshow", "Y"}}});
    add("actmst", {{{"am_code", "0001"}, {"am_name", "CASH IN HAND"}},
                   {{"am_code", "0020"}, {"am_name", "MOHAN LAL"}, {"am_tin", "04561111111"}}});
    add("invsetup", {{{"sl_code", "RT"}, {"sl_name", "RETAIL 4%"}, {"inv_vr", "R"},
                      {"tax_rt", value(base::decimal(4))}}});
    // The bill number is also the day in May, so a date range picks out bills by number. Bill 10
    // alone has RED BRICKS, bill 2 alone a note and bill 11 alone a vehicle, which gives the Find
    // cases one clear answer each.
    for (long n : {1L, 2L, 10L, 11L, 12L}) {
      const value num(base::decimal(static_cast<long long>(n)));
      add("billmst", {{{"im_vr", "R"}, {"im_sr", " "}, {"im_num", num},
                       {"im_date", date(2024, 5, int(n))}, {"im_bc", "B"}, {"im_ccode", "0020"},
                       {"im_sltype", "RT"}, {"im_net_amt", value(base::decimal(100))},
                       {"im_vehicle", n == 11 ? "PB10 AB 11" : ""}}});
      add("billdata", {{{"id_vr", "R"}, {"id_sr", " "}, {"id_num", num}, {"id_icode", "0012"},
                        {"id_idesc", n == 10 ? "RED BRICKS" : "SAND"},
                        {"id_notpad", n == 2 ? "handle with care" : ""},
                        {"id_qty", value(base::decimal(1))},
                        {"id_amt", value(base::decimal(100))}}});
      // The ledger leg carries the number twice: as text padded to 10 characters in vou_bno and as
      // a number in vou_no.
      add("vou_trn", {{{"vou_type", "SL"}, {"vou_abc", "R"}, {"vou_sr", " "},
                       {"vou_bno", base::padr(std::to_string(n), 10)},
                       {"vou_date", date(2024, 5, int(n))}, {"vou_no", num},
                       {"vou_acode", "0020"}, {"vou_dc", "D"},
                       {"vou_amt", value(base::decimal(100))}}});
    }
    s->close_all();
    ctx.year.org_end = ctx.year.org_tdt;
    ctx.company.org_cc = "0001";
    // The sale list, the find dialog and the deletion by range come from gst, so its names are
    // registered along with those of vat.
    gst::register_names(prog, program_sv);
    register_names(prog, program_sv);
  }
  ~delete_road() override { vemo::testing::close_top_levels(); }

  strings bills() {
    strings out;
    table::area& bm = data::open(*s, "billmst");
    // The forms may leave billmst filtered to one kind or series. The filter is dropped so that
    // bills outside it count too; call this where a form does not need its filter afterwards.
    bm.clear_filter();
    for (uint32_t r = 1; r <= bm.reccount(); ++r) {
      bm.go(r);
      if (!bm.deleted()) out.push_back(base::alltrim(bm.get("im_num").number().str(0)));
    }
    return out;
  }
  // The VAT sale list over the retail bills, as the bill form opens it.
  gst::gstlist& list() {
    ctx.doc.vr = "R";
    ctx.doc.invsr = " ";
    gst::create_vat_cursor(*s, gst::vat_layout::bill);
    // Made with new and not deleted here. What is still open at the end is closed by
    // close_top_levels in the destructor.
    auto* l = new gst::gstlist(prog, *s, gst::platform_outputs(program_sv), vat_list(*s), 0);
    show(*l);
    return *l;
  }
  // The bill form on the retail bills, on bill `num`.
  billing& form(long num) {
    ctx.doc.vr = "R";
    ctx.doc.invsr = " ";
    gst::create_vat_cursor(*s, gst::vat_layout::bill);
    // The bills are narrowed to the kind and series before the form is built, so it starts on the
    // restricted set.
    gst::restrict_bills(*s, "R", " ");
    auto* f = new billing(prog, *s, "R", 1, num);
    show(*f);
    return *f;
  }
};

// The last bill, Ctrl+D, Yes: the bill before it; then Alt+I, Shift+F1, 10 to 11,
// Alt+D, Yes: the list holds bills 1 and 2.
TEST_F(delete_road, a_bill_deleted_from_the_form_and_two_from_the_list_by_keys) {
  startup::invoice m(prog, b);
  show(m);
  bool drove = false;
  when_modal_as<vatbill>([&](vatbill*) {
    when_modal_as<billing>([&](billing* f) {
      auto& u = f->ui();
      ASSERT_EQ(u.num->text(), "12");
      // The answer is queued first, because the question comes up while the key is still being
      // handled.
      msg.answer(runtime::choice::yes);
      key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
      // With 12 gone the form moves to the bill before it and does not go blank.
      EXPECT_EQ(u.num->text(), "11");
      EXPECT_EQ(bills(), (strings{"1", "2", "10", "11"}));
      when_modal_as<gst::gstlist>([&](gst::gstlist* l) {
        EXPECT_EQ(l->ui().grid->model()->rowCount(), 4);
        when_modal_as<gst::delmul>([&](gst::delmul* d) {
          // The dialog comes up with 11, the newest bill left, already in the box. It is selected
          // before typing so that "10" replaces it and is not added to it.
          EXPECT_EQ(d->ui().from->text(), "11");
          d->ui().from->setFocus();
          d->ui().from->selectAll();
          type("10");
          key(Qt::Key_Return);
          d->ui().to->selectAll();
          type("11");
          key(Qt::Key_Return);
          msg.answer(runtime::choice::yes);
          alt(Qt::Key_D);
        });
        key(QKeyCombination(Qt::ShiftModifier, Qt::Key_F1));
        // Checked after the key has returned, when the range dialog is closed and the deletion
        // done: 10 and 11 of the four are gone, and the grid has been filled again to match.
        EXPECT_EQ(bills(), (strings{"1", "2"}));
        EXPECT_EQ(l->ui().grid->model()->rowCount(), 2);
        key(Qt::Key_Escape);
      });
      alt(Qt::Key_I);
      drove = true;
      alt(Qt::Key_E);
    });
    alt(Qt::Key_B);
    key(Qt::Key_Escape);
  });
  m.activateWindow();
  press(m, QKeyCombination(Qt::AltModifier, Qt::Key_A));
  EXPECT_TRUE(drove);
}

TEST_F(delete_road, the_list_delete_refills_only_after_a_deletion) {
  auto& l = list();
  ASSERT_EQ(l.ui().grid->model()->rowCount(), 5);
  // Bill 11 (newest first: 12, 11, ...): No leaves the list where it stood.
  l.ui().grid->setCurrentIndex(l.ui().grid->model()->index(1, 4));
  // A refused question must not refill the grid. A refill puts the cursor on row 0, as the last
  // check of this test shows, so finding it still on row 1 proves there was none.
  msg.answer(runtime::choice::no);
  press(l, Qt::Key_Delete);
  EXPECT_EQ(l.ui().grid->currentIndex().row(), 1);
  EXPECT_EQ(bills().size(), 5u);
  // Without the right: refused, nothing asked.
  ctx.user.org_indel = "N";
  // This answers the refusal message, not a question. The last message logged is the refusal
  // itself, so no confirmation was asked after it.
  msg.answer(runtime::choice::ok);
  press(l, Qt::Key_Delete);
  EXPECT_EQ(msg.log().back().text, "You Are Not Authorised to Use This Command");
  EXPECT_EQ(bills().size(), 5u);
  ctx.user.org_indel = "Y";
  msg.answer(runtime::choice::yes);
  // The cursor still stands on row 1 after the two attempts without effect, so this deletes bill
  // 11 and leaves 1, 2, 10 and 12.
  press(l, Qt::Key_Delete);
  EXPECT_EQ(bills(), (strings{"1", "2", "10", "12"}));
  EXPECT_EQ(l.ui().grid->model()->rowCount(), 4);
  EXPECT_EQ(l.ui().grid->currentIndex().row(), 0);
}

TEST_F(delete_road, the_bulk_deletion_runs_once_per_opening_on_typed_words) {
  auto& l = list();
  // The list shows May 10 to 12; the range still takes bills 1 and 2.
  l.ui().from->setText("10/05/2024");
  // Setting the text alone does not filter; the click makes the list read the date, and of the
  // five bills those of 10, 11 and 12 May stay.
  l.ui().btnall->click();
  ASSERT_EQ(l.ui().grid->model()->rowCount(), 3);
  bool shown = false;
  when_modal_as<bulkdel>([&](bulkdel* f) {
    auto& u = f->ui();
    shown = true;
    EXPECT_EQ(u.heading->text(), "RETAIL INVOICE");
    // The range is filled in from the bills shown in the list, 10 to 12, and not from the whole
    // table.
    EXPECT_EQ(u.from->text(), "10");
    EXPECT_EQ(u.to->text(), "12");
    EXPECT_FALSE(u.btndelete->isEnabled());
    u.confirm->setFocus();
    // The words must match letter for letter: small letters leave the button disabled.
    type("delete all");
    key(Qt::Key_Return);
    EXPECT_FALSE(u.btndelete->isEnabled());
    // Return may have moved the focus off the box, so it is set again, and the earlier words are
    // cleared so that the new ones stand alone.
    u.confirm->setFocus();
    u.confirm->clear();
    type("Delete All");
    key(Qt::Key_Return);
    ASSERT_TRUE(u.btndelete->isEnabled());
    // The range can be widened past the list's date filter. 1 to 11 takes bills 1, 2, 10 and 11,
    // so just 12 is left.
    u.from->setText("1");
    u.to->setText("11");
    u.withstock->setChecked(false);
    msg.answer(runtime::choice::yes);
    u.btndelete->click();
  });
  press(l, QKeyCombination(Qt::ControlModifier, Qt::Key_B));
  EXPECT_TRUE(shown);
  EXPECT_EQ(bills(), strings{"12"});
  // Released until the list is opened again.
  int opened = 0;
  // From here the name runs a counter in place of the real form, so a further Ctrl+B can be
  // observed without opening a window.
  prog.forms().add_routine(vat::names::bulkdel, [&](platform::program&, QWidget*) { ++opened; });
  press(l, QKeyCombination(Qt::ControlModifier, Qt::Key_B));
  EXPECT_EQ(opened, 0);
  // A second list starts with its own unused run, so the same key now reaches the routine once.
  auto& again = list();
  press(again, QKeyCombination(Qt::ControlModifier, Qt::Key_B));
  EXPECT_EQ(opened, 1);
}

TEST_F(delete_road, find_from_the_bill_form_as_the_find_dialog_says) {
  // Holds a pointer to the member box to type in, so one loop drives the number, description and
  // vehicle boxes alike.
  struct find_case {
    const char* what;
    QLineEdit* Ui::findinv::*box;
    const char* typed;
    bool popup;
    std::string shown;
  };
  // Zero means the last bill, 12. SAND is on bills 1, 2, 11 and 12, so a list comes up and Return
  // takes its first row, bill 1. A vehicle brings up the list even for a single match, and "ab 11"
  // finds PB10 AB 11 whatever the case of the letters.
  const std::vector<find_case> cases = {
      {"zero", &Ui::findinv::num, "0", false, "12"},
      {"number", &Ui::findinv::num, "10", false, "10"},
      {"one description", &Ui::findinv::detail, "RED BRICKS", false, "10"},
      {"several descriptions", &Ui::findinv::detail, "SAND", true, "1"},
      {"a note in small letters", &Ui::findinv::detail, "WITH CARE", false, "2"},
      {"a single vehicle", &Ui::findinv::vehicle, "ab 11", true, "11"},
  };
  for (const auto& c : cases) {
    // A fresh form on bill 12 for each case, so that a search starts from the same place and not
    // from the last result.
    auto& f = form(12);
    when_modal_as<gst::findinv>([&](gst::findinv* d) {
      QLineEdit* e = d->ui().*(c.box);
      e->setFocus();
      e->selectAll();
      type(c.typed);
      if (c.popup)
        when_modal_as<platform::choice_list>([&](platform::choice_list* p) {
          EXPECT_EQ(p->windowTitle(), "Invoice List") << c.what;
          key(Qt::Key_Return);
        });
      key(Qt::Key_Return);
      // A dialog still open would keep the click on the Find button from returning.
      if (d->isVisible()) d->reject();
    });
    f.ui().btnfind->click();
    EXPECT_EQ(f.ui().num->text().toStdString(), c.shown) << c.what;
    f.reject();
    vemo::testing::close_top_levels();
  }
}

TEST_F(delete_road, a_text_of_another_kind_ends_in_not_found_on_the_last_bill) {
  {
    // The text exists, but on a line of kind V while the form works on kind R, so the search must
    // treat it as not found.
    table::area& bd = data::open(*s, "billdata");
    bd.append({{"id_vr", "V"}, {"id_sr", " "}, {"id_num", value(base::decimal(4))},
               {"id_idesc", "CEMENT"}});
    s->close_all();
  }
  auto& f = form(10);
  when_modal_as<gst::findinv>([&](gst::findinv* d) {
    d->ui().detail->setFocus();
    type("CEMENT");
    msg.answer(runtime::choice::ok);
    key(Qt::Key_Return);
    EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
    d->reject();
  });
  f.ui().btnfind->click();
  // The form was opened on bill 10; after the failed search it stands on the last bill, not where
  // it was.
  EXPECT_EQ(f.ui().num->text(), "12");
}

}  // namespace
}  // namespace vemo::vat

namespace vemo::vat {
namespace {

// With series on, "Fill Desp.Info", "Forwarding Letter" and "Form-8f Kerla" work
// on the bill of the series shown, not on the same number of another series;
// the import refuses a bill being changed.
TEST_F(delete_road, the_side_links_find_the_bill_of_the_series_shown) {
  {
    data::open(*s, "printset").replace({{"mul_sr", "Y"}});
    // Both bills have number 20 and differ in series and im_grno. A comes first in the table, so a
    // lookup by number alone would end on GR-A.
    table::area& bm = data::open(*s, "billmst");
    for (const char* sr : {"A", "B"})
      bm.append({{"im_vr", "R"}, {"im_sr", sr}, {"im_num", value(base::decimal(20))},
                 {"im_date", date(2024, 6, 1)}, {"im_ccode", "0020"},
                 {"im_grno", std::string("GR-") + sr}});
    s->close_all();
  }
  strings seen;
  // Reads the record billmst stands on at that moment, and so shows where the form left the table
  // when it called the routine.
  auto series_now = [this] { return base::alltrim(data::open(*s, "billmst").get("im_grno").text()); };
  // Hands the bill back unchanged and returns a small list as its dialog, which the wait armed
  // below rejects so that the click can return.
  prog.forms().add_form(gst::names::tptinfo,
                        [&](platform::program& p, const gst::sale_bill& in, gst::sale_bill& out) {
                          out = in;
                          seen.push_back("tptinfo " + base::alltrim(in.header.at("IM_GRNO").text()));
                          return new platform::choice_list(p, "tptinfo", {{"x"}}, 0);
                        });
  prog.forms().add_routine(gst::names::forltr,
                           [&](platform::program&, QWidget*, const gst::sale_bill&) {
                             seen.push_back("forltr " + series_now());
                           });
  // This routine is given no bill, so the position of billmst is what tells which series it would
  // work on.
  prog.forms().add_routine(names::form8f.text, [&](platform::program&, QWidget*) {
    seen.push_back("form8f " + series_now());
  });
  ctx.doc.vr = "R";
  ctx.doc.invsr = "B";
  gst::create_vat_cursor(*s, gst::vat_layout::bill);
  gst::restrict_bills(*s, "R", "B");
  auto* f = new billing(prog, *s, "R", 1, 20);
  show(*f);
  ASSERT_EQ(f->ui().num->text(), "20");
  when_modal_as<platform::choice_list>([](platform::choice_list* c) { c->reject(); });
  f->ui().filldesp->click();
  f->ui().forltr->click();
  f->ui().form8f->click();
  EXPECT_EQ(seen, (strings{"tptinfo GR-B", "forltr GR-B", "form8f GR-B"}));
  EXPECT_EQ(f->ui().num->text(), "20");

  f->modify();
  // 2 marks a bill being changed; the import is then refused with a message, and the answer for it
  // is queued beforehand.
  ASSERT_EQ(f->bill().sale.addmod, 2);
  msg.answer(runtime::choice::ok);
  f->import_challans();
  EXPECT_EQ(msg.log().back().text, "This Option Run Only Add Invoice Not In Modify");
}

}  // namespace
}  // namespace vemo::vat
