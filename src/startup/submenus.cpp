#include "startup/submenus.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <cctype>

#include "base/paths.h"
#include "startup/prepare.h"

namespace vemo::startup {

namespace {

using prep = std::function<void(table::session&, runtime::context&)>;

// "close" and the tables opened shared in the order given.
prep tables(std::initializer_list<const char*> names) {
  std::vector<std::string> list(names.begin(), names.end());
  return [list](table::session& s, runtime::context&) {
    s.close_all();
    for (const auto& n : list) s.use(n);
  };
}

menu_button button(std::string caption, char key, std::string target, prep p = {},
                   std::vector<std::any> args = {}) {
  return {std::move(caption), key, std::move(target), std::move(p), std::move(args)};
}
menu_button inert(std::string caption, char key) { return {std::move(caption), key, {}, {}, {}}; }

std::vector<menu_section> master() {
  return {{"MASTER",
           {button("A/C HEAD", 'A', "actadm",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_last(s.use("actmst"));
                     on_last(s.use("vou_trn"));
                   }),
            button("ITEM GROUP", 'G', "group", tables({"grp_mst"})),
            button("ITEM MASTER", 'T', "items",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_last(s.use("items"));
                     s.use("grp_mst");
                   }),
            button("OPENING BALANCE", 'O', "op_bal",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_last(s.use("actmst"));
                   }),
            button("NARRATION", 'N', "narr"), inert("STICKER", 'S')}},
          {"SETUP",
           {button("VAT SETUP", 'V', "vatsetup", tables({"actmst", "vatsetup"})),
            button("PARAMETER", 'P', "setup", tables({"actmst", "setup", "stamp"})),
            button("TRADING A/C", 'T', "tradset",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     s.use("actmst");
                     on_first(s.use("td_setup", {}, true));
                   }),
            button("LEDGER SETUP", 'L', "lgrsetup",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     on_first(s.use("lgr_type"));
                   }),
            button("Service Tax Setup", 'S', "sertax",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     s.use("actmst");
                     on_first(s.use("ser_tax"));
                   }),
            button("Transport Master", 'T', "tptmast",
                   [](table::session& s, runtime::context&) {
                     s.close_all();
                     ensure_columns(
                         s, "tpt_mast",
                         {{"tpt_pan", 'C', 10}, {"tpt_place", 'C', 25}, {"tpt_prop", 'C', 35}});
                     s.close_all();
                     s.use("tpt_mast");
                   }),
            button("Group Master", 0, "gpmast", tables({"gp_mast"})),
            button("S   GST Setup", 'S', "gstsetup", [](table::session& s, runtime::context&) {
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
    return button(kind[0] == 'D' ? "DEBIT NOTE" : "CREDIT NOTE", 'D', "cdnote",
                  [](table::session& s, runtime::context&) {
                    s.close_all();
                    s.use("actmst");
                    s.use("vou_trn");
                    on_last(s.use("cd_note"));
                    s.use("vou_mst");
                  },
                  {std::string(kind)});
  };
  return {{"DATA ENTRY",
           {button("VOUCHERS", 'V', "voucher", tables({"actmst"})),
            button("QUICK CASH", 'C', "qccash",
                   quick_entry(quick::cash, {"vou_trn", "vou_mst", "actmst", "stdnar"})),
            button("QUICK Find", 'F', "qcfind", tables({"actmst", "vou_trn", "setup"})),
            button("QUICK SALE/PURC.", 'S', "qcslpr",
                   quick_entry(quick::sale_purchase,
                               {"vou_trn", "vou_mst", "actmst", "stdnar", "vatsetup", "setup"})),
            inert("RECEIPTS", 'R'), note("D"), note("C"),
            button("BOOKS CLOSED", 'B', "bclosed",
                   tables({"actmst", "vou_trn", "vou_mst", "bsheet", "setup", "stamp"})),
            button("QUICK JOURNAL", 'J', "qcjrnl",
                   quick_entry(quick::journal, {"vou_trn", "vou_mst", "actmst", "stdnar"}))}}};
}

std::vector<menu_section> report() {
  return {{"REPORTS",
           {button("A/C STATEMENT", 'S', "act_stat"), button("CASH - BOOK", 'C', "cb"),
            button("LEDGER", 'L', "ledger", tables({"actmst", "vou_trn", "setup", "lgr_type"})),
            button("CASH IN HAND", 'C', "cashrpt"), button("CHEQUE REGISTER", 'R', "chqreg"),
            button("SUMMARY BALANCE", 'S', "sumbal", tables({"vou_trn", "actmst"})),
            button("SALE -BOOK", 'K', "sl_reg",
                   tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst"})),
            button("PURCHASE BOOK", 'P', "pb_reg",
                   tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst"})),
            button("STOCK REPORT", 'S', "stock")}}};
}

prep form_entry() {
  return [](table::session& s, runtime::context&) {
    s.close_all();
    use_order(s.use("actmst"), "act_code");
    use_order(s.use("vou_trn"), "vtdtypno");
    s.use("vou_trn", "tmptrn");
    use_order(s.use("vatsetup"), "ac_code");
  };
}

std::vector<menu_section> misc() {
  return {
      {"MISC. REPORTS",
       {button("RECONCILATION", 'R', "recon",
               [](table::session& s, runtime::context&) {
                 s.close_all();
                 s.use("actmst");
                 s.use("vou_trn");
                 s.use("vou_mst");
                 s.use("vou_trn", "tmptrn");
               }),
        button("INTEREST CHART", 'C', "inttchart",
               tables({"setup", "lock", "vou_mst", "actmst", "vou_trn"}))}},
      {"REMINDERS",
       {button("SALE FORM ENTRY", 'S', "cformr", form_entry()),
        button("REMINDER LETTER", 'R', "formrem", tables({"actmst", "vou_trn", "vatsetup"})),
        button("PENDING LIST", 'P', "formpend", tables({"actmst", "vou_trn", "vatsetup"})),
        button("PURC.FORM ENTRY", 'P', "cformp", form_entry()),
        button("PENDING LIST", 'P', "formpur", tables({"actmst", "vou_trn", "vatsetup"}))}},
      {"COMPARISION ", {button("INTEREST LEDGER", 'L', "inttlgr", tables({"actmst", "vou_trn"}))}},
      {"Misc",
       {button("Payment Receivable", 'R', "payrec", tables({"vou_trn", "actmst", "tmpdr"})),
        button("Payment Payable", 'P', "payable", tables({"vou_trn", "actmst", "tmpdr"}))}}};
}

std::vector<menu_section> tax() {
  prep five = tables({"actmst", "setup", "vatsetup", "vou_trn", "stamp"});
  return {
      {"VAT REPORTS",
       {button("VAT RETURN", 'V', "vattax",
               tables({"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"})),
        button("SALE A/C WISE", 'W', "vatbwise", five),
        button("FILL TPT.SALE", 'S', "tptsale",
               tables({"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"})),
        button("FILL TPT.PURCHASE", 'P', "tptpur",
               tables({"actmst", "vou_trn", "setup", "vatsetup", "tpt_mast"})),
        button("VAT ABSTRACT", 'A', "vatabs",
               tables({"vou_trn", "vatsetup", "setup", "actmst", "vat15"})),
        button("VAT-16", '6', "vat16",
               tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "challan"})),
        button("VAT-20", '0', "vat20",
               tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "lockvat", "vat20"})),
        button("VAT Challan", 'C', "vatchl", tables({"setup", "challan"})),
        button("Purchase A/c Wise", 0, "vatpwise", five),
        button("Sale Balance List", 0, "salebal", five),
        button("Purchase Bal.List", 0, "purbal", five),
        button("VAT-21( TOT)", '1', "vat21",
               tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "lockvat", "stamp"}))}},
      {"TDS REPORT",
       {button("TDS DED.LIST", 0, "tdslist",
               [](table::session& s, runtime::context&) {
                 s.close_all();
                 s.use("vou_trn");
                 use_order(s.use("actmst"), "act_code");
               }),
        button("TDS INFO FEED", 0, "tdsfeed", tables({"actmst", "vou_trn"})),
        button("FORM 16A", 0, "form16a",
               [](table::session& s, runtime::context&) {
                 s.close_all();
                 ensure_columns(s, "setup",
                                {{"QTR1NO", 'C', 15},
                                 {"QTR2NO", 'C', 15},
                                 {"QTR3NO", 'C', 15},
                                 {"QTR4NO", 'C', 15}});
                 s.close_all();
                 open_tables(s, {"actmst", "vou_trn", "setup"});
               }),
        inert("TDS CHALLAN", 0)}},
      {"Other Tax",
       {button("Transport Report", 0, "tptrep", tables({"tpt_mast", "actmst", "vou_trn", "setup"})),
        button("Serive Tax Freight", 0, "servtax"),
        button("Service Tax Chart", 0, "serrep", tables({"vou_trn", "actmst", "ser_tax"})),
        inert("Service.Tax Challan", 'S'),
        button("Advance Tax Challan", 'X', "itdepchl",
               [](table::session& s, runtime::context& c) { prepare_it_dep(s, c.org_path); })}}};
}

std::vector<menu_section> final_menu() {
  return {
      {"FINAL",
       {button("TRIAL BALANCE", 'T', "zoom",
               [](table::session& s, runtime::context&) {
                 s.close_all();
                 open_tables(s, {"actmst", "vou_trn"});
                 create_ledger(s);
                 create_zoom(s);
               }),
        button("TRADING A/C", 'R', "trading", tables({"actmst", "setup", "vou_trn", "bsheet"})),
        button("MULTI TRADING", 'M', "multrad",
               tables({"actmst", "setup", "vou_trn", "td_setup", "bsheet"})),
        button("MONTHLY TRADING", 'D', "tradmon", tables({"vou_trn", "bsheet", "actmst"})),
        inert("INCOME EXPENDITURE", 'I'), button("DR/CR LIST", 'L', "drcr"),
        button("DEPRICATION CHART", 'P', "fin_dep"),
        button("BALANCE SHEET", 'B', "bsheet", tables({"actmst", "setup", "vou_trn", "bsheet"}))}}};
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

QString with_access_key(const std::string& caption, char key) {
  QString text = QString::fromStdString(caption).replace("&", "&&");
  if (key == 0) return text;
  for (int i = 0; i < text.size(); ++i)
    if (text[i].toUpper() == QChar(std::toupper(static_cast<unsigned char>(key)))) {
      text.insert(i, '&');
      break;
    }
  return text;
}

submenu::submenu(platform::program& prog, services& sv, const std::string& name)
    : form(prog), sv_(sv), name_(name), fade_(name == "master") {
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::Window);
  setObjectName(QString::fromStdString(name));
  setWindowTitle(accounting_title(ctx(), "VEMO+ SOFTWARE", 61));
  if (auto pic = base::find_file(sv_.session.program_folder(), "tools/vemo.jpg"))
    set_background(QString::fromStdString(pic->string()));

  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addStretch(1);
  top->addLayout(grid);
  int col = 0;
  for (auto& section : menu_of(name)) {
    auto* heading = new QLabel(QString::fromStdString(section.heading), this);
    heading->setObjectName("heading");
    QFont f = heading->font();
    f.setPointSize(14);
    f.setBold(true);
    heading->setFont(f);
    grid->addWidget(heading, 0, col, Qt::AlignHCenter);
    int row = 1;
    for (auto& b : section.buttons) {
      auto* pb = new QPushButton(with_access_key(b.caption, b.key), this);
      pb->setMinimumWidth(220);
      pb->setAutoDefault(false);
      grid->addWidget(pb, row++, col);
      buttons_.push_back(pb);
      if (b.target.empty()) continue;  // inert
      pb->setEnabled(prog.forms().has(b.target));
      on_click(pb, [this, b] {
        if (b.prepare) b.prepare(sv_.session, ctx());
        this->prog().forms().open(b.target, this, b.args);
      });
    }
    ++col;
  }
  exit_ = new QPushButton(with_access_key("EXIT", 'E'), this);
  exit_->setAutoDefault(false);
  exit_->setMinimumWidth(220);
  grid->addWidget(exit_, grid->rowCount(), 0, 1, std::max(col, 1), Qt::AlignHCenter);
  buttons_.push_back(exit_);
  on_click(exit_, [this] { close(); });
  set_cancel(exit_);
  top->addStretch(1);
}

QStringList submenu::headings() const {
  QStringList out;
  for (auto* l : findChildren<QLabel*>("heading")) out << l->text();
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
