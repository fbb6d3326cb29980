// The note lists on screen: the sale side's opening, Ctrl+D from the list and
// again, Print, Exit and "Print List"; an empty kind; the purchase side's choice,
// Exit, "Selective" left with Esc and "Print List" of a party asking twice, to
// PDF. The layouts are read back from PDF.
#include "gst/notes/forms/note_list.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/paths.h"
#include "common/names.h"
#include "gst/names.h"
#include "gst/notes/forms/register_note_lists.h"
#include "gst/notes/debit_header.h"
#include "gst/notes/header.h"
#include "gst/notes/note_removal.h"
#include "gst/post_books.h"
#include "gst/notes/note_year.h"
#include "platform/credentials.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "support/harness.h"
#include "support/pdf_text.h"
#include "ui_notelist.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;

class note_list_test : public vemo::testing::harness {
 protected:
  note_list_test() : harness("vemo_notelist") {
    ctx.company = b.ctx.company;
    ctx.year = b.ctx.year;
    ctx.user = b.ctx.user;
    base::set_drive_root(b.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    b.account("0001", "CASH");
    b.account("0100", "ABC TRADERS", {{"am_town", "DELHI"}});
    b.account("0200", "ZED STORES", {{"am_town", "AGRA"}});
    out.pdf = [this](const platform::report_document& d, const std::string& f) {
      platform::write_report_pdf(d, f);
      pdfs.push_back(f);
    };
    // The preview, read back from a PDF of it.
    out.preview = [this](const platform::report_document& d, const std::string&) {
      const auto f = b.program / ("preview" + std::to_string(previews.size()) + ".pdf");
      platform::write_report_pdf(d, f.string());
      previews.push_back(vemo::testing::pdf_text(f));
    };
    cred = std::make_unique<platform::credentials>(platform::credentials::open(key_dir));
    sv = std::make_unique<platform::services>(*b.s, *cred);
    register_note_lists(prog, *sv, out);
    // The pick list: Esc leaves actmst on the account highlighted (`pick`).
    prog.forms().add_routine(common::names::actlst,
                             [this](platform::program&, QWidget*, const std::string&) {
                               ++asked;
                               if (pick.empty()) return;
                               table::area& act = b.area("actmst");
                               act.locate([this](const table::area& a) {
                                 return base::alltrim(a.get("am_code").text()) == pick;
                               });
                             });
    prog.forms().add_routine(names::crprint, [this](platform::program&, QWidget*) {
      printed.push_back(b.area("srmst").number("im_num").to_ll());
    });
  }
  ~note_list_test() override {
    base::set_drive_root({});
    std::filesystem::remove_all(key_dir);
  }
  void sale(const char* kind, long num, date d, const char* party, const table::changes& more = {}) {
    table::changes c = {{"im_ccode", party},
                        {"im_txb_amt", decimal(static_cast<int>(100 * num))},
                        {"im_taxamt", decimal(static_cast<int>(18 * num))},
                        {"im_net_amt", decimal(static_cast<int>(118 * num))},
                        {"im_sltype", "NTX"}};
    c.insert(c.end(), more.begin(), more.end());
    b.note(kind, num, d, c);
  }
  void purchase(const char* kind, long long num, date d, const char* party) {
    b.area("prmst").append({{"im_vr", kind},
                            {"im_num", value(num)},
                            {"im_date", d},
                            {"im_ccode", party},
                            {"im_bc", "B"},
                            {"im_sltype", "PSR"},
                            {"im_pcrno", "SUP" + std::to_string(num)},
                            {"im_txb_amt", decimal(100)},
                            {"im_psgst", decimal(9)},
                            {"im_pcgst", decimal(9)},
                            {"im_net_amt", decimal(118)}});
  }
  static QString cell(note_list& f, int row, int col) {
    return f.ui().grid->model()->index(row, col).data().toString().trimmed();
  }
  static void to_row(note_list& f, int row) {
    f.ui().grid->setCurrentIndex(f.ui().grid->model()->index(row, 0));
  }
  static bool holds(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
  }

  testing::note_year b{"vemo_notelist_books"};
  std::filesystem::path key_dir = vemo::testing::fresh_folder("vemo_notelist_key");
  std::unique_ptr<platform::credentials> cred;
  std::unique_ptr<platform::services> sv;
  print_outputs out;
  std::vector<std::string> pdfs, previews;
  std::vector<long long> printed;
  int asked = 0;
  std::string pick;
};

TEST_F(note_list_test, sale_side_erase_from_the_list_and_again_print_and_exit) {
  sale("C", 1, date(2024, 6, 1), "0200");
  sale("C", 2, date(2024, 6, 10), "0100");
  sale("C", 3, date(2024, 6, 20), "0200", {{"im_cancel", "Y"}});
  sale("D", 2, date(2024, 6, 5), "0100");
  ctx.doc.vr = "C";
  crlist f(prog, *b.s, out);
  show(f);
  auto& u = f.ui();
  EXPECT_EQ(f.windowTitle(), "GST Credit Note List");
  EXPECT_EQ(u.heading->text(), "GOODS RETURN LIST");
  EXPECT_EQ(u.from->text(), "01/06/2024");
  EXPECT_EQ(u.to->text(), "20/06/2024");
  EXPECT_EQ(u.tcount->text(), "3");  // the cancelled note counted, never the D
  EXPECT_EQ(u.tnet->text(), "708.00");
  EXPECT_EQ(u.ttax->text(), "108.00");
  EXPECT_TRUE(u.tsgst->isHidden());
  EXPECT_TRUE(u.chkpdf->isHidden());
  EXPECT_EQ(u.grid->currentIndex().column(), 9);
  EXPECT_EQ(cell(f, 1, 5), "ABC TRADERS");

  // Ctrl+D on the cancelled note is refused.
  to_row(f, 2);
  msg.answer(runtime::choice::ok);
  press(f, QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  EXPECT_EQ(msg.log().back().text, cancelled_no_deletion);
  // Print of the row's note.
  u.btnprint->click();
  EXPECT_EQ(printed, (std::vector<long long>{3}));

  // A party's list, then Ctrl+D: the note erased, the list filled as by "All".
  pick = "0100";
  u.btnparty->click();
  EXPECT_EQ(u.tcount->text(), "1");
  msg.answer(runtime::choice::yes);
  press(f, QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Erase Invoice C-2");
  EXPECT_EQ(u.tcount->text(), "2");
  EXPECT_EQ(cell(f, 0, 3), "1");
  EXPECT_EQ(cell(f, 1, 3), "3");
  // Again: the note of the row now current.
  msg.answer(runtime::choice::yes);
  press(f, QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  EXPECT_EQ(msg.log().back().text, "Are You Sure to Erase Invoice C-1");
  EXPECT_EQ(u.tcount->text(), "1");
  EXPECT_EQ(vemo::testing::rows_of(*b.s, "srmst", {"im_vr", "im_num"}), (strings{"C|3", "D|2"}));

  // "Print List": retlist over the list with the period.
  u.btnlist->click();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_TRUE(holds(previews[0], "Credit Note List From 01/06/2024 To 20/06/2024")) << previews[0];
  EXPECT_TRUE(holds(previews[0], "ZED STORES")) << previews[0];
  EXPECT_FALSE(holds(previews[0], "ABC TRADERS")) << previews[0];
  EXPECT_EQ(ctx.doc.fdt, date(2024, 6, 1));
  EXPECT_EQ(ctx.doc.tdt, date(2024, 6, 20));
  // Exit: the kind's last note by number.
  ctx.doc.num = 0;
  press(f, Qt::Key_Escape);
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_EQ(ctx.doc.num, 3);
}

TEST_F(note_list_test, sale_side_enter_on_a_row_and_a_kind_without_notes) {
  sale("C", 1, date(2024, 6, 1), "0200");
  sale("C", 2, date(2024, 6, 10), "0100");
  ctx.doc.vr = "C";
  {
    crlist f(prog, *b.s, out);
    show(f);
    to_row(f, 0);
    press(f, Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(ctx.doc.num, 1);
  }
  ctx.doc.vr = "D";
  crlist f(prog, *b.s, out);
  show(f);
  auto& u = f.ui();
  EXPECT_TRUE(u.from->text().isEmpty());
  EXPECT_TRUE(u.to->text().isEmpty());
  EXPECT_EQ(u.tcount->text(), "0");
  EXPECT_EQ(u.tnet->text(), "0.00");
  msg.answer(runtime::choice::ok);
  u.btnprint->click();
  EXPECT_EQ(msg.log().back().text, "Invoice Not Found");
  EXPECT_TRUE(printed.empty());
  u.btnexit->click();
  EXPECT_EQ(ctx.doc.num, 0);
}

TEST_F(note_list_test, purchase_side_choice_exit_selective_and_print_list) {
  purchase("D", 5, date(2024, 7, 1), "0200");
  purchase("D", 6, date(2024, 5, 1), "0100");
  purchase("D", 8, date(2024, 8, 1), "0200");
  purchase("C", 5, date(2024, 9, 1), "0200");
  ctx.doc.vr = "D";
  {
    deblist f(prog, *b.s, out);
    show(f);
    auto& u = f.ui();
    EXPECT_EQ(f.windowTitle(), "Debit Not List");
    EXPECT_EQ(u.heading->text(), "Debit Note List");
    EXPECT_EQ(u.from->text(), "01/05/2024");  // the earliest and the latest date
    EXPECT_EQ(u.to->text(), "01/08/2024");
    EXPECT_EQ(u.tcount->text(), "3");
    EXPECT_EQ(u.tsgst->text(), "27.00");
    EXPECT_TRUE(u.btnprint->isHidden());
    EXPECT_EQ(u.grid->currentIndex().column(), 13);
    EXPECT_EQ(cell(f, 1, 3), "6");
    // Exit leaves salelst on the row the list stood on.
    to_row(f, 2);
    u.btnexit->click();
    EXPECT_EQ(choose_debit_row(*b.s, "D"), 8);
  }
  deblist f(prog, *b.s, out);
  show(f);
  auto& u = f.ui();
  // "Selective" left with Esc: the account the pick list stood on, the first by name.
  pick.clear();
  u.btnparty->click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(u.tcount->text(), "1");
  EXPECT_EQ(cell(f, 0, 6), "ABC TRADERS");
  // "Print List" of a party's list asks the party before printing and after.
  pick = "0200";
  u.chkpdf->setChecked(true);
  u.btnlist->click();
  EXPECT_EQ(asked, 3);
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_EQ(pdfs[0], (b.program / "xlsfile" / "deblist.pdf").string());
  const std::string text = vemo::testing::pdf_text(pdfs[0]);
  EXPECT_TRUE(holds(text, "Debit Note List From 01/05/2024 To 01/08/2024")) << text;
  EXPECT_TRUE(holds(text, "SUP5")) << text;
  EXPECT_TRUE(holds(text, "SUP8")) << text;
  EXPECT_FALSE(holds(text, "SUP6")) << text;
  EXPECT_EQ(previews.size(), 1u);
  EXPECT_EQ(u.tcount->text(), "2");
  // Enter on a row: prmst on its note.
  to_row(f, 1);
  press(f, Qt::Key_Return);
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(b.area("prmst").number("im_num").to_ll(), 8);
}

// The cancel forms as registered: a purchase-side note on the first or the last day
// of the "PV" lock gets the lock's message, a cancelled note its own, and neither
// form opens.
TEST_F(note_list_test, cancel_forms_refuse_the_lock_and_a_cancelled_note) {
  purchase("D", 5, date(2024, 7, 1), "0200");
  purchase("D", 6, date(2024, 5, 1), "0100");
  purchase("D", 8, date(2024, 8, 1), "0200");
  b.area("lock").append({{"type", "PV"}, {"lsdate", date(2024, 7, 1)}, {"ledate", date(2024, 8, 1)}});
  table::area& pr = b.area("prmst");
  for (long long n : {5, 8}) {
    pr.go(find_debit(*b.s, "D", n));
    prog.forms().open(names::cannote, nullptr);
    EXPECT_EQ(msg.alerts().back(), "This Priod Date is Lock Ask to Administrator") << n;
  }
  pr.go(find_debit(*b.s, "D", 6));
  pr.replace({{"im_cancel", value("Y")}});
  msg.answer(runtime::choice::ok);
  prog.forms().open(names::cannote, nullptr);
  EXPECT_EQ(msg.log().back().text, "This Note Already Canceled.....");
  sale("D", 3, date(2024, 6, 20), "0200", {{"im_cancel", "Y"}});
  b.area("srmst").go(find_note(*b.s, "D", 3));
  msg.answer(runtime::choice::ok);
  prog.forms().open(names::cancr, nullptr);
  EXPECT_EQ(msg.log().back().text, "This DEBIT Note Already Canceled.....");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace vemo::gst::notes
