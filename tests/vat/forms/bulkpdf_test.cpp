// The bulk invoice PDFs of the VAT sale list on a fixture year, the files read
// back with pdftotext: the range the form proposes and refuses, the bills the
// list holds (and its filter), the file names, the cash party, the ledger
// balance of each run, export bills, the notices of each copy, a file that
// cannot be written; and the road from the sale list by keys.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "../../gst/print_year.h"
#include "gst/list/sales_list.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "ui_bulkpdf.h"
#include "vat/billtools/bulkinv.h"
#include "vat/billtools/forms/bulkpdf.h"
#include "vat/bills/forms/print1.h"

namespace vemo::testing {
namespace {

namespace fs = std::filesystem;
using strings = std::vector<std::string>;

class bulkpdf_test : public harness {
 protected:
  bulkpdf_test() : harness("vemo_bulkpdf") {
    y.ctx.doc.vr = "V";
    y.ctx.doc.invsr = " ";
    y.ctx.company.org_name = "SHREE STORES";
    ctx = y.ctx;
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    gst::create_vat_cursor(*y.s, gst::vat_layout::bill);
    y.settings({{"prnstyle", value("1")},
                {"mul_tax", value("N")},
                {"lgrbal", value("Y")},
                {"fst_copy", value("ORIGINAL")},
                {"snd_copy", value("DUPLICATE")}});
    y.sale_type("VT", {{"tax_rt", value(dec("5"))}, {"prn_tax", value("VAT")}});
    y.s->select("actmst").append({{"am_code", value("0001")}, {"am_name", value("CASH IN HAND")}});
    // The party's entries: one before every bill, one after them.
    for (auto [day, amt] : {std::pair{base::date(2024, 4, 1), "500"}, {base::date(2024, 6, 1), "300"}})
      y.s->select("vou_trn").append({{"vou_acode", value("P001")},
                                     {"vou_date", value(day)},
                                     {"vou_type", value("JV")},
                                     {"vou_dc", value("D")},
                                     {"vou_amt", value(dec(amt))}});
    bill("V", 10, base::date(2013, 12, 31), {});
    bill("V", 11, base::date(2024, 4, 5), {});
    bill("V", 12, base::date(2024, 4, 5),
         {{"im_ccode", value("0001")}, {"im_pty", value("CASH IN HAND")}});
    bill("R", 20, base::date(2024, 4, 5), {{"im_tax", value(dec("14.50"))}});
    bill("E", 30, base::date(2024, 4, 5), {});
    pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
    };
  }
  ~bulkpdf_test() override { base::set_drive_root({}); }

  void bill(const char* kind, int n, base::date day, table::changes more) {
    table::changes h = {{"im_vr", value(kind)},          {"im_num", value(n)},
                        {"im_date", value(day)},          {"im_ccode", value("P001")},
                        {"im_pty", value("RAM TRADERS")}, {"im_sltype", value("VT")},
                        {"im_bc", value("B")},            {"im_grs_amt", value(dec("1000.00"))},
                        {"im_txb_amt", value(dec("1000.00"))}, {"im_taxamt", value(dec("50.00"))},
                        {"im_tax", value(dec("5"))},      {"im_net_amt", value(dec("1050.00"))}};
    for (auto& c : more) h.push_back(c);
    y.s->select("billmst").append(h);
    y.s->select("billdata").append({{"id_vr", value(kind)}, {"id_num", value(n)},
                                    {"id_date", value(day)}, {"id_icode", value("I001")},
                                    {"id_qty", value(dec("4"))}, {"id_rate", value(dec("250"))},
                                    {"id_tax", value(dec("5"))},
                                    {"id_amt", value(dec("1000.00"))}});
  }
  // The list of kind `kind` newest first, an item row after each bill when `items`.
  table::area& list(const char* kind, std::vector<int> numbers, bool items = false) {
    ctx.doc.vr = kind;
    table::area& l = gst::create_salelst(*y.s);
    for (int n : numbers) {
      l.append({{"rowkind", value("B")}, {"num", value(n)}, {"rv", value(kind)}, {"sr", value(" ")}});
      if (items) l.append({{"rowkind", value("I")}, {"num", value(0)}});
    }
    l.go_top();
    return l;
  }
  fs::path file(const std::string& name) { return y.program / "xlsfile" / "INVOICE" / name; }
  std::string text(const std::string& name) { return pdf_text(file(name)); }
  strings names(const std::vector<std::string>& files) {
    strings out;
    for (const auto& f : files) out.push_back(fs::path(f).filename().string());
    return out;
  }
  strings messages() {
    strings out;
    for (const auto& e : msg.log()) out.push_back(e.text);
    return out;
  }
  vat::billtools::bulk_request range(long from, long to, int copy = 1, bool party = false) {
    vat::billtools::bulk_request r;
    r.from = from;
    r.to = to;
    r.copy = copy;
    r.party_name = party;
    return r;
  }

  print_year y{"vemo_bulkpdf_year"};
  gst::pdf_writer pdf;
};

TEST_F(bulkpdf_test, single_tax_files_hold_each_bills_values) {
  list("V", {12, 11, 10, 9});
  msg.answer(runtime::choice::ok);
  const auto files =
      vat::billtools::bulkinv(*y.s, ctx, msg, range(9, 12, 1, true), vat::vat_print_rules(), pdf);
  // 9 is listed but not stored; 13 and on are not listed.
  EXPECT_EQ(names(files), (strings{"INV-V10(RAM-TRADERS).PDF", "INV-V11(RAM-TRADERS).PDF",
                                   "INV-V12(CASH-IN-HAND).PDF"}));
  EXPECT_EQ(messages(), (strings{"Invoice Not Found  V    9", "Export To PDF INVOICE V-10",
                                 "Export To PDF INVOICE V-11", "Export To PDF INVOICE V-12",
                                 "Completed ......"}));
  const std::string v10 = text("INV-V10(RAM-TRADERS).PDF");
  EXPECT_NE(v10.find("INPUT TAX CREDIT IS AVAILABLE AGAINST THIS COPY OF INVOICE ONLY"),
            std::string::npos) << v10;
  EXPECT_NE(v10.find("ORIGINAL"), std::string::npos);
  // The balance up to the bill date: opening 100 and the entry of 01/04/2024.
  const std::string v11 = text("INV-V11(RAM-TRADERS).PDF");
  EXPECT_NE(v11.find("Bal.On Bill.Dt600.00 Dr"), std::string::npos) << v11;
  EXPECT_NE(v11.find("ITC available to the tune of Rs"), std::string::npos);
  const std::string v12 = text("INV-V12(CASH-IN-HAND).PDF");
  EXPECT_NE(v12.find("CASH SALE"), std::string::npos) << v12;
  EXPECT_EQ(v12.find("Bal.On"), std::string::npos);  // no balance for the cash party

  // Copy 2: the notice of the other copies; the name without the party.
  msg.clear();
  vat::billtools::bulkinv(*y.s, ctx, msg, range(10, 10, 2), vat::vat_print_rules(), pdf);
  const std::string copy2 = text("INV-V10.PDF");
  EXPECT_NE(copy2.find("THIS COPY DOES NOT ENTITLE THE HOLDER TO CLAIM INPUT TAX"),
            std::string::npos) << copy2;
  EXPECT_NE(copy2.find("DUPLICATE"), std::string::npos);
}

TEST_F(bulkpdf_test, retail_export_multi_tax_filters_and_a_file_not_written) {
  struct run_case {
    const char* what;
    const char* kind;
    std::vector<int> listed;
    bool multi;
    strings files;
    const char* holds;
  };
  const std::vector<run_case> cases = {
      {"R at 14.50: the first-stage notice", "R", {20}, false, {"INV-R20.PDF"},
       "ITC available to the tune of - Rs Zero - to Subsequent Dealer As First Stage Tax"},
      {"E: the export layout whatever the style", "E", {30}, false, {"INV-E30.PDF"}, "30"},
      {"multi-tax: every entry counted, no party in the name", "V", {11}, true,
       {"INV-V11.PDF"}, "Ledger Bal 900.00 Dr"},
  };
  for (const auto& c : cases) {
    list(c.kind, c.listed);
    y.settings({{"mul_tax", value(c.multi ? "Y" : "N")}, {"prnstyle", value(c.multi ? "2" : "1")}});
    const auto r = range(0, 99, 1, c.multi);  // the multi-tax run names no party
    const auto files = c.multi ? vat::billtools::bulkinv2(*y.s, ctx, msg, r, vat::vat_print_rules(), pdf)
                               : vat::billtools::bulkinv(*y.s, ctx, msg, r, vat::vat_print_rules(), pdf);
    EXPECT_EQ(names(files), c.files) << c.what;
    if (files.empty()) continue;
    const std::string t = pdf_text(files[0]);
    EXPECT_NE(t.find(c.holds), std::string::npos) << c.what << "\n" << t;
  }

  // A filter on the list: only the visible rows.
  y.settings({{"mul_tax", value("N")}, {"prnstyle", value("1")}});
  table::area& l = list("V", {12, 11, 10});
  l.set_filter([](const table::area& a) { return a.number("num") != dec("11"); });
  // A file that cannot be written is named and the run goes on.
  fs::create_directories(file("INV-V10.PDF"));
  msg.clear();
  msg.answer(runtime::choice::ok);
  const auto files =
      vat::billtools::bulkinv(*y.s, ctx, msg, range(10, 12), vat::vat_print_rules(), pdf);
  EXPECT_EQ(names(files), strings{"INV-V12.PDF"});
  const strings m = messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_NE(m[1].find(file("INV-V10.PDF").string()), std::string::npos) << m[1];
  EXPECT_EQ(std::count(m.begin(), m.end(), "Export To PDF INVOICE V-11"), 0);
}

// The form: the range proposed from the list (an item row last proposes 0), the
// reversed range refused, an empty list writing nothing; PDF by keys.
TEST_F(bulkpdf_test, the_form_proposes_refuses_and_runs_by_keys) {
  list("V", {12, 11}, true);
  auto* f = new vat::billtools::bulkpdf(prog, *y.s, vat::vat_print_rules(), pdf);
  show(*f);
  auto& u = f->ui();
  EXPECT_EQ(f->windowTitle(), "Bulk Invoice PDF");
  EXPECT_EQ(u.title->text(), "VAT INVOICE");
  EXPECT_EQ(u.from->text(), "0");
  EXPECT_EQ(u.to->text(), "12");
  EXPECT_TRUE(u.first->isChecked());
  EXPECT_TRUE(u.ptynm->isChecked());
  EXPECT_TRUE(u.location->text().startsWith("PDF File Location:  "));
  u.from->setText("12");
  u.to->setText("11");
  msg.answer(runtime::choice::ok);
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(msg.log().back().text, "Invalid Invoice Range ");
  EXPECT_TRUE(f->isVisible());
  u.from->setText("0");
  u.to->setText("12");
  u.ptynm->setChecked(false);
  press(*f, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(fs::exists(file("INV-V11.PDF")));
  EXPECT_TRUE(fs::exists(file("INV-V12.PDF")));

  list("R", {});
  msg.clear();
  auto* g = new vat::billtools::bulkpdf(prog, *y.s, vat::vat_print_rules(), pdf);
  show(*g);
  EXPECT_EQ(g->ui().title->text(), "RETAIL INVOICE");
  EXPECT_EQ(g->ui().from->text(), "0");
  EXPECT_EQ(g->ui().to->text(), "0");
  press(*g, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_EQ(messages(), strings{"Completed ......"});
}

}  // namespace
}  // namespace vemo::testing
