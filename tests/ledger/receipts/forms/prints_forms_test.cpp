// The receipt print through its outputs: the PDF read back as text, and the
// WhatsApp send of an entry to a local gateway, or none at all without a token.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cstdio>

#include "support/template_cache.h"
#include "../receipt_books.h"
#include "base/paths.h"
#include "common/amount_words.h"
#include "ledger/cheques/banks.h"
#include "ledger/receipts/forms/prints.h"
#include "ledger/receipts/forms/receipt.h"
#include "ledger/receipts/advice.h"
#include "ui_receipt.h"
#include "ledger/receipts/forms/register.h"
#include "ledger/receipts/save.h"
#include "output/notices/forms/register_notices.h"
#include "output/notices/forms/whatsapp.h"
#include "output/notices/whatsapp.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/local_server.h"
#include "support/modal.h"
#include "support/services.h"
#include "ui_whatsmsg.h"

namespace vemo::ledger::receipts {
namespace {

using namespace vemo::testing;

// Three receipts of one party are saved through the same save() the form uses, and the outputs are
// replaced: the PDF is really written, the path to show is just recorded, and preview and printer
// do nothing.
class prints_forms : public harness, public with_services {
 protected:
  prints_forms() : harness("recprn_form"), with_services(ses) {
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // Paths in drive style, such as \xlsfile\R2.pdf, are resolved below this folder, so the tests
    // write inside their own directory.
    base::set_drive_root(dir);
    const fsys::path year = dir / "ABC" / "2024";
    fsys::create_directories(year);
    make_books(year);
    make_receipt_tables(year);
    fsys::copy_file(top_template() / "stamp.dbf", year / "stamp.dbf");
    ses.set_path("ABC/2024");
    ctx.company.org_name = "ALPHA TRADERS";
    ctx.company.org_cc = "0001";
    ctx.company.org_pvt = "N";
    ctx.user.user_name = "TESTER";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_tdt = ctx.year.org_end = base::date(2025, 3, 31);
    auto& act = data::use_indexed(ses, "actmst", "fill_act");
    act.append({{"am_code", value("0001")}, {"am_name", value("CASH")}, {"am_type", value("0101")}});
    // The slash and blanks in the name and the blank in the mobile number are there on purpose:
    // the WhatsApp test expects "CITYTRADERS" in the file name and 9876543210 as the number.
    act.append({{"am_code", value("0100")}, {"am_name", value("CITY / TRADERS")},
                {"am_type", value("1004")}, {"am_sub", value("M/S")},
                {"am_add1", value("12 MAIN ROAD")}, {"am_town", value("NASIK")},
                {"am_mobile", value("98765 43210")}});
    ses.close("fill_act");
    // Three saves of the same receipt get the numbers 1, 2 and 3. Each has an amount of 1000 and a
    // rebate of 50, which leaves the 950 the PDF test looks for in words.
    for (int k = 0; k < 3; ++k) {
      receipt r;
      r.day = base::date(2024, 6, 5);
      r.party = "0100";
      r.nart = "ON ACCOUNT";
      r.amt = decimal(1000);
      r.reb = decimal(50);
      r.rebac = "0001";
      save(ses, ctx, {r, true, std::nullopt, r.party});
    }
    out.pdf = [](const platform::report_document& d, const std::string& p) {
      platform::write_report_pdf(d, p);
    };
    out.show = [this](const std::string& p) { shown.push_back(p); };
    out.preview = [](const platform::report_document&, const std::string&) {};
    out.print = [](const platform::report_document&) {};
    output::notices::register_notices(prog, sv);
    register_names(prog, sv);
  }
  ~prints_forms() override { platform::set_installed_layouts({}); }

  // The program pdftotext has to be installed. If it is not, or the file is not there, nothing is
  // read and the result is empty, so the caller's searches fail.
  static std::string pdf_text(const std::string& path) {
    std::string out;
    if (FILE* p = ::popen(("pdftotext -layout '" + path + "' -").c_str(), "r")) {
      // The output is taken in blocks of up to 4096 bytes and appended by the count read, so no
      // terminating zero is needed.
      std::array<char, 4096> buf{};
      size_t n = 0;
      while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
      ::pclose(p);
    }
    return out;
  }

  receipt_outputs out;
  std::vector<std::string> shown;
  vemo::testing::local_server gateway;
};

TEST_F(prints_forms, the_receipt_pdf_read_back) {
  platform::form caller(prog);
  // The range runs from receipt 2 to receipt 2, which gives a single file named after kind and
  // number, R2.pdf.
  run_recprn(caller, sv, out, {"R", 2, 2, 1, 3});
  const std::string path = base::to_host("\\xlsfile\\R2.pdf").string();
  ASSERT_EQ(shown, std::vector<std::string>{path});
  const std::string text = pdf_text(path);
  // The party line joins am_sub and am_name with a blank. The words are those of 950, the 1000
  // received less the rebate of 50, trimmed because conv may pad them.
  for (const std::string& want :
       {std::string("ALPHA TRADERS"), std::string("M/S CITY / TRADERS"),
        std::string("12 MAIN ROAD"), std::string("NASIK"), std::string("Receipt No. : 2"),
        base::alltrim(common::conv(decimal(950)))})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

TEST_F(prints_forms, whatsapp_sends_each_entry_of_the_range) {
  fsys::create_directories(dir / "drive");
  // The folder "\drive\" lies below the drive root, so it is the directory created above, and the
  // PDF is looked for there at the end.
  output::notices::write_whatsapp(ses, cred, {"tok", "\\drive\\", "https://drive.example/f", "98", ""});
  // With the endpoint set to the local server the messages stay on this machine and can be counted
  // and read back.
  sv.ini.set("whatsapp/endpoint", {gateway.base()});
  gateway.answer(output::notices::whatsapp_path, "ok");
  // The clipboard is filled beforehand because the handler clicks the paste button for each entry.
  QApplication::clipboard()->setText("https://drive.example/s/r1");
  std::vector<std::string> files;
  // The handler names itself to be set again, which needs a declared std::function; a plain auto
  // lambda could not refer to itself.
  std::function<void(QWidget*)> send = [&](QWidget* w) {
    auto* f = qobject_cast<output::notices::whatsmsg*>(w);
    ASSERT_NE(f, nullptr);
    files.push_back(f->ui().flnm->text().toStdString());
    EXPECT_EQ(f->ui().tomob->text(), "9876543210");
    f->ui().pastelink->click();
    msg.answer(runtime::choice::ok);
    QTest::keyClick(f, Qt::Key_S, Qt::AltModifier);
    // One when_modal serves one window. After the first entry files holds one name and the handler
    // is set again; after the second it holds two and stops, so none is left waiting.
    if (files.size() < 2) vemo::testing::when_modal(send);
  };
  vemo::testing::when_modal(send);
  platform::form caller(prog);
  run_recprn(caller, sv, out, {"R", 1, 2, 3, 4});
  EXPECT_EQ(files, (std::vector<std::string>{"R1-CITYTRADERS.pdf", "R2-CITYTRADERS.pdf"}));
  EXPECT_TRUE(fsys::exists(dir / "drive" / "R2-CITYTRADERS.pdf"));
  const auto seen = gateway.seen();
  ASSERT_EQ(seen.size(), 2u);
  // The dialog shows the ten digits 9876543210, and the message goes out with 91 in front of them.
  EXPECT_EQ(seen[0].raw("mob"), "919876543210");
}

// No WhatsApp settings are written in this test. The range has three receipts but a single message
// is expected, so the first refusal must end the run and not just skip one entry.
TEST_F(prints_forms, whatsapp_without_a_token_stops_the_whole_range) {
  msg.answer(runtime::choice::ok);
  platform::form caller(prog);
  run_recprn(caller, sv, out, {"R", 1, 3, 1, 4});
  ASSERT_EQ(msg.log().size(), 1u);
  EXPECT_EQ(msg.log()[0].text, output::notices::not_enabled);
  EXPECT_TRUE(gateway.seen().empty());
}

TEST_F(prints_forms, a_payments_cheque_and_advice_from_the_receipt_form) {
  cheques::ensure_tables(ses, "ABC/2024");
  {
    // This is the fourth entry in the books, after the three receipts of the fixture: a payment of
    // 700 by cheque from account 0001.
    receipt p;
    p.kind = "P";
    p.day = base::date(2024, 6, 6);
    p.mode = "Q";
    p.party = "0100";
    p.bank = "0001";
    p.amt = decimal(700);
    save(ses, ctx, {p, true, std::nullopt, p.party});
  }
  receipt_form f(prog, sv);
  ASSERT_TRUE(f.ui().print_cheque->isEnabled());
  // Rows count from 1, so row 4 is the payment just saved.
  f.show_row(4);
  ASSERT_EQ(f.shown().kind, "P");
  // The first try comes before the bank is set up and must end in a message. No window handler is
  // set, since no preview may open.
  msg.answer(runtime::choice::ok);
  f.print_cheque();
  EXPECT_EQ(msg.log().back().text, bank_not_set_up);
  cheques::bank_setup b;
  b.bcode = "HDFC";
  b.bname = "HDFC BANK";
  // This code ties the setup to the payment, whose bank is also 0001; with it in place the same
  // call now reaches the preview.
  b.bk_acode = "0001";
  cheques::save_setup(ses, b);
  std::vector<std::string> titles;
  auto close_preview = [&](QWidget* w) {
    titles.push_back(w->windowTitle().toStdString());
    w->close();
  };
  // The handler serves one window each time, so it is set again before the advice; both titles end
  // up in the same list.
  vemo::testing::when_modal(close_preview);
  f.print_cheque();
  vemo::testing::when_modal(close_preview);
  f.print_advice();
  EXPECT_EQ(titles, (std::vector<std::string>{preview_title, preview_title}));
  // The advice leaves its table "advice1" open, which is how its lines can be counted after the
  // preview is closed.
  ASSERT_NE(ses.find("advice1"), nullptr);
  EXPECT_EQ(ses.find("advice1")->reccount(), 10u);  // no bills: rules, heads, totals, balance
}

}  // namespace
}  // namespace vemo::ledger::receipts
