#include "startup/billing/forms/menu.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QPushButton>
#include <QUrl>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "platform/forms/label_button.h"
#include "platform/forms/registry.h"
#include "runtime/rights.h"
#include "startup/billing/billwork.h"
#include "startup/billing/forms/invoice.h"
#include "startup/names.h"
#include "startup/accounting/status.h"
#include "ui_menu.h"

namespace vemo::startup {

namespace {

using cols = std::vector<data::column>;

const cols tdsdep_layout = {{"tax_type", 'C', 2}, {"dep_date", 'D'},   {"pay_type", 'C', 3},
                            {"tax", 'N', 8},      {"ser", 'N', 8},     {"int", 'N', 8},
                            {"pen", 'N', 8},      {"edu", 'N', 8},     {"oth", 'N', 8},
                            {"net", 'N', 8},      {"mod_pay", 'C', 1}, {"ch_dd", 'C', 7},
                            {"chq_dt", 'D'},      {"drawn", 'C', 30}};
const cols it_dep_layout = {
    {"tax_type", 'C', 2}, {"dep_date", 'D'}, {"pay_type", 'C', 2}, {"tax", 'N', 8},
    {"ser", 'N', 8},      {"int", 'N', 8},   {"pen", 'N', 8},      {"edu", 'N', 8},
    {"oth", 'N', 8},      {"pan", 'C', 12},  {"net", 'N', 8},      {"mod_pay", 'C', 1},
    {"ch_dd", 'C', 7},    {"chq_dt", 'D'},   {"drawn", 'C', 30},   {"name1", 'C', 40}};

// The service-tax columns in the order they are added; the challan form also
// keeps a sixth code and amount, added last so that the form finds them.
cols service_tax_columns() {
  cols out = {{"ass_code", 'C', 15},
              {"comm_name", 'C', 35},
              {"comm_code", 'C', 3},
              {"div_code", 'C', 3},
              {"range_code", 'C', 3}};
  for (int i = 1; i <= 5; ++i) out.push_back({"sr_code" + std::to_string(i), 'C', 4});
  for (int i = 1; i <= 5; ++i) out.push_back({"sr_amt" + std::to_string(i), 'N', 10});
  out.push_back({"sr_mod", 'C', 1});
  out.push_back({"sr_modnm", 'C', 15});
  out.push_back({"sr_moddt", 'D'});
  out.push_back({"sr_drawn", 'C', 25});
  out.push_back({"sr_code6", 'C', 4});
  out.push_back({"sr_amt6", 'N', 10});
  return out;
}

const cols letter_head_columns = {
    {"l_h_tin", 'C', 1}, {"l_h_ph", 'C', 1},     {"l_h_mob", 'C', 1},   {"l_h_em", 'C', 1},
    {"l_h_web", 'C', 1}, {"l_h_head", 'C', 250}, {"l_h_foot", 'C', 250}};

cols stock_list_layout() {
  return {{"sno", 'N', 4},        {"iname", 'C', 60}, {"rate", 'N', 10, 2}, {"stkqty", 'N', 12, 3},
          {"stkval", 'N', 12, 2}, {"icode", 'C', 4},  {"tag", 'C', 1},      {"nick", 'C', 12},
          {"grpnm", 'C', 30},     {"rack", 'C', 20}};
}

cols stock_summary_layout() {
  return {{"sno", 'N', 4},         {"iname", 'C', 60},      {"rate", 'N', 10, 2},
          {"stkqty", 'N', 12, 3},  {"stkval", 'N', 12, 2},  {"icode", 'C', 4},
          {"tag", 'C', 1},         {"nick", 'C', 12},       {"opqty", 'N', 12, 3},
          {"purqty", 'N', 12, 3},  {"purval", 'N', 12, 2},  {"saleqty", 'N', 12, 3},
          {"saleval", 'N', 12, 2}, {"purconv", 'N', 10, 3}, {"saleconv", 'N', 10, 3}};
}

}  // namespace

menu::menu(platform::program& prog, billing& b)
    : form(prog), b_(b), ui_(std::make_unique<Ui::menu>()) {
  ui_->setupUi(this);
  setModal(true);
  groups_ = {{masters, ui_->masters}, {data_entry, ui_->data_entry},
             {reports, ui_->reports}, {stock, ui_->stock},
             {tax, ui_->tax},         {finals, ui_->finals},
             {always, ui_->always}};
  table::session& s = ses();
  runtime::context& c = ctx();
  auto tables = [&s](std::vector<std::string> names) {
    return [&s, names] { data::open_all(s, names); };
  };

  add(masters, "A/c Head", "actadm", [&s, &c] {
    c.doc.mas_add = true;
    work::open_at_end(s, "actmst");
    data::open(s, "vou_trn");
  });
  add(masters, "Item Group", "group", [&s] { work::open_at_end(s, "grp_mst"); });
  add(masters, "GST Setup", "gstsetup", tables({"actmst", "com_dty", "vatsetup"}));
  add(masters, "Ledger Setup", "lgrsetup", [&s] { data::open(s, "lgr_type").go_top(); });
  add(masters, "Op.Balance", "op_bal", [&s] {
    table::area& a = data::open(s, "actmst");
    a.clear_filter();
    a.go_bottom();
  });
  add(masters, "Enevelop Printing", "sticker");
  add(masters, "Parameter Setup", "setup", tables({"actmst", "setup", "stamp"}));
  add(masters, "Item Master", "items", [&s, &c] {
    c.doc.mas_add = true;
    if (!s.used("items")) work::open_at_end(s, "items");
    data::open(s, "grp_mst");
  });

  add(data_entry, "Voucher", {names::voucher, {}}, [&s, &c] {
    c.doc.mas_add = true;
    data::open(s, "actmst");
  });
  auto quick = [&s](cols layout) {
    return [&s, layout] {
      data::open_all(s, {"vou_trn", "vou_mst", "actmst", "stdnar"});
      work::cursor(s, "qctmp", layout).append({{"sr", 1}});
    };
  };
  add(data_entry, "Quick Cash", "qccash",
      quick({{"sr", 'N', 5},
             {"narr", 'C', 80},
             {"date", 'D'},
             {"dr", 'N', 12, 2},
             {"cr", 'N', 12, 2}}));
  add(data_entry, "Quick Find", "qcfind", tables({"actmst", "vou_trn", "setup"}));
  add(data_entry, "Quick Journal", "qcjrnl",
      quick({{"sr", 'N', 5},
             {"code", 'C', 4},
             {"name", 'C', 60},
             {"narr", 'C', 80},
             {"date", 'D'},
             {"dr", 'N', 12, 2},
             {"cr", 'N', 12, 2},
             {"cbal", 'N', 13, 2},
             {"cdc", 'C', 2}}));
  add(data_entry, "Receipts /Payments", "receipt");
  auto note = [&s] {
    data::open_all(s, {"actmst", "vou_trn"});
    work::open_at_end(s, "cd_note");
    data::open(s, "vou_mst");
  };
  add(data_entry, "Debit Note", {names::cdnote, std::string("D")}, note);
  add(data_entry, "Credit Note", {names::cdnote, std::string("C")}, note);
  add(data_entry, "Cheque Printing", "chqprn");

  auto tmptrn = [&s] { data::open(s, "vou_trn", "tmptrn"); };
  add(reports, "A/c Statement", "act_stat");
  add(reports, "Cash In Hand", "cashrpt");
  add(reports, "Summary Balance", "sumbal", tables({"vou_trn", "actmst"}));
  add(reports, "Cash-Book", "cb");
  add(reports, "Ledger", "ledger", tables({"actmst", "vou_trn", "setup", "lgr_type"}));
  add(reports, "Sale-Book", "sl_reg",
      tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst", "setup"}));
  add(reports, "Purchase Book", "pb_reg",
      tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst", "setup"}));
  add(reports, "Month Wise Balance", "act_mon", tables({"actmst", "vou_trn"}));
  add(reports, "Interest Chart", "inttchart",
      tables({"setup", "lock", "vou_mst", "actmst", "vou_trn"}));
  add(reports, "Intt. Ledger", "inttlgr", tables({"actmst", "vou_trn"}));
  add(reports, "Delay Payment ", "delay");
  add(reports, "Reconcilation", "recon", [&s, tmptrn] {
    data::open_all(s, {"actmst", "vou_trn", "vou_mst"});
    tmptrn();
  });
  add(reports, "Ageing Receivable", "payrec", [&s] {
    data::open_all(s, {"vou_trn", "actmst"});
    if (!s.used("tmpdr")) s.use("tmpdr", {}, true);
  });
  auto forms_received = [&s, tmptrn](bool purchase) {
    return [&s, tmptrn, purchase] {
      work::open_in_order(s, "actmst", "act_code");
      table::area& vt = data::open(s, "vou_trn");
      if (purchase)
        vt.clear_relations();
      else
        vt.clear_filter();
      data::set_order(vt, "vtdtypno");
      tmptrn();
      work::open_in_order(s, "vatsetup", "ac_code");
    };
  };
  add(reports, "Sale -Form Received", "cformr", forms_received(false));
  add(reports, "Pending  Sale Form List", "formpend", tables({"actmst", "vou_trn", "vatsetup"}));
  add(reports, "Purchase Form Issue ", "cformp", forms_received(true));
  add(reports, "Pending Purchase Form List", "formpur", [&s] {
    data::open(s, "actmst");
    data::open(s, "vou_trn").clear_relations();
    data::open(s, "vatsetup");
  });

  auto stock_tables = tables({"actmst", "items", "mr_trn", "grp_mst"});
  add(stock, "Stock List", "stkrep", [&s, stock_tables] {
    stock_tables();
    work::cursor(s, "stk", stock_list_layout(), {"nick", "iname"});
  });
  add(stock, "Stock Ledger", "stkrep2", stock_tables);
  add(stock, "Stock update", "stkupdt");
  add(stock, "Stock Summary", "stksum", [&s, stock_tables] {
    stock_tables();
    work::cursor(s, "stk", stock_summary_layout(), {"nick", "iname"});
  });
  add(stock, "Month wise Stock", "stkmon", stock_tables);

  add(tax, "Vat Return New", "vat15",
      tables({"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"}));
  add(tax, "Vat-16", "vat16",
      tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "challan"}));
  add(tax, "Vat-20", "vat20", tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "vat20"}));
  add(tax, "Vat Abstract", "vatabs", tables({"vou_trn", "vatsetup", "setup", "actmst", "vat15"}));
  custom(tax, "TDS/TCS Challan", {"tdschl"}, [this] { tds_challan(); });
  add(tax, "VAT Challan", "vatchln", tables({"setup", "challan"}));
  custom(tax, "Service.Tax Challan", {"serchl"}, [this] { service_tax_challan(); });
  custom(tax, "Advance Tax Challan", {"itdepchl"}, [this] { advance_tax_challan(); });

  add(finals, "Trial Balance", "zoom", tables({"actmst", "vou_trn"}));
  add(finals, "Multi Trading A/c", "multrad",
      tables({"actmst", "setup", "vou_trn", "td_setup", "bsheet"}));
  add(finals, "Monthly Trading", "tradmon", tables({"vou_trn", "bsheet", "actmst"}));
  custom(finals, "Dr. List", {"detshow"}, [this] { debtors_creditors(true); });
  add(finals, "Depriciation Chart", "fin_dep");
  add(finals, "Balance Sheet", "bsheet", tables({"actmst", "setup", "vou_trn", "bsheet"}));
  custom(finals, "Cr. List", {"detshow"}, [this] { debtors_creditors(false); });

  custom(always, "Letter Head Print", {"ltrhead"}, [this] { letter_head(); });
  add(always, "Account Entry Transfer", "act_trf", [&s] {
    data::open(s, "vou_trn");
    work::open_in_order(s, "actmst", "act_name");
  });
  custom(always, "Invoice", {"vemoinv"}, [this] { run_invoice(); });
  button("Invoice")->setToolTip("Invoice Module");
  add(always, "Quick Statement", "quickac");
  add(always, "Any Comp.Any Yr.A/c Statement", "anyact");
  QPushButton* exit = button_with(groups_[always], "Exit");
  buttons_["Exit"] = exit;
  set_cancel(exit);
  on_click(exit, [this] { reject(); });

  form::link(ui_->online, "online");
  ui_->maker_site->setText(QString::fromStdString(b_.set.maker_site));
  ui_->tax_site->setText(QString::fromStdString(b_.set.tax_site));
  for (auto* l : {ui_->maker_site, ui_->tax_site}) {
    l->setEnabled(!l->text().isEmpty());
    on_click(l, [l] { QDesktopServices::openUrl(QUrl(l->text())); });
  }

  // Which groups show.
  data::open(s, "stamp").go_top();
  bool foreign = data::setting(s, "stamp", "dubai") == "Y";
  groups_[masters]->setVisible(runtime::granted(base::alltrim(c.user.org_mas)));
  groups_[data_entry]->setVisible(runtime::granted(base::alltrim(c.user.org_data)));
  groups_[reports]->setVisible(runtime::granted(base::alltrim(c.user.org_rep)));
  groups_[stock]->setVisible(runtime::granted(base::alltrim(c.company.org_stk)));
  groups_[tax]->setVisible(runtime::granted(base::alltrim(c.user.org_tax)) && !foreign);
  groups_[finals]->setVisible(runtime::granted(base::alltrim(c.user.org_fnl)));
}

menu::~menu() = default;

QPushButton* menu::add(group g, const QString& caption, platform::target target,
                       std::function<void()> prepare) {
  QPushButton* b = button_with(groups_[g], caption);
  buttons_[caption] = b;
  b->setEnabled(prog().forms().has(target.text()));
  on_click(b, [this, target = std::move(target), prepare = std::move(prepare)] {
    if (prepare) prepare();
    target.open(prog().forms(), this);
  });
  return b;
}

void menu::custom(group g, const QString& caption, std::vector<std::string> targets,
                  std::function<void()> act) {
  QPushButton* b = add(g, caption, targets.front());
  b->disconnect(this);
  bool ready = true;
  for (const auto& t : targets) ready = ready && prog().forms().has(t);
  b->setEnabled(ready);
  on_click(b, std::move(act));
}

QPushButton* menu::button(const QString& caption) const {
  auto it = buttons_.find(caption);
  return it == buttons_.end() ? nullptr : it->second;
}

void menu::tds_challan() {
  table::session& s = ses();
  if (!s.exists("tdsdep"))
    data::create_by_copy(s, ctx().year.org_path, "tdsdep", data::layout(tdsdep_layout));
  data::open(s, "tdsdep");
  prog().forms().open("tdschl", this);
}

void menu::advance_tax_challan() {
  table::session& s = ses();
  runtime::context& c = ctx();
  if (!s.exists("it_dep"))
    data::create_by_copy(s, c.year.org_path, "it_dep", data::layout(it_dep_layout));
  if (s.used("it_dep")) s.close("it_dep");
  data::add_column(s, "it_dep", {"name1", 'C', 40});
  data::add_column(s, "it_dep", {"pan", 'C', 12});
  c.upkeep.nm = base::padr(c.company.org_name, 80);
  c.upkeep.pan = c.company.org_pan;
  table::area& d = s.use("it_dep");
  d.go_top();
  // The row's own PAN, which no form fills, stands in only when it is given.
  if (!d.eof() && !base::alltrim(d.get("pan").text()).empty()) c.upkeep.pan = d.get("pan").text();
  std::string name1 = d.eof() ? std::string() : d.get("name1").text();
  c.upkeep.nm = base::alltrim(name1).empty() ? c.company.org_name : name1;
  prog().forms().open("itdepchl", this);
}

void menu::service_tax_challan() {
  table::session& s = ses();
  data::open(s, "setup");
  for (const auto& col : service_tax_columns()) data::add_column(s, "setup", col);
  data::open(s, "setup");
  prog().forms().open("serchl", this);
}

void menu::letter_head() {
  table::session& s = ses();
  if (s.used("setup")) s.close("setup");
  for (const auto& col : letter_head_columns) data::add_column(s, "setup", col);
  data::open(s, "setup");
  prog().forms().open("ltrhead", this);
}

void menu::debtors_creditors(bool debtors) {
  runtime::context& c = ctx();
  c.doc.showdet = 1;
  frncalc(ses(), c, msg(), debtors ? "SDR" : "SCR");
  c.doc.fdt = c.year.org_fdt;
  c.doc.tdt = c.status.frnvdt;
  c.doc.preop = "Y";
  if (table::area* d = ses().find("detail")) d->go_top();
  c.status.detcap =
      std::string(debtors ? "List of Sundry Debtors AS ON " : "List of Sundry Creditors AS ON ") +
      c.year.org_tdt.dmy();
  prog().forms().open("detshow", this);
}

void menu::run_invoice() {
  ses().set_exact(true);
  ctx().billing.seek_near = false;
  prog().forms().open("vemoinv", this);
}

}  // namespace vemo::startup
