// The return's prints: the print dialog's answers, the forms run through their
// layouts on a print double that records the jobs, odd and even pages one job
// each, an empty annexure's blank line, a filtered print and a PDF read back.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../../../startup/forms/billing_fixture.h"
#include "base/paths.h"
#include "common/names.h"
#include "data/open.h"
#include "ui_vatpty.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/keys.h"
#include "support/modal.h"
#include "ui_vatprn.h"
#include "vat/forms/register.h"
#include "vat/quarterly/annexures.h"
#include "vat/quarterly/forms/prints.h"
#include "vat/quarterly/forms/vat15.h"

namespace vemo::vat::quarterly {
namespace {

using base::date;
using base::decimal;
using vemo::testing::alt;
using vemo::testing::key;
using vemo::testing::typed;

// What the double was sent.
struct jobs {
  // Both lists hold copies of the documents, so a test can inspect the jobs after print_page or
  // print_parties has returned.
  std::vector<platform::report_document> printed, previewed;
  std::vector<std::string> pdfs;
  return_outputs outputs() {
    // Each lambda captures this, so the jobs object must stay alive and in place for as long as
    // the returned outputs are in use. The extra bool and string arguments are ignored.
    return {[this](const platform::report_document& d, bool) { printed.push_back(d); },
            [this](const platform::report_document& d, const std::string&) { previewed.push_back(d); },
            [this](const platform::report_document& d, const std::string& path) {
              // Unlike the other two outputs, this one does real work: the file is written first
              // and its path noted after, so a listed path means the write returned.
              platform::write_report_pdf(d, path);
              pdfs.push_back(path);
            }};
  }
};

// Every text ends in a newline, so a search can't match across two neighbouring texts.
std::string all_texts(const platform::report_document& d) {
  std::string out;
  for (size_t p = 0; p < d.pages.size(); ++p)
    for (const std::string& t : d.texts(p)) out += t + "\n";
  return out;
}

class quarterly_prints : public startup::testing::billing_test {
 protected:
  quarterly_prints() {
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    base::set_drive_root(root);
    ctx.year.org_end = date(2025, 3, 31);
  }
  // The layouts and the drive root are set through free functions and outlive the fixture, so both
  // are reset here for the tests that follow.
  ~quarterly_prints() override {
    platform::set_installed_layouts({});
    base::set_drive_root({});
    vemo::testing::close_top_levels();
  }
  // A quarter with `n` VAT-23 lines, two commodities on VAT-24 and one VAT-18 line.
  return_record record(int n) const {
    return_record r;
    r.quarter = 2;
    r.from = date(2024, 7, 1);
    r.to = date(2024, 9, 30);
    // Each line is 100 taxable at 5%, hence 5 of tax. With n = 0 the loop adds nothing and vat23
    // stays empty.
    for (int i = 1; i <= n; ++i) {
      party_line l;
      l.sr = i;
      l.pname = "PARTY " + std::to_string(i);
      l.taxable = decimal(100);
      l.vatamt = decimal(5);
      l.taxrt = decimal(5);
      r.vat23.push_back(l);
    }
    // vat24 is left empty here; tests that need such lines add their own.
    state_line s18;
    s18.sr = 1;
    s18.pname = "DELHI TRADERS";
    s18.vog = decimal(1020);
    s18.catg = "Sale against C form";
    r.vat18 = {s18};
    return r;
  }
};

TEST_F(quarterly_prints, the_print_dialog_answers) {
  struct c {
    const char* pages;
    bool pdf;
    int button;  // 0 Print, 1 Pre-View, 2 Esc
    const char *perview, *odeven;
    int pdfopt;
  };
  // The page choice counts only for Print and the PDF tick only for Pre-View: "O" with Pre-View
  // answers "B", and a ticked PDF with Print answers 0. Esc answers "X" in perview.
  for (c x : {c{"O", false, 1, "Y", "B", 0}, c{"E", true, 0, "N", "E", 0}, c{"B", true, 1, "Y", "B", 1},
              c{"O", false, 2, "X", "B", 0}, c{"O", false, 0, "N", "O", 0}}) {
    // A new dialog for each row keeps one row's answers out of the next.
    vatprn d(prog, 23);
    EXPECT_EQ(d.ui().heading->text(), "FORM VAT-23");
    d.ui().pages->setText(x.pages);
    d.ui().makepdf->setChecked(x.pdf);
    if (x.button == 0) d.print();
    else if (x.button == 1) d.preview();
    else {
      d.show();
      QTest::keyClick(&d, Qt::Key_Escape);
    }
    EXPECT_EQ(d.answer().perview, x.perview) << x.pages << x.button;
    EXPECT_EQ(d.answer().odeven, x.odeven) << x.pages << x.button;
    EXPECT_EQ(d.answer().pdfopt, x.pdfopt) << x.pages << x.button;
  }
  EXPECT_EQ(print_heading(22), "FORM VAT-19(IN TRANSIT)");
  EXPECT_EQ(print_heading(88), "Complete Set Print");
}

TEST_F(quarterly_prints, odd_and_even_pages_go_one_job_each) {
  // Page numbers count from 1, so seven pages split into four odd and three even, and a single
  // page has no even part.
  EXPECT_EQ(alternate_pages(7, "O"), (std::vector<int>{1, 3, 5, 7}));
  EXPECT_EQ(alternate_pages(7, "E"), (std::vector<int>{2, 4, 6}));
  EXPECT_TRUE(alternate_pages(1, "E").empty());
  return_record r = record(1);
  jobs j;
  print_page(*s, ctx, r, 2, {0}, {"N", "B", 0, 0}, j.outputs());
  ASSERT_EQ(j.printed.size(), 1u);
  // Lines enough for seven pages.
  r = record(1);
  // Lines per page depend on the layout, so the count is searched for: n grows by 20 until there
  // are at least seven pages, then drops by one until there are exactly seven.
  int n = 0;
  while (true) {
    r = record(n += 20);
    jobs probe;
    print_page(*s, ctx, r, 2, shown_lines(r, 0), {"N", "B", 0, 0}, probe.outputs());
    if (probe.printed.at(0).pages.size() >= 7) break;
  }
  while (true) {
    jobs probe;
    print_page(*s, ctx, r, 2, shown_lines(r, 0), {"N", "B", 0, 0}, probe.outputs());
    if (probe.printed.at(0).pages.size() == 7) break;
    r = record(--n);
  }
  // Pages 1, 3, 5, 7 make four jobs and 2, 4, 6 make three, each a document of one page that still
  // carries the full total in "Page 1 of 7".
  for (auto [odeven, count] : {std::pair{"O", 4u}, {"E", 3u}}) {
    jobs k;
    print_page(*s, ctx, r, 2, shown_lines(r, 0), {"N", odeven, 0, 0}, k.outputs());
    ASSERT_EQ(k.printed.size(), count) << odeven;
    for (const auto& d : k.printed) EXPECT_EQ(d.pages.size(), 1u);
    EXPECT_NE(all_texts(k.printed[0]).find(odeven == std::string("O") ? "Page 1 of 7" : "Page 2 of 7"),
              std::string::npos);
  }
  // Every page's layout runs, each form under its heading.
  for (int page = 0; page < 7; ++page) {
    // print_page can add a blank line to the record it is given, so each form gets a fresh one.
    return_record e = record(1);
    jobs v;
    print_page(*s, ctx, e, page, {0}, {"Y", "B", 0, 0}, v.outputs());
    ASSERT_EQ(v.previewed.size(), 1u) << page;
    // The order of the headings is that of print_page's page numbers, 0 to 6.
    const char* heads[] = {"FORM VAT-15", "FORM-1 (CST)", "FORM VAT-23", "FORM VAT-24",
                           "FORM VAT-18", "FORM VAT-19", "GOODS IN TRANSIT"};
    EXPECT_NE(all_texts(v.previewed[0]).find(heads[page]), std::string::npos) << page;
  }
  // Transit prints every page whatever the choice.
  jobs t;
  print_page(*s, ctx, r, 6, {}, {"N", "E", 0, 0}, t.outputs());
  EXPECT_EQ(t.printed.size(), 1u);
}

TEST_F(quarterly_prints, blank_line_filter_and_pdf) {
  return_record r = record(2);
  // An empty VAT-24 prints its blank line, which stays in the list.
  jobs j;
  // The record is passed by reference and changed: vat24 goes in empty and comes out with one
  // line.
  print_page(*s, ctx, r, 3, {}, {"Y", "B", 0, 0}, j.outputs());
  ASSERT_EQ(j.previewed.size(), 1u);
  EXPECT_EQ(r.vat24.size(), 1u);
  EXPECT_NE(all_texts(j.previewed[0]).find("FORM VAT-24"), std::string::npos);
  // A commodity filter prints only its lines.
  r.vat24.clear();
  // RICE stands on both sides of SUGAR, so the filter has to pick out a middle line rather than a
  // first or last one.
  for (const char* com : {"RICE", "SUGAR", "RICE"}) {
    party_line l;
    l.com_name = com;
    l.pname = std::string("SUPPLIER OF ") + com;
    l.taxable = decimal(10);
    r.vat24.push_back(l);
  }
  // set_filter and shown_lines number the annexures two below print_page: 1 here is page 3,
  // VAT-24, and 2 further down is page 4, VAT-18.
  set_filter(r, 1, filter_field::commodity, "SUGAR");
  jobs f;
  print_page(*s, ctx, r, 3, shown_lines(r, 1), {"Y", "B", 0, 0}, f.outputs());
  const std::string texts = all_texts(f.previewed.at(0));
  EXPECT_NE(texts.find("SUPPLIER OF SUGAR"), std::string::npos);
  EXPECT_EQ(texts.find("SUPPLIER OF RICE"), std::string::npos);
  // The PDF of VAT-18 in \xlsfile\, read back.
  jobs p;
  // The 1 in the third answer asks for the PDF in addition to the preview, so both lists gain one
  // entry.
  print_page(*s, ctx, r, 4, shown_lines(r, 2), {"Y", "B", 1, 0}, p.outputs());
  ASSERT_EQ(p.pdfs.size(), 1u);
  const std::filesystem::path pdf = base::to_host("\\xlsfile\\VAT-18.pdf");
  EXPECT_EQ(std::filesystem::path(p.pdfs[0]), pdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string txt = (root / "vat18.txt").string();
  // This needs the pdftotext program on the path; if it is missing or fails, the exit status is
  // not 0 and the test stops here. The quotes keep paths with spaces whole.
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt + "'").c_str()), 0);
  std::ifstream in(txt);
  const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(read.find("DELHI TRADERS"), std::string::npos);
  EXPECT_NE(read.find("1020.00"), std::string::npos);
  EXPECT_EQ(p.previewed.size(), 1u);
}

TEST_F(quarterly_prints, party_wise_by_the_party_selection) {
  // Esc is "All"; "Selective" takes the debtor or creditor the account list stands on.
  {
    vatpty d(prog, *s);
    d.show();
    // The ticked box gives a ptrchoice of 1 even when the dialog is left by Esc; the second dialog
    // below leaves it alone and gets 0.
    d.ui().choose_printer->setChecked(true);
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.ptycode(), "");
    EXPECT_EQ(d.ptrchoice(), 1);
    EXPECT_EQ(d.ui().party->text(), "A/C");
  }
  auto& act = data::open(*s, "actmst");
  // RENT sits between the two parties by code, and its type keeps it off the list. The second
  // listed account is therefore 0400, not 0300.
  act.append({{"am_code", "0100"}, {"am_name", "RAM TRADERS"}, {"am_type", "1004"}});
  act.append({{"am_code", "0300"}, {"am_name", "RENT"}, {"am_type", "1600"}});
  act.append({{"am_code", "0400"}, {"am_name", "SHAM SUPPLY"}, {"am_type", "0602"}});
  std::vector<std::string> listed;
  // This routine takes the place of the account list and must be registered before selective() is
  // called. It notes the codes it can see, then leaves the table on the record to be chosen.
  prog.forms().add_routine(common::names::actlst, [&](platform::program&, QWidget*, const std::string&) {
    table::area& a = *s->find("actmst");
    for (a.go_top(); !a.eof(); a.skip()) listed.push_back(base::rtrim(a.text("am_code")));
    a.go_top();
    a.skip();  // the second of the list
  });
  {
    vatpty d(prog, *s);
    d.selective();
    EXPECT_EQ(d.ptycode(), "0400");
    EXPECT_EQ(d.ui().party->text(), "SHAM SUPPLY");
    EXPECT_EQ(d.ptrchoice(), 0);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"0100", "0400"}));
  // With the restriction gone, all three accounts are visible again, RENT included.
  EXPECT_EQ(s->find("actmst")->count_visible(), s->find("actmst")->reccount());  // lifted
  // The lines of one party, or every party's in turn with its totals.
  return_record r = record(0);
  // The two lines of 0400 are kept apart by one of 0100, so they have to be brought together: 300
  // + 100 gives its total of 400, and 200 more gives 600 for all.
  for (auto [code, name, amt] : {std::tuple{"0400", "SHAM SUPPLY", 300}, {"0100", "RAM TRADERS", 200},
                                 {"0400", "SHAM SUPPLY", 100}}) {
    party_line l;
    l.pcode = code;
    l.pname = name;
    l.com_name = "RICE";
    l.taxable = decimal(amt);
    r.vat24.push_back(l);
  }
  jobs one, all;
  print_parties(*s, ctx, r, false, "0400", {"Y", "B", 0, 0}, one.outputs());
  const std::string t = all_texts(one.previewed.at(0));
  EXPECT_NE(t.find("VAT-24 PARTY WISE"), std::string::npos);
  EXPECT_NE(t.find("SHAM SUPPLY"), std::string::npos);
  EXPECT_EQ(t.find("RAM TRADERS"), std::string::npos);
  EXPECT_NE(t.find("400.00"), std::string::npos);
  // An empty code, which is what Esc leaves in the dialog, prints every party.
  print_parties(*s, ctx, r, false, "", {"N", "B", 0, 1}, all.outputs());
  const std::string u = all_texts(all.printed.at(0));
  // RAM TRADERS comes first in print though its line was entered second, so the parties don't
  // follow entry order.
  EXPECT_LT(u.find("RAM TRADERS"), u.find("SHAM SUPPLY"));
  EXPECT_NE(u.find("600.00"), std::string::npos);
}

}  // namespace
}  // namespace vemo::vat::quarterly
