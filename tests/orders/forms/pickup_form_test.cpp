// The item pickup report form: its outputs, its field checks, the invoice form's
// link to it, and the road by keys from a GST bill through the report and the
// list of bills to the packing list print of an export bill.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>

#include "base/paths.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/names.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/sale_year.h"
#include "gst/side/forms/packing_forms.h"
#include "gst/side/forms/register_side.h"
#include "orders/forms/register.h"
#include "orders/names.h"
#include "orders/pickup/forms/challan_form.h"
#include "output/forms/psf.h"
#include "output/forms/viewers.h"
#include "output/names.h"
#include "platform/forms/application.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/report_paint.h"
#include "platform/report_layout.h"
#include "platform/report_text.h"
#include "runtime/scripted_messages.h"
#include "support/keys.h"
#include "support/modal.h"
#include "support/pdf_text.h"
#include "support/sheet_cells.h"
#include "ui_challan.h"
#include "ui_gstinv.h"
#include "ui_prnpsf.h"

namespace vemo::orders::pickup {
namespace {

namespace fs = std::filesystem;
using base::date;
using base::decimal;
using table::value;
using vemo::testing::alt;
using vemo::testing::focused;
using vemo::testing::key;
using vemo::testing::typed;
using vemo::testing::when_up;

// Answers every message box with its first button.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

struct made {
  std::string how;  // "preview", "pdf", "print", "show"
  std::string title_or_path;
  size_t pages = 0;
  std::string text;
};

class pickup_form : public ::testing::Test {
 protected:
  pickup_form() {
    platform::application::ensure();
    base::set_program_folder(y.program);
    base::set_report_folder(y.program / "reports");
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    y.ctx.company.org_name = "ALPHA TRADERS";
    y.ctx.company.org_stk = "Y";
    gst::print_outputs out;
    out.preview = [this](const platform::report_document& d, const std::string& title) {
      docs.push_back({"preview", title, d.pages.size(), joined(d)});
    };
    out.pdf = [this](const platform::report_document& d, const std::string& path) {
      docs.push_back({"pdf", path, d.pages.size(), joined(d)});
      platform::write_report_pdf(d, path);
    };
    out.show = [this](const std::string& path) { docs.push_back({"show", path, 0, {}}); };
    register_pickup(prog, *y.s, out);
    prog.forms().add_form(output::names::prnpsf,
                          [](platform::program& p, const int& start, int& choice) {
                            choice = start;
                            return new output::prnpsf(p, choice);
                          });
    prog.forms().add_form(output::names::viewbill,
                          [this](platform::program& p) { return new output::viewbill(p, *y.s); });
    y.account("0100", "RAM TRADERS", {{"am_gstin", "03AAACL1111A1Z1"}, {"am_state", "Punjab"}});
    y.area("actmst").append(
        {{"am_code", "0001"}, {"am_name", "CASH IN HAND"}, {"am_type", "1002"}});
    y.sale_type("GS", "G", "S");
    y.area("items").append(
        {{"item_code", "0010"}, {"item_desc", "COPPER WIRE"}, {"item_grpnm", "WIRES"}});
    for (long n = 38; n <= 42; ++n) {
      y.bill("G", n, date(2024, 6, 3),
             {{"im_ccode", "0100"}, {"im_sltype", "GS"}, {"im_net_amt", decimal(int(n))}});
      y.area("billdata")
          .append({{"id_vr", "G"},
                   {"id_sr", " "},
                   {"id_num", value(static_cast<long long>(n))},
                   {"id_date", date(2024, 6, 3)},
                   {"id_icode", "0010"},
                   {"id_mrp", decimal(100)},
                   {"id_qty", decimal(2)},
                   {"id_amt", decimal(int(n))}});
    }
    y.ctx.doc.vr = "G";
    y.ctx.doc.invsr = " ";
    y.ctx.doc.showdet = 1;
  }
  ~pickup_form() override {
    vemo::testing::close_top_levels();
    base::set_program_folder({});
    base::set_report_folder({});
  }
  static std::string joined(const platform::report_document& d) {
    std::string t;
    for (size_t p = 0; p < d.pages.size(); ++p)
      for (const auto& x : d.texts(p)) t += x + "\n";
    return t;
  }
  // The choice of the print options dialog, taken by its access key once it is up.
  static void answer_psf(Qt::Key k) {
    when_up<output::prnpsf>([k](output::prnpsf&) { alt(k); });
  }
  fs::path report_file() const { return platform::report_path("CHALLAN", "PRN"); }
  // Opens `challan` as the invoice form's link does, runs `act` on it and closes it.
  void with_form(const std::function<void(challan_form&)>& act) {
    vemo::testing::when_modal([&act](QWidget* w) {
      auto* f = dynamic_cast<challan_form*>(w);
      ASSERT_TRUE(f);
      vemo::testing::close_on_exit guard{w};
      act(*f);
      f->ui().close->click();
    });
    prog.forms().open(gst::names::challan, nullptr);
  }
  // The bill billmst stands on, with the order and filter of the invoice form.
  void on_bill(long num) {
    table::area& bm = y.area("billmst");
    data::set_order(bm, "imvrnum");
    bm.set_filter([](const table::area& a) { return a.text("im_vr") == "G"; });
    bm.seek(value("G" + base::padl(std::to_string(num), 5)));
  }
  gst::gstinv& invoice(const std::string& kind, long num = 0) {
    table::area& bm = y.area("billmst");
    data::set_order(bm, "imvrnum");
    bm.go_bottom();
    gst::create_tmpbill(*y.s, gst::sale_layout_of(kind));
    y.ctx.doc.vr = kind;
    inv = std::make_unique<gst::gstinv>(prog, *y.s, num, QStringList{"calc-program", "-x"});
    inv->show();
    inv->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(inv.get()));
    return *inv;
  }

  gst::testing::sale_year y{"orders_pickupf"};
  answering msg;
  platform::program prog{y.ctx, msg};
  std::vector<made> docs;
  std::unique_ptr<gst::gstinv> inv;
};

void bill_numbers(challan_form& f, long from, long to) {
  f.ui().billwise->setChecked(true);
  f.ui().frombno->setText(QString::number(from));
  f.ui().tobno->setText(QString::number(to));
}

// Each choice of the print options after "Item Pickup Report": the layout
// previewed, pickup.pdf and pickup.xlsx written and read back, the viewer with
// the file's lines, and nothing.
TEST_F(pickup_form, item_report_to_each_output) {
  on_bill(40);
  const fs::path pdf = y.program / "xlsfile" / "pickup.pdf";
  const fs::path xlsx = y.program / "xlsfile" / "pickup.xlsx";
  struct kase {
    Qt::Key key;
    std::vector<std::string> made;
  };
  for (const kase& k : std::vector<kase>{{Qt::Key_P, {"preview"}},
                                         {Qt::Key_D, {"pdf", "show"}},
                                         {Qt::Key_E, {"show"}},
                                         {Qt::Key_C, {}}}) {
    docs.clear();
    with_form([&](challan_form& f) {
      bill_numbers(f, 38, 41);
      answer_psf(k.key);
      f.item_report();
      EXPECT_TRUE(f.isVisible());  // the form stays open
    });
    std::vector<std::string> how;
    for (const made& m : docs) how.push_back(m.how);
    EXPECT_EQ(how, k.made) << k.key;
    if (k.key == Qt::Key_P) {
      EXPECT_NE(docs[0].text.find("|   1 |0010 | COPPER WIRE"), std::string::npos);
      EXPECT_NE(
          docs[0].text.find(
              "|                            TOTAL                |        |     8 |      158.00|"),
          std::string::npos);
    }
    if (k.key == Qt::Key_D) {
      EXPECT_EQ(fs::path(docs[0].title_or_path), pdf);
      EXPECT_EQ(fs::path(docs[1].title_or_path), pdf);
      EXPECT_NE(vemo::testing::pdf_text(pdf).find("COPPER WIRE"), std::string::npos);
    }
    if (k.key == Qt::Key_E) {
      EXPECT_EQ(fs::path(docs[0].title_or_path), xlsx);
      bool found = false;
      for (const auto& [cell, v] : vemo::testing::sheet_cells(xlsx))
        found = found || v.find("|   1 |0010 | COPPER WIRE") == 0;
      EXPECT_TRUE(found);
    }
  }
  // The file is in the report folder; billmst is on the bill it stood on.
  EXPECT_TRUE(fs::exists(report_file()));
  EXPECT_EQ(y.area("billmst").number("im_num").to_ll(), 40);
}

TEST_F(pickup_form, the_viewer_shows_the_lines_of_the_file) {
  on_bill(40);
  std::vector<std::string> viewed;
  with_form([&](challan_form& f) {
    bill_numbers(f, 38, 42);
    when_up<output::prnpsf>([](output::prnpsf& p) { p.ui().ms_word->click(); });
    when_up<output::viewbill>([&](output::viewbill& v) {
      for (int r = 0; r < v.rows()->rowCount(); ++r)
        viewed.push_back(base::rtrim(
            v.rows()->data(v.rows()->index(r, 0), Qt::DisplayRole).toString().toStdString()));
      v.close();
    });
    f.item_report();
  });
  std::vector<std::string> lines;
  for (const std::string& l : platform::read_report_lines(report_file().string()))
    lines.push_back(base::rtrim(l));
  EXPECT_EQ(viewed, lines);
  EXPECT_GT(lines.size(), 10u);
}

// "List of Bills": the bills previewed; "MS Word" shows nothing.
TEST_F(pickup_form, list_of_bills) {
  on_bill(40);
  with_form([&](challan_form& f) {
    bill_numbers(f, 39, 40);
    answer_psf(Qt::Key_P);
    f.list_bills();
    when_up<output::prnpsf>([](output::prnpsf& p) { p.ui().ms_word->click(); });
    f.list_bills();
  });
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0].how, "preview");
  EXPECT_NE(docs[0].text.find("RAM TRADERS"), std::string::npos);
  EXPECT_NE(docs[0].text.find("G-39"), std::string::npos);
  EXPECT_EQ(y.s->select("tmpbi").reccount(), 2u);
}

// Leaving "TO" below "From Bno." and a date out of the year keep the cursor.
TEST_F(pickup_form, range_and_date_checks_keep_the_cursor) {
  on_bill(40);
  with_form([&](challan_form& f) {
    f.ui().frombno->setText("10");
    f.ui().tobno->setFocus();
    typed("5");
    EXPECT_EQ(focused(), "tobno");
    typed("12");
    EXPECT_EQ(focused(), "bdate");
    typed("01/04/2025");
    EXPECT_EQ(focused(), "bdate");
    typed("03/06/2024");
    EXPECT_NE(focused(), "bdate");
  });
  std::vector<std::string> boxes;
  for (const auto& m : msg.log())
    if (m.what == runtime::shown::kind::box) boxes.push_back(m.text);
  EXPECT_EQ(boxes,
            (std::vector<std::string>{"Invalid Invoice Range", "Date is out of Financial Yar"}));
}

// The choice sets the date: today (capped at the year's end), disabled for bill
// numbers; at first it is the date of the bill billmst stands on.
TEST_F(pickup_form, the_date_follows_the_choice) {
  on_bill(40);
  y.ctx.year.org_end = date(2025, 3, 31);
  with_form([&](challan_form& f) {
    const base::date today = base::date::today();
    const base::date capped = date(2025, 3, 31) < today ? date(2025, 3, 31) : today;
    if (!(date(2025, 3, 31) < today)) {
      EXPECT_EQ(f.ui().bdate->text().toStdString(), "03/06/2024");
    }
    f.ui().billwise->setChecked(true);
    EXPECT_EQ(f.ui().bdate->text().toStdString(), capped.dmy());
    EXPECT_FALSE(f.ui().bdate->isEnabled());
    f.ui().datewise->setChecked(true);
    EXPECT_TRUE(f.ui().bdate->isEnabled());
  });
}

// "Selective": the agents by code in "Agent Master"; the one taken leaves out the
// bills of the others.
TEST_F(pickup_form, a_selective_agent) {
  on_bill(40);
  auto& agt = y.area("agtmst");
  agt.append({{"agt_code", "A2"}, {"agt_name", "SECOND AGENT"}});
  agt.append({{"agt_code", "A1"}, {"agt_name", "FIRST AGENT"}});
  table::area& bm = y.area("billmst");
  for (bm.go_top(); !bm.eof(); bm.skip())
    bm.replace("im_agcode", value(bm.number("im_num").to_ll() == 39 ? "A2" : "A1"));
  on_bill(40);
  std::vector<std::string> listed;
  with_form([&](challan_form& f) {
    when_up<platform::choice_list>([&](platform::choice_list& l) {
      EXPECT_EQ(l.windowTitle().toStdString(), "Agent Master");
      for (int i = 0; i < l.list()->count(); ++i)
        listed.push_back(l.list()->item(i)->text().toStdString());
      key(Qt::Key_Down);
      key(Qt::Key_Return);
    });
    f.ui().selagt->click();
    EXPECT_EQ(f.ui().agtname->text().toStdString(), "SECOND AGENT");
    EXPECT_EQ(f.chosen().pagtcd, "A2");
    bill_numbers(f, 38, 42);
    answer_psf(Qt::Key_C);
    f.list_bills();
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"FIRST AGENT", "SECOND AGENT"}));
  EXPECT_EQ(y.s->select("tmpbi").reccount(), 1u);  // bill 39 alone
}

// On the invoice form by keys: bill 40 shown, "Item Pickup Detail", a report,
// Close, then Next shows bill 41.
TEST_F(pickup_form, the_invoice_form_keeps_its_bill) {
  gst::gstinv& g = invoice("G", 40);
  ASSERT_EQ(g.ui().num->text().toStdString(), "40");
  ASSERT_TRUE(g.ui().pickup->isEnabled());
  when_up<challan_form>([&](challan_form&) {
    answer_psf(Qt::Key_P);
    alt(Qt::Key_I);
    alt(Qt::Key_C);
  });
  g.ui().pickup->setFocus();
  key(Qt::Key_Return);
  ASSERT_EQ(docs.size(), 1u);
  alt(Qt::Key_N);
  EXPECT_EQ(g.ui().num->text().toStdString(), "41");
}

// The road, keys only: on a GST bill, Tab to "Item Pickup Detail", Enter, "Bill
// No. Wise" with 1 to 20, Alt+I and "Preview", Alt+L and "PDF"; then the export
// packing list of an export bill, Print, "Copy" 2 and Alt+P to a file printer.
TEST_F(pickup_form, road_by_keys) {
  std::vector<size_t> printed;
  const fs::path printer_file = y.program / "printer.pdf";
  gst::side::doc_outputs dout;
  dout.print = [&](const platform::report_document& d) {
    printed.push_back(d.pages.size());
    platform::write_report_pdf(d, printer_file.string());
  };
  dout.preview = [](const platform::report_document&, const std::string&) {};
  dout.pdf = [](const platform::report_document&, const std::string&) {};
  gst::side::register_side(prog, *y.s, dout);
  for (long n : {5, 6}) {
    y.bill("G", n, date(2024, 5, 3), {{"im_ccode", "0100"}, {"im_sltype", "GS"}});
    y.area("billdata")
        .append({{"id_vr", "G"},
                 {"id_num", value(static_cast<long long>(n))},
                 {"id_icode", "0010"},
                 {"id_qty", decimal(2)},
                 {"id_amt", decimal(int(n))}});
  }
  gst::gstinv& g = invoice("G", 40);
  for (int guard = 0; guard < 80 && focused() != "pickup"; ++guard) key(Qt::Key_Tab);
  ASSERT_EQ(focused(), "pickup");
  bool reported = false;
  when_up<challan_form>([&](challan_form& f) {
    EXPECT_EQ(focused(), "series");
    typed("");
    typed("1");
    typed("20");
    EXPECT_EQ(focused(), "bdate");
    key(Qt::Key_Tab);  // Salesman: ALL
    key(Qt::Key_Tab);  // Choice: "Bill No. Wise"
    EXPECT_EQ(focused(), "billwise");
    key(Qt::Key_Space);
    EXPECT_TRUE(f.ui().billwise->isChecked());
    EXPECT_FALSE(f.ui().bdate->isEnabled());
    answer_psf(Qt::Key_P);
    alt(Qt::Key_I);
    when_up<output::prnpsf>([](output::prnpsf&) { alt(Qt::Key_D); });
    alt(Qt::Key_L);
    reported = true;
    key(Qt::Key_Escape);
  });
  key(Qt::Key_Return);
  ASSERT_TRUE(reported);
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[0].how, "preview");
  EXPECT_NE(docs[0].text.find("|     4 |       11.00|"), std::string::npos);  // bills 5 and 6
  EXPECT_EQ(docs[1].how, "pdf");
  EXPECT_NE(vemo::testing::pdf_text(docs[1].title_or_path).find("RAM TRADERS"), std::string::npos);
  EXPECT_EQ(g.ui().num->text().toStdString(), "40");
  inv.reset();

  // The export bill's packing list.
  y.sale_type("EX", "P", "I", {{"pack_list", "Y"}});
  y.bill("P", 12, date(2024, 6, 5), {{"im_ccode", "0100"}, {"im_sltype", "EX"}});
  gst::gstinv& p = invoice("P", 12);
  ASSERT_EQ(p.ui().num->text().toStdString(), "12");
  when_up<gst::side::exppack>([&](gst::side::exppack&) {
    when_up<gst::side::packprn>([&](gst::side::packprn&) {
      EXPECT_EQ(focused(), "copy");
      typed("2");
      alt(Qt::Key_P);
      key(Qt::Key_Escape);
    });
    alt(Qt::Key_P);
    key(Qt::Key_Escape);
  });
  alt(Qt::Key_K);
  EXPECT_EQ(printed, (std::vector<size_t>{2}));  // two copies, one page each
  EXPECT_TRUE(fs::exists(printer_file));
}

TEST_F(pickup_form, the_form_fits_a_1366_by_728_screen) {
  on_bill(40);
  challan_form f(prog, *y.s, {});
  const QSize at = f.sizeHint().expandedTo(f.minimumSize());
  EXPECT_LE(at.width(), 1366);
  EXPECT_LE(at.height(), 728);
  EXPECT_EQ(f.windowTitle().toStdString(), "ITEM PICKUP REPORT");
}

// The older bill form's report, opened by its name on the context that form
// leaves: "MS Word" shows the file (with the time line) in the viewer, "List of
// Bills" rewrites it and shows nothing there, and billmst is left on the kind
// and series, on its lowest bill.
TEST_F(pickup_form, the_older_bill_forms_report_by_name) {
  on_bill(40);
  std::vector<std::string> viewed;
  vemo::testing::when_modal([&](QWidget* w) {
    auto* f = dynamic_cast<challan_form*>(w);
    ASSERT_TRUE(f);
    vemo::testing::close_on_exit guard{w};
    EXPECT_EQ(f->windowTitle(), "ITEM PICKUP REPORT");
    bill_numbers(*f, 38, 42);
    when_up<output::prnpsf>([](output::prnpsf& p) { p.ui().ms_word->click(); });
    when_up<output::viewbill>([&](output::viewbill& v) {
      for (int r = 0; r < v.rows()->rowCount(); ++r)
        viewed.push_back(base::rtrim(
            v.rows()->data(v.rows()->index(r, 0), Qt::DisplayRole).toString().toStdString()));
      v.close();
    });
    f->item_report();
    fs::remove(report_file());
    when_up<output::prnpsf>([](output::prnpsf& p) { p.ui().ms_word->click(); });
    f->list_bills();
    f->ui().close->click();
  });
  prog.forms().open(names::challan2, nullptr);
  ASSERT_GT(viewed.size(), 7u);
  EXPECT_EQ(viewed[6].rfind("            Bill From : G From     0 TO     0  Time ", 0), 0u) << viewed[6];
  EXPECT_TRUE(docs.empty());
  EXPECT_TRUE(fs::exists(report_file()));
  table::area& bm = y.area("billmst");
  EXPECT_EQ(bm.number("im_num").to_ll(), 38);
  EXPECT_EQ(bm.count_visible(), 5u);
}

}  // namespace
}  // namespace vemo::orders::pickup
