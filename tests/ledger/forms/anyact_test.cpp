// The statement of any company and year and its pick list: the pick list's
// edge cases with the other year's master byte for byte unchanged, the
// company, year and account choices, Enter on a line, and the outputs.
#include "ledger/books/forms/anyact.h"

#include <QApplication>
#include <QPushButton>
#include <fstream>
#include <iterator>

#include "../books.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "ledger/books/forms/lastlst.h"
#include "ledger/books/names.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "ui_anyact.h"
#include "ui_lastlst.h"

namespace vemo::ledger::books {
namespace {

using namespace vemo::testing;
using table::value;

// Reads a file whole and in binary mode, so that no line-end conversion can hide a difference
// between two readings.
std::string bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives company ABC a second year, 2023, with its own accounts and one voucher, and leaves the
// current year as 2024-2025. The tests then look from the current books into that other year
// through the cursor lactmst.
class anyact_form : public harness {
 protected:
  anyact_form() {
    std::vector<book_table> ts = voucher_book_tables();
    std::erase_if(ts,
                  [](const book_table& t) { return t.name != "actmst" && t.name != "vou_trn"; });
    // The pick list orders accounts by town and name as well as by name, so actmst needs these two
    // tags in both years.
    for (book_table& t : ts)
      if (t.name == "actmst") t.tags.insert(t.tags.end(), {"amtamn", "act_name"});
    b.tables(ts);
    other = b.program / "ABC" / "2023";
    std::filesystem::create_directories(other);
    for (const book_table& t : ts) make_book_table(other, t);
    // The session is opened only after the tables exist. The company and year tables copied below
    // are filled through it under aliases that are closed again at once.
    s = b.session();
    for (const char* t : {"company.dbf", "company.cdx", "fin_year.dbf", "fin_year.cdx"})
      std::filesystem::copy_file(top_template() / t, b.program / t,  // the installation's, empty
                                 std::filesystem::copy_options::overwrite_existing);
    auto& c = s->use("company", "fill_c");
    for (auto [code, name] : {std::pair{"ABC", "ALPHA TRADERS"}, {"ZED", "ZED STORES"}})
      c.append({{"org_code", value(code)}, {"org_name", value(name)}});
    s->close("fill_c");
    // ABC has two years in the list and ZED none.
    auto& y = s->use("fin_year", "fill_y");
    for (auto [code, fy] : {std::pair{"ABC", "2023-2024"}, {"ABC", "2024-2025"}})
      y.append({{"org_code", value(code)}, {"org_fy", value(fy)}});
    s->close("fill_y");
    auto& a = s->use("ABC/2023/actmst", "fill_a");
    auto acct = [&](const char* code, const char* name, const char* town, const char* bank,
                    const char* type, const char* obal) {
      a.append({{"am_code", value(code)},
                {"am_name", value(name)},
                {"am_town", value(town)},
                {"am_bank", value(bank)},
                {"am_type", value(type)},
                {"am_obal", base::decimal::parse(obal)},
                {"am_email", value("p@x.in")}});
    };
    // The placeholder starts with a lower-case letter and so sorts after the upper-case names,
    // which the search past the last name relies on.
    acct("0000", "a.<<Create New Account >>", "", "", "NONE", "0");
    // An opening of -300 is a credit of 300.00. With the debit of 500 below, the account closes at
    // 200.00 debit.
    acct("0100", "BETA METALS", "PATIALA", "BM", "1004", "-300");
    acct("0200", "GAMMA STORES", "AGRA", "GS", "1004", "0");
    acct("0300", "DELTA WORKS", "AGRA", "XY", "0602", "0");
    s->close("fill_a");
    auto& v = s->use("ABC/2023/vou_trn", "fill_v");
    // One voucher with three legs: 500 debit against 200 and 300 credit. Account 0001 is the
    // company's cash code, so its leg is not shown among the other legs.
    for (auto [code, dc, amt] :
         {std::tuple{"0100", "D", "500"}, {"0001", "C", "200"}, {"0200", "C", "300"}})
      v.append({{"vou_date", value(base::date(2023, 7, 1))},
                {"vou_type", value("JV")},
                {"vou_no", value(4)},
                {"vou_acode", value(code)},
                {"vou_dc", value(dc)},
                {"vou_amt", base::decimal::parse(amt)},
                {"vou_desc", value("GOODS")}});
    s->close("fill_v");
    ctx.company.org_cc = "0001";
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.year.org_fy = "2024-2025";
    prog.forms().add_form(names::lastlst, [this](platform::program& p, const std::string& t) {
      return new lastlst(p, *s, t);
    });
    base::set_drive_root(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
  }
  ~anyact_form() override {
    delete_top_levels<platform::form>();
    base::set_drive_root({});
    platform::set_installed_layouts({});
    s->close_all();
  }
  // Chooses the company first and the year second, since choosing a company empties the year. Once
  // the year is taken the session holds lactmst, which the tests find without a further check.
  std::unique_ptr<anyact> on_year() {
    auto f = std::make_unique<anyact>(prog, *s);
    show(*f);
    f->take_company("ABC", "ALPHA TRADERS");
    EXPECT_TRUE(f->take_year("2023-2024"));
    return f;
  }
  books_folder b{"anyact_form"};
  std::filesystem::path other;
  std::unique_ptr<table::session> s;
};

TEST_F(anyact_form, the_pick_list_of_the_other_year_writes_nothing_there) {
  // Read before the form touches the other year, for comparison at the end of the test.
  const std::string before = bytes(other / "actmst.dbf");
  auto f = on_year();
  table::area& lact = *s->find("lactmst");
  // Gives an empty text at the end of the table, the state in which the list hands back no
  // account.
  auto highlighted = [&] {
    return lact.eof() ? std::string() : base::rtrim(lact.get("am_code").text());
  };
  struct kase {
    const char* what;
    const char* mode;
    std::string keys;   // '\b' a Backspace
    std::string code;   // the account highlighted
    std::string shown;  // the search box
  };
  // AGRA has two accounts, so *AG must choose by name within the town: DELTA WORKS, 0300, comes
  // before GAMMA STORES, 0200.
  for (const kase& k : std::vector<kase>{
           {"random without a match: the placeholder alone", "R", "QQ", "0000", "QQ"},
           {"sequential past every name: the last by name (the placeholder's lower case)", "S",
            "ZZ", "0000", "ZZ"},
           {"\"*\" and the start of a town: its first account by town and name", "S", "*AG", "0300",
            "*AG"},
           {"across name and code after a key", "R", "METALS0100", "0100", "METALS0100"},
           {"the same after a Backspace joins the short name first: no match", "R", "METALS01000\b",
            "0000", "METALS0100"},
       }) {
    SCOPED_TRACE(k.what);
    // The search mode is set before the list is created. Order and pointer are also reset, because
    // the cases share lactmst and would otherwise start where the last one stopped.
    ctx.year.srch_type = k.mode;
    data::set_order(lact, "act_name");
    lact.go_top();
    lastlst l(prog, *s, "");
    show(l);
    // Keys go in one at a time, since the result can depend on the path: the last two cases end
    // with the same text in the box but find different accounts.
    for (char c : k.keys)
      if (c == '\b')
        l.rk();
      else
        l.kp(c);
    EXPECT_EQ(highlighted(), k.code);
    EXPECT_EQ(l.ui().search->text().toStdString(), k.shown);
    l.leave();
  }
  // The size hint, raised to the minimum size, has to fit the limits of 1366 by 728; the pick list
  // is measured the same way below.
  for (QWidget* w : std::initializer_list<QWidget*>{f.get()}) {
    const QSize own = w->sizeHint().expandedTo(w->minimumSize());
    EXPECT_LE(own.width(), 1366);
    EXPECT_LE(own.height(), 728);
  }
  // Alt+T twice on the same account, the highlight brought back, leaves it unmarked;
  // "EXIT" hands back no account, whichever is highlighted; the marks stay.
  ctx.year.srch_type = "S";
  data::set_order(lact, "act_name");
  lastlst l(prog, *s, "");
  show(l);
  const QSize own = l.sizeHint().expandedTo(l.minimumSize());
  EXPECT_LE(own.width(), 1366);
  EXPECT_LE(own.height(), 728);
  l.kp('D');
  ASSERT_EQ(highlighted(), "0300");
  // Marking also moves the highlight one row down, so the marked row is the one before the
  // current, and the highlight has to be brought back before the second call can unmark it.
  l.sel_comp();
  EXPECT_EQ(l.cell(l.list().current() - 1, 0), "Y");
  l.list().highlight(l.list().current() - 1);
  l.sel_comp();
  EXPECT_EQ(l.marks().size(), 0u);
  l.kp('E');  // "DE": the highlight on DELTA WORKS again
  l.sel_comp();
  EXPECT_EQ(l.marks().size(), 1u);
  // Moves the highlight off the marked account, so that the empty result after Exit does not
  // depend on the row and the remaining mark is not the highlighted one.
  l.list().highlight(0);
  l.ui().exit->click();
  EXPECT_EQ(highlighted(), "");
  EXPECT_EQ(l.marks().size(), 1u);
  // Compared after searching, marking and leaving the list, so a write to the accounts by one of
  // these steps would show here.
  EXPECT_EQ(bytes(other / "actmst.dbf"), before);
}

TEST_F(anyact_form, the_statement_its_other_legs_and_another_company_keeping_it) {
  auto f = on_year();
  auto& u = f->ui();
  EXPECT_TRUE(u.btnlist->isEnabled());
  EXPECT_EQ(u.year->text(), "2023-2024");
  table::area& lact = *s->find("lactmst");
  data::set_order(lact, "act_code");
  // take_account() uses the record lactmst stands on, and the seek by code needs the order set
  // just before.
  lact.seek(value("0100"));
  f->take_account();
  EXPECT_EQ(u.actname->text(), "BETA METALS PATIALA");
  // The opening credit is part of the total: 300.00 credit against 500.00 debit leaves 200.00 DR.
  EXPECT_EQ(u.totcr->text(), "300.00");
  EXPECT_EQ(u.totdr->text(), "500.00");
  EXPECT_EQ(u.totbal->text(), "200.00");
  EXPECT_EQ(u.totside->text(), "DR");
  // Row 0 is the opening and row 1 the voucher, whose other legs fill the panel.
  f->lines().setCurrentIndex(f->lines().model()->index(1, 5));
  EXPECT_EQ(u.det1->text().toStdString(),
            base::padr("GAMMA STORES AGRA", 55) + "       300.00 C  ");
  EXPECT_TRUE(u.det2->text().isEmpty()) << "the cash leg is passed over";
  // Queued before the key press because the message is answered while Enter is handled. Vouchers
  // of another year can be looked at but not opened for change.
  msg.answer(runtime::choice::ok);
  press(f->lines(), Qt::Key_Return);
  EXPECT_EQ(msg.log().back().text, cant_modify);
  // A new company clears the year and the account and disables the list, yet the lines and totals
  // already shown remain until another statement replaces them.
  f->take_company("ZED", "ZED STORES");
  EXPECT_TRUE(u.year->text().isEmpty());
  EXPECT_TRUE(u.actname->text().isEmpty());
  EXPECT_FALSE(u.btnlist->isEnabled());
  EXPECT_EQ(f->lines().model()->rowCount(), 2) << "the last statement stays";
  EXPECT_EQ(u.totbal->text(), "200.00");
  // A year without its folder: named, and left unchosen.
  EXPECT_FALSE(f->take_year("2024-2025"));
  EXPECT_FALSE(msg.alerts().empty());
  EXPECT_FALSE(u.btnlist->isEnabled());
}

TEST_F(anyact_form, the_outputs_wait_for_an_account_then_write_and_mail_the_pdf) {
  auto f = on_year();
  runtime::mail_fields mailed;
  // Stands in for the mail screen and copies the fields, which are passed by reference, so they
  // can be checked after output() returns.
  prog.forms().add_routine(names::sendmail, [&](platform::program&, QWidget*,
                                                const runtime::mail_fields& m) { mailed = m; });
  f->output('E');
  EXPECT_TRUE(mailed.subject.empty()) << "nothing until an account is shown";
  table::area& lact = *s->find("lactmst");
  data::set_order(lact, "act_code");
  lact.seek(value("0100"));
  f->take_account();
  bool previewed = false;
  // The preview is modal, so the callback has to be in place before output('D') and must close the
  // window for the call to return.
  when_modal([&](QWidget* w) {
    previewed = w->windowTitle() == "Vemo+ Report Preview";
    w->close();
  });
  f->output('D');
  EXPECT_TRUE(previewed);
  const auto pdf = base::to_host("\\xlsfile\\actstate.pdf");
  const std::string text = pdf_text(pdf);
  for (const char* t : {"OPENING BALANCE", "300.00", "TO GOODS", "500.00", "200.00", "2023-2024"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  // With the file from the preview gone, its presence after output('E') proves that mailing writes
  // the PDF itself.
  std::filesystem::remove(pdf);
  f->output('E');
  // No dates were typed, so the period is the whole chosen year, 2023-2024, not the current one.
  EXPECT_EQ(mailed.subject, "Statement of BETA METALS From 01/04/2023  To 31/03/2024");
  EXPECT_EQ(mailed.attachments, pdf.string());
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(mailed.text, "Open This file in Adobe Reader");
  // The recipient comes from the account's am_email in the other year's master.
  EXPECT_EQ(mailed.to, "p@x.in");
}

}  // namespace
}  // namespace vemo::ledger::books
