// A GST sale through the windows with keys only, on a year folder copied from the
// installation's template: the GST menu, the entry form, the totals form, the
// posting, the print form and the e-documents against the local provider.
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "../schema_check.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/forms/einv.h"
#include "edocs/einvoice/forms/einvapi.h"
#include "edocs/eway/forms/eway.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/requests.h"
#include "edocs/forms/register.h"
#include "entry/forms/register.h"
#include "entry/forms/voucher.h"
#include "entry/names.h"
#include "gst/forms/register.h"
#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/print/forms/gprint1.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/sale_year.h"
#include "ledger/books/forms/actdet.h"
#include "ledger/names.h"
#include "ledger/forms/register.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "support/bill_keys.h"
#include "support/local_server.h"
#include "support/modal.h"
#include "ui_einv.h"
#include "ui_einvapi.h"
#include "ui_eway.h"
#include "ui_ewayapi.h"
#include "ui_gprint1.h"
#include "ui_gstinfo1.h"
#include "ui_gstinv.h"

namespace vemo::edocs {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::alt;
using vemo::testing::current_cell;
using vemo::testing::header;
using vemo::testing::key;
using vemo::testing::line;
using vemo::testing::typed;
using vemo::testing::when_up;
namespace fs = std::filesystem;

// Answers every message box with its first button unless an answer was scripted.
class answering : public runtime::scripted_messages {
 protected:
  // Queues the first button only when no answer is waiting. The tests script a yes just before the
  // PDF question, and that answer is then used as it stands.
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

decimal d(const char* s) { return decimal::parse(s); }

// The year folder, program, services and local server shared by the three tests. The constructor
// fills the masters and settings and registers the sale and e-document forms; each test then opens
// a form by name and drives it from nested handlers.
class sale_road : public ::testing::Test {
 protected:
  // cred is opened from y.program, which works because y is declared before it: members are built
  // in the order of their declaration, whatever the initialiser list says.
  sale_road() : cred(platform::credentials::open(y.program)) {
    platform::application::ensure();
    // These three are settings of the whole process, not of the program object, and are in place
    // before a form is opened.
    base::set_program_folder(y.program);
    base::set_drive_root(y.program);
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    auto& c = y.ctx.company;
    c.org_name = "ALPHA TRADERS";
    c.org_code = "ABC";
    c.org_add1 = "12 MALL ROAD";
    c.org_state = "PUNJAB";
    c.org_place = "LUDHIANA";
    c.org_pin = "141001";
    c.org_stk = "Y";
    y.ctx.year.org_fy = "2024-2025";
    y.ctx.year.org_path = "ABC\\2024\\";

    // E-invoicing starts off and e-way bills on. The e-invoice test turns irn on for itself.
    y.printset({{"prn_dec", value(3)}, {"irn", "N"}, {"eway", "Y"}, {"mul_sr", "N"}});
    y.account("0001", "CASH IN HAND", {{"am_type", "1002"}});
    // This party has a GSTIN and is in the firm's own state, so its bills carry SGST and CGST and
    // not IGST.
    y.account("0100", "BETA METALS",
              {{"am_gstin", "03AABCR1718E1ZL"},
               {"am_state", "Punjab"},
               {"am_add1", "GT ROAD"},
               {"am_town", "JALANDHAR"},
               {"am_pin", "144001"}});
    y.account("0101", "GAMMA STORES",
              {{"am_state", "Punjab"},
               {"am_add1", "MODEL TOWN"},
               {"am_town", "PATIALA"},
               {"am_pin", "147001"}});
    // One account for each code that the sale type below refers to. The voucher check in the first
    // test finds its legs under 0200, 0201 and 0202.
    for (auto [code, name] :
         {std::pair{"0200", "SALES"}, std::pair{"0201", "SGST OUT"}, std::pair{"0202", "CGST OUT"},
          std::pair{"0203", "IGST OUT"}, std::pair{"0204", "CESS OUT"},
          std::pair{"0205", "FREIGHT"}, std::pair{"0206", "ROUND OFF"}, std::pair{"0207", "NCCD"}})
      y.account(code, name, {{"am_type", "1001"}});
    // Intra-state sales are taxed 9 + 9, inter-state ones 18. With round_inv at Y the net is
    // rounded to whole rupees, which the third test relies on.
    y.sale_type("GS", "G", "S",
                {{"gs", "G"},
                 {"sale_ac", "0200"},
                 {"g_sgstcd", "0201"},
                 {"g_cgstcd", "0202"},
                 {"g_igstcd", "0203"},
                 {"g_agstcd", "0204"},
                 {"d_code", "0205"},
                 {"packing", "0205"},
                 {"r_code", "0206"},
                 {"nccd_cd", "0207"},
                 {"round_inv", "Y"},
                 {"rev_chg", "N"},
                 {"g_sgst", d("9")},
                 {"g_cgst", d("9")},
                 {"g_igst", d("18")}});
    // The closing stock of 500 is the starting point for the stock check: a sale of 10 has to
    // leave 490.
    y.area("items").append({{"item_code", "0010"},
                            {"item_desc", "COPPER WIRE"},
                            {"hsn", "7408"},
                            {"item_unit", "KGS"},
                            {"item_rate", d("100")},
                            {"item_oqty", d("500")},
                            {"item_cls", d("500")},
                            {"sgst", d("9")},
                            {"cgst", d("9")},
                            {"igst", d("18")},
                            {"osgst", d("9")},
                            {"ocgst", d("9")},
                            {"oigst", d("18")}});
    y.s->close_all();

    // Both providers' addresses lead to the local server, so requests get the canned answers each
    // test sets and can be read back from it.
    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("einvoice/endpoint", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    // Stored in protected form by the same cred that the services are given. The password contains
    // &, # and +, which have a meaning of their own in a URL.
    ini.set("einvoice/asp_password", {cred.protect("p&s#w+rd")});
    // Built here and not in the member list, because the settings above have to be filled in
    // first.
    sv = std::make_unique<platform::services>(*y.s, cred, ini);
    // Addresses the program wants to open are collected in a list in place of starting a browser.
    sv->host.open_url = [this](const std::string& a) { opened.push_back(a); };
    gst::register_names(prog, *sv);
    register_names(prog, *sv);
  }
  // The body of a destructor runs before the members are destroyed, so forms still left over are
  // deleted while the program, services and session are alive.
  ~sale_road() override {
    vemo::testing::delete_top_levels<platform::form>();
    base::set_drive_root({});
  }

  table::area& area(const char* name) { return data::open(*y.s, name); }
  // Trims the blanks around a column's text so that it compares equal to a plain literal.
  std::string text(table::area& a, const char* col) { return base::alltrim(a.get(col).text()); }
  decimal number(table::area& a, const char* col) { return a.get(col).number(); }
  // The dash sends the text to standard output. If the tool cannot be started the result is empty,
  // and the searches in the text then fail.
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(file), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }

  // Declaration order matters here: prog is built from y and msg, and cred from y. Destruction
  // goes the other way, so sv goes before the settings and credentials it was made from.
  gst::testing::sale_year y{"edocs_road"};
  answering msg;
  platform::program prog{y.ctx, msg};
  vemo::testing::local_server server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> opened;
};

// The handlers are nested as the forms are: menu, entry form, totals, print. Each is registered
// before the key that opens its form, since that key does not return until the form has closed.
TEST_F(sale_road, a_tax_invoice_from_the_menu_to_the_books_the_print_and_the_eway_bill) {
  // The number in this answer is the one expected in the last message and in the stored bill.
  server.answer("/v1.03/dec/ewayapi", R"({"ewayBillNo":331000012345,"ewayBillDate":"05/11/2024"})");
  save_eway_account(*y.s, cred, {"EWBUSER", "pass", "TOKEN-OLD", ""});
  y.s->close_all();
  std::string shown_after_save, shown_after_eway;
  bool posted_form_closed = false;
  when_up<gst::gstform>([&](gst::gstform& menu) {
    when_up<gst::gstinv>([&](gst::gstinv& g) {
      g.set_clock([] { return gst::gstinv::clock_now{11, 30, date(2024, 11, 5)}; });
      alt(Qt::Key_A);
      ASSERT_EQ(g.bill().addmod, 1);
      header(g, {{"dt", "05/11/2024"}, {"bc", "B"}, {"pcode", "0100"}, {"sltype", "GS"}});
      // Once the header is complete the cursor stands in the item cell, which is where the line
      // entry begins.
      ASSERT_EQ(current_cell(g), 2);
      line(g, {{2, "10"}, {7, "10"}});  // item "0010" by its code, 10 kilograms
      QTest::qWait(0);
      // 10 kilograms at 100 make 1000.00, and 9 % SGST with 9 % CGST add 90 each, giving 1180.00.
      EXPECT_EQ(g.ui().amt->text(), "1000.00");
      EXPECT_EQ(g.ui().netamt->text(), "1180.00");

      // F3: the totals form; "Print&Save" posts, then the print form writes the PDF.
      when_up<gst::gstinfo1>([&](gst::gstinfo1& t) {
        when_up<gst::gprint1>([&](gst::gprint1& p) {
          p.ui().pdf->setFocus();
          key(Qt::Key_Space);
          EXPECT_TRUE(p.ui().pdf->isChecked());
          // Queued right before the key that raises the PDF question, so that no earlier message
          // can use it up.
          msg.answer(runtime::choice::yes);
          alt(Qt::Key_S);
          // Sent only while the print form is still up. After it has closed, the key would go to
          // the form behind it.
          if (p.isVisible()) alt(Qt::Key_C);
        });
        EXPECT_TRUE(t.ui().print_save->isEnabled());
        alt(Qt::Key_P);
        // Noted inside the handler, because t may be used only while the totals form exists. It
        // shows that posting closed the form by itself.
        posted_form_closed = !t.isVisible();
      });
      key(Qt::Key_F3);
      EXPECT_EQ(g.bill().addmod, 0);
      // The bill number is taken now and again after the e-way form, to show that the entry form
      // comes back to the same bill.
      shown_after_save = g.ui().num->text().toStdString();

      // "E-WAY BILL" on the stored bill: the e-way form, then the same bill again.
      when_up<eway>([&](eway& e) {
        EXPECT_EQ(e.ui().bill_no->text(), "G1/2024-2025");
        e.ui().vehicle->setFocus();
        typed("PB10AB1234");
        // The provider form opens from the click on the next line, so its handler has to be
        // waiting by then.
        when_up<ewayapi>([&](ewayapi& api) { api.ui().upload->click(); });
        e.ui().make_api->click();
        e.reject();
      });
      ASSERT_TRUE(g.ui().ewaybill->isEnabled());
      g.ui().ewaybill->click();
      shown_after_eway = g.ui().num->text().toStdString();
      // Leaving the entry form lets the menu's Alt+A below return, and rejecting the menu then
      // ends the call to open.
      alt(Qt::Key_E);  // Exit
    });
    alt(Qt::Key_A);
    menu.reject();
  });
  prog.forms().open(gst::names::gstform, nullptr);
  // No message but the PDF question, where the file went and the e-way number:
  // nothing failed on the way.
  std::vector<std::string> said;
  // Boxes are answered automatically, so comparing the whole log is what reveals an unexpected
  // message.
  for (const auto& m : msg.log()) said.push_back(m.text);
  EXPECT_EQ(said, (std::vector<std::string>{
                      "Are You Sure To Make PDF FIle of INVOICE ",
                      "PDF File : " + (y.program / "xlsfile" / "inv-G-1.pdf").string(),
                      "GENERATED EWAY NO:    331000012345"}));
  EXPECT_TRUE(posted_form_closed);
  EXPECT_EQ(shown_after_save, "1");
  EXPECT_EQ(shown_after_eway, "1");

  // The books: the header row, its line, the stock row and one balanced voucher.
  y.s->close_all();
  table::area& bm = area("billmst");
  ASSERT_EQ(bm.reccount(), 1u);
  bm.go_top();
  EXPECT_EQ(text(bm, "im_vr"), "G");
  EXPECT_EQ(number(bm, "im_num"), decimal(1));
  EXPECT_EQ(bm.get("im_date").day(), date(2024, 11, 5));
  EXPECT_EQ(text(bm, "im_ccode"), "0100");
  EXPECT_EQ(text(bm, "im_sltype"), "GS");
  EXPECT_EQ(number(bm, "im_net_amt"), d("1180"));
  EXPECT_EQ(number(bm, "im_sgstamt"), d("90"));
  EXPECT_EQ(text(bm, "im_ok"), "Y");
  // Only the first twelve characters, the e-way number itself, are compared; what may follow them
  // in the column is left open.
  EXPECT_EQ(text(bm, "im_eway").substr(0, 12), "331000012345");
  table::area& lines = area("billdata");
  ASSERT_EQ(lines.reccount(), 1u);
  lines.go_top();
  EXPECT_EQ(text(lines, "id_icode"), "0010");
  EXPECT_EQ(number(lines, "id_qty"), d("10"));
  EXPECT_EQ(number(lines, "id_taxable"), d("1000"));
  table::area& stock = area("mr_trn");
  ASSERT_EQ(stock.reccount(), 1u);
  stock.go_top();
  EXPECT_EQ(text(stock, "mrt_io"), "O");
  EXPECT_EQ(number(stock, "mrt_qty"), d("10"));
  table::area& vou = area("vou_trn");
  decimal dr, cr;
  std::map<std::string, decimal> legs;
  // Sums both sides of the voucher and also each account by side, keyed as code plus D or C. The
  // party's debit of 1180 has to meet credits of 1000 + 90 + 90. A leg that was not posted reads
  // as zero from the map and fails its check.
  vou.scan([&](table::area& v) {
    const decimal amt = v.get("vou_amt").number();
    (text(v, "vou_dc") == "D" ? dr : cr) += amt;
    legs[text(v, "vou_acode") + text(v, "vou_dc")] += amt;
  });
  EXPECT_EQ(dr, cr);
  EXPECT_EQ(dr, d("1180"));
  EXPECT_EQ(legs["0100D"], d("1180"));
  EXPECT_EQ(legs["0200C"], d("1000"));
  EXPECT_EQ(legs["0201C"], d("90"));
  EXPECT_EQ(legs["0202C"], d("90"));
  table::area& items = area("items");
  EXPECT_TRUE(items.locate(
      [](const table::area& a) { return base::alltrim(a.get("item_code").text()) == "0010"; }));
  // The sale takes its quantity off the item's closing stock: 500 - 10.
  EXPECT_EQ(number(items, "item_cls"), d("490"));

  // The PDF of the print form shows the net and its words.
  const fs::path pdf = y.program / "xlsfile" / "inv-G-1.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const std::string shown = pdftotext(pdf.string());
  // Looks for the figure and the words separately, so a layout that lost either one is noticed.
  EXPECT_NE(shown.find("1180.00"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Rupees ONE THOUSAND ONE HUNDRED EIGHTY ONLY"), std::string::npos) << shown;
}

// With e-invoicing on, "Save Only" of a bill to a party with a GSTIN opens the
// e-invoice form, whose provider form stores the IRN and acknowledgement.
TEST_F(sale_road, save_only_opens_the_einvoice_which_stores_the_irn) {
  // Sixty-four characters in two even halves, so a value cut short or shifted on its way into the
  // table would not compare equal.
  const std::string irn = std::string(32, 'a') + std::string(32, 'b');
  // Data is itself a JSON text inside a JSON string, hence the escaped quotes: the reply has to be
  // parsed twice to reach the IRN. The raw string is split in two so that the IRN can be put
  // between the halves.
  server.answer(
      "/eicore/dec/v1.03/Invoice",
      R"({"Status":"1","Data":"{\"AckNo\":112410000012345,\"Irn\":\")" + irn + R"(\"}"})");
  y.printset({{"irn", "Y"}, {"gst_prn", "1Q"}});  // a style that prints the QR picture
  save_account(*y.s, cred,
               {"03AAPFU0939F1ZV", "alpha", "Api&Pass", "TOKEN-OLD", "2099-11-05 10:00:00"},
               save_scope::printset_and_setup2);
  y.s->close_all();
  bool einvoiced = false;
  when_up<gst::gstform>([&](gst::gstform& menu) {
    when_up<gst::gstinv>([&](gst::gstinv& g) {
      g.set_clock([] { return gst::gstinv::clock_now{11, 30, date(2024, 11, 5)}; });
      alt(Qt::Key_A);
      header(g, {{"dt", "05/11/2024"}, {"bc", "B"}, {"pcode", "0100"}, {"sltype", "GS"}});
      line(g, {{2, "10"}, {7, "2"}});
      when_up<gst::gstinfo1>([&](gst::gstinfo1&) {
        // Saving itself brings up the e-invoice form, so its handler is registered inside that of
        // the totals form, ahead of Alt+S.
        when_up<einv>([&](einv& e) {
          EXPECT_EQ(e.ui().bill_no->text(), "G1/2024-2025");
          when_up<einvapi>([](einvapi& api) { api.ui().upload->click(); });
          e.ui().generate_api->click();
          // Compared after the provider form has closed, when the e-invoice form shows what came
          // back. The flag stays false if either form never opened or the IRN differs.
          einvoiced = e.ui().irn->text().toStdString() == irn;
          e.reject();
        });
        alt(Qt::Key_S);  // "Save Only"
      });
      key(Qt::Key_F3);
      EXPECT_EQ(g.bill().addmod, 0);
      // The entry form's Print: the PDF carries the QR picture of the IRN.
      when_up<gst::gprint1>([&](gst::gprint1& p) {
        p.ui().pdf->setFocus();
        key(Qt::Key_Space);
        msg.answer(runtime::choice::yes);
        alt(Qt::Key_S);
        if (p.isVisible()) alt(Qt::Key_C);
      });
      alt(Qt::Key_P);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_A);
    menu.reject();
  });
  prog.forms().open(gst::names::gstform, nullptr);
  EXPECT_TRUE(einvoiced);
  y.s->close_all();
  table::area& bm = area("billmst");
  bm.go_top();
  // 2 kilograms at 100 with 18 % tax: 200 + 36.
  EXPECT_EQ(number(bm, "im_net_amt"), d("236"));
  EXPECT_EQ(text(bm, "im_irn"), irn);
  EXPECT_EQ(text(bm, "im_irnack"), "112410000012345");

  // The uploaded document validates against schema 1.1.
  std::string body;
  // Goes through all requests the server saw and keeps the body of the last one sent to the
  // invoice address.
  for (const auto& r : server.seen())
    if (r.path == "/eicore/dec/v1.03/Invoice") body = r.body;
  const fs::path doc = y.program / "uploaded.json";
  // The unnamed stream is closed at the end of this statement, so the file is complete before the
  // validator reads it.
  std::ofstream(doc, std::ios::binary) << body;
  EXPECT_EQ(vemo::testing::validate_einvoices({doc.string()}),
            (std::vector<std::string>{"ok " + doc.string()}));

  // The QR picture read back from the invoice PDF decodes to the IRN.
  const fs::path pdf = y.program / "xlsfile" / "inv-G-1.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const fs::path images = y.program / "pdfimages";
  // The folder has to exist before the images are extracted, as pdfimages is given only a name
  // prefix inside it.
  fs::create_directories(images);
  QProcess extract;
  extract.start("pdfimages", {"-png", QString::fromStdString(pdf.string()),
                              QString::fromStdString((images / "img").string())});
  ASSERT_TRUE(extract.waitForFinished(30000));
  std::string decoded;
  // The PDF may hold other pictures as well. Each is read in turn and the readings are joined, so
  // it is enough that one of them gives the IRN.
  for (const auto& f : fs::directory_iterator(images)) {
    QProcess zbar;
    zbar.start("zbarimg", {"-q", "--raw", QString::fromStdString(f.path().string())});
    zbar.waitForFinished(30000);
    decoded += zbar.readAllStandardOutput().toStdString();
  }
  EXPECT_NE(decoded.find(irn), std::string::npos) << decoded;
}

// A sale with freight and paise saved from the totals form, a cash receipt and a
// journal from the party through voucher entry, all by keys; the party's
// statement lists the three documents with the running balance.
TEST_F(sale_road, a_sale_a_receipt_and_a_journal_in_the_party_statement) {
  // The fixture registers only the sale and e-document forms; voucher entry and the statement have
  // to be added before they are opened by name.
  entry::register_names(prog, *sv);
  ledger::register_names(prog, *sv);
  y.ctx.user.org_new = y.ctx.user.org_mod = y.ctx.user.org_del = "Y";
  y.s->close_all();
  when_up<gst::gstform>([&](gst::gstform& menu) {
    when_up<gst::gstinv>([&](gst::gstinv& g) {
      g.set_clock([] { return gst::gstinv::clock_now{11, 30, date(2024, 11, 5)}; });
      alt(Qt::Key_A);
      header(g, {{"dt", "05/11/2024"}, {"bc", "B"}, {"pcode", "0100"}, {"sltype", "GS"}});
      // Cell 9 overrides the item's own rate of 100.
      line(g, {{2, "10"}, {7, "3"}, {9, "33.33"}});  // 99.99 at 18 %
      QTest::qWait(0);
      when_up<gst::gstinfo1>([&](gst::gstinfo1& t) {
        // The freight is typed into the totals form before saving, and is expected unchanged in
        // im_frtamt.
        t.ui().focamt->setFocus();
        typed("500");
        alt(Qt::Key_S);  // Save Only
      });
      key(Qt::Key_F3);
      EXPECT_EQ(g.bill().addmod, 0);
      alt(Qt::Key_E);
    });
    alt(Qt::Key_A);
    menu.reject();
  });
  prog.forms().open(gst::names::gstform, nullptr);
  table::area& bm = area("billmst");
  ASSERT_EQ(bm.reccount(), 1u);
  bm.go_top();
  const decimal net = number(bm, "im_net_amt");
  EXPECT_EQ(number(bm, "im_frtamt"), d("500"));
  EXPECT_EQ(net, base::round(net, 0)) << "rounded to rupees";
  // Goods of 99.99 and freight of 500 make 599.99, which would round to 600 without tax. A net
  // above 600 therefore shows that tax was added. The figure is kept in net, as the balances below
  // start from it.
  EXPECT_GT(net, d("600"));
  y.s->close_all();

  // A cash receipt of 200 and a journal of 100 from the party.
  when_up<entry::voucher>([&](entry::voucher& v) {
    // Both vouchers begin with the same keys and part only at the end. The receipt has one typed
    // leg and is saved with F3. The journal needs a second leg of the same amount on the other
    // side, and is saved as soon as it balances.
    for (auto [type, amount] : {std::pair{"C", "200"}, std::pair{"J", "100"}}) {
      alt(Qt::Key_A);
      typed("06/11/2024");
      typed(type);
      typed("100");  // the party
      typed("received");
      typed("");      // no debit
      typed(amount);  // credit
      if (std::string(type) == "J") {
        typed("206");
        typed("adjusted");
        typed(amount);  // debit: balanced, saved
      } else {
        key(Qt::Key_F3);
      }
      // A save starts another new entry at once, and Escape leaves that one so the next pass can
      // begin with Alt+A.
      key(Qt::Key_Escape);
    }
    v.reject();
  });
  prog.forms().open(entry::names::voucher, nullptr, {});
  // The log runs from the start of the test, so this also shows that the sale raised no message.
  // Each voucher accounts for three: the entry begun, the record saved and the next entry begun.
  std::vector<std::string> said;
  for (const auto& m : msg.log()) said.push_back(m.text);
  // Each save begins the next entry; nothing failed on the way.
  EXPECT_EQ(said, (std::vector<std::string>{"New Entry", "Record Saved....", "New Entry",
                                            "New Entry", "Record Saved....", "New Entry"}));

  // The party's statement: the sale, the receipt and the journal, each moving
  // the running balance.
  std::vector<std::tuple<std::string, decimal, decimal, decimal, std::string>> rows;
  when_up<ledger::books::actdet>([&](ledger::books::actdet& a) {
    // find looks up the statement's working table, which is read while the form is still up. The
    // values are copied into rows for the checks made after it has closed.
    table::area& l = *y.s->find("tmplgr");
    l.scan([&](table::area& r) {
      rows.emplace_back(text(r, "type"), number(r, "dr"), number(r, "cr"), number(r, "netbal"),
                        text(r, "dc"));
    });
    a.reject();
  });
  prog.forms().open(ledger::names::actdet, nullptr,
                    {"0100", y.ctx.year.org_fdt, y.ctx.year.org_end});
  // Stops the test here on a shorter list, before the lines below index into it.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(std::get<1>(rows[0]), net);
  EXPECT_EQ(std::get<3>(rows[0]), net);
  EXPECT_EQ(std::get<0>(rows[1]), "CV");
  EXPECT_EQ(std::get<0>(rows[2]), "JV");
  EXPECT_EQ(std::get<2>(rows[1]), d("200"));
  // The balance falls by each credit in turn: with a net of 700, say, it would run 700, 500, 400.
  // As the net is above 600, the party still owes at the end and the last row is marked DR.
  EXPECT_EQ(std::get<3>(rows[1]), net - d("200"));
  EXPECT_EQ(std::get<2>(rows[2]), d("100"));
  EXPECT_EQ(std::get<3>(rows[2]), net - d("300"));
  EXPECT_EQ(std::get<4>(rows[2]), "DR");
}

}  // namespace
}  // namespace vemo::edocs
