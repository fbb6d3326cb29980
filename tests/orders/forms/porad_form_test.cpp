// The purchase order form with its calculation dialog, print and detail list:
// the kind of a first order, a blank-kind table, "+" on an empty line, lines left
// out, a window close of the calculation, Modify saved unchanged, a cash order,
// deletes and paging, the print's refusals and its PDF, the detail list.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "../purchase/po_books.h"
#include "base/paths.h"
#include "gst/names.h"
#include "gst/side/forms/challan_forms.h"
#include "orders/challan/forms/lists_forms.h"
#include "orders/forms/register.h"
#include "orders/purchase/forms/dialogs.h"
#include "orders/purchase/forms/porad.h"
#include "orders/purchase/store.h"
#include "orders/store/docstore.h"
#include "platform/forms/application.h"
#include "platform/report_layout.h"
#include "platform/forms/report_paint.h"
#include "runtime/scripted_messages.h"
#include "support/date_boxes.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_detailc.h"
#include "ui_pocalc.h"
#include "ui_poprn.h"
#include "ui_porad.h"

namespace vemo::orders::purchase {
namespace {

namespace fs = std::filesystem;
using table::value;
using namespace vemo::testing;

// These tests drive the purchase order form, its calculation, print and detail dialogs straight
// through their handlers, mostly without showing the form, and then read the tables back to see
// what was stored. The fixture owns one session and one program context, which the forms, the
// store calls and the checks share: tmpsale holds the lines being entered, pomst and podata the
// headers and lines stored. A test usually stores orders, calls opened, and only then builds the
// form, which starts from the position opened left. Replies to messages and handlers for dialogs
// are set up before the call that needs them, since that call returns only when its dialogs have
// ended.
class porad_form : public ::testing::Test {
 protected:
  porad_form() {
    platform::application::ensure();
    base::set_program_folder(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    b.ctx.company.org_name = "ABC STORES";
    auto& out = out_;
    // The sinks record a word for each output, so nothing reaches a printer or a preview window.
    // The ask flag is kept apart as "ask" or "print", which is how a test tells a print that
    // offers the printer dialog.
    out.print = [this](const platform::report_document&, bool ask) {
      outputs.push_back(ask ? "ask" : "print");
    };
    out.preview = [this](const platform::report_document&, const std::string&) {
      outputs.push_back("preview");
    };
    // The PDF is really written as well as recorded, since a test reads its text back. Only the
    // file name is recorded, because the folder depends on the test's books.
    out.pdf = [this](const platform::report_document& d, const std::string& path) {
      outputs.push_back("pdf " + fs::path(path).filename().string());
      platform::write_report_pdf(d, path);
    };
    register_purchase_order(prog, *s, out);
    prog.forms().add_form(gst::names::findinvp,
                          [this](platform::program& p) { return new gst::side::findinvp(p, *s); });
    // At this point the table has no orders. A test that stores some must call opened again before
    // it builds its form, or pomst is not on the last of them.
    opened("O");
  }
  ~porad_form() override {
    // The body of a destructor runs before the members go, so windows still open are closed while
    // the session and the program they use exist.
    testing::close_top_levels();
    base::set_program_folder({});
  }
  // The menu's steps: vr, the empty tmpsale, pomst on the last order of the kind.
  void opened(const char* kind) {
    // The kind goes into the context first, because the filter below is taken from there and the
    // form reads the same field later.
    b.ctx.doc.vr = kind;
    fresh_po_lines(*s);
    table::area& po = data::open(*s, "pomst");
    // The order by kind and number and the filter are both set before go_to, which looks for the
    // kind under them.
    data::set_order(po, "imvrnum");
    filter_to_kind(po, b.ctx.doc.vr);
    go_to(po, kind, 0);
  }
  // Stores an order through the store, past the form. The figures are the same whatever the lines
  // are, so a test must not expect them to match: one line of 1 at 10 still gets a header of 100,
  // 0 and 5.
  void stored(long num, const char* kind, std::vector<chl_line> ls, const char* party = "0200",
              const char* name = "RAM TRADERS") {
    table::area& t = s->select("tmpsale");
    put_po_lines(t, ls);
    po_header h = po_head(num, kind, party);
    h.pty = name;
    save_po(*s, po_mode::add, h, po_figs("100", "0", "5"), t);
    // tmpsale is also the form's entry table, so it is emptied again; otherwise the lines of this
    // order would stand in the next one.
    t.zap();
  }
  // An event handled in one round may post another, so the queue is run four times and not once.
  static void settle() {
    for (int k = 0; k < 4; ++k) QApplication::processEvents();
  }
  // A line keyed: the code left with Enter, then quantity, unit and rate.
  // A rate of nullptr keeps the rate the item gave.
  void key_line(porad& f, int row, const char* code, const char* qty, const char* rate) {
    ASSERT_TRUE(f.code_left(row, code, Qt::Key_Return));
    settle();
    table::area& t = s->select("tmpsale");
    // Grid rows count from 0 and records from 1, so row 0 is record 1.
    t.go(static_cast<uint32_t>(row + 1));
    t.replace("id_qty", value(dd(qty)));
    if (rate) t.replace("id_rate", value(dd(rate)));
    ASSERT_TRUE(f.qty_left(row));
    ASSERT_TRUE(f.rate_left(row));
    settle();
  }
  void header(porad& f, const char* party = "0200") {
    // A date inside the books' year, which ends on 31/03/2025.
    f.ui().date->setText("10/06/2024");
    ASSERT_TRUE(f.date_left(Qt::Key_Return));
    f.ui().pcode->setText(party);
    ASSERT_TRUE(f.party_left(Qt::Key_Return));
  }
  // The calculation dialog, when it comes up, with a tax % and Save & Close.
  void calc_with_tax(const char* tax) {
    // Must be called before the save that opens the dialog. The handler runs while save is still
    // waiting, and its save_close is what lets save go on.
    when_modal([tax](QWidget* w) {
      auto* c = qobject_cast<pocalc_form*>(w);
      ASSERT_NE(c, nullptr);
      c->ui().tax->setText(tax);
      c->save_close();
    });
  }
  std::vector<std::string> heads() {
    return columns_of(*s, "pomst", {"im_vr", "im_num", "im_pty", "im_grs_amt", "im_tax",
                                    "im_taxamt", "im_net_amt"});
  }

  // The members are built in this order and destroyed in reverse: the session comes from the
  // books, and the program takes the books' context and the messages, so these must stand above
  // it.
  po_books b{"po_form"};
  std::unique_ptr<table::session> s = b.session();
  runtime::scripted_messages msg;
  platform::program prog{b.ctx, msg};
  std::vector<std::string> outputs;
  gst::print_outputs out_;
};

TEST_F(porad_form, the_date_box_takes_a_date_as_typed) {
  porad f(prog, *s);
  // Qt gives the keyboard only to a widget in an active window, so this test shows the form where
  // the others just call its handlers.
  show_active(f);
  f.add();
  ASSERT_TRUE(f.ui().date->isEnabled());
  expect_typed_dates(f.ui().date, msg, base::date(2024, 11, 15));
}

TEST_F(porad_form, a_table_without_orders_stores_its_first_order_as_O) {
  porad f(prog, *s);
  EXPECT_EQ(f.shown(), 0);
  EXPECT_FALSE(f.ui().modify->isEnabled());
  f.add();
  EXPECT_EQ(f.ui().num->text(), "1");
  EXPECT_EQ(f.ui().date->text(), "31/03/2025");  // today is past the year
  EXPECT_FALSE(f.ui().figures->isVisible());
  header(f);
  EXPECT_EQ(f.ui().pname->text(), "RAM TRADERS");
  key_line(f, 0, "SP", "2", nullptr);  // the item's purchase rate 40, then the party's 12.50
  s->select("tmpsale").go(1);
  EXPECT_EQ(s->select("tmpsale").number("id_rate"), dd("12.5"));
  // The row stays in the entry but is missing from podata below, where only the lines of 2 and 3
  // are stored.
  key_line(f, 1, "13", "0", "9");  // a line of quantity 0
  key_line(f, 2, "MS", "3", "10");
  calc_with_tax("5");
  msg.answer(runtime::choice::no);  // "Want to Print "
  f.save();
  EXPECT_EQ(f.mode(), 0);
  // 2 at 12.50 is 25 and 3 at 10 is 30, so the gross is 55. 5 % of that is 2.75, stored as a tax
  // of 3, and 55 + 3 gives 58.
  EXPECT_EQ(heads(), (std::vector<std::string>{"O|1|RAM TRADERS|55|5|3|58"}));
  // The short codes typed are stored as the item's full code: SP became 0012 and MS 0013.
  EXPECT_EQ(columns_of(*s, "podata", {"id_vr", "id_icode", "id_qty", "id_amt"}),
            (std::vector<std::string>{"O|0012|2|25", "O|0013|3|30"}));
  EXPECT_EQ(b.ctx.doc.vr, "O");
  EXPECT_EQ(f.ui().netamt->text(), "58.00");
}

TEST_F(porad_form, a_blank_kind_table_works_on_its_blank_orders) {
  stored(4, "", {{"0012", "1", "10"}});
  opened("O");  // no order of O: an empty order, then the blank kind
  porad f(prog, *s);
  EXPECT_EQ(f.shown(), 0);
  // Building the form changed the shared context from O to the blank kind, and later steps, the
  // new order included, follow it.
  EXPECT_EQ(b.ctx.doc.vr, "");
  f.prior();
  EXPECT_EQ(f.shown(), 4);
  f.add();
  // The highest number of the blank kind is 4, so the next is 5.
  EXPECT_EQ(f.ui().num->text(), "5");
  header(f);
  key_line(f, 0, "12", "1", "10");
  calc_with_tax("0");
  msg.answer(runtime::choice::no);
  f.save();
  EXPECT_EQ(columns_of(*s, "pomst", {"im_num", "im_vr"}),
            (std::vector<std::string>{"4|", "5|"}));
}

TEST_F(porad_form, plus_on_an_empty_line_saves_and_opens_the_print) {
  porad f(prog, *s);
  f.add();
  header(f);
  key_line(f, 0, "12", "2", "10");
  // The reply is no and the print dialog is still expected, so it is the "+" that brings it up,
  // not this question.
  msg.answer(runtime::choice::no);  // "Want to Print "
  bool printed = false;
  when_modal([&](QWidget* w) {
    auto* c = qobject_cast<pocalc_form*>(w);
    ASSERT_NE(c, nullptr);
    // The second handler is set inside the first, before save_close, because the print dialog
    // comes up only after the calculation has ended.
    when_modal([&](QWidget* w2) {
      auto* p = qobject_cast<poprn*>(w2);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->ui().num->text(), "1");
      printed = true;
      p->reject();
    });
    c->save_close();
  });
  // Row 1 is the empty line under the one keyed; there "+" stands for a save and not for an item
  // code.
  ASSERT_TRUE(f.code_left(1, "+", Qt::Key_Return));
  // The print may come up only after code_left has returned, so events are run until it is seen.
  // The limit of 50 rounds makes a print that never opens fail the test rather than hang it.
  for (int k = 0; k < 50 && !printed; ++k) settle();
  EXPECT_TRUE(printed);
  EXPECT_EQ(columns_of(*s, "pomst", {"im_num", "im_net_amt"}), (std::vector<std::string>{"1|20"}));
}

TEST_F(porad_form, a_window_close_of_the_calculation_stores_nothing) {
  porad f(prog, *s);
  f.add();
  header(f);
  key_line(f, 0, "12", "2", "10");
  when_modal([](QWidget* w) {
    ASSERT_NE(qobject_cast<pocalc_form*>(w), nullptr);
    w->close();
  });
  f.save();
  // Mode 1 is an order being added and 0 no entry at all. The lines must survive the closed
  // dialog, as the next step changes the one that was keyed.
  EXPECT_EQ(f.mode(), 1);  // back to the entry
  EXPECT_TRUE(heads().empty());
  // All quantities 0: nothing stored, the entry ends.
  s->select("tmpsale").go_top();
  // This was the only line, so no line is left to store, and a header must not be written without
  // one.
  s->select("tmpsale").replace("id_qty", value(dd("0")));
  calc_with_tax("5");
  f.save();
  EXPECT_EQ(f.mode(), 0);
  EXPECT_TRUE(heads().empty());
}

TEST_F(porad_form, modify_saved_unchanged_keeps_every_figure) {
  table::area& t = s->select("tmpsale");
  // 3 at 33.35 is 100.05, and 0.30 more makes 100.35. The paise are chosen so that rounding
  // anywhere on the way would show.
  put_po_lines(t, {{"0012", "3", "33.35"}, {"0013", "1", "0.30"}});
  save_po(*s, po_mode::add, po_head(1), po_figs("100.35", "2.5", "12.5", "10", "5.5"), t);
  opened("O");
  // Whole rows are compared, so a change in any column of the header is caught, not only in the
  // amounts.
  const auto before = rows_of_table(*s, "pomst");
  porad f(prog, *s);
  ASSERT_EQ(f.shown(), 1);
  f.modify();
  EXPECT_EQ(f.ui().tamt->text(), "100");  // shown rounded
  when_modal([](QWidget* w) {
    auto* c = qobject_cast<pocalc_form*>(w);
    ASSERT_NE(c, nullptr);
    // The box on the form holds 100. Had the dialog been given that text, saving without a change
    // would have turned 100.35 into 100.
    EXPECT_EQ(c->ui().gross->text(), "100.35");  // the exact total handed over
    c->save_close();
  });
  msg.answer(runtime::choice::no);
  f.save();
  EXPECT_EQ(rows_of_table(*s, "pomst"), before);
}

TEST_F(porad_form, a_cash_order_keeps_its_typed_name) {
  porad f(prog, *s);
  f.add();
  header(f, "0001");
  EXPECT_TRUE(f.ui().pname->text().isEmpty());
  // Typed after the party is left, since that step is what settles the name box: it fills it for
  // 0200 and leaves it empty for 0001.
  f.ui().pname->setText("WALK IN SUPPLIER");
  key_line(f, 0, "12", "1", "10");
  calc_with_tax("0");
  msg.answer(runtime::choice::no);
  f.save();
  EXPECT_EQ(columns_of(*s, "pomst", {"im_ccode", "im_pty"}),
            (std::vector<std::string>{"0001|WALK IN SUPPLIER"}));
  EXPECT_EQ(f.ui().pname->text(), "WALK IN SUPPLIER");
}

TEST_F(porad_form, deletes_and_paging_at_the_ends) {
  for (long n : {1L, 2L, 3L}) stored(n, "O", {{"0012", "1", "10"}});
  opened("O");
  porad f(prog, *s);
  EXPECT_EQ(f.shown(), 3);
  f.next();
  EXPECT_EQ(f.shown(), 3);
  // Two steps go from 3 to 1; the third has no earlier order and must stay there.
  f.prior();
  f.prior();
  f.prior();
  EXPECT_EQ(f.shown(), 1);
  msg.answer(runtime::choice::no);  // "Are You Sure to Delete"
  f.remove();
  EXPECT_EQ(f.shown(), 1);
  msg.answer(runtime::choice::yes);
  f.remove();
  EXPECT_EQ(f.shown(), 2);  // the following order
  f.next();
  msg.answer(runtime::choice::yes);
  f.remove();
  EXPECT_EQ(f.shown(), 2);  // the last was deleted: the new last
  msg.answer(runtime::choice::yes);
  f.remove();
  EXPECT_EQ(f.shown(), 0);  // the only one: an empty order
  EXPECT_TRUE(heads().empty());
  // The lines must go with their headers, or a later order given the same number would find them.
  EXPECT_TRUE(columns_of(*s, "podata", {"id_num"}).empty());
}

// Another user changed a line of the order shown, leaving its header: the form's
// delete is refused and the order stands as the other user left it.
TEST_F(porad_form, a_delete_after_another_users_change_of_a_line_is_refused) {
  stored(1, "O", {{"0012", "1", "10"}});
  opened("O");
  // The form has to be built before the other session writes, so that what it read is out of date
  // when the delete comes.
  porad f(prog, *s);
  ASSERT_EQ(f.shown(), 1);
  {
    auto other = b.session();
    const auto lines = store::rows_of(data::open(*other, "podata"), "O", 1, true);
    ASSERT_EQ(lines.size(), 1u);
    // Only podata is written. A check that compared the header alone would find it unchanged and
    // let the delete through.
    ledger::post_updates(*other, {{"podata", lines[0], {{"id_qty", value(dd("7"))}}}});
  }
  msg.answer(runtime::choice::yes);
  f.remove();
  ASSERT_FALSE(msg.alerts().empty());
  EXPECT_EQ(msg.alerts().back(), ledger::document_changed);
  EXPECT_EQ(heads().size(), 1u);
  // The quantity of 7 shows that the delete removed nothing and did not put back the old 1.
  EXPECT_EQ(columns_of(*s, "podata", {"id_num", "id_qty"}), (std::vector<std::string>{"1|7"}));
}

TEST_F(porad_form, the_print_refuses_an_empty_or_unknown_number_and_writes_its_pdf) {
  stored(1, "O", {{"0012", "2", "10", "RED BOX"}});
  opened("O");
  poprn p(prog, *s, {});
  EXPECT_EQ(p.ui().num->text(), "1");
  EXPECT_EQ(p.ui().kind->text(), "O");
  p.ui().num->setText("0");
  msg.answer(runtime::choice::ok);
  p.screen();
  EXPECT_EQ(msg.log().back().text, order_num_empty);
  p.ui().num->setText("7");
  msg.answer(runtime::choice::ok);
  // A number with no order is refused on leaving the box, before any output is asked for.
  EXPECT_FALSE(p.num_left());
  EXPECT_EQ(msg.log().back().text, po_not_found);
  EXPECT_EQ(p.result(), 0);  // still open

  const fs::path pdf = base::to_host("\\xlsfile\\poprn.pdf");
  // A PDF left by an earlier run would satisfy the checks below, so it is removed; a file that
  // isn't there is no error for this call.
  fs::remove(pdf);
  {
    poprn d(prog, *s, out_);
    d.ui().num->setText("1");
    d.ui().pdf->setChecked(true);
    d.screen();
  }
  ASSERT_FALSE(outputs.empty());
  // The PDF is the last output, so with the box ticked no preview follows it.
  EXPECT_EQ(outputs.back(), "pdf poprn.pdf");
  const std::string text = pdf_text(pdf);
  EXPECT_NE(text.find("PURCHASE ORDER"), std::string::npos) << text;
  EXPECT_NE(text.find("RAM TRADERS"), std::string::npos) << text;
  EXPECT_NE(text.find("RED BOX"), std::string::npos) << text;
  EXPECT_NE(text.find("NET AMOUNT"), std::string::npos) << text;
  // Print with the box ticked: the printer dialog, no PDF.
  {
    poprn d(prog, *s, out_);
    d.ui().num->setText("1");
    d.ui().pdf->setChecked(true);
    d.print();
  }
  EXPECT_EQ(outputs.back(), "ask");
}

TEST_F(porad_form, the_detail_list_by_number_with_the_cash_name_and_close_on_the_last) {
  // Order 3 is stored before 1 and 2, so a list in the order of storing would fail the check on
  // sorting by number.
  stored(3, "O", {{"0012", "1", "10"}}, "0001", "WALK IN");
  stored(1, "O", {{"0012", "1", "10"}});
  stored(2, "O", {{"0012", "1", "10"}});
  table::area& act = data::open(*s, "actmst");
  // Record 2 of actmst is the party of orders 1 and 2, as its town shows up in their rows below.
  // The cash order has no town to show.
  act.go(2);
  act.replace("am_town", value("PUNE"));
  opened("O");
  porad f(prog, *s);
  // Moved off the last order on purpose: the 3 expected after Close then proves a move and not
  // merely that the form stayed.
  f.prior();
  ASSERT_EQ(f.shown(), 2);
  when_modal([this](QWidget* w) {
    auto* d = qobject_cast<challan::detailc*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Purchase Order Detail");
    d->all_party();
    std::vector<std::string> listed;
    table::area& l = s->select("tmpsale1");
    for (l.go_top(); !l.eof(); l.skip())
      listed.push_back(l.text("pvr") + "|" + l.number("bno").str(0) + "|" + l.text("pname") + "|" +
                       l.text("town"));
    EXPECT_EQ(listed,
              (std::vector<std::string>{"O|1|RAM TRADERS|PUNE", "O|2|RAM TRADERS|PUNE",
                                        "O|3|WALK IN|"}));
    // Each stored order counts 105 whatever its lines are, and 3 times 105 is 315.
    EXPECT_EQ(d->ui().total->text(), "315.00");
    d->reject();
  });
  f.detail();
  EXPECT_EQ(f.shown(), 3);  // Close: the last order
}

}  // namespace
}  // namespace vemo::orders::purchase
