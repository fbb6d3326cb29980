// The simple sale's print and bill list: the copies printed, the PDF name, the
// WhatsApp job of a cash bill and of a party, and the list's fills, driver
// filter, totals and the bill it leaves billmst on.
#include "vat/simplesale/forms/saleprn.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/paths.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/sales/sale_year.h"
#include "output/forms/report_road.h"
#include "output/names.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/modal.h"
#include "ui_detail.h"
#include "ui_saleprn.h"
#include "vat/simplesale/forms/detail.h"
#include "vat/simplesale/sale.h"

namespace vemo::vat {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;

// The fixture stores three bills through the sale's own save and replaces the outputs with
// recorders, so tests can check prints, previews, PDF names and WhatsApp jobs without a device or
// a dialog.
class saleprn_test : public vemo::testing::harness {
 protected:
  saleprn_test() {
    y.account("0001", "CASH IN HAND", {{"am_mobile", "9800000001"}});
    y.account("0100", "A/B Traders", {{"am_mobile", "9800000100"}});
    for (const char* c : {"0200", "0205", "0206"}) y.account(c, std::string("AC ") + c);
    y.area("items").append({{"item_code", "0012"}, {"item_desc", "TEA LEAF"}});
    // The RTF row names the ledger accounts of the tax-free sale and is stored before the first
    // bill is saved. Its b_copies of 3 comes back as the last copy offered on the print form.
    y.area("invsetup")
        .append({{"sl_code", "RTF"},
                 {"sale_ac", "0200"},
                 {"d_code", "0205"},
                 {"r_code", "0206"},
                 {"b_copies", value(decimal(3))}});
    y.ctx.company.org_cc = "0001";
    y.ctx.company.org_name = "SHREE STORES";
    y.ctx.doc.vr = "R";
    // This has to come before the calls of bill(), because they hand ctx to save.
    ctx = y.ctx;
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Bills 56 and 58 share a driver and 57 has another. The amounts 100, 200 and 300 differ, so a
    // total shows which bills went into it.
    bill(56, "0001", "RAMESH KUMAR", "C", "MOHAN", "100");
    bill(57, "0100", "A/B Traders", "B", "SURESH", "200");
    bill(58, "0100", "A/B Traders", "B", "MOHAN", "300");
    out.pdf = [this](const platform::report_document&, const std::string& f) { pdfs.push_back(f); };
    out.preview = [this](const platform::report_document& d, const std::string&) {
      previews.push_back(d.texts(0));
    };
    out.print = [this](const platform::report_document&, bool) { ++printed; };
    out.show = [](const std::string&) {};
    // The job is kept instead of being sent, so the tests can read the party and the file prefix
    // from it.
    prog.forms().add_routine(output::names::whatsapp,
                             [this](platform::program&, QWidget*,
                                    const output::notices::whatsapp_job& j) { jobs.push_back(j); });
    // Leaves the kind's bills on the last one, 58, which is the number the print form then offers.
    simplesale::bills(*y.s, "R").go_bottom();
  }
  ~saleprn_test() override { base::set_drive_root({}); }

  // The day in June is the number less 50, so bill 56 is dated 06/06/2024. Numbers from 51 to 80
  // give a valid date.
  void bill(long num, const char* ccode, const char* pty, const char* bc, const char* driver,
            const char* amt) {
    simplesale::entry e;
    e.num = num;
    e.date = date(2024, 6, static_cast<int>(num - 50));
    e.ccode = ccode;
    e.pty = pty;
    e.bc = bc;
    e.vehicle = driver;
    // The line cursor is created anew for each bill and gets one line of quantity 1, so the line's
    // amount is also the amount of the goods.
    table::area& l = gst::create_vat_cursor(*y.s, gst::vat_layout::tax_free);
    l.append({{"id_icode", "0012"},
              {"id_qty", value(decimal(1))},
              {"id_amt", value(decimal::parse(amt))}});
    simplesale::save(*y.s, ctx, "R", e, l);
  }
  // Walks the bills from the top. If the number is not among them, the table is left at the end of
  // file.
  void on_bill(long num) {
    table::area& bm = simplesale::bills(*y.s, "R");
    for (bm.go_top(); !bm.eof() && bm.number("im_num") != decimal(static_cast<long long>(num));)
      bm.skip();
  }

  gst::testing::sale_year y{"vat_saleprn"};
  gst::print_outputs out;
  std::vector<std::vector<std::string>> previews;
  std::vector<std::string> pdfs;
  std::vector<output::notices::whatsapp_job> jobs;
  int printed = 0;
};

TEST_F(saleprn_test, copies_pdf_and_whatsapp) {
  struct copy_case {
    const char* from;
    const char* to;
    int printed;
  };
  // The range of copies includes both ends: 2 to 3 prints two copies. A start past the end, 4 to
  // 3, prints none and is no error.
  for (const copy_case& c : {copy_case{"2", "3", 2}, copy_case{"4", "3", 0}}) {
    SCOPED_TRACE(c.from);
    printed = 0;
    saleprn f(prog, *y.s, out);
    EXPECT_EQ(f.ui().bno->text(), "58");
    EXPECT_EQ(f.ui().tcopy->text(), "3");
    f.ui().scopy->setText(c.from);
    f.ui().tcopy->setText(c.to);
    f.print();
    EXPECT_EQ(printed, c.printed);
  }
  {
    // A new form is made so that the boxes set by the copy cases do not carry over. With the PDF
    // box ticked, screen() must both write the file and show the preview.
    saleprn f(prog, *y.s, out);
    f.ui().bno->setText("57");
    f.ui().pdf->setChecked(true);
    f.screen();
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(std::filesystem::path(pdfs[0]).filename(), "inv-R-57.pdf");
    ASSERT_EQ(previews.size(), 1u);
  }
  // WhatsApp: the party's account names the file; the cash bill's is the cash
  // account's, while its print shows the typed name.
  struct whats_case {
    long num;
    const char* party;
    const char* file;
  };
  for (const whats_case& c : {whats_case{57, "0100", "INV-R57-ABTraders.pdf"},
                              whats_case{56, "0001", "INV-R56-CASHINHAND.pdf"}}) {
    SCOPED_TRACE(c.num);
    // The vector belongs to the fixture, so it is emptied for each case. Otherwise the job of bill
    // 57 would be counted with that of bill 56.
    jobs.clear();
    saleprn f(prog, *y.s, out);
    f.ui().bno->setText(QString::number(c.num));
    f.ui().whatsapp->setChecked(true);
    f.screen();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].party, c.party);
    // The file name is put together here from the job's prefix and the party part, and that part
    // loses slashes and blanks: "A/B Traders" becomes "ABTraders".
    EXPECT_EQ(jobs[0].prefix + "-" +
                  output::notices::party_part(c.num == 57 ? "A/B Traders" : "CASH IN HAND") +
                  ".pdf",
              c.file);
    EXPECT_TRUE(f.isVisible() || !f.result());  // the form stays open
  }
  saleprn g(prog, *y.s, out);
  g.ui().bno->setText("99");
  // The answer is queued before screen() is called, because the message is raised inside that
  // call. No bill 99 was stored.
  msg.answer(runtime::choice::ok);
  g.screen();
  EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
}

TEST_F(saleprn_test, the_list_filtered_by_driver_and_the_bill_chosen) {
  // Bill 59 stored without a voucher.
  y.area("billmst").append({{"im_vr", "R"},
                            {"im_num", value(decimal(59))},
                            {"im_date", date(2024, 6, 9)},
                            {"im_ccode", "0100"},
                            {"im_vehicle", "SURESH"},
                            {"im_txb_amt", value(decimal(40))},
                            {"im_net_amt", value(decimal(40))}});
  {
    detail f(prog, *y.s, output::report_outputs{});
    auto& u = f.ui();
    EXPECT_EQ(u.from->text(), "06/06/2024");  // the first bill's date
    EXPECT_EQ(u.to->text(), "09/06/2024");
    std::vector<QString> listed;
    // The pop-up is closed without a choice so that the fill can go on, and its title is kept to
    // prove that it came. Bill 59, appended straight to billmst, is the cause.
    when_modal([&](QWidget* w) {
      if (auto* l = qobject_cast<platform::choice_list*>(w)) {
        listed.push_back(l->windowTitle());
        l->reject();
      }
    });
    f.all_party();
    EXPECT_EQ(listed, std::vector<QString>{"Not Post in Accounts Books"});
    // 100 + 200 + 300 + 40 = 640.00, so the bill without a voucher counts in the total and is also
    // one of the four rows.
    EXPECT_EQ(u.totnet->text(), "640.00");
    EXPECT_EQ(u.grid->model()->rowCount(), 4);
    EXPECT_EQ(u.grid->model()->index(0, 1).data().toString().trimmed(), "59");  // highest first
    // Filter Chalak: MOHAN's bills only; the totals stay those of the fill.
    when_modal([&](QWidget* w) {
      auto* l = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(l);
      EXPECT_EQ(l->windowTitle(), " Chalak ");
      QTest::keyClick(w, Qt::Key_Return);  // the first, MOHAN
    });
    // Two rows stay, bills 58 and 56 in that order. The total on the form is still the 640.00 of
    // all four.
    f.filter_chalak();
    EXPECT_EQ(u.grid->model()->rowCount(), 2);
    EXPECT_EQ(u.totnet->text(), "640.00");
    // The printed list holds the filtered rows only.
    const platform::report_document doc =
        output::layout_report("tmpsale1", y.s->select("tmpsale1"), ctx);
    std::string printed_text;
    for (const std::string& x : doc.texts(0)) printed_text += x + "\n";
    EXPECT_NE(printed_text.find("RAMESH KUMAR"), std::string::npos) << printed_text;
    EXPECT_EQ(printed_text.find("SURESH"), std::string::npos) << printed_text;
    EXPECT_NE(printed_text.find("400.00"), std::string::npos) << printed_text;  // 100 + 300
    // Enter on a row's Net Amount: billmst on that bill.
    u.grid->setCurrentIndex(u.grid->model()->index(1, 7));
    f.choose();
    EXPECT_EQ(y.s->select("billmst").number("im_num"), decimal(56));
  }
  // Closed without a choice: the kind's last bill.
  on_bill(56);
  {
    detail f(prog, *y.s, output::report_outputs{});
    f.reject();
  }
  EXPECT_EQ(y.s->select("billmst").number("im_num"), decimal(59));
}

}  // namespace
}  // namespace vemo::vat
