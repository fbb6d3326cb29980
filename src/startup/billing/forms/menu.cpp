/*
 * Builds the modal accounting menu and prepares the tables behind its buttons. The constructor
 * makes a list of entries, each tying a button to a form and often to a step that opens tables in
 * the order and position the form needs; longer preparations are methods that open the form
 * themselves. Captions, rights and the stamp settings then decide which links and groups can be
 * used. Preparation steps pass their results on through the shared session and the runtime
 * context, so tables and values must be in place before the form opens.
 */
#include "startup/billing/forms/menu.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QPushButton>
#include <QUrl>

#include "base/text.h"
#include "data/cursors.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "platform/forms/label_button.h"
#include "platform/forms/menu_builder.h"
#include "platform/forms/registry.h"
#include "runtime/rights.h"
#include "startup/accounting/prepare.h"
#include "startup/accounting/status.h"
#include "startup/billing/billwork.h"
#include "startup/names.h"
#include "ui_menu.h"

namespace vemo::startup {

namespace {

using cols = std::vector<data::column>;

// Layout for creating tdsdep when the table does not exist yet. Columns of type N with a width
// alone have no decimals, so the amounts are whole numbers of up to eight digits.
const cols tdsdep_layout = {{"tax_type", 'C', 2}, {"dep_date", 'D'},   {"pay_type", 'C', 3},
                            {"tax", 'N', 8},      {"ser", 'N', 8},     {"int", 'N', 8},
                            {"pen", 'N', 8},      {"edu", 'N', 8},     {"oth", 'N', 8},
                            {"net", 'N', 8},      {"mod_pay", 'C', 1}, {"ch_dd", 'C', 7},
                            {"chq_dt", 'D'},      {"drawn", 'C', 30}};
// Differs from the TDS layout mainly by pan and name1, the two columns that advance_tax_challan()
// also adds to a table created without them. The widths, 12 and 40, must agree in both places.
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
  // The five codes come before the five amounts: sr_code1 to sr_code5, then sr_amt1 to sr_amt5,
  // not in pairs.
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

// Seven columns that letter_head() adds to setup: five one-character marks and two texts of 250
// characters.
const cols letter_head_columns = {
    {"l_h_tin", 'C', 1}, {"l_h_ph", 'C', 1},     {"l_h_mob", 'C', 1},   {"l_h_em", 'C', 1},
    {"l_h_web", 'C', 1}, {"l_h_head", 'C', 250}, {"l_h_foot", 'C', 250}};

}  // namespace

menu::menu(platform::program& prog, billing& b)
    : form(prog), b_(b), ui_(std::make_unique<Ui::menu>()) {
  ui_->setupUi(this);
  setModal(true);
  table::session& s = ses();
  runtime::context& c = ctx();
  // Makes a preparation step out of a list of table names. The list is captured by value because
  // the step runs on a later click, long after the parameter is gone.
  auto tables = [&s](std::vector<std::string> names) {
    return [&s, names] { data::open_all(s, names); };
  };

  using U = Ui::menu;
  // Both quick-entry forms use a cursor called qctmp but with different columns, so the layout is
  // passed in. Each click starts with one row numbered 1, and either layout must therefore have
  // the column sr.
  auto quick = [&s](cols layout) {
    return [&s, layout] {
      data::open_all(s, {"vou_trn", "vou_mst", "actmst", "stdnar"});
      work::cursor(s, "qctmp", layout).append({{"sr", 1}});
    };
  };
  // Debit and credit notes share this step and the form cdnote; the entries tell them apart by the
  // argument "D" or "C".
  auto note = [&s] {
    data::open_all(s, {"actmst", "vou_trn"});
    work::open_at_end(s, "cd_note");
    data::open(s, "vou_mst");
  };
  // Opens vou_trn a second time under the alias tmptrn, so a form can move through one while the
  // other keeps its row.
  auto tmptrn = [&s] { data::open(s, "vou_trn", "tmptrn"); };
  // Serves the sale and the purchase form. The purchase side drops relations left on vou_trn and
  // the sale side drops a filter; the rest is the same for both.
  auto forms_received = [&s, tmptrn](bool purchase) {
    return [&s, tmptrn, purchase] {
      work::open_in_order(s, "actmst", "act_code");
      table::area& vt = data::open(s, "vou_trn");
      if (purchase)
        vt.clear_relations();
      else
        vt.clear_filter();
      // Set after the table has been cleared of its old state and before the second alias is
      // opened; the order belongs to vou_trn, not to tmptrn.
      data::set_order(vt, "vtdtypno");
      tmptrn();
      work::open_in_order(s, "vatsetup", "ac_code");
    };
  };
  // Unlike the step of the same name in the billing menu, this one closes nothing first, so tables
  // that are already open stay open.
  auto stock_tables = tables({"actmst", "items", "mr_trn", "grp_mst"});
  platform::lay_out(
      *this, *ui_,
      std::vector<platform::menu_entry<U>>{
          {&U::actadm, "A/c &Head", names::actadm,
           [&s, &c] {
             // mas_add is set in the shared context before the form opens; the item and voucher
             // entries do the same.
             c.doc.mas_add = true;
             work::open_at_end(s, "actmst");
             data::open(s, "vou_trn");
           }},
          {&U::group, "Ite&m Group", names::group, [&s] { work::open_at_end(s, "grp_mst"); }},
          {&U::gstsetup, "&GST Setup", names::gstsetup, tables({"actmst", "com_dty", "vatsetup"})},
          {&U::lgrsetup, "Ledger Setup", names::lgrsetup,
           [&s] { data::open(s, "lgr_type").go_top(); }},
          {&U::op_bal, "Op&.Balance", names::op_bal,
           [&s] {
             table::area& a = data::open(s, "actmst");
             // With a filter still on, the bottom would be the last matching row, so the filter
             // goes first.
             a.clear_filter();
             a.go_bottom();
           }},
          {&U::sticker, "Enevelop Printing", names::sticker},
          {&U::setup, "Parameter Setup", names::setup, tables({"actmst", "setup", "stamp"})},
          {&U::items, "Item Maste&r", names::items,
           [&s, &c] {
             c.doc.mas_add = true;
             // An items table that is already open keeps its row. Only a table opened here is put
             // at its end.
             if (!s.used("items")) work::open_at_end(s, "items");
             data::open(s, "grp_mst");
           }},
          {&U::voucher,
           "&Voucher",
           {names::voucher, {}},
           [&s, &c] {
             c.doc.mas_add = true;
             data::open(s, "actmst");
           }},
          {&U::qccash, "Quic&k Cash", names::qccash,
           quick({{"sr", 'N', 5},
                  {"narr", 'C', 80},
                  {"date", 'D'},
                  {"dr", 'N', 12, 2},
                  {"cr", 'N', 12, 2}})},
          {&U::qcfind, "Quick &Find", names::qcfind, tables({"actmst", "vou_trn", "setup"})},
          {&U::qcjrnl, "Quick &Journal", names::qcjrnl,
           quick({{"sr", 'N', 5},
                  {"code", 'C', 4},
                  {"name", 'C', 60},
                  {"narr", 'C', 80},
                  {"date", 'D'},
                  {"dr", 'N', 12, 2},
                  {"cr", 'N', 12, 2},
                  {"cbal", 'N', 13, 2},
                  {"cdc", 'C', 2}})},
          {&U::receipt, "Receipts /Pa&yments", names::receipt},
          {&U::debit_note, "Debit N&ote", {names::cdnote, std::string("D")}, note},
          {&U::credit_note, "Cre&dit Note", {names::cdnote, std::string("C")}, note},
          {&U::chqprn, "Che&que Printing", names::chqprn},
          {&U::act_stat, "A&/c Statement", names::act_stat},
          {&U::cashrpt, "&Cash In Hand", names::cashrpt},
          {&U::sumbal, "S&ummary Balance", names::sumbal, tables({"vou_trn", "actmst"})},
          {&U::cb, "C&ash-Book", names::cb},
          {&U::ledger, "L&edger", names::ledger,
           tables({"actmst", "vou_trn", "setup", "lgr_type"})},
          {&U::sl_reg, "Sale&-Book", names::sl_reg,
           tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst", "setup"})},
          {&U::pb_reg, "&Purchase Book", names::pb_reg,
           tables({"actmst", "vou_trn", "vatsetup", "vou_inv", "vou_mst", "setup"})},
          {&U::act_mon, "Month Wise Balance", names::act_mon, tables({"actmst", "vou_trn"})},
          {&U::inttchart, "Interest Chart", names::inttchart,
           tables({"setup", "lock", "vou_mst", "actmst", "vou_trn"})},
          {&U::inttlgr, "Intt. Ledger", names::inttlgr, tables({"actmst", "vou_trn"})},
          {&U::delay, "Delay Payment ", names::delay},
          {&U::recon, "Reconcilation", names::recon,
           [&s, tmptrn] {
             // Reconciliation needs vou_trn twice, once under its own name and once as tmptrn.
             data::open_all(s, {"actmst", "vou_trn", "vou_mst"});
             tmptrn();
           }},
          {&U::payrec, "Ageing Receivable", names::payrec, tables({"vou_trn", "actmst"})},
          {&U::cformr, "Sale -Form Received", names::cformr, forms_received(false)},
          {&U::formpend, "Pending  Sale Form List", names::formpend,
           tables({"actmst", "vou_trn", "vatsetup"})},
          {&U::cformp, "Purchase Form Issue ", names::cformp, forms_received(true)},
          {&U::formpur, "Pending Purchase Form List", names::formpur,
           [&s] {
             data::open(s, "actmst");
             // Drops relations left by another form, so moving through vou_trn does not move other
             // tables along with it.
             data::open(s, "vou_trn").clear_relations();
             data::open(s, "vatsetup");
           }},
          {&U::stkrep, "S&tock List", names::stkrep,
           [&s, stock_tables] {
             // The four source tables must be open before the list table is created from the
             // session.
             stock_tables();
             data::create_stk_list(s);
           }},
          {&U::stkrep2, "Stock &Ledger", names::stkrep2, stock_tables},
          {&U::stkupdt, "Stock update", names::stkupdt},
          {&U::stksum, "&Stock Summary", names::stksum,
           [&s, stock_tables] {
             stock_tables();
             data::create_stk_summary(s);
           }},
          {&U::stkmon, "Month wise Stock", names::stkmon, stock_tables},
          {&U::vat15, "Vat Return Ne&w", names::vat15,
           tables({"actmst", "vou_trn", "setup", "stamp", "vatsetup", "vat15"})},
          {&U::vat16, "Vat-&16", names::vat16,
           tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "challan"})},
          {&U::vat20, "Vat-&20", names::vat20,
           tables({"vatsetup", "actmst", "vou_trn", "setup", "vat15", "vat20"})},
          {&U::vatabs, "Vat Abstract", names::vatabs,
           tables({"vou_trn", "vatsetup", "setup", "actmst", "vat15"})},
          {&U::tdschl, "TDS/TCS Challan", names::tdschl, {}, [this] { tds_challan(); }},
          {&U::vatchln, "VAT Challan", names::vatchln, tables({"setup", "challan"})},
          {&U::serchl, "Service.Tax Challan", names::serchl, {}, [this] { service_tax_challan(); }},
          {&U::itdepchl,
           "Advance Tax Challan",
           names::itdepchl,
           {},
           [this] { advance_tax_challan(); }},
          {&U::zoom, "Trial Bala&nce", names::zoom,
           [&s, open = tables({"actmst", "vou_trn"})] {
             // The copied step opens actmst and vou_trn first; create_ledger() follows, and the
             // form opens after both.
             open();
             create_ledger(s);
           }},
          {&U::multrad, "Multi Trading A/c", names::multrad,
           tables({"actmst", "setup", "vou_trn", "td_setup", "bsheet"})},
          {&U::tradmon, "Monthly Trading", names::tradmon, tables({"vou_trn", "bsheet", "actmst"})},
          {&U::dr_list, "Dr. List", names::detshow, {}, [this] { debtors_creditors(true); }},
          {&U::fin_dep, "Depriciation Chart", names::fin_dep},
          {&U::bsheet, "&Balance Sheet", names::bsheet,
           tables({"actmst", "setup", "vou_trn", "bsheet"})},
          {&U::cr_list, "Cr. List", names::detshow, {}, [this] { debtors_creditors(false); }},
          {&U::ltrhead, "Letter Head Print", names::ltrhead, {}, [this] { letter_head(); }},
          {&U::act_trf, "Account Entry Transfer", names::act_trf,
           [&s] {
             data::open(s, "vou_trn");
             // The order is by name here, while the forms-received steps open the same table by
             // act_code.
             work::open_in_order(s, "actmst", "act_name");
           }},
          {&U::invoice, "&Invoice", names::vemoinv, {}, [this] { run_invoice(); }},
          {&U::quickac, "Quick Statement", names::quickac},
          {&U::anyact, "Any Comp.Any Yr.A/c Statement", names::anyact},
          {&U::exit, "E&xit", {}, {}, [this] { reject(); }},
      });
  ui_->invoice->setToolTip("Invoice Module");
  // Esc acts as the Exit button, whose action is reject().
  set_cancel(ui_->exit);

  form::link(ui_->online, names::online);
  // The addresses as captions: an "&" of a query is shown, never an access key.
  for (auto [l, site] : {std::pair{ui_->maker_site, &b_.set.maker_site},
                         std::pair{ui_->tax_site, &b_.set.tax_site}}) {
    // A copy is taken for the click action, which runs after this loop has ended.
    const QString address = QString::fromStdString(*site);
    // Works on a temporary copy, because replace() changes the string it is called on. An address
    // ending in x=1&y=2 gets the caption x=1&&y=2, shown with a single &, while the click still
    // uses the unchanged address.
    l->setText(QString(address).replace('&', "&&"));
    // With no address configured, the link is shown disabled and cannot open an empty page.
    l->setEnabled(!address.isEmpty());
    on_click(l, [address] { QDesktopServices::openUrl(QUrl(address)); });
  }

  // Which groups show.
  data::open(s, "stamp").go_top();
  // Read from the first row of stamp, on which the line above has placed the table.
  bool foreign = data::setting(s, "stamp", "dubai") == "Y";
  ui_->masters->setVisible(runtime::granted(base::alltrim(c.user.org_mas)));
  ui_->data_entry->setVisible(runtime::granted(base::alltrim(c.user.org_data)));
  ui_->reports->setVisible(runtime::granted(base::alltrim(c.user.org_rep)));
  // The stock group depends on the company's setting org_stk, while the other five depend on the
  // user's own rights.
  ui_->stock->setVisible(runtime::granted(base::alltrim(c.company.org_stk)));
  // Two conditions must hold here: the user's right and a stamp setting "dubai" other than "Y".
  ui_->tax->setVisible(runtime::granted(base::alltrim(c.user.org_tax)) && !foreign);
  ui_->finals->setVisible(runtime::granted(base::alltrim(c.user.org_fnl)));
}

menu::~menu() = default;

// Maps a group to its box. The box for always is the one the constructor never shows or hides by a
// right; a value outside the enumeration gives a null pointer, which a caller must expect.
QGroupBox* menu::group_box(group g) const {
  switch (g) {
    case masters:
      return ui_->masters;
    case data_entry:
      return ui_->data_entry;
    case reports:
      return ui_->reports;
    case stock:
      return ui_->stock;
    case tax:
      return ui_->tax;
    case finals:
      return ui_->finals;
    case always:
      return ui_->always;
  }
  return nullptr;
}

void menu::tds_challan() {
  table::session& s = ses();
  // The table is created in the folder of the current year on first use only, so deposits entered
  // earlier are kept.
  if (!s.exists("tdsdep"))
    data::create_by_copy(s, ctx().year.org_path, "tdsdep", data::layout(tdsdep_layout));
  data::open(s, "tdsdep");
  prog().forms().open(names::tdschl, this);
}

void menu::advance_tax_challan() {
  table::session& s = ses();
  runtime::context& c = ctx();
  if (!s.exists("it_dep"))
    data::create_directly(s, c.year.org_path, "it_dep", data::layout(it_dep_layout));
  // The table is closed before its columns are added and is opened again only after that, so the
  // area used below has both columns.
  if (s.used("it_dep")) s.close("it_dep");
  data::add_column(s, "it_dep", {"name1", 'C', 40});
  data::add_column(s, "it_dep", {"pan", 'C', 12});
  c.upkeep.nm = base::padr(c.company.org_name, 80);
  // The company's PAN is the default, which the first row may replace a few lines further down.
  c.upkeep.pan = c.company.org_pan;
  table::area& d = s.use("it_dep");
  d.go_top();
  // The row's own PAN, which no form fills, stands in only when it is given.
  if (!d.eof() && !base::alltrim(d.get("pan").text()).empty()) c.upkeep.pan = d.get("pan").text();
  // An empty table has no row to read, so the name counts as empty and the company's name is used.
  std::string name1 = d.eof() ? std::string() : d.get("name1").text();
  // A name1 made up of blanks counts as not given: 40 spaces trim to nothing, so org_name is
  // taken. A given name is passed on as stored, with its padding.
  c.upkeep.nm = base::alltrim(name1).empty() ? c.company.org_name : name1;
  prog().forms().open(names::itdepchl, this);
}

void menu::service_tax_challan() {
  table::session& s = ses();
  data::open(s, "setup");
  // Follows the order of service_tax_columns(), so new columns are added with sr_code6 and sr_amt6
  // last.
  for (const auto& col : service_tax_columns()) data::add_column(s, "setup", col);
  // Opened once more after the columns have been added, so that the form finds setup open with
  // them.
  data::open(s, "setup");
  prog().forms().open(names::serchl, this);
}

void menu::letter_head() {
  table::session& s = ses();
  // Adding columns starts from a closed table. The test comes first because setup is open only if
  // an earlier step has left it so.
  if (s.used("setup")) s.close("setup");
  for (const auto& col : letter_head_columns) data::add_column(s, "setup", col);
  data::open(s, "setup");
  prog().forms().open(names::ltrhead, this);
}

// Serves both lists through the one form detshow; debtors selects the code given to frncalc() and
// the caption.
void menu::debtors_creditors(bool debtors) {
  runtime::context& c = ctx();
  c.doc.showdet = 1;
  frncalc(ses(), c, msg(), debtors ? "SDR" : "SCR");
  c.doc.fdt = c.year.org_fdt;
  // Read after frncalc() has run, so that a value it leaves in the shared status is the one used.
  // The start date, by contrast, comes straight from the year.
  c.doc.tdt = c.status.frnvdt;
  c.doc.preop.assign(1, 'Y');  // not = "Y": a false -Wrestrict of GCC 12 at -O3
  // find() gives a null pointer when no area called detail is open, and the move to the top is
  // then skipped.
  if (table::area* d = ses().find("detail")) d->go_top();
  // The date in the caption is the end of the year, org_tdt, and not the tdt set above, so the two
  // may differ.
  c.status.detcap =
      std::string(debtors ? "List of Sundry Debtors AS ON " : "List of Sundry Creditors AS ON ") +
      c.year.org_tdt.dmy();
  prog().forms().open(names::detshow, this);
}

void menu::run_invoice() {
  // Exact comparison and seek_near off are put in place before the form opens. The billing menu
  // sets the same two values when it starts, so both ways in begin alike.
  ses().set_exact(true);
  ctx().billing.seek_near = false;
  prog().forms().open(names::vemoinv, this);
}

}  // namespace vemo::startup
