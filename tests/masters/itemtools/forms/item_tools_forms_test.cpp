// The item tools by keys: the billing menu's "E. Party Wise Rate" opening the
// party rates, a party loaded and "Save&Exit" answered No; the rate grid's
// SGST, purchase rate, HSN length refusal and "00" fill upwards; the party
// rate and price list prints read back from their PDF files.
#include <QPushButton>

#include <QListWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include "../../forms/account_tools_fixture.h"
#include "../../item_fixture.h"
#include "base/paths.h"
#include "data/open.h"
#include "masters/forms/items.h"
#include "masters/itemtools/common.h"
#include "masters/itemtools/forms/barcode.h"
#include "masters/itemtools/forms/dialogs.h"
#include "masters/itemtools/forms/itemrate.h"
#include "masters/itemtools/forms/itmrate.h"
#include "masters/itemtools/forms/ptyrate.h"
#include "masters/itemtools/prints.h"
#include "platform/forms/report_paint.h"
#include "masters/names.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "startup/billing/forms/invoice.h"
#include "support/modal.h"
#include "ui_barcode.h"
#include "ui_chgrate.h"
#include "ui_invoice.h"
#include "ui_itemrate.h"
#include "ui_items.h"
#include "ui_itmrate.h"
#include "ui_plist.h"
#include "ui_ptyrate.h"

namespace vemo::masters::itemtools {
namespace {

using base::decimal;
using runtime::choice;
using table::value;
using vemo::testing::when_modal;

// Drives the item tool forms by key presses and button clicks over small known tables, then checks
// what reached the tables, the messages and the printed files. The fixture rebuilds accounts,
// items and party rates before a test body runs, so tests may change them freely. Dialog handlers
// and message answers are set up before the key or click that needs them, because a modal dialog
// holds up that call until it is closed. The print tests turn their PDF or workbook back into text
// with pdftotext, pdftoppm, zbarimg and unzip, which must be installed.
class item_tools_forms_test : public masters::testing::account_tools_test {
 protected:
  item_tools_forms_test() {
    s->close_all();
    // Emptied first, so the account added next is the one a typed "10" has to find as 0010.
    s->use("actmst", {}, true).zap();
    account("0010", "ANAND", "MOGA", "1004");
    make_item_rows();
    // An area still open under this name would clash with the table about to be made, so it is
    // closed first.
    if (s->used("pt_it_rt")) s->close("pt_it_rt");
    make("pt_it_rt", {{"code", 'C', 4},
                      {"it_code", 'C', 4},
                      {"it_rate", 'N', 10, 2},
                      {"it_name", 'C', 50},
                      {"comm", 'N', 8, 2},
                      {"it_disc", 'N', 5, 2},
                      {"it_grpcd", 'C', 4},
                      {"it_group", 'C', 35},
                      {"it_gpdisc", 'N', 5, 2},
                      {"it_unit", 'C', 4},
                      {"it_discrs", 'N', 8, 2}});
    table::area& pt = s->use("pt_it_rt", {}, true);
    pt.add_order({.name = "ptcode", .key = "code"});
    // Both key fields are four characters wide, so the joined key needs no separator: party 0010
    // with item 0002 gives "00100002".
    pt.add_order({.name = "ptcdit", .key = "code+it_code"});
    // The stored term the party tests start from: item 0002 is BBB below, at 50.00.
    pt.append(
        {{"code", value("0010")}, {"it_code", value("0002")}, {"it_rate", value(decimal(50))}});
  }
  // The items as a cursor with every column of the item record.
  void make_item_rows() {
    if (s->used("items")) s->close("items");
    table::area& items = vemo::testing::make_items(*s);
    const char* names[] = {"AAA", "BBB", "CCC", "DDD", "EEE"};
    // Codes follow the append order, so record 1 is 0001 AAA and record 5 is 0005 EEE. The tests
    // use a record number and its code interchangeably. The opening quantity of 10 is what turns a
    // purchase rate into an opening value.
    int n = 1;
    for (const char* nm : names)
      vemo::testing::add_item(items, base::padl(std::to_string(n++), 4, '0'), nm,
                              {{"item_oqty", value(decimal(10))}, {"item_unit", value("KGS")}});
  }
  static void at(platform::grid* g, int row, int col) {
    // Both row and column count from 0, while item() below takes record numbers from 1. The cell
    // is made current before the grid takes the focus, so the keys that follow act on it.
    g->setCurrentIndex(g->model()->index(row, col));
    g->setFocus();
  }
  std::string item(int recno, const char* col) {
    table::area& a = table_of("items");
    // Goes by record number, so it also reads items the grid's filter hides. It moves the record
    // pointer of the shared items area, which a caller must set again before relying on it.
    a.go(static_cast<uint32_t>(recno));
    const value v = a.get(col);
    // Numbers come back with two decimals and text without its trailing blanks, so an empty
    // character field compares equal to "".
    return v.type() == value::kind::number ? v.number().str(2) : base::rtrim(v.text());
  }
};

TEST_F(item_tools_forms_test, party_rates_open_from_the_billing_menu_and_no_keeps_the_table) {
  {
    startup::invoice m(prog, b);
    ASSERT_TRUE(m.ui().ptyrate->isEnabled());
    bool seen = false;
    // Registered before the click, which returns when the dialog has closed. The answer No is
    // queued before Escape so that a question raised on leaving does not wait.
    when_modal([&](QWidget* w) {
      seen = qobject_cast<ptyrate*>(w) != nullptr;
      msg.answer(choice::no);
      press(*w, Qt::Key_Escape);
    });
    m.ui().ptyrate->click();
    EXPECT_TRUE(seen);
  }
  s->close_all();
  data::open_all(*s, {"actmst", "pt_it_rt"});
  // Closing all areas also dropped the items cursor, so it has to be built again before the form
  // looks up BBB.
  make_item_rows();
  ptyrate f(prog, *s);
  show(f);
  EXPECT_EQ(f.ui().heading->text(), "Party Wise Rate ");
  f.ui().ptycode->setFocus();
  enter(f, "10");
  // The typed "10" is filled with zeros on the left to the four characters of the account code.
  EXPECT_EQ(f.code(), "0010");
  ASSERT_EQ(f.lines().row_total(), 1);
  EXPECT_EQ(f.lines().text(0, "it_name"), "BBB");
  EXPECT_EQ(f.lines().text(0, "it_rate"), "50.00");
  // Changed, then "Save&Exit" answered No: the table as it was.
  at(f.ui().list, 0, 9);
  enter(f, "75");
  msg.answer(choice::no);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  EXPECT_FALSE(f.isVisible());
  // Read from the table and not from the grid: the typed 75 lived in the form's lines, and the
  // stored 50 shows that No threw it away.
  table::area& pt = table_of("pt_it_rt");
  pt.go_top();
  EXPECT_EQ(number_of(pt, "it_rate"), decimal(50));
}

TEST_F(item_tools_forms_test, rate_grid_cell_rules_by_keys) {
  ctx.company.org_stk = "Y";
  itemrate f(prog, *s);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "item Rate Change Module");
  ASSERT_EQ(f.rows().row_total(), 5);
  // SGST gives CGST and IGST.
  at(u.list, 0, 8);
  enter(f, "9");
  // The typed 9 is copied to CGST, and IGST is the sum of both halves: 9 + 9 = 18.
  EXPECT_EQ(item(1, "cgst"), "9.00");
  EXPECT_EQ(item(1, "igst"), "18.00");
  // Purc.Rate 12.5 on Op.Stk 10 gives OP.Stk.Value 125.
  press(f, Qt::Key_Escape);
  at(u.list, 0, 17);
  enter(f, "12.5");
  EXPECT_EQ(item(1, "item_opval"), "125.00");
  press(f, Qt::Key_Escape);
  // "00" before any code leaves the cell empty; a three-digit code is refused.
  at(u.list, 0, 4);
  enter(f, "00");
  // No code has been typed in this form yet, so "00" has nothing to repeat.
  EXPECT_EQ(item(1, "hsn"), "");
  press(f, Qt::Key_Escape);
  at(u.list, 0, 4);
  // The refusal comes up as a message, so its answer is queued before the code is typed.
  msg.answer(choice::ok);
  enter(f, "100");
  EXPECT_EQ(msg.log().back().text, "Wrong HSN Code ..... HSN code must be 2,4,6,8 digit");
  EXPECT_EQ(item(1, "hsn"), "");
  press(f, Qt::Key_Escape);
  at(u.list, 0, 4);
  enter(f, "1006");
  // An accepted code is remembered as the one "00" repeats; the refused 100 above left the cell
  // empty.
  EXPECT_EQ(f.fill_code(), "1006");
  press(f, Qt::Key_Escape);
  // Grid row 4 is the fifth and last item. "00" here takes the remembered 1006 and also fills the
  // empty cells above it, records 2 to 4.
  at(u.list, 4, 4);
  enter(f, "00");
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(item(r, "hsn"), "1006") << r;
  press(f, Qt::Key_Escape);
  u.exit->click();
  EXPECT_FALSE(f.isVisible());
}

TEST_F(item_tools_forms_test, rate_change_and_price_list_over_a_filtered_grid) {
  {
    table::area& a = table_of("items");
    // Record 1 is in another group and must stay untouched. Record 2 has both bases, record 3 has
    // a zero base, and record 4 has a rate that needs rounding. Rate2 starts at 5 in all four, so
    // a rate left alone can be told from one set to zero.
    struct {
      int recno;
      const char *group, *rate1, *mrp, *rate2;
    } rows[] = {{1, "0002", "150", "0", "5"},
                {2, "0001", "150", "120", "5"},
                {3, "0001", "0", "0", "5"},
                {4, "0001", "99.99", "0", "5"}};
    for (const auto& r : rows) {
      a.go(static_cast<uint32_t>(r.recno));
      a.replace({{"item_grpcd", value(r.group)},
                 {"item_rate", value(decimal::parse(r.rate1))},
                 {"item_mrp", value(decimal::parse(r.mrp))},
                 {"item_rate2", value(decimal::parse(r.rate2))}});
    }
  }
  itemrate f(prog, *s);
  show(f);
  f.filter().grpcd = "0001";
  // Setting the filter field alone does not reload the grid; this call applies it. Records 2, 3
  // and 4 are then in view, since record 5 was given no group here.
  f.initialise();
  ASSERT_EQ(f.rows().row_total(), 3);
  // Rate2 = Rate1 + 7.5 %, then Rate3 = MRP - 10 %.
  auto change = [&](int base, int target, const char* pct) {
    // The dialog is filled in by this handler while the click below is still running. The two
    // numbers are positions in its combo boxes: 0 and 4 stand for Rate1 and MRP as base, 1 and 2
    // for Rate2 and Rate3 as target.
    when_modal([=, this](QWidget* w) {
      auto* d = qobject_cast<chgrate*>(w);
      // A failed ASSERT leaves just this handler, not the test around it.
      ASSERT_NE(d, nullptr);
      d->ui().base->setCurrentIndex(base);
      d->ui().target->setCurrentIndex(target);
      d->ui().percent->setFocus();
      retype(*d, pct);
      // The answer has to be waiting before the button is clicked, because the click asks for
      // confirmation.
      msg.answer(choice::yes);
      d->ui().change->click();
    });
    f.ui().chgrate->click();
  };
  change(0, 1, "7.5");
  change(4, 2, "-10");
  // 150 + 7.5 % is 161.25, and for Rate3 the MRP of 120 - 10 % is 108.00.
  EXPECT_EQ(item(2, "item_rate2"), "161.25");
  EXPECT_EQ(item(2, "item_rate3"), "108.00");
  EXPECT_EQ(item(3, "item_rate2"), "0.00") << "a zero base gives 0";
  EXPECT_EQ(item(1, "item_rate2"), "5.00") << "out of view";
  // The price list: List 1 + 10 %, written into List 4, the list chosen at "Upate  Rate".
  when_modal([this](QWidget* w) {
    auto* d = qobject_cast<plist*>(w);
    ASSERT_NE(d, nullptr);
    d->ui().percent->setFocus();
    retype(*d, "10");
    // The rows are worked out from the percentage typed above, so it must be entered first, and
    // the update needs these rows.
    d->ui().getdata->click();
    ASSERT_EQ(d->rows().row_total(), 3);
    EXPECT_EQ(d->ui().list->model()->headerData(4, Qt::Horizontal).toString(), "List 1");
    d->ui().list4->setChecked(true);
    // Two answers in the order they are used: yes to the question, then OK to the message after
    // it.
    msg.answer(choice::yes);
    msg.answer(choice::ok);
    d->ui().update->click();
  });
  f.ui().plist->click();
  // List 4 is stored in item_rate5, as List 1 is the plain item_rate. 99.99 + 10 % is 109.989,
  // rounded to 109.99, and the base rate stays as it was.
  EXPECT_EQ(item(4, "item_rate5"), "109.99");
  EXPECT_EQ(item(4, "item_rate"), "99.99");
  EXPECT_EQ(item(2, "item_rate5"), "165.00");
  EXPECT_EQ(item(1, "item_rate5"), "0.00") << "out of view";
  // "Preview" with the tick writes the items in view as a workbook too.
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  const std::filesystem::path xlsx = base::to_host(pricelist_xlsx);
  // A workbook left by an earlier run would satisfy the check below, so it goes first.
  std::filesystem::remove(xlsx);
  f.ui().xls->setChecked(true);
  f.ui().preview->click();
  EXPECT_TRUE(std::filesystem::exists(xlsx));
  // The work area of the print must not stay open, or the next preview would find its name taken.
  EXPECT_FALSE(s->used("tmpitem"));
  EXPECT_EQ(f.rows().row_total(), 3) << "the filter stays";
  std::filesystem::remove(xlsx);
  // The preview is a window of its own and outlives the click, so it is found by its title and
  // closed before the next test.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &f && w->isVisible() && w->windowTitle() == "itemprn") w->close();
}

TEST_F(item_tools_forms_test, the_item_master_opens_the_rate_grid) {
  ctx.user.org_mas = "Y";
  masters::items m(prog, *s);
  show(m);
  ASSERT_TRUE(m.ui().btnrate->isEnabled());
  bool seen = false;
  // The dialog's type is noted before Escape closes it, as the pointer is of no use once the click
  // has returned.
  when_modal([&](QWidget* w) {
    seen = qobject_cast<itemrate*>(w) != nullptr;
    press(*w, Qt::Key_Escape);
  });
  m.ui().btnrate->click();
  EXPECT_TRUE(seen);
}

TEST_F(item_tools_forms_test, item_rate_change_of_a_bill_line_and_the_hsn_documents) {
  table::area& items = table_of("items");
  // The dialog opens on the current record of items, so this move decides that it shows BBB.
  items.go(2);
  items.replace({{"item_opval", value(decimal(77))}, {"item_rate4", value(decimal(5))}});
  when_modal([this](QWidget* w) {
    auto* d = qobject_cast<itmrate*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ui().iname->text(), "BBB");
    for (auto [box, v] :
         {std::pair{d->ui().rate1, "11"}, {d->ui().mrp, "15.5"}, {d->ui().purrate, "9.25"}}) {
      box->setFocus();
      retype(*d, v);
    }
    press(*d, QKeyCombination(Qt::AltModifier, Qt::Key_S));
  });
  prog.forms().open(names::itmrate);
  // The purchase rate lands in item_rate4, replacing 5 with 9.25. The rate grid would have worked
  // out the opening value anew from the quantity of 10, as 92.50; this dialog leaves the 77 alone.
  EXPECT_EQ(item(2, "item_rate") + " " + item(2, "item_mrp") + " " + item(2, "item_rate4") + " " +
                item(2, "item_opval"),
            "11.00 15.50 9.25 77.00")
      << "the opening value stays";
  // The HSN documents beside the program.
  std::string opened;
  // Catches the address instead of starting a viewer. The lambda writes to a local string, so it
  // must not be called after this test ends.
  program_sv.host.open_url = [&](const std::string& a) { opened = a; };
  const auto doc = base::program_folder() / "hsn.pdf";
  // A bare header will do, because the document is handed on by its address. The temporary stream
  // closes at the end of the statement, so the file is complete before the form looks for it.
  std::ofstream(doc) << "%PDF-1.4";
  prog.forms().open(names::pdfview, nullptr, std::string("A"));
  std::filesystem::remove(doc);
  EXPECT_EQ(opened, "file://" + std::filesystem::absolute(doc).lexically_normal().string());
  // Cleared so that the empty string below proves nothing was opened for the missing document.
  opened.clear();
  msg.answer(choice::ok);
  prog.forms().open(names::pdfview, nullptr, std::string("2"));
  EXPECT_EQ(opened, "");
  EXPECT_EQ(msg.log().back().text, "hsn2.pdf not found in the program folder");
}

// The text of a PDF file, laid out as printed.
std::string pdf_text(const std::filesystem::path& pdf) {
  // The text goes to a file of the same stem beside the PDF. The -layout switch keeps a printed
  // row on one line, which the row patterns of the callers depend on. A failed conversion returns
  // a fixed sentence, which then shows up in the failure message of the search.
  const std::filesystem::path txt = pdf.parent_path() / (pdf.stem().string() + ".txt");
  if (std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt.string() + "'").c_str()) != 0)
    return "pdftotext failed";
  std::stringstream read;
  read << std::ifstream(txt).rdbuf();
  std::filesystem::remove(txt);
  return read.str();
}

// Closes the preview window titled `title` when it comes up, and tells whether it did.
void close_preview(const char* title, bool& seen) {
  // The flag is captured by reference and must outlive the dialog. It is not touched when no
  // dialog comes up, so callers start it at false.
  when_modal([title, &seen](QWidget* w) {
    seen = w->windowTitle() == title;
    w->close();
  });
}

TEST_F(item_tools_forms_test, party_rates_print_their_lines) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  ctx.company.org_name = "ANAND TRADERS";
  table::area& pt = table_of("pt_it_rt");
  // A second line with discounts but no rate, to show that a zero rate prints as a blank and not
  // as 0.00.
  pt.append({{"code", value("0010")},
             {"it_code", value("0004")},
             {"it_disc", value(decimal::parse("2.5"))},
             {"it_discrs", value(decimal::parse("0.75"))}});
  ptyrate f(prog, *s);
  show(f);
  f.ui().ptycode->setFocus();
  enter(f, "10");
  ASSERT_EQ(f.lines().row_total(), 2);
  // The line being typed, without an item yet, prints nothing.
  s->select("tmppty").append_blank();
  ASSERT_TRUE(f.ui().print->isEnabled());
  bool seen = false;
  close_preview("ptyrate", seen);
  press(f, QKeyCombination(Qt::AltModifier, Qt::Key_P));
  EXPECT_TRUE(seen);
  // The preview leaves no file behind, so the same list is built once more and written out. The
  // form is still open here, so its work lines are available.
  const platform::report_document doc =
      party_rate_list(*s, {"ANAND TRADERS", "Party Wise Rate ", "0010", "ANAND"},
                      platform::layout_folder());
  const auto pdf = base::to_host("\\xlsfile\\ptyrate.pdf");
  // The folder need not exist yet, and the PDF cannot be written without it.
  std::filesystem::create_directories(pdf.parent_path());
  platform::write_report_pdf(doc, pdf.string());
  const std::string txt = pdf_text(pdf);
  std::filesystem::remove(pdf);
  EXPECT_NE(txt.find("ANAND TRADERS"), std::string::npos) << txt;
  EXPECT_TRUE(std::regex_search(txt, std::regex(R"(0010\s+ANAND)"))) << txt;
  // The grid's line number, code, name, unit, and the terms: a zero left blank.
  EXPECT_TRUE(std::regex_search(txt, std::regex(R"(1\s+0002\s+BBB\s+KGS\s+50\.00)"))) << txt;
  // The unit is followed directly by 2.50, so the rate column is empty, and the line break after
  // 0.75 shows that nothing else is printed on the row.
  EXPECT_TRUE(std::regex_search(txt, std::regex(R"(2\s+0004\s+DDD\s+KGS\s+2\.50\s+0\.75\n)")))
      << txt;
  EXPECT_TRUE(std::regex_search(txt, std::regex(R"(\n\s*2\s+items)"))) << txt;
}

TEST_F(item_tools_forms_test, the_price_list_prints_its_raised_rates) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  table::area& a = table_of("items");
  a.go(4);
  a.replace({{"item_rate", value(decimal::parse("99.99"))}, {"hsn", value("1006")},
             {"igst", value(decimal(5))}});
  // Leaves one item in view, so the price list has a single row to check.
  s->select("items").set_filter([](const table::area& r) { return r.recno() == 4; });
  plist f(prog, *s);
  show(f);
  f.ui().percent->setFocus();
  retype(f, "10");
  f.ui().getdata->click();
  ASSERT_EQ(f.rows().row_total(), 1);
  f.ui().list3->setChecked(true);  // the title follows the list chosen at printing
  const auto pdf = base::to_host(itemupdt_pdf);
  // Removed first, so that finding the file afterwards proves this call wrote it.
  std::filesystem::remove(pdf);
  f.print_to(2, false);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string txt = pdf_text(pdf);
  EXPECT_NE(txt.find("Rate Updation LIST NO. 3"), std::string::npos) << txt;
  EXPECT_NE(txt.find("Increase : 10.00 %"), std::string::npos) << txt;
  // Code, name, HSN, IGST, present rate and raised rate in print order; 99.99 + 10 % is 109.989
  // and prints as 109.99.
  EXPECT_TRUE(std::regex_search(txt, std::regex(R"(0004\s+DDD\s+1006\s+5\.00\s+99\.99\s+109\.99)")))
      << txt;
  // Deleted here so that the mail step further down has to write its attachment afresh.
  std::filesystem::remove(pdf);
  // Excel: the work list as a workbook.
  const auto xlsx = base::to_host(itemupdt_xlsx);
  std::filesystem::remove(xlsx);
  f.print_to(4, false);
  ASSERT_TRUE(std::filesystem::exists(xlsx));
  const auto dump = xlsx.parent_path() / "sheet.txt";
  // A workbook is a zip archive; all its parts are unpacked into one text file, so names and
  // numbers can be searched without knowing which part holds them.
  ASSERT_EQ(std::system(("unzip -p '" + xlsx.string() + "' > '" + dump.string() + "'").c_str()), 0);
  std::stringstream sheet;
  sheet << std::ifstream(dump).rdbuf();
  EXPECT_NE(sheet.str().find("DDD"), std::string::npos);
  EXPECT_NE(sheet.str().find("109.99"), std::string::npos);
  std::filesystem::remove(dump);
  std::filesystem::remove(xlsx);
  // Email: the PDF goes to the mail composer as its attachment.
  std::vector<runtime::mail_fields> mails;
  // Takes the place of the mail composer and keeps what it is given. It refers to the local list,
  // so it is removed again before the test ends.
  prog.forms().add_routine(names::sendmail,
                           [&](platform::program&, QWidget*, const runtime::mail_fields& m) {
                             mails.push_back(m);
                           });
  f.print_to(3, false);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].attachments, pdf.string());
  EXPECT_TRUE(std::filesystem::exists(pdf));
  prog.forms().remove(names::sendmail);
  // Without this the check that a preview writes no PDF could not succeed.
  std::filesystem::remove(pdf);
  // "Print" without the print choice dialog previews; nothing is written to the items.
  bool seen = false;
  close_preview("prlist", seen);
  f.ui().print->click();
  EXPECT_TRUE(seen);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  a.go(4);
  EXPECT_EQ(number_of(a, "item_rate"), decimal::parse("99.99"));
  // List 3 was chosen but the update button was not pressed, so its rate is still zero.
  EXPECT_EQ(number_of(a, "item_rate3"), decimal());
}

// The lines a bar code reader finds in the first page of a PDF.
std::vector<std::string> read_bars(const std::filesystem::path& pdf) {
  // Named without an extension: pdftoppm adds ".png" itself, and the reader's command below adds
  // it by hand.
  const std::filesystem::path png = pdf.parent_path() / "page";
  const std::string make =
      "pdftoppm -r 200 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + png.string() + "'";
  if (std::system(make.c_str()) != 0) return {"pdftoppm failed"};
  const std::string read = "zbarimg -q --raw '" + png.string() + ".png'";
  // One entry for a code found. If the reader cannot be started the list stays empty, which fails
  // the caller's comparison.
  std::vector<std::string> out;
  if (FILE* p = popen(read.c_str(), "r")) {
    char line[256];
    while (fgets(line, sizeof line, p)) out.push_back(base::rtrim(std::string(line)).substr(0));
    pclose(p);
  }
  for (std::string& l : out)
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
  // The reader's order depends on where it finds the bars, so the codes are sorted before they are
  // compared.
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(item_tools_forms_test, stickers_print_their_runs_and_the_sheet_reads_back) {
  platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  table::area& b = s->create_cursor("barstk", data::layout({{"icode", 'C', 4},
                                                            {"iname", 'C', 70},
                                                            {"isize", 'C', 50},
                                                            {"iqty", 'C', 15},
                                                            {"irow", 'N', 3},
                                                            {"imrp", 'N', 10, 2},
                                                            {"mrp2", 'N', 10, 2},
                                                            {"oldcode", 'C', 4},
                                                            {"wgt", 'N', 8, 3},
                                                            {"model", 'C', 20}}));
  // The grid needs a record to type the first code into.
  b.append_blank();
  s->create_cursor("tmpbar", data::layout({{"abc", 'C', 1}})).append_blank();
  int runs = 0;
  std::vector<std::string> names;
  // The callback stands in for the printer: it counts the runs and keeps the first text of a run's
  // first page, which is the item name.
  barcode f(prog, *s, [&](const platform::report_document& doc) {
    ++runs;
    if (!doc.pages.empty() && !doc.texts(0).empty()) names.push_back(doc.texts(0).front());
  });
  show(f);
  // Typed codes look the items up: 1 finds 0001 (Rate1 chosen).
  auto& u = f.ui();
  for (const auto& [row, code, count] :
       {std::tuple{0, "1", "5"}, std::tuple{1, "2", "0"}, std::tuple{2, "3", "1"}}) {
    // Rows after the first need a new record, and the grid model must reload before an index into
    // that row exists.
    if (row > 0) {
      s->select("barstk").append_blank();
      f.rows().reload();
    }
    u.list->setCurrentIndex(f.rows().index(row, 1));
    u.list->setFocus();
    enter(f, code);
    press(f, Qt::Key_Escape);
    // Column 1 takes the code and column 7 the number of stickers, which is stored in irow.
    u.list->setCurrentIndex(f.rows().index(row, 7));
    u.list->setFocus();
    enter(f, count);
    press(f, Qt::Key_Escape);
  }
  b.go(1);
  EXPECT_EQ(text_of(b, "icode") + " " + text_of(b, "iname") + " " + number_of(b, "irow").str(0),
            "0001 AAA 5");
  u.printer->click();
  // 3 + 0 + 1 makes the 4 runs.
  EXPECT_EQ(runs, 4) << "5 stickers run 3 times, 0 none, 1 once";
  EXPECT_EQ(names.front(), "AAA");
  // The sheet as PDF: every code reads back from its bars.
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(l, nullptr);
    // The third entry of the output choices is the PDF; Return accepts it.
    l->list()->setCurrentRow(2);
    QTest::keyClick(l->list(), Qt::Key_Return);
  });
  u.sheet->click();
  const std::filesystem::path pdf = base::to_host(sticker_pdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The sheet goes by the lines and not by their counts: 0002 is on it although its count is 0.
  EXPECT_EQ(read_bars(pdf), (std::vector<std::string>{"0001", "0002", "0003"}));
  std::filesystem::remove(pdf);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &f && w->isVisible() && w->windowTitle() == "Bar Code Sticker Printing") w->close();
}

}  // namespace
}  // namespace vemo::masters::itemtools
