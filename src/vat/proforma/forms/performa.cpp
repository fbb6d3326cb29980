/*
 * Shows, adds, changes and deletes proforma invoices on the sales bill's window layout, with
 * headers in saleret, stored lines in saletrn and working lines in the tmpbill cursor. init is the
 * centre: it loads one proforma into doc_, the fields and the grid and returns to view mode, and
 * moving, listing, saving, cancelling and deleting end in it. add and modify fill the same places
 * and then call begin_entry, which opens the fields and cells. doc_.addmod holds the mode (0 view,
 * 1 add, 2 modify), and the handlers test it before acting.
 */
#include "vat/proforma/forms/performa.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/names.h"
#include "gst/sales/header.h"
#include "gst/sales/post_rows.h"
#include "ledger/rows.h"
#include "orders/store/docstore.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/grid.h"
#include "platform/forms/label_button.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_billing.h"
#include "vat/bills/header.h"
#include "vat/bills/line_cells.h"
#include "vat/names.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

// Rounds to two decimals and prints both, so 12.5 is shown as 12.50.
QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }
decimal number_in(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }
// Uses the program's codepage; text read from a table is mostly shown with that table's own
// codepage instead.
QString q(const std::string& t) {
  return platform::shown(t, platform::program_codepage());
}

const QKeyCombination ctrl_d(Qt::ControlModifier, Qt::Key_D);

// The grid's columns: caption, field, the cell's number for the steps.
struct per_column {
  const char* caption;
  // Empty for the serial number column, which names no field.
  const char* field;
};

// The main and the keypad Enter keys count alike; cell_left looks an item up on these keys alone.
bool is_enter(Qt::Key k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

performa::performa(platform::program& prog, table::session& s, int showdet, long num,
                   QStringList calc, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::billing>()),
      calculator_(std::move(calc)),
      today_([] { return base::date::today(); }) {
  ui_->setupUi(this);
  setModal(true);
  setWindowTitle("Performa  Invoice");
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  // The flag is used once and cleared here; done sets it again for the next form that opens.
  set_maximised(ctx().billing.fstload);
  ctx().billing.fstload = false;
  // Exact comparison is a setting of the whole session, so the earlier value is kept to be put
  // back when the form ends.
  exact_before_ = s_.exact();
  s_.set_exact(true);
  ctx().doc.addmod = 0;
  // Made before any item is looked up, because show_rates does nothing when this cursor is not
  // there. Its four fields are the columns of the earlier-rates panel.
  s_.create_cursor(
      "lastrate",
      data::layout(
          {{"date", 'D', 8}, {"desc", 'C', 15}, {"qty", 'N', 12, 2}, {"rate", 'N', 12, 2}}));
  // Tables that do not exist are passed over, which is why later code tests some of these areas
  // for null before using them.
  for (const char* t :
       {"printset", "agtmst", "actmst", "items", "grp_mst", "vou_trn", "vou_mst", "mr_trn", "stamp",
        "setup", "vatsetup", "invsetup", "tpt_mast", "billdata", "saletrn", "saleret"})
    data::open_if_exists(s_, t);
  // The earlier-rates panel under the grid, hidden until an item is looked up in Add.
  rate_panel_ = new platform::grid(this);
  // The panel takes no focus, so typing stays in the grid while the earlier rates are on view.
  rate_panel_->setFocusPolicy(Qt::NoFocus);
  rate_panel_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rate_panel_->setFixedHeight(fontMetrics().height() * 7);
  if (auto* main = qobject_cast<QBoxLayout*>(layout()))
    main->insertWidget(main->indexOf(ui_->lblstock) + 1, rate_panel_);
  rate_panel_->hide();
  wire();
  // The menu's last row of the kind may be a release order: the last proforma then.
  if (num != 0 && !find_proforma(s_, num)) {
    // With num set to 0, init takes the row the table stands on. Passing on a number that is no
    // proforma would give the empty page instead.
    restrict_proformas(s_).go_bottom();
    num = 0;
  }
  init(showdet, num);
}

performa::~performa() {
  if (rows_) rows_->stored = nullptr;
  // Covers a form destroyed without going through done; setting the same value twice changes
  // nothing.
  s_.set_exact(exact_before_);
}

std::string performa::printset(const char* col) const {
  return base::alltrim(data::setting(s_, "printset", col));
}

// Turns typed text into the codepage of saleret, where most of it will be stored, or the program's
// codepage while that table is not open.
std::string performa::typed(const QLineEdit* e) const {
  area* sr = s_.find("saleret");
  return platform::stored(e->text(),
                          sr ? platform::codepage_of(*sr) : platform::program_codepage());
}

// Runs once from the constructor, before the first init, since init expects the buttons and checks
// to be in place.
void performa::wire() {
  auto& u = *ui_;
  // The bill's controls this form has no use for.
  for (QWidget* w : std::initializer_list<QWidget*>{
           u.imsr,      u.lblcashbill, u.lblcashamt, u.cashbill,  u.lbldisc,    u.disc,
           u.discamt,   u.lblagent,    u.agtcode,    u.agtnm,     u.lblcomm,    u.comm,
           u.lblcolday, u.colday,      u.lblstock,   u.colsetup,  u.filldesp,   u.form8f,
           u.ironsteel, u.sendsms,     u.whatsapp,   u.chlimport, u.itemledger, u.btnhundi,
           u.btndelrow, u.btninsrow,   u.slname,     u.lblday,    u.day})
    w->hide();
  u.lblnum->setText("NUM");
  u.lblsltype->setText("Type");
  u.lbllst->setText("List");
  u.lbllstdisc->setText("Disc%");
  // First and Last keep Alt+F and Alt+L; List and Find are reached by Tab.
  u.btnlist->setText("List");
  u.btnfind->setText("Find");
  // "Evaluator": the expression evaluator, its result not used.
  auto* eval = new platform::label_button(this);
  eval->setText("Evaluator");
  u.links->insertWidget(u.links->indexOf(u.calc) + 1, eval);
  on_click(eval, [this] {
    if (prog().forms().has(common::names::calc)) prog().forms().open(common::names::calc, this);
  });
  // These boxes show figures and header values that are worked out or read elsewhere, so they can
  // be read but not typed in.
  for (QLineEdit* e : {u.imvr, u.incl, u.pbal, u.qty, u.amt, u.qtax, u.sale, u.tax, u.taxrt,
                       u.netamt, u.tpt, u.grno, u.grdt})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.sltype, u.bc, u.pcode, u.pty, u.add1, u.add2, u.town})
    platform::upper_as_typed(e);
  u.dt->setValidator(new platform::field_entry(platform::field_kind::date, u.dt));
  u.pcode->setMaxLength(4);
  // Wraps a field's check so that it passes in view mode. With esc_free set, Escape skips the
  // check, so a user can leave the field towards Cancel with an unfinished number, date or party;
  // the other fields are checked on Escape too.
  auto check = [this](QLineEdit* e, std::function<bool(Qt::Key)> fn, bool esc_free) {
    field(e, {.valid = [this, fn](Qt::Key by) { return doc_.addmod == 0 || fn(by); },
              .skip_valid_on_escape = esc_free});
  };
  check(
      u.num, [this](Qt::Key by) { return num_left(by); }, true);
  check(
      u.dt, [this](Qt::Key by) { return dt_left(by); }, true);
  check(
      u.sltype, [this](Qt::Key) { return sltype_left(); }, false);
  check(
      u.bc, [this](Qt::Key by) { return bc_left(by); }, true);
  check(
      u.pcode, [this](Qt::Key by) { return pcode_left(by); }, true);
  check(
      u.lst, [this](Qt::Key) { return lst_left(); }, false);
  check(
      u.lstdisc, [this](Qt::Key) { return lstdisc_left(); }, false);

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnprint, [this] { print_proforma(); });
  on_click(u.btnlist, [this] { list_proformas(); });
  on_click(u.btnfind, [this] { find_proforma_form(); });
  on_click(u.btnpack, [this] { packing_list(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel_entry(); });
  on_click(u.detail, [this] { toggle_detail(); });
  // The command comes from the constructor's calc argument.
  on_click(u.calc, [this] { platform::start_program(msg(), calculator_); });
}

// The number chooses what is shown. A number that exists shows that proforma, 0 shows the row
// saleret stands on, and a number that is not found, such as the -1 passed by save and
// delete_proforma, shows an empty page.
void performa::init(int showdet, long num) {
  auto& u = *ui_;
  // F3 saves during entry, so it is released in view mode; begin_entry binds it again.
  release(Qt::Key_F3);
  showdet_ = showdet;
  doc_.addmod = 0;
  ctx().doc.vr = proforma_kind;
  ctx().doc.showdet = showdet;
  u.title->setText("P R O F O R M A  -  I N V O I C E");
  // Bound on each load because list_proformas releases the key before it opens the list.
  bind(ctrl_d, [this] { delete_proforma(); });

  // The filter can let through rows of the kind that are not proformas, so is_proforma is still
  // tested below.
  area& sr = restrict_proformas(s_);
  if (num != 0) {
    if (const uint32_t at = find_proforma(s_, num))
      sr.go(at);
    else {
      // Going to the bottom and skipping once puts the table past its last row on purpose, so that
      // found comes out false. The skip is left out when the table is already at its end.
      sr.go_bottom();
      if (!sr.eof()) sr.skip();
    }
  } else if (!sr.eof() && !is_proforma(s_, sr)) {
    // The current row is of another sort, such as a release order, and is treated like a number
    // that was not found.
    sr.go_bottom();
    if (!sr.eof()) sr.skip();
  }
  const bool found = !sr.eof() && is_proforma(s_, sr);
  doc_.header = found ? sr.scatter(true) : table::row{};
  // Keeps the row as it was when shown; delete_proforma passes it to perpost along with the
  // number.
  doc_.shown = found ? ledger::shown_of(sr) : ledger::shown_row();
  shown_ = found ? static_cast<long>(sr.number("im_num").to_ll()) : 0;
  // Forms opened from here can read the number from the context, so it follows the page, with 0
  // for the empty one.
  ctx().doc.num = shown_;
  auto t = [&](const char* c) { return gst::post::text(doc_.header, c); };
  auto n = [&](const char* c) { return gst::post::number(doc_.header, c); };
  auto shown = [&](const std::string& x) { return platform::shown(x, sr); };
  u.imvr->setText(proforma_kind);
  u.num->setText(found ? QString::number(shown_) : QString());
  const base::date dt = gst::post::day(doc_.header, "IM_DATE");
  u.dt->setText(dt.empty() ? QString() : q(dt.dmy()));
  u.sltype->setText(shown(t("IM_SLTYPE")));
  // View mode spells the letter out, and anything but "B" reads as a cash memo. modify puts the
  // stored letter back, because bc_left accepts only B or C.
  u.bc->setText(!found ? QString() : t("IM_BC") == "B" ? "BILL" : "CASH-MEMO");
  u.lst->setText(found ? QString::number(n("IM_LIST").to_ll()) : QString());
  u.lstdisc->setText(found ? q(n("IM_DISC").str()) : QString());
  u.incl->setText(shown(t("IM_INCL")));
  const decimal rate = n("IM_TAX"), sur = n("SCHG_PER");
  u.taxrt->setText(found ? q(rate_text(rate, sur)) : QString());
  u.sale->setText(amount(n("IM_TXB_AMT")));
  // Tax and surcharge share one box, so 125.00 and 12.50 are shown as 137.50.
  u.tax->setText(amount(n("IM_TAXAMT") + n("SCHG_AMT")));
  u.netamt->setText(amount(n("IM_NET_AMT")));
  u.tpt->setText(shown(t("IM_TPT")));
  u.grno->setText(shown(t("IM_GRNO")));
  const base::date grdt = gst::post::day(doc_.header, "IM_GRDT");
  u.grdt->setText(grdt.empty() ? QString() : q(grdt.dmy()));
  // The party: the account's, or what a cash proforma carries.
  const std::string code = t("IM_CCODE");
  u.pcode->setText(shown(code));
  // A party code equal to the company's org_cc means a cash sale, whose name and address are kept
  // in the proforma itself and not in an account.
  const bool cash = !code.empty() && base::alltrim(code) == base::alltrim(ctx().company.org_cc);
  area* act = data::open_if_exists(s_, "actmst");
  uint32_t at = 0;
  if (!cash && act && !base::alltrim(code).empty())
    at = ledger::row_of_code(*act, "act_code", base::alltrim(code));
  // Row 0 means that no account was sought or found; an unknown code then falls back to the party
  // text in the header, as a cash sale does.
  if (at) {
    act->go(at);
    u.pty->setText(platform::shown(act->text("am_name"), *act));
    u.add1->setText(platform::shown(act->text("am_add1"), *act));
    u.add2->setText(platform::shown(act->text("am_add2"), *act));
    u.town->setText(platform::shown(
        base::alltrim(act->text("am_town")) + " " + base::alltrim(act->text("am_state")), *act));
    u.tin->setText(platform::shown(act->text("am_tin"), *act));
  } else {
    u.pty->setText(shown(t("IM_PTY")));
    u.add1->setText(shown(t("IM_PTYAD1")));
    u.add2->setText(shown(t("IM_PTYAD2")));
    u.town->setText(shown(t("IM_PTYTOWN")));
    u.tin->setText(cash ? QString(11, ' ') : QString());
  }

  area& tmp = data::open(s_, "tmpbill");
  // The menu leaves this cursor ordered by its item group tag; without an order the lines stay in
  // the sequence in which they are loaded.
  tmp.set_order("");
  // Lines of the proforma shown before must go first, or they would mix with the ones read next.
  tmp.zap();
  // With details off the grid and the line totals stay empty, while the amounts from the header
  // are still shown.
  if (showdet == 1 && found) read_lines();
  u.detail->setText(showdet == 1 ? "Off Detail" : "Show Detail");
  u.detail->show();
  // A new model is made for each load, after the cursor has its lines; bind_grid below then
  // attaches it to the grid.
  rows_ = std::make_unique<gst::lines_model>(tmp);
  rows_->allow_edits(msg());
  show_totals();
  // addmod is 0 here, so no cell is opened for typing.
  bind_grid();
  u.grid->setEnabled(false);
  show_rates(false);
  set_buttons(true);
  for (QLineEdit* e : {u.num, u.dt, u.sltype, u.bc, u.lst, u.lstdisc, u.pcode, u.pty, u.add1,
                       u.add2, u.town, u.tin})
    e->setEnabled(false);
  // Other tables were opened on the way, so saleret is made the selected area again before
  // returning.
  s_.select("saleret");
}

// Uses shown_, which must already hold the right number. Lines are numbered afresh as they load,
// so three lines get 1, 2 and 3 whatever was stored, provided the cursor has a column sn.
void performa::read_lines() {
  area& tmp = data::open(s_, "tmpbill");
  int sn = 0;
  orders::store::load_document(s_, "saletrn", proforma_kind, shown_, tmp, [&sn](area& l) {
    if (l.column("sn") >= 0) l.replace("sn", value(decimal(++sn)));
  });
  tmp.go_top();
}

void performa::show_totals() {
  auto& u = *ui_;
  decimal qty, amt, tax;
  if (area* tmp = s_.find("tmpbill")) {
    // The scan moves through the cursor; this puts it back on the line it stood on, which the grid
    // and cell steps rely on.
    table::place_kept kept(*tmp);
    tmp->scan([&](area& l) {
      qty += l.number("id_qty");
      amt += l.number("id_amt");
      tax += l.number("id_taxamt");
    });
  }
  u.qty->setText(amount(qty));
  u.amt->setText(amount(amt));
  u.qtax->setText(amount(tax));
}

// Binds the grid again whenever the mode or the discount rule changes. Settings swap some columns:
// yul turns tax into weight and unit into cost, and bags turns discount into bags.
void performa::bind_grid() {
  if (!rows_) return;
  const bool yul = printset("yul") == "Y", bags = printset("bags") == "Y";
  const bool entry = doc_.addmod != 0;
  const per_column cols[] = {{"SR.", ""},
                             {"CODE", "id_icode"},
                             {"ITEM DESCRIPTION", "id_iname"},
                             {"DETAIL", "id_idesc"},
                             {yul ? "Weight" : "TAX%", yul ? "id_wgt" : "id_tax"},
                             {bags ? "Bags" : "DISC%", bags ? "id_bags" : "id_disc"},
                             {"QUANTITY", "id_qty"},
                             {yul ? "Cost/Kg." : "UNIT", yul ? "id_costkg" : "id_unit"},
                             {"RATE", "id_rate"},
                             {"AMOUNT", "id_amt"},
                             {"TAX+SCHG", "id_taxamt"}};
  // The fifth column can be typed in when tax differs by line, or when it holds the weight.
  const bool tax_open = printset("mul_tax") == "Y" || yul;
  std::vector<platform::grid_column> out;
  for (int c = 0; c < 11; ++c) {
    // The serial number, description, amount and tax cells stay closed because they are filled
    // from the item or worked out.
    const bool open = entry && (c == 1 || c == 3 || (c == 4 && tax_open) ||
                                (c == 5 && disc_open_) || c == 6 || c == 7 || c == 8);
    out.push_back({cols[c].caption, cols[c].field, open});
    if (open)
      out.back().valid = [this, c](int row, const QString& text, Qt::Key by) {
        // cell_left counts columns from 1, so the code column, index 1 here, arrives there as 2.
        return cell_left(c + 1, row, text, by);
      };
  }
  // The model is told the mode before it is bound, so the grid starts with the right behaviour.
  rows_->set_entry(entry);
  ui_->grid->bind(rows_.get(), std::move(out));
}

void performa::set_buttons(bool view) {
  auto& u = *ui_;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           u.btnadd, u.btnmod, u.btnnext, u.btnprior, u.btnfirst, u.btnlast, u.btnexit})
    b->setEnabled(view);
  // A button that opens another form also needs that form registered, so it stays disabled in view
  // mode until then.
  u.btnprint->setEnabled(view && prog().forms().has(names::print3));
  u.btnlist->setEnabled(view && prog().forms().has(names::prnlist));
  u.btnfind->setEnabled(view && prog().forms().has(names::findper));
  u.btnpack->setEnabled(view && prog().forms().has(names::packpro));
  // F3 clicks Save only while it is enabled, so this condition governs the key as well.
  u.btnsave->setEnabled(!view && prog().forms().has(names::perinfo1));
  u.btncancel->setEnabled(!view);
  u.detail->setEnabled(view);
  // Esc: Exit in view mode, Cancel while a proforma is added or changed.
  set_cancel(view ? u.btnexit : u.btncancel);
}

void performa::next() {
  area& sr = restrict_proformas(s_);
  // On the empty page the table is past its end, so Next shows the last proforma.
  if (sr.eof()) {
    sr.go_bottom();
  } else {
    sr.skip(1);
    // Stepping past the last row returns to it, so Next on the last proforma shows it again.
    if (sr.eof()) sr.go_bottom();
  }
  // 0 makes init take the row just moved to.
  init(showdet_, 0);
}

void performa::prior() {
  area& sr = restrict_proformas(s_);
  if (sr.eof()) {
    sr.go_bottom();
  } else {
    sr.skip(-1);
    // Stepping before the first row returns to it, so Prior stops at the first proforma.
    if (sr.bof()) sr.go_top();
  }
  init(showdet_, 0);
}

void performa::first() {
  restrict_proformas(s_).go_top();
  init(showdet_, 0);
}

void performa::last() {
  restrict_proformas(s_).go_bottom();
  init(showdet_, 0);
}

void performa::toggle_detail() {
  if (doc_.addmod != 0) return;
  ctx().doc.showdet = showdet_ = showdet_ == 1 ? 0 : 1;
  // Loads the same proforma again, because the lines are read only while details are on.
  init(showdet_, shown_);
}

void performa::print_proforma() {
  if (doc_.addmod != 0 || !prog().forms().has(names::print3)) return;
  prog().forms().open(names::print3, this);
  init(showdet_, 0);
}

void performa::list_proformas() {
  if (doc_.addmod != 0 || !prog().forms().has(names::prnlist)) return;
  // Released so that Ctrl+D pressed in the list does not start the deletion here; init binds it
  // again on return.
  release(ctrl_d);
  // Set before opening, so that a list closed without a choice leads back to the proforma on view.
  ctx().doc.num = shown_;
  prog().forms().open(names::prnlist, this);
  init(showdet_, ctx().doc.num);
}

void performa::find_proforma_form() {
  if (doc_.addmod != 0 || !prog().forms().has(names::findper)) return;
  // Proformas have no series.
  ctx().doc.invsr.clear();
  prog().forms().open(names::findper, this);
  // The proforma the finder left saleret on.
  area& sr = data::open(s_, "saleret");
  // If the finder left the table at its end or on a row that is no proforma, the page stays on the
  // one shown before.
  const long num =
      !sr.eof() && is_proforma(s_, sr) ? static_cast<long>(sr.number("im_num").to_ll()) : shown_;
  init(showdet_, num);
  if (ui_->btnmod->isEnabled()) ui_->btnmod->setFocus();
}

void performa::packing_list() {
  if (doc_.addmod != 0 || !prog().forms().has(names::packpro)) return;
  prog().forms().open(names::packpro, this);
  init(showdet_, shown_);
}

void performa::show_rates(bool on) {
  if (on) {
    area* a = s_.find("lastrate");
    if (!a) return;
    // The row model refers to one particular area, so it is made again when lastrate is a
    // different one; otherwise a reload is enough.
    if (!rate_rows_ || &rate_rows_->area() != a) {
      rate_rows_ = std::make_unique<platform::area_rows>(*a);
      rate_panel_->bind(
          rate_rows_.get(),
          {{"Date", "date"}, {"Particulars", "desc"}, {"Qty", "qty"}, {"Prev.Rates", "rate"}});
    } else {
      rate_rows_->reload();
    }
  }
  rate_panel_->setVisible(on);
}

void performa::exit_form() {
  // Leaving is refused during entry; Cancel has to bring the form back to view mode first.
  if (doc_.addmod != 0) return;
  accept();
}

// Undoes what the form changed for the session: the two keys, the saleret filter and the exact
// setting. This comes before the base class ends the dialog.
void performa::done(int r) {
  release(Qt::Key_F3);
  release(ctrl_d);
  ctx().billing.fstload = true;
  if (area* sr = s_.find("saleret")) sr->clear_filter();
  s_.set_exact(exact_before_);
  form::done(r);
}

// --- entry ------------------------------------------------------------------

void performa::begin_entry(int addmod) {
  // Comes after add or modify has filled the fields and tmpbill, since the discount state, the
  // open cells and the starting cell are taken from them.
  auto& u = *ui_;
  doc_.addmod = addmod;
  // Copied to the context so that forms opened during entry can see the mode.
  ctx().doc.addmod = addmod;
  u.detail->hide();
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  set_buttons(false);
  for (QLineEdit* e : {u.dt, u.sltype, u.bc, u.lst, u.lstdisc, u.pcode}) e->setEnabled(true);
  // The number can be typed only for a new proforma; a changed one keeps its own.
  u.num->setEnabled(addmod == 1);
  // A line takes its own discount only when the list discount is zero. With 10 in Disc% the line's
  // discount cell is closed, with 0 it is open; bind_grid below reads this flag.
  disc_open_ = number_in(u.lstdisc).is_zero();
  u.lstdisc->setEnabled(!u.lst->text().trimmed().isEmpty() && number_in(u.lst) != decimal());
  u.grid->setEnabled(true);
  bind_grid();
  // The grid stands on the first line's Code cell.
  if (rows_ && rows_->row_total() > 0) u.grid->setCurrentIndex(rows_->index(0, 1));
}

void performa::add() {
  auto& u = *ui_;
  if (doc_.addmod != 0) return;
  area& sr = data::open(s_, "saleret");
  // The number is proposed with the filter lifted, so the view's restriction does not hide rows
  // from it.
  sr.clear_filter();
  const long num = proposed_proforma(s_, printset("inv_ser"));
  // Moves past the last row, so that no stored proforma is current while a new one is typed.
  sr.go_bottom();
  if (!sr.eof()) sr.skip();
  doc_.header.clear();
  shown_ = 0;
  for (QLineEdit* e :
       {u.pcode, u.pty, u.add1, u.add2, u.town, u.tin, u.sltype, u.tpt, u.grno, u.grdt, u.taxrt})
    e->clear();
  u.num->setText(QString::number(num));
  // The year ends at org_end when that is filled, otherwise at org_tdt; dt_left uses the same
  // rule.
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  u.dt->setText(q(gst::proposed_date(today_(), end).dmy()));
  u.bc->setText("B");
  for (QLineEdit* e : {u.sale, u.tax, u.netamt}) e->setText(amount(decimal()));
  u.lst->setText("1");
  u.lstdisc->setText("0");
  area& tmp = data::open(s_, "tmpbill");
  tmp.set_order("");
  tmp.zap();
  // One blank line gives the grid a row to type in.
  tmp.append_blank();
  // The cursor was changed behind the model, which has to read its rows again before the grid is
  // used.
  rows_->reload_rows();
  show_totals();
  begin_entry(1);
  u.title->setText("ADD NEW PERFORMA INVOICE");
  u.num->setFocus(Qt::OtherFocusReason);
}

void performa::modify() {
  auto& u = *ui_;
  if (doc_.addmod != 0) return;
  // Nothing to change on the empty page.
  if (shown_ == 0) return;
  area& sr = data::open(s_, "saleret");
  // The view's filter is lifted before the row is sought and read.
  sr.clear_filter();
  if (const uint32_t at = find_proforma(s_, shown_)) sr.go(at);
  // Read from the table again, so the change starts from what is stored now; fields the form does
  // not show are kept for saving.
  doc_.header = sr.scatter(true);
  auto t = [&](const char* c) { return gst::post::text(doc_.header, c); };
  auto n = [&](const char* c) { return gst::post::number(doc_.header, c); };
  u.bc->setText(q(base::alltrim(t("IM_BC"))));
  u.sale->setText(amount(n("IM_TXB_AMT")));
  u.tax->setText(amount(n("IM_TAXAMT") + n("SCHG_AMT")));
  u.netamt->setText(amount(n("IM_NET_AMT")));
  // The grid and the totals read the proforma's own sale type.
  find_sale_type(s_, t("IM_SLTYPE"));
  area& tmp = data::open(s_, "tmpbill");
  tmp.set_order("");
  // Needed here because with details off the cursor has no lines, and saving works from the
  // cursor.
  read_lines();
  // A proforma without lines gets a blank one, so there is a row to type in.
  if (tmp.reccount() == 0) tmp.append_blank();
  tmp.go_top();
  rows_->reload_rows();
  show_totals();
  begin_entry(2);
  u.title->setText("MODIFY PERFORMA INVOICE");
  u.dt->setFocus(Qt::OtherFocusReason);
}

bool performa::num_left(Qt::Key) {
  if (doc_.addmod != 1) return true;
  // Text that is not a number converts to 0, so it is refused in the same way as an empty box.
  const long n = ui_->num->text().trimmed().toLong();
  if (n == 0) {
    msg().box("Enter Invoice No.", {}, runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  // Looks among saleret rows of the same kind, so a number used by a release order of that kind is
  // refused as well.
  if (orders::store::row_of(data::open(s_, "saleret"), proforma_kind, n) != 0) {
    msg().box(" No. Already Exist", {}, runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

bool performa::dt_left(Qt::Key) {
  const base::date d =
      platform::typed_date(ui_->dt).value_or(base::date());
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  // Both ends of the year are allowed; a date equal to org_fdt or to the last day passes.
  if (d.empty() || d < ctx().year.org_fdt || d > end) {
    msg().box("Date is Out of Financial Year", {}, runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  // A date after today only brings a message and is still accepted.
  if (d > today_())
    msg().box("Performa Invoice Date Greater Than Current Computer Date", {}, runtime::buttons::ok);
  return true;
}

bool performa::sltype_left() {
  auto& u = *ui_;
  std::optional<sale_type> t = find_sale_type(s_, typed(u.sltype));
  area& inv = data::open(s_, "invsetup");
  if (!t) {
    const std::vector<sale_type> list = offered_types(s_, "");
    // With no types to offer, the field is refused without a message.
    if (list.empty()) return false;
    std::vector<platform::choice> rows;
    for (const auto& x : list) rows.push_back({platform::shown(x.code + " " + x.name, inv)});
    platform::choice_list pick(prog(), "Invoice Type ", rows, 0, this);
    // Esc chooses nothing: the type stays as typed, and is refused.
    t = platform::taken(pick.choose(), list);
    if (!t) return false;
  }
  // The filter is cleared so the row can be reached by its number. The table must be left on this
  // row, because line_env reads the rates from there for the line calculations.
  inv.clear_filter();
  inv.go(t->recno);
  u.sltype->setText(platform::shown(t->code, inv));
  u.taxrt->setText(q(rate_text(t->tax, t->sur)));
  u.incl->setText(platform::shown(t->incl, inv));
  return true;
}

bool performa::bc_left(Qt::Key) {
  auto& u = *ui_;
  const std::string bc = base::upper(base::alltrim(typed(u.bc)));
  if (bc != "B" && bc != "C") {
    msg().box("Enter B-Bill or C-Cash-Memo", {}, runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  u.bc->setText(q(bc));
  // A cash memo without a party is given the code 0001; a code already typed is kept.
  if (bc == "C" && u.pcode->text().trimmed().isEmpty()) u.pcode->setText("0001");
  return true;
}

bool performa::pcode_left(Qt::Key) {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  area& act = data::open(s_, "actmst");
  // On success this leaves actmst on the party, and the code below reads the fields from that row.
  if (!gst::find_party(s_, text)) {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The list opens in name order near the typed text, so part of a name can be typed instead of
    // a code. The code order is put back straight after.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(base::alltrim(text))), true);
    prog().forms().open(common::names::actlst, this, base::alltrim(text));
    data::set_order(act, "act_code");
    // The table at its end means that no account was chosen, so the field is refused.
    if (act.eof()) return false;
  }
  auto shown = [&](const std::string& x) { return platform::shown(x, act); };
  const std::string code = act.text("am_code");
  u.pcode->setText(shown(code));
  const bool cash = code == base::alltrim(ctx().company.org_cc);
  if (!cash) {
    u.pty->setText(shown(act.text("am_name")));
    u.add1->setText(shown(act.text("am_add1")));
    u.add2->setText(shown(act.text("am_add2")));
    u.town->setText(
        shown(base::alltrim(act.text("am_town")) + " " + base::alltrim(act.text("am_state"))));
    u.tin->setText(shown(act.text("am_tin")));
    u.pbal->setText(amount(act.number("am_clbal")));
  } else {
    // A name already typed for a cash customer is kept; the default fills only an empty box.
    if (u.pty->text().trimmed().isEmpty()) u.pty->setText("CASH SALE");
    auto t = [&](const char* c) { return platform::shown(gst::post::text(doc_.header, c), act); };
    u.add1->setText(t("IM_PTYAD1"));
    u.add2->setText(t("IM_PTYAD2"));
    u.town->setText(t("IM_PTYTOWN"));
    u.tin->setText(t("IM_PTYTIN"));
  }
  // Only a cash customer's name and address can be typed; those of an account come from actmst.
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin}) e->setEnabled(cash);
  // The current line takes the list discount when it has none.
  if (area* tmp = s_.find("tmpbill"); tmp && !tmp->eof() && tmp->number("id_disc").is_zero())
    tmp->replace("id_disc", value(number_in(u.lstdisc)));
  return true;
}

bool performa::lst_left() {
  auto& u = *ui_;
  if (number_in(u.lst).is_zero()) {
    u.lst->setText("0");
    u.lstdisc->setText("0");
    u.lstdisc->setEnabled(false);
    // Called directly because the discount was set by code and its box is now disabled, so leaving
    // it would not trigger the check. It reopens the discount cells of the lines.
    lstdisc_left();
  } else {
    u.lstdisc->setEnabled(true);
  }
  return true;
}

bool performa::lstdisc_left() {
  const bool open = number_in(ui_->lstdisc).is_zero();
  // The grid is bound again only when the state changes, for example from 0 to 5, and not from 5
  // to 10.
  if (open != disc_open_) {
    disc_open_ = open;
    bind_grid();
  }
  return true;
}

// Gathers the header values and settings that the line steps depend on, read afresh each time a
// cell is left, so a changed rate or discount counts from the next cell on.
perline_env performa::line_env() const {
  auto& u = *ui_;
  perline_env e;
  e.lst = static_cast<int>(number_in(u.lst).to_ll());
  e.lstdisc = number_in(u.lstdisc);
  e.incl = u.incl->text().trimmed() == "Y";
  e.dt = platform::typed_date(u.dt).value_or(base::date());
  e.pcode = base::alltrim(u.pcode->text().toStdString());
  e.adding = doc_.addmod == 1;
  e.mul_tax = printset("mul_tax") == "Y";
  e.yul = printset("yul") == "Y";
  e.lastrate = printset("lastrate") == "Y";
  // Without a current sale type the rates keep the defaults of perline_env.
  if (area* inv = s_.find("invsetup"); inv && !inv->eof()) {
    e.tax_rt = inv->number("tax_rt");
    e.sur_per = inv->number("sur_per");
  }
  return e;
}

// Stores the typed text in the line, then runs the calculation for that column. It returns true on
// every path, so a cell is never refused; Escape leaves before anything is stored.
bool performa::cell_left(int col, int row, const QString& text, Qt::Key by) {
  auto& u = *ui_;
  if (doc_.addmod == 0 || !rows_ || !rows_->go(row) || by == Qt::Key_Escape) return true;
  area& tmp = rows_->area();
  // Columns 5, 6 and 8 are blank here because their field depends on the yul and bags settings,
  // resolved just below.
  static const char* const fields[] = {"", "", "id_icode", "id_iname", "id_idesc",
                                       "", "", "id_qty",   "",         "id_rate"};
  const bool yul = printset("yul") == "Y", bags = printset("bags") == "Y";
  const std::string field = col == 5   ? (yul ? "id_wgt" : "id_tax")
                            : col == 6 ? (bags ? "id_bags" : "id_disc")
                            : col == 8 ? (yul ? "id_costkg" : "id_unit")
                                       : fields[col];
  // Codes, details and units are stored in capitals; column 8 is left alone when it holds a cost.
  const bool upper = col == 2 || col == 4 || (col == 8 && !yul);
  // Stored before the switch, because the steps read the line from the cursor and not from the
  // text argument.
  rows_->set_text(row, q(field), upper ? text.toUpper() : text);
  rows_->go(row);
  area& items = data::open(s_, "items");
  const perline_env e = line_env();
  perline_result r;
  // Stays false for columns that calculate nothing, so the totals on view are not overwritten with
  // empty ones.
  r.totalled = false;
  switch (col) {
    case 2: {
      const std::string code = base::alltrim(tmp.text("id_icode"));
      // A plus sign in place of a code acts as F3, the save key, and no item is looked up.
      if (code == "+") {
        prog().keyboard(QKeyCombination(Qt::Key_F3));
        return true;
      }
      // Leaving by another key, such as Tab, keeps the code as typed and looks up no item.
      if (!is_enter(by)) return true;
      if (!find_bill_item(items, code)) {
        position_for_list(items, code, false);
        if (prog().forms().has(common::names::itemlst))
          prog().forms().open(common::names::itemlst, this, code);
        else if (!code.empty()) {
          // Without an item list the table is moved past its end, so the step below does not take
          // the data of whichever item was current.
          items.go_bottom();
          if (!items.eof()) items.skip();
        }
        // The list may have moved the cursor, so the line is made current again before its step
        // runs.
        rows_->go(row);
      }
      r = per_cell_left(s_, tmp, items, per_cell::code, e);
      // The panel appears only while adding, with lastrate on and at least one earlier rate found;
      // otherwise it is hidden.
      if (e.adding && e.lastrate) show_rates(r.earlier > 0);
      break;
    }
    case 4:
      // The line's note.
      if (printset("add_narr") == "Y" && prog().forms().has(common::names::notepad)) {
        rows_->go(row);
        prog().forms().open(common::names::notepad, this);
      }
      break;
    case 5:
      if (yul) r = per_cell_left(s_, tmp, items, per_cell::weight, e);
      break;
    case 6:
      r = per_cell_left(s_, tmp, items, per_cell::disc, e);
      break;
    case 7: {
      r = per_cell_left(s_, tmp, items, per_cell::qty, e);
      // The packing detail of the line, under a sale type that asks for it.
      area* inv = s_.find("invsetup");
      // The column is tested first because the table may not have it.
      if (inv && !inv->eof() && inv->column("pack_list") >= 0 &&
          base::alltrim(inv->text("pack_list")) == "Y" &&
          prog().forms().has(common::names::pklist)) {
        rows_->go(row);
        prog().forms().open(common::names::pklist, this);
      }
      break;
    }
    case 8:
      if (!yul) r = per_cell_left(s_, tmp, items, per_cell::unit, e);
      break;
    case 9:
      r = per_cell_left(s_, tmp, items, per_cell::rate, e);
      // The rate completes a line, so the header boxes are refreshed too. With amounts of 1000.00
      // and tax of 125.00 the net shows 1125.00.
      u.sale->setText(amount(r.totals.amt));
      u.tax->setText(amount(r.totals.qtax));
      u.netamt->setText(amount(r.totals.amt + r.totals.qtax));
      show_rates(false);
      // Finishing the last line adds a new one; finishing an earlier line adds none.
      if (row + 1 >= rows_->row_total()) rows_->append_line();
      break;
    default:
      break;
  }
  if (r.totalled) {
    u.qty->setText(amount(r.totals.qty));
    u.amt->setText(amount(r.totals.amt));
    u.qtax->setText(amount(r.totals.qtax));
  }
  if (row < rows_->row_total()) rows_->refresh_row(row);
  // Calls above can move the cursor, so it is put back on the line being edited.
  rows_->go(row);
  return true;
}

// Writes only the fields this form edits into the header, so in a changed proforma the others keep
// the values that modify read.
void performa::take_header() {
  auto& u = *ui_;
  table::row& h = doc_.header;
  h["IM_VR"] = value(std::string(proforma_kind));
  h["IM_DATE"] =
      value(platform::typed_date(u.dt).value_or(base::date()));
  h["IM_NUM"] = value(decimal(static_cast<long long>(u.num->text().trimmed().toLong())));
  h["IM_CCODE"] = value(typed(u.pcode));
  h["IM_PTY"] = value(typed(u.pty));
  h["IM_PTYAD1"] = value(typed(u.add1));
  h["IM_PTYAD2"] = value(typed(u.add2));
  h["IM_PTYTOWN"] = value(typed(u.town));
  h["IM_PTYTIN"] = value(typed(u.tin));
  h["IM_SLTYPE"] = value(typed(u.sltype));
  h["IM_INCL"] = value(typed(u.incl));
  h["IM_LIST"] = value(number_in(u.lst));
  h["IM_DISC"] = value(number_in(u.lstdisc));
  h["IM_BC"] = value(base::upper(base::alltrim(typed(u.bc))));
}

void performa::save() {
  if (doc_.addmod == 0 || !prog().forms().has(names::perinfo1)) return;
  take_header();
  // Cleared first, so that afterwards it tells whether the totals form stored the proforma.
  doc_.stored = false;
  // Kept apart because the next statement replaces doc_ with what the totals form returns.
  const long typed_num = gst::post::number(doc_.header, "IM_NUM").to_ll();
  doc_ = prog().forms().open(names::perinfo1, this, doc_);
  const long num =
      doc_.stored ? static_cast<long>(gst::post::number(doc_.header, "IM_NUM").to_ll()) : 0;
  // Read before init, which sets the mode back to 0.
  const int mode = doc_.addmod;
  // A stored proforma is shown under the number it was stored with. If a change to 57 was not
  // stored, 57 is loaded again; if a new 57 was not stored, -1 gives the empty page.
  init(showdet_, doc_.stored ? num : mode == 2 ? typed_num : -1);
  if (ui_->btnadd->isEnabled()) ui_->btnadd->setFocus();
}

void performa::cancel_entry() {
  if (doc_.addmod == 0) return;
  // Answering no leaves the entry as it stands.
  if (!msg().ask("Sure to Exit ")) return;
  restrict_proformas(s_).go_bottom();
  init(showdet_, 0);
}

void performa::delete_proforma() {
  // While adding the store stands on no proforma: the kind's last is shown.
  if (doc_.addmod == 1 || shown_ == 0) {
    restrict_proformas(s_).go_bottom();
    init(showdet_, 0);
    return;
  }
  if (!msg().ask(erase_question)) return;
  // The deletion goes through perpost like other postings, with mode 3, the number and the row as
  // it was shown.
  vat_proforma del;
  del.addmod = 3;
  del.header["IM_NUM"] = value(decimal(static_cast<long long>(shown_)));
  del.shown = doc_.shown;
  ctx().doc.addmod = 3;
  try {
    perpost(s_, ctx(), del, nullptr);
  } catch (const base::failure& e) {
    msg().box(e.what(), {}, runtime::buttons::ok);
    // A failed deletion loads the same proforma again, so the page shows what the table holds.
    init(showdet_, shown_);
    return;
  }
  // The neighbour with its lines; the detail switch itself stays.
  const long next = after_delete(s_, shown_);
  // init is called with details on and stores that choice, so the user's own setting is kept here
  // and put back afterwards in both the form and the context.
  const int det = showdet_;
  init(1, next == 0 ? -1 : next);
  showdet_ = ctx().doc.showdet = det;
}

}  // namespace vemo::vat
