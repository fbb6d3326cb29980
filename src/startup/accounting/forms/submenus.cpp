#include "startup/accounting/forms/submenus.h"

#include <QLabel>
#include <QTimer>
#include <stdexcept>

#include "base/paths.h"
#include "data/open.h"
#include "startup/names.h"
#include "startup/accounting/prepare.h"
#include "ui_submenu_dataentry.h"
#include "ui_submenu_final.h"
#include "ui_submenu_master.h"
#include "ui_submenu_misc.h"
#include "ui_submenu_report.h"
#include "ui_submenu_tax.h"

namespace vemo::startup {

namespace {

using prep = std::function<void(table::session&, runtime::context&)>;

// "close" and the tables opened shared in the order given.
prep tables(std::initializer_list<const char*> names) {
  std::vector<std::string> list(names.begin(), names.end());
  return [list](table::session& s, runtime::context&) {
    s.close_all();
    data::open_all(s, list);
  };
}

// A button named after its target (b_<target> in the menu's .ui file).
menu_button button(std::string target, prep p = {}) { return {target, target, std::move(p)}; }
menu_button inert(std::string object) { return {std::move(object), {}, {}}; }

std::vector<menu_section> master() {
  return {{"MASTER",
           {button("actadm",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_last(s.use("actmst"));
                     on_last(s.use("vou_trn"));
                   }),
            button("group", tables({"grp_mst"})),
            button("items",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_last(s.use("items"));
                     s.use("grp_mst");
                   }),
            button("op_bal",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_last(s.use("actmst"));
                   }),
            button("narr"), inert("sticker")}},
          {"SETUP",
           {button("vatsetup", tables({"actmst", "vatsetup"})),
            button("setup", tables({"actmst", "setup", "stamp"})),
            button("tradset",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     s.use("actmst");
                     on_first(s.use("td_setup", {}, true));
                   }),
            button("lgrsetup",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_first(s.use("lgr_type"));
                   }),
            button("sertax",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     s.use("actmst");
                     on_first(s.use("ser_tax"));
                   }),
            button("tptmast",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     ensure_columns(
                         s, "tpt_mast",
                         {{"tpt_pan", 'C', 10}, {"tpt_place", 'C', 25}, {"tpt_prop", 'C', 35}});
                     s.close_all();
                     s.use("tpt_mast");
                   }),
            button("gpmast", tables({"gp_mast"})),
            button("gstsetup", [](table::session& s, runtime::context&) {
              s.close_all();
              s.use("actmst");
              s.use("com_dty");
              table::area& v = s.use("vatsetup");
              int col = v.column("vatgst1");
              v.set_filter([col](const table::area& a) {
                return col >= 0 && a.get(size_t(col)).text() == "G";
              });
              v.go_top();
            })}}};
}

std::vector<menu_section> dataentry() {
  auto quick_entry = [](quick kind, std::initializer_list<const char*> names) {
    prep open = tables(names);
    return [open, kind](table::session& s, runtime::context& c) {
      open(s, c);
      create_qctmp(s, kind);
    };
  };
  auto note = [](const char* kind) {
    menu_button b = {kind[0] == 'D' ? "cdnote_d" : "cdnote_c",
                     {names::cdnote, std::string(kind)},
                     [](table::session& s, runtime::context&) {
                       s.close_all();
                       s.use("actmst");
                       s.use("vou_trn");
                       on_last(s.use("cd_note"));
                       s.use("vou_mst");
                     }};
    return b;
  };

  return {{"DATA ENTRY",
           {{"voucher", {names::voucher, {}}, tables({"actmst"})},
            button("qccash", quick_entry(quick::cash, {"vou_trn", "vou_mst", "actmst", "stdnar"})),
            button("qcfind", tables({"actmst", "vou_trn", "setup"})),
            button("qcslpr", quick_entry(quick::sale_purchase, {"vou_trn", "vou_mst", "actmst",
                                                                "stdnar", "vatsetup", "setup"})),
            inert("receipts"),
            note("D"),
            note("C"),
            button("bclosed", tables({"actmst", "vou_trn", "vou_mst", "bsheet", "setup", "stamp"})),
            button("qcjrnl",
                   quick_entry(quick::journal, {"vou_trn", "vou_mst", "actmst", "stdnar"}))}}};
}

std::vector<menu_section> report() {
  return {{"REPORTS",
           {button("act_stat"), button("cb"),
            button("ledger", tables({"actmst", "vou_trn", "setup", "lgr_type"})), button("cashrpt"),
            button("chqreg"), button("sumbal", tables({"vou_trn", "actmst"})),
            button("sl_reg", tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst"})),
            button("pb_reg", tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst"})),
            button("stock")}}};
}

prep form_entry() {
  return [](table::session& s, runtime::context&) {
    s.close_all();
    data::set_order(s.use("actmst"), "act_code");
    data::set_order(s.use("vou_trn"), "vtdtypno");
    s.use("vou_trn", "tmptrn");
    data::set_order(s.use("vatsetup"), "ac_code");
  };
}

std::vector<menu_section> misc() {
  return {{"MISC. REPORTS",
           {button("recon",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     s.use("actmst");
                     s.use("vou_trn");
                     s.use("vou_mst");
                     s.use("vou_trn", "tmptrn");
                   }),
            button("inttchart", tables({"setup", "lock", "vou_mst", "actmst", "vou_trn"}))}},
          {"REMINDERS",
           {button("cformr", form_entry()),
            button("formrem", tables({"actmst", "vou_trn", "vatsetup"})),
            button("formpend", tables({"actmst", "vou_trn", "vatsetup"})),
            button("cformp", form_entry()),
            button("formpur", tables({"actmst", "vou_trn", "vatsetup"}))}},
          {"COMPARISION ", {button("inttlgr", tables({"actmst", "vou_trn"}))}},
          {"Misc",
           {button("payrec", tables({"vou_trn", "actmst", "tmpdr"})),
            button("payable", tables({"vou_trn", "actmst", "tmpdr"}))}}};
}

std::vector<menu_section> tax() {
  prep five = tables({"actmst", "setup", "vatsetup", "vou_trn", "stamp"});
  return {
      {"VAT REPORTS",
       {button("vattax", tables({"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"})),
        button("vatbwise", five),
        button("tptsale", tables({"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"})),
        button("tptpur", tables({"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"})),
        button("vatabs", tables({"vou_trn", "vatsetup", "setup", "actmst", "vat15"})),
        button("vat16", tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "challan"})),
        button("vat20",
               tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "lockvat", "vat20"})),
        button("vatchl", tables({"setup", "challan"})), button("vatpwise", five),
        button("salebal", five), button("purbal", five),
        button("vat21",
               tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "lockvat", "stamp"}))}},
      {"TDS REPORT",
       {button("tdslist",
               [](table::session& s, runtime::context&) {
                 s.close_all();
                 s.use("vou_trn");
                 data::set_order(s.use("actmst"), "act_code");
               }),
        button("tdsfeed", tables({"actmst", "vou_trn"})),
        button("form16a",
               [](table::session& s, runtime::context&) {
                 s.close_all();
                 ensure_columns(s, "setup",
                                {{"QTR1NO", 'C', 15},
                                 {"QTR2NO", 'C', 15},
                                 {"QTR3NO", 'C', 15},
                                 {"QTR4NO", 'C', 15}});
                 s.close_all();
                 data::open_all(s, {"actmst", "vou_trn", "setup"});
               }),
        inert("tdschallan")}},
      {"Other Tax",
       {button("tptrep", tables({"tpt_mast", "actmst", "vou_trn", "setup"})), button("servtax"),
        button("serrep", tables({"vou_trn", "actmst", "ser_tax"})), inert("serchallan"),
        button("itdepchl", [](table::session& s, runtime::context& c) {
          prepare_it_dep(s, c.year.org_path);
        })}}};
}

std::vector<menu_section> final_menu() {
  return {
      {"FINAL",
       {button("zoom",
               [](table::session& s, runtime::context&) {
                 s.close_all();
                 data::open_all(s, {"actmst", "vou_trn"});
                 create_ledger(s);
                 create_zoom(s);
               }),
        button("trading", tables({"actmst", "setup", "vou_trn", "bsheet"})),
        button("multrad", tables({"actmst", "setup", "vou_trn", "td_setup", "bsheet"})),
        button("tradmon", tables({"vou_trn", "bsheet", "actmst"})), inert("income"), button("drcr"),
        button("fin_dep"), button("bsheet", tables({"actmst", "setup", "vou_trn", "bsheet"}))}}};
}

}  // namespace

std::vector<menu_section> menu_of(const std::string& name) {
  if (name == "master") return master();
  if (name == "dataentry") return dataentry();
  if (name == "report") return report();
  if (name == "misc") return misc();
  if (name == "tax") return tax();
  if (name == "final") return final_menu();
  return {};
}

const std::vector<std::string>& submenu_names() {
  static const std::vector<std::string> names = {"master", "dataentry", "report",
                                                 "misc",   "tax",       "final"};
  return names;
}

namespace {

// The static layout of a menu: headings heading_1.., buttons b_<object>, b_exit.
template <class Layout>
void lay_out(QDialog* d) {
  Layout ui;
  ui.setupUi(d);
}

}  // namespace

submenu::submenu(platform::program& prog, services& sv, const std::string& name)
    : form(prog), sv_(sv), name_(name), fade_(name == "master") {
  if (name == "master") lay_out<Ui::submenu_master>(this);
  if (name == "dataentry") lay_out<Ui::submenu_dataentry>(this);
  if (name == "report") lay_out<Ui::submenu_report>(this);
  if (name == "misc") lay_out<Ui::submenu_misc>(this);
  if (name == "tax") lay_out<Ui::submenu_tax>(this);
  if (name == "final") lay_out<Ui::submenu_final>(this);
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::Window);
  setWindowTitle(QString::fromStdString(accounting_title(ctx(), "VEMO+ SOFTWARE", 61)));
  if (auto pic = base::find_file(sv_.session.program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));

  int column = 0;
  for (auto& section : menu_of(name)) {
    auto* heading = findChild<QLabel*>(QString("heading_%1").arg(++column));
    if (!heading || heading->text().toStdString() != section.heading)
      throw std::logic_error("Menu " + name + " lacks the heading " + section.heading);
    for (auto& b : section.buttons) {
      auto* pb = findChild<QPushButton*>(QString::fromStdString("b_" + b.object));
      if (!pb) throw std::logic_error("Menu " + name + " has no button " + b.object);
      buttons_.push_back(pb);
      if (b.target.empty()) continue;  // inert
      pb->setEnabled(prog.forms().has(b.target.text()));
      on_click(pb, [this, b] {
        if (b.prepare) b.prepare(sv_.session, ctx());
        b.target.open(this->prog().forms(), this);
      });
    }
  }
  exit_ = findChild<QPushButton*>("b_exit");
  buttons_.push_back(exit_);
  on_click(exit_, [this] { close(); });
  set_cancel(exit_);
}

QStringList submenu::headings() const {
  QStringList out;
  for (int i = 1;; ++i) {
    auto* l = findChild<QLabel*>(QString("heading_%1").arg(i));
    if (!l) break;
    out << l->text();
  }
  return out;
}

void submenu::showEvent(QShowEvent* e) {
  form::showEvent(e);
  if (!fade_) return;
  // Fade-in: opacity from 15 in steps of 30 up to 255, 10 ms apart.
  opacity_ = 15;
  setWindowOpacity(opacity_ / 255.0);
  auto* t = new QTimer(this);
  connect(t, &QTimer::timeout, this, [this, t] {
    opacity_ = std::min(opacity_ + 30, 255);
    setWindowOpacity(opacity_ / 255.0);
    if (opacity_ >= 255) t->deleteLater();
  });
  t->start(10);
}

}  // namespace vemo::startup
