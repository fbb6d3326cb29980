// The sale returns' list, Selective and Print List: the cash account's returns
// under their typed names, another account's alone, the list previewed over the
// period; and the find dialog on the return kinds: a return found, and a GST
// credit note's number ending on "Invoice Not Found" with srmst on the kind's
// last return.
#include <QLineEdit>
#include <QTest>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/notes/forms/findret.h"
#include "gst/sales/sale_year.h"
#include "ledger/rows.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "ui_findret.h"
#include "ui_notelist.h"
#include "vat/salereturns/forms/retlist.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using strings = std::vector<std::string>;

// Tests of the return list's account selection and printing, and of the find dialog, over three
// returns of kind S and one of kind C. The constructor replaces what a user would do or see: the
// account list becomes a routine that goes to the account in chosen, and a preview becomes text
// kept in previews. The forms take the kind from ctx.doc.vr and fill the session table salelst,
// which listed() reads back. A test therefore sets chosen before calling list_party(), and reads
// the rows after it.
class retlist_print_test : public vemo::testing::harness {
 protected:
  retlist_print_test() {
    y.account("0001", "CASH IN HAND");
    y.account("0020", "MOHAN LAL", {{"am_town", "AMRITSAR"}});
    // The same figure goes into the taxable and the net amount, so these returns carry no tax. The
    // typed name is stored apart from the account code, which lets two cash returns have different
    // names.
    auto ret = [&](const char* kind, long num, date d, const char* code, const char* typed,
                   const char* net) {
      y.area("srmst").append({{"im_vr", kind},
                              {"im_num", value(static_cast<long long>(num))},
                              {"im_date", d},
                              {"im_bc", "B"},
                              {"im_ccode", code},
                              {"im_pty", typed},
                              {"im_sltype", "VT"},
                              {"im_txb_amt", value(decimal::parse(net))},
                              {"im_net_amt", value(decimal::parse(net))}});
    };
    ret("S", 5, date(2024, 5, 2), "0020", "MOHAN LAL", "100");
    ret("S", 7, date(2024, 5, 9), "0001", "RAMESH", "200");
    ret("S", 8, date(2024, 5, 11), "0001", "SURESH", "50");
    ret("C", 12, date(2024, 5, 10), "0020", "MOHAN LAL", "60");  // a GST credit note
    ctx = y.ctx;
    // Set after ctx is copied from the year, as the copy would overwrite it.
    ctx.doc.vr = "S";
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Joins the texts of all pages, one to a line, so a test can search a whole report at once;
    // each preview adds one entry.
    out.preview = [this](const platform::report_document& d, const std::string&) {
      std::string all;
      for (size_t p = 0; p < d.pages.size(); ++p)
        for (const auto& t : d.texts(p)) all += t + "\n";
      previews.push_back(all);
    };
    // The choice is handed over by position: the routine leaves actmst on the chosen account's
    // record and returns nothing, and the form goes on from there.
    prog.forms().add_routine(common::names::actlst,
                             [this](platform::program&, QWidget*, const std::string&) {
                               table::area& a = data::open(*y.s, "actmst");
                               a.go(ledger::row_of_code(a, "act_code", chosen));
                             });
  }
  ~retlist_print_test() override { vemo::testing::close_top_levels(); }

  strings listed() {
    strings out;
    y.s->select("salelst").scan([&](table::area& a) {
      out.push_back(a.number("num").str(0) + " " + base::rtrim(a.text("party")));
    });
    return out;
  }

  gst::testing::sale_year y{"vat_retlist_print"};
  gst::print_outputs out;
  strings previews;
  std::string chosen;
};

TEST_F(retlist_print_test, selective_by_account_and_the_list_printed_over_the_period) {
  retlist f(prog, *y.s, out);
  EXPECT_EQ(listed(), (strings{"8 SURESH", "7 RAMESH", "5 MOHAN LAL"}));
  struct selective_case {
    const char* account;
    strings rows;
    const char* count;
  };
  // Account 0001 brings both RAMESH and SURESH, so the selection goes by the account code and not
  // by the typed name.
  for (const selective_case& c : {selective_case{"0001", {"8 SURESH", "7 RAMESH"}, "2"},
                                  selective_case{"0020", {"5 MOHAN LAL"}, "1"}}) {
    SCOPED_TRACE(c.account);
    chosen = c.account;
    f.list_party();
    EXPECT_EQ(listed(), c.rows);
    EXPECT_EQ(f.ui().tcount->text().trimmed().toStdString(), c.count);
  }

  // Only From is changed. To keeps the proposed 11/05/2024, the date of S-8, and the print puts
  // both dates into ctx.doc.
  f.ui().from->setText("05/05/2024");
  f.print_list();
  EXPECT_EQ(ctx.doc.fdt, date(2024, 5, 5));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 5, 11));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_NE(previews[0].find("Credit Note List From 05/05/2024 To 11/05/2024"), std::string::npos)
      << previews[0];
  // The list as it was filled: the last Selective, not refilled for the print.
  EXPECT_NE(previews[0].find("MOHAN LAL"), std::string::npos) << previews[0];
  EXPECT_EQ(previews[0].find("SURESH"), std::string::npos) << previews[0];
  // Return 5 is dated 02/05/2024, before the new From. Its staying in the list shows that printing
  // took the rows as they stood.
  EXPECT_EQ(listed(), strings{"5 MOHAN LAL"});
}

TEST_F(retlist_print_test, find_goes_to_a_return_of_the_kind_only) {
  table::area& sr = data::open(*y.s, "srmst");
  // The order by kind and number is put on srmst before the dialog is constructed, and the test
  // keeps sr to see where the dialog leaves the record pointer.
  data::set_order(sr, "imvrnum");
  gst::notes::findret f(prog, *y.s);
  show(f);
  EXPECT_EQ(f.ui().vr->text(), "S");
  // Types a number as a user would, with Return starting the look-up. The field is emptied first,
  // or a second number would be added to the one before.
  auto number = [&](const char* n) {
    f.ui().num->setFocus();
    f.ui().num->setText("");
    QTest::keyClicks(f.ui().num, n);
    QTest::keyClick(f.ui().num, Qt::Key_Return);
  };
  msg.answer(runtime::choice::ok);
  // Number 12 exists under kind C alone. The failed look-up leaves the dialog open and falls back
  // to 8, the highest number of kind S.
  number("12");  // the GST credit note's number
  EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(ctx.doc.num, 8);
  EXPECT_EQ(sr.number("im_num"), decimal(8));
  // The same dialog takes another number after a failure; this time it closes with srmst on the
  // return found.
  number("5");
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(ctx.doc.num, 5);
  EXPECT_EQ(base::rtrim(sr.text("im_pty")), "MOHAN LAL");
}

}  // namespace
}  // namespace vemo::vat
