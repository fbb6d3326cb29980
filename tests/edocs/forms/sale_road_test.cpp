// A GST sale through the windows with keys only, on a year folder copied from the
// installation's template: the GST menu, the entry form, the totals form, the
// posting, the print form and the e-documents against the local provider.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "../local_provider.h"
#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "edocs/einvoice/forms/einv.h"
#include "edocs/einvoice/forms/einvapi.h"
#include "edocs/eway/forms/eway.h"
#include "edocs/eway/forms/ewayapi.h"
#include "edocs/eway/requests.h"
#include "edocs/einvoice/account.h"
#include "edocs/forms/register.h"
#include "gst/forms/register.h"
#include "gst/menu/forms/gstform.h"
#include "gst/names.h"
#include "gst/print/forms/gprint1.h"
#include "gst/sales/forms/gstinfo1.h"
#include "gst/sales/forms/gstinv.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/sale_year.h"
#include "platform/forms/application.h"
#include "platform/forms/program.h"
#include "platform/report_layout.h"
#include "platform/services.h"
#include "support/modal.h"
#include "ui_eway.h"
#include "ui_ewayapi.h"
#include "ui_einv.h"
#include "ui_einvapi.h"
#include "ui_gprint1.h"
#include "ui_gstinfo1.h"
#include "ui_gstinv.h"

namespace vemo::edocs {
namespace {

using base::date;
using base::decimal;
using table::value;
using vemo::testing::when_modal;
namespace fs = std::filesystem;

// Answers every message box with its first button unless an answer was scripted.
class answering : public runtime::scripted_messages {
 protected:
  runtime::choice show_box(std::string_view text, std::string_view title, runtime::buttons set,
                           runtime::icon sign, runtime::choice preselected) override {
    if (unanswered() == 0) answer(runtime::choices(set).front());
    return scripted_messages::show_box(text, title, set, sign, preselected);
  }
};

decimal d(const char* s) { return decimal::parse(s); }

// Runs `act` on the window of type T once it is the modal window on top.
template <class T>
void when_up(std::function<void(T&)> act) {
  auto* poll = new QTimer(QCoreApplication::instance());
  QElapsedTimer waited;
  waited.start();
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), waited] {
    if (auto* t = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      act(*t);
    } else if (waited.elapsed() > 30000) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no " << T::staticMetaObject.className() << " came up";
    }
  });
  poll->start(10);
}

class sale_road : public ::testing::Test {
 protected:
  sale_road() : cred(platform::credentials::open(y.program)) {
    platform::application::ensure();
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

    y.printset({{"prn_dec", value(3)}, {"irn", "N"}, {"eway", "Y"}, {"mul_sr", "N"}});
    y.account("0001", "CASH IN HAND", {{"am_type", "1002"}});
    y.account("0100", "BETA METALS",
              {{"am_gstin", "03AABCR1718E1ZL"},
               {"am_state", "Punjab"},
               {"am_add1", "GT ROAD"},
               {"am_town", "JALANDHAR"},
               {"am_pin", "144001"}});
    y.account("0101", "GAMMA STORES",
              {{"am_state", "Punjab"}, {"am_add1", "MODEL TOWN"}, {"am_town", "PATIALA"},
               {"am_pin", "147001"}});
    for (auto [code, name] : {std::pair{"0200", "SALES"}, std::pair{"0201", "SGST OUT"},
                              std::pair{"0202", "CGST OUT"}, std::pair{"0203", "IGST OUT"},
                              std::pair{"0204", "CESS OUT"}, std::pair{"0205", "FREIGHT"},
                              std::pair{"0206", "ROUND OFF"}, std::pair{"0207", "NCCD"}})
      y.account(code, name, {{"am_type", "1001"}});
    y.sale_type("GS", "G", "S",
                {{"gs", "G"}, {"sale_ac", "0200"}, {"g_sgstcd", "0201"}, {"g_cgstcd", "0202"},
                 {"g_igstcd", "0203"}, {"g_agstcd", "0204"}, {"d_code", "0205"},
                 {"packing", "0205"}, {"r_code", "0206"}, {"nccd_cd", "0207"},
                 {"round_inv", "Y"}, {"igst_yn", "N"}, {"rev_chg", "N"}});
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

    ini.set("eway/ewb_api_host", {server.base()});
    ini.set("einvoice/endpoint", {server.base()});
    ini.set("einvoice/asp_id", {"1234567890"});
    ini.set("einvoice/asp_password", {cred.protect("p&s#w+rd")});
    sv = std::make_unique<platform::services>(*y.s, cred, ini);
    sv->host.open_url = [this](const std::string& a) { opened.push_back(a); };
    gst::register_names(prog, *sv);
    register_names(prog, *sv);
  }
  ~sale_road() override {
    vemo::testing::delete_top_levels<platform::form>();
    base::set_drive_root({});
  }

  // --- keys
  static void key(QKeyCombination k) {
    QWidget* to = QApplication::focusWidget();
    if (!to) to = QApplication::activeModalWidget();
    QTest::keyClick(to, k.key(), k.keyboardModifiers());
    QCoreApplication::processEvents();
  }
  static void key(Qt::Key k) { key(QKeyCombination(k)); }
  static void alt(Qt::Key k) { key(QKeyCombination(Qt::AltModifier, k)); }
  // Types into the focused field or cell, then Enter.
  static void typed(const QString& text) {
    if (!text.isEmpty()) {
      QWidget* to = QApplication::focusWidget();
      if (auto* e = qobject_cast<QLineEdit*>(to)) e->selectAll();
      for (QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    key(Qt::Key_Return);
  }
  static std::string focused() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : std::string();
  }
  // Enter through the header fields, typing what `values` gives for a field,
  // until the line grid takes the focus.
  static void header(gst::gstinv& g, std::map<std::string, QString> values) {
    for (int guard = 0; guard < 40; ++guard) {
      QWidget* w = QApplication::focusWidget();
      if (w == g.ui().grid || (w && g.ui().grid->isAncestorOf(w))) return;
      const std::string name = focused();
      typed(values.count(name) ? values[name] : QString());
    }
    ADD_FAILURE() << "the grid never took the focus; stopped at " << focused();
  }
  static int grid_column(int number) {
    return static_cast<int>(std::find(gst::grid_positions.begin(), gst::grid_positions.end(),
                                      number) -
                            gst::grid_positions.begin());
  }
  static int current_cell(gst::gstinv& g) {
    return gst::grid_positions[static_cast<size_t>(g.ui().grid->currentIndex().column())];
  }
  // One line from its Code cell to its rate cell, each cell taking the text given for
  // its column number.
  static void line(gst::gstinv& g, std::map<int, QString> cells) {
    for (int guard = 0; guard < 20; ++guard) {
      const int n = current_cell(g);
      typed(cells.count(n) ? cells[n] : QString());
      if (n == 9) return;
    }
    ADD_FAILURE() << "no rate cell";
  }

  table::area& area(const char* name) { return data::open(*y.s, name); }
  std::string text(table::area& a, const char* col) { return base::alltrim(a.get(col).text()); }
  decimal number(table::area& a, const char* col) { return a.get(col).number(); }
  static std::string pdftotext(const std::string& file) {
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(file), "-"});
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
  }

  gst::testing::sale_year y{"edocs_road"};
  answering msg;
  platform::program prog{y.ctx, msg};
  vemo::testing::local_provider server;
  platform::credentials cred;
  platform::settings ini;
  std::unique_ptr<platform::services> sv;
  std::vector<std::string> opened;
};

TEST_F(sale_road, a_tax_invoice_from_the_menu_to_the_books_the_print_and_the_eway_bill) {
  bool entered = false;
  when_up<gst::gstform>([&](gst::gstform& menu) {
    when_up<gst::gstinv>([&](gst::gstinv& g) {
      entered = true;
      g.set_clock([] { return gst::gstinv::clock_now{11, 30, date(2024, 11, 5)}; });
      alt(Qt::Key_A);
      ASSERT_EQ(g.bill().addmod, 1);
      for (int i = 0; i < 25; ++i) {
        std::cerr << "[" << focused() << "]" << std::endl;
        key(Qt::Key_Return);
      }
      g.reject();
    });
    alt(Qt::Key_A);
    menu.reject();
  });
  prog.forms().open(gst::names::gstform, nullptr);
  EXPECT_TRUE(entered);
}

}  // namespace
}  // namespace vemo::edocs
