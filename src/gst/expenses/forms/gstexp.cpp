/*
 * Runs the entry window for inward expense bills and a small window that finds one by invoice
 * number. The bill on screen lives in bill_: take() gathers the widgets into it, a rule from
 * expense.h checks or completes it, and fill() writes it back with the totals. mode_ is 0 while
 * viewing, 1 while adding and 2 while editing; it decides which fields and buttons work and
 * whether the field checks run. Handlers that move to another bill place gstexp first and then
 * call show_current(), which reloads bill_, sno_ and shown_ and returns to viewing. Saving and
 * deleting go to save_bill and delete_bill.
 */
#include "gst/expenses/forms/gstexp.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "gst/expenses/exppost.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "setup/names.h"
#include "ui_findexp.h"
#include "ui_gstexp.h"

namespace vemo::gst::expenses {

using platform::field_kind;
using table::value;

namespace {

constexpr const char* cancel_question = "Want To Cancel Transaction";
constexpr const char* not_found = "This Invoice No Not Found";
constexpr const char* pos_title = "List of  State (if Not In List Press Escape)";
constexpr const char* unit_title = "List of Unit AS List Given By GST Council) ";
constexpr const char* list_title = "List of Inward GST Expenses";

QString money(const decimal& d) { return QString::fromStdString(d.str(2)); }

}  // namespace

gstexp::gstexp(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::gstexp>()) {
  ui_->setupUi(this);
  setModal(true);
  // The window starts with no tables open. The first three opened below are required; the two
  // setup tables are opened if present.
  s_.close_all();
  for (const char* t : {"actmst", "vou_trn", "vou_mst"}) data::open(s_, t);
  for (const char* t : {"vatsetup", "setup2"}) data::open_if_exists(s_, t);
  open_gstexp(s_);
  // account_of looks accounts up by act_code, so this is the order the form keeps; pick_account
  // changes it for a moment and sets it back.
  data::set_order(data::open(s_, "actmst"), "act_code");
  auto& u = *ui_;
  // Given to the fields the program fills itself: the serial, the supplier's name and GSTIN, and
  // the account names.
  constexpr unsigned none = platform::viewing;
  std::vector<platform::binding> b = {{u.sno, "gx_sno", field_kind::number, none},
                                      {u.vdate, "gx_date", field_kind::date},
                                      {u.inv, "gx_inv", field_kind::upper},
                                      {u.invdt, "gx_invdt", field_kind::date},
                                      {u.bc, "gx_bc", field_kind::upper},
                                      {u.pcode, "gx_pcode", field_kind::upper},
                                      {u.pname, "gx_pname", field_kind::text, none},
                                      {u.gstin, "gx_gstin", field_kind::text, none},
                                      {u.pos, "gx_pos", field_kind::text},
                                      {u.netamt, "gx_netamt", field_kind::number},
                                      {u.cess, "addl_cess", field_kind::number},
                                      {u.itcdt, "gx_itcdt", field_kind::date},
                                      {u.ineli, "gx_ineli", field_kind::upper}};
  // The columns of the lines live in the record as long as the binder names them.
  static const std::string cols[line_count][8] = {
      {line_col("gx_expac", 1), line_col("gx_expnm", 1), line_col("gx_hsn", 1),
       line_col("gx_qty", 1), line_col("gx_unit", 1), line_col("gx_gstrt", 1),
       line_col("gx_txbamt", 1), line_col("gst_amt", 1)},
      {line_col("gx_expac", 2), line_col("gx_expnm", 2), line_col("gx_hsn", 2),
       line_col("gx_qty", 2), line_col("gx_unit", 2), line_col("gx_gstrt", 2),
       line_col("gx_txbamt", 2), line_col("gst_amt", 2)},
      {line_col("gx_expac", 3), line_col("gx_expnm", 3), line_col("gx_hsn", 3),
       line_col("gx_qty", 3), line_col("gx_unit", 3), line_col("gx_gstrt", 3),
       line_col("gx_txbamt", 3), line_col("gst_amt", 3)},
      {line_col("gx_expac", 4), line_col("gx_expnm", 4), line_col("gx_hsn", 4),
       line_col("gx_qty", 4), line_col("gx_unit", 4), line_col("gx_gstrt", 4),
       line_col("gx_txbamt", 4), line_col("gst_amt", 4)}};
  // The bindings take bare char pointers from c_str(). The static array owns those strings;
  // temporary strings would be gone before the binder used them.
  for (int k = 1; k <= line_count; ++k) {
    const line_fields l = line(k);
    const auto& c = cols[k - 1];
    b.push_back({l.expac, c[0].c_str(), field_kind::upper});
    b.push_back({l.expnm, c[1].c_str(), field_kind::text, none});
    b.push_back({l.hsn, c[2].c_str(), field_kind::upper});
    b.push_back({l.qty, c[3].c_str(), field_kind::number});
    b.push_back({l.unit, c[4].c_str(), field_kind::upper});
    b.push_back({l.rate, c[5].c_str(), field_kind::number});
    b.push_back({l.taxable, c[6].c_str(), field_kind::number});
    b.push_back({l.gst, c[7].c_str(), field_kind::number});
  }
  fields_ = platform::binder(std::move(b));
  // Computed or looked-up figures, kept out of the Tab order.
  for (QLineEdit* e : {u.sno, u.pname, u.gstin, u.tottxb, u.totgst, u.totnet})
    e->setFocusPolicy(Qt::NoFocus);

  // The checks run while adding or editing only.
  auto check = [this](QWidget* w, std::function<bool(Qt::Key)> valid) {
    // Escape skips the check, so a user can reach Cancel from a field that would refuse to be
    // left.
    field(w, {.valid = [this, valid](Qt::Key k) { return mode_ == 0 || valid(k); },
              .skip_valid_on_escape = true});
  };
  check(u.vdate, [this](Qt::Key) { return date_left(); });
  check(u.inv, [this](Qt::Key) { return inv_left(); });
  check(u.invdt, [this](Qt::Key) { return invdt_left(); });
  check(u.bc, [this](Qt::Key) { return bc_left(); });
  check(u.pcode, [this](Qt::Key) { return party_left(); });
  check(u.pos, [this](Qt::Key) { return pos_left(); });
  check(u.netamt, [this](Qt::Key) { return net_left(); });
  check(u.cess, [this](Qt::Key) { return cess_left(); });
  check(u.itcdt, [this](Qt::Key) { return itc_left(); });
  check(u.ineli, [this](Qt::Key) { return ineli_left(); });
  for (int k = 1; k <= line_count; ++k) {
    const line_fields l = line(k);
    check(l.expac, [this, k](Qt::Key) { return expac_left(k); });
    check(l.hsn, [this, k](Qt::Key key) { return hsn_left(k, key); });
    // The unit has a rule on entering, not on leaving: an empty one offers the list.
    field(l.unit, {.when = [this, k] { return unit_entered(k); }, .skip_valid_on_escape = true});
    check(l.rate, [this, k](Qt::Key) { return rate_left(k); });
    check(l.taxable, [this, k](Qt::Key) { return taxable_left(k); });
    check(l.gst, [this, k](Qt::Key) { return gst_left(k); });
  }
  on_click(u.add, [this] { add(); });
  on_click(u.edit, [this] { edit(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.list, [this] { list(); });
  on_click(u.erase, [this] { erase(); });
  on_click(u.find, [this] { find(); });
  on_click(u.exit, [this] { exit_form(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  link(u.rofflink, std::string(setup::names::setup.text));

  table::area& a = gx();
  // The window opens on the last bill; an empty table shows the blank one.
  a.go_bottom();
  fields_.fill(a);  // the columns' widths for the entry rules
  show_current();
}

gstexp::~gstexp() = default;

// Relies on the constructor's open_gstexp having opened the table under this name.
table::area& gstexp::gx() const { return *s_.find("gstexp"); }

gstexp::line_fields gstexp::line(int k) const {
  auto& u = *ui_;
  switch (k) {
    case 1:
      return {u.expac1, u.expnm1, u.hsn1, u.qty1, u.unit1, u.gstrt1, u.txbamt1, u.gstamt1};
    case 2:
      return {u.expac2, u.expnm2, u.hsn2, u.qty2, u.unit2, u.gstrt2, u.txbamt2, u.gstamt2};
    case 3:
      return {u.expac3, u.expnm3, u.hsn3, u.qty3, u.unit3, u.gstrt3, u.txbamt3, u.gstamt3};
    default:
      return {u.expac4, u.expnm4, u.hsn4, u.qty4, u.unit4, u.gstrt4, u.txbamt4, u.gstamt4};
  }
}

// Has to come before a rule reads bill_, and before fill(), which would otherwise overwrite what
// was typed since the last take().
void gstexp::take() { fields_.gather(bill_, platform::codepage_of(gx())); }
void gstexp::fill() {
  fields_.fill(bill_, platform::codepage_of(gx()));
  show_totals();
}

// Computes from bill_, not from the widgets, so typed amounts count only after take().
void gstexp::show_totals() {
  const totals t = totals_of(bill_);
  ui_->tottxb->setText(money(t.taxable));
  ui_->totgst->setText(money(t.gst));
  ui_->totnet->setText(money(t.net()));
}

// The result is the field's answer: true lets the user leave it, false holds the user there after
// the message.
bool gstexp::refuse(const std::string& why) {
  if (why.empty()) return true;
  msg().alert(why);
  return false;
}

void gstexp::set_mode(int mode) {
  mode_ = mode;
  auto& u = *ui_;
  const bool view = mode == 0;
  fields_.enable(view ? platform::viewing : mode == 1 ? platform::adding : platform::modifying);
  if (!view)
    for (int k = 2; k <= line_count; ++k) open_line(k, false);
  // Past the last row there is no bill to edit or delete, so those two buttons stay off.
  const bool on_bill = !gx().eof();
  for (QPushButton* b : {u.add, u.next, u.prior, u.list, u.find, u.exit}) b->setEnabled(view);
  for (QPushButton* b : {u.edit, u.erase}) b->setEnabled(view && on_bill);
  for (QPushButton* b : {u.save, u.cancel}) b->setEnabled(!view);
  set_cancel(view ? u.exit : u.cancel);
  if (!view) u.vdate->setFocus(Qt::OtherFocusReason);
}

void gstexp::open_line(int k, bool open) {
  const line_fields l = line(k);
  std::vector<QLineEdit*> fields = {l.taxable, l.gst};
  if (k > 1) fields.insert(fields.end(), {l.hsn, l.qty, l.unit, l.rate});
  for (QLineEdit* e : fields) e->setReadOnly(!open);
}

void gstexp::show_current() {
  table::area& a = gx();
  // Remembers the row as displayed. Save and delete pass it on, so that a change made by another
  // user in the meantime is noticed.
  shown_ = ledger::shown_of(a);
  if (a.eof()) {
    bill_.clear();
    sno_ = 0;
  } else {
    bill_ = a.scatter();
    sno_ = static_cast<long>(a.number("gx_sno").to_ll());
  }
  fill();
  set_mode(0);
}

void gstexp::add() {
  // A proposed serial for display; the save draws it again under its locks.
  sno_ = highest_serial(gx()) + 1;
  // Comes after highest_serial, whose walk leaves the area on a bill.
  past_end(gx());
  bill_ = new_bill(sno_, proposed_date(ctx(), today_));
  fill();
  set_mode(1);
}

void gstexp::edit() {
  if (gx().eof()) return;
  set_mode(2);
}

// Past the last bill comes the blank row, and from there Next returns to the last one. With three
// bills, Next on the third shows a blank bill and Next again shows the third.
void gstexp::next() {
  table::area& a = gx();
  if (a.eof())
    a.go_bottom();
  else
    a.skip(1);
  show_current();
}

void gstexp::prior() {
  table::area& a = gx();
  if (a.eof())
    a.go_bottom();
  else
    a.skip(-1);
  // Prior on the first bill stays on that bill.
  if (a.bof()) a.go_top();
  show_current();
}

void gstexp::list() {
  table::area& a = gx();
  const std::vector<uint32_t> rows = bill_rows(a);
  if (rows.empty()) return;
  std::vector<platform::choice> lines;
  for (uint32_t r : rows) {
    a.go(r);
    lines.push_back({platform::shown(list_line(a), a)});
  }
  // The last bill is preselected.
  platform::choice_list pick(prog(), list_title, std::move(lines),
                             static_cast<int>(rows.size()) - 1, this);
  // list_line pads with blanks, so the columns line up in a fixed-pitch font only.
  QFont courier("Courier New", 10);
  courier.setStyleHint(QFont::TypeWriter);
  pick.list()->setFont(courier);
  const auto at = pick.choose();
  // Building the lines moved the area. A choice goes to its row, Esc goes back to the bill shown
  // before by its serial, and a serial that is gone or zero gives the blank bill.
  if (at)
    a.go(rows[static_cast<size_t>(*at)]);
  else if (sno_ && row_of_serial(a, sno_))
    a.go(row_of_serial(a, sno_));
  else
    past_end(a);
  show_current();
}

void gstexp::erase() {
  table::area& a = gx();
  if (a.eof()) return;
  if (!msg().ask(delete_question)) return;
  const std::vector<uint32_t> rows = bill_rows(a);
  const uint32_t here = a.recno();
  uint32_t following = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == here && i + 1 < rows.size()) following = rows[i + 1];
  // The bill is named by its serial, not by the area's position, and shown_ lets the delete be
  // refused when the row has changed since it was displayed.
  delete_bill(s_, ctx(), sno_, shown_);
  if (following)
    a.go(following);
  else
    past_end(a);
  show_current();
}

// The find window works on the same session and leaves gstexp on the row it found, so showing the
// current row is all that remains.
void gstexp::find() {
  findexp f(prog(), s_, this);
  f.launch();
  show_current();
}

void gstexp::exit_form() { reject(); }

// Gathers once more so that bill_ holds the widgets' latest text, whichever field was left last.
void gstexp::save() {
  take();
  const saved_bill r = save_bill(s_, ctx(), msg(), mode_ == 1 ? save_mode::add : save_mode::edit,
                                 sno_, bill_, shown_);
  // A refused check leaves mode_ and the typed values alone, so the user can correct them and save
  // again.
  if (!r.saved) return;
  gx().go(r.row);
  show_current();
}

void gstexp::cancel() {
  if (!msg().ask(cancel_question)) return;
  // Nothing was stored, so dropping bill_ is enough. The window goes to the last bill, not back to
  // the one being edited.
  gx().go_bottom();
  show_current();
}

// --- fields

bool gstexp::date_left() {
  take();
  return refuse(date_refusal(ctx(), date_of(bill_, "gx_date")));
}

bool gstexp::inv_left() {
  take();
  const std::string why = invoice_left(bill_);
  // Filled before the answer because invoice_left may have set an empty invoice date: with a
  // voucher date of 05/06/2024 it becomes 05/06/2024.
  fill();
  return refuse(why);
}

bool gstexp::invdt_left() {
  take();
  return refuse(invoice_date_left(bill_));
}

bool gstexp::bc_left() { return refuse(bc_refusal(base::alltrim(ui_->bc->text().toStdString()))); }

// A known code is taken at once. A "." or an unknown code opens the account list, placed by name
// near the typed text. The list hands back its choice as the position of actmst, and past the end
// means nothing was chosen. Returns false, with `out` unset, when there is no choice or no list
// form.
bool gstexp::pick_account(QLineEdit* field, account& out) {
  table::area& act = data::open(s_, "actmst");
  const std::string typed = base::alltrim(platform::stored(field->text(), act));
  if (typed != ".")
    if (auto a = account_of(act, typed)) {
      out = *a;
      return true;
    }
  if (!prog().forms().has(common::names::actlst)) return false;
  const std::string start = typed == "." ? std::string() : typed;
  data::set_order(act, "act_name");
  act.seek(value(base::upper(start)), true);
  prog().forms().open(common::names::actlst, this, start);
  // Set back before returning, as the next account_of searches by code.
  data::set_order(act, "act_code");
  if (act.eof()) return false;
  out = current_account(act);
  return true;
}

bool gstexp::party_left() {
  take();
  account a;
  if (!pick_account(ui_->pcode, a)) return false;
  const std::string why = party_taken(bill_, a, &gx(), mode_ == 1);
  // Shows what party_taken put in the bill before a refusal, if any, is told.
  fill();
  return refuse(why);
}

bool gstexp::pos_left() {
  take();
  const std::string typed = text_of(bill_, "gx_pos");
  std::optional<size_t> row = pos_row_of(base::alltrim(typed));
  // The first two characters are enough: "01" is replaced by the full row "01-Jammu & Kashmir".
  // Text with no matching code opens the list.
  if (!row) {
    std::vector<platform::choice> lines;
    for (const std::string& r : pos_rows()) lines.push_back({QString::fromStdString(r)});
    platform::choice_list pick(prog(), pos_title, std::move(lines), 0, this);
    // Esc chooses nothing: the place of supply stays as typed, and is refused.
    const auto chosen = pick.choose();
    if (!chosen || *chosen < 0 || static_cast<size_t>(*chosen) >= pos_rows().size()) return false;
    row = static_cast<size_t>(*chosen);
  }
  bill_["GX_POS"] = value(pos_rows()[*row]);
  fill();
  return true;
}

bool gstexp::net_left() {
  take();
  return refuse(number_of(bill_, "gx_netamt").is_zero() ? no_net : "");
}

bool gstexp::expac_left(int k) {
  take();
  const line_fields l = line(k);
  // An empty account is accepted: the line's account name is cleared and the line closes, so
  // unused lines can be passed through.
  if (base::alltrim(l.expac->text().toStdString()).empty()) {
    bill_[line_col("gx_expnm", k)] = value("");
    fill();
    open_line(k, false);
    return true;
  }
  account a;
  if (!pick_account(l.expac, a)) return false;
  const std::string why = expense_taken(bill_, k, a, data::open_if_exists(s_, "vatsetup"));
  fill();
  if (!why.empty()) return refuse(why);
  // Opened after the account is accepted; a refusal leaves the line as open or closed as it was.
  open_line(k, true);
  return true;
}

bool gstexp::hsn_left(int k, Qt::Key left_by) {
  // Going back with Up or Left needs no HSN; leaving in any other way does.
  if (left_by == Qt::Key_Up || left_by == Qt::Key_Left) return true;
  return refuse(base::alltrim(line(k).hsn->text().toStdString()).empty() ? no_hsn : "");
}

bool gstexp::unit_entered(int k) {
  QLineEdit* unit = line(k).unit;
  // A closed line or a unit already filled needs no list. The result is true in all cases, so Esc
  // in the list still lets the user in to type.
  if (unit->isReadOnly() || !unit->text().trimmed().isEmpty()) return true;
  std::vector<platform::choice> lines;
  for (const std::string& r : unit_rows()) lines.push_back({QString::fromStdString(r)});
  platform::choice_list pick(prog(), unit_title, std::move(lines), 0, this);
  if (const auto at = pick.choose())
    unit->setText(QString::fromStdString(unit_of_row(unit_rows()[static_cast<size_t>(*at)])));
  return true;
}

// Overwrites the line's GST with the computed figure: 1000.00 at 18 % within the state gives 2 x
// 90.00 = 180.00. The free function needs its namespace here because this member hides it.
void gstexp::line_gst(int k) {
  const expense_line l = line_of(bill_, k);
  const bool within = within_state(ctx().company.org_gstin, text_of(bill_, "gx_pos"));
  bill_[line_col("gst_amt", k)] = value(expenses::line_gst(l.taxable, l.rate, within));
  fill();
}

// Leaving the rate or the taxable value computes the GST again, so a GST corrected by hand lasts
// until one of these two fields is left again.
bool gstexp::rate_left(int k) {
  take();
  if (!rate_allowed(line_of(bill_, k).rate)) return refuse(bad_rate);
  line_gst(k);
  return true;
}

bool gstexp::taxable_left(int k) { return rate_left(k); }

// The GST stays as typed and just the totals are refreshed. The line number is unused, so
// cess_left can pass 0.
bool gstexp::gst_left(int) {
  take();
  show_totals();
  return true;
}

bool gstexp::cess_left() { return gst_left(0); }

bool gstexp::itc_left() {
  take();
  const std::string why = itc_date_refusal(bill_);
  if (why.empty()) return true;
  msg().alert(why);
  ui_->itcdt->clear();
  // Gathers the emptied field, or bill_ would keep the refused date and the next fill() would
  // bring it back.
  take();
  return false;
}

bool gstexp::ineli_left() { return refuse(ineligible_refusal(ui_->ineli->text().toStdString())); }

// --- findexp

findexp::findexp(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::findexp>()) {
  ui_->setupUi(this);
  setModal(true);
  field(ui_->bno, {.valid = [this](Qt::Key) { return bno_left(); }, .skip_valid_on_escape = true});
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
}

findexp::~findexp() = default;

bool findexp::bno_left() {
  table::area& gx = open_gstexp(s_);
  const std::string text = platform::stored(ui_->bno->text(), gx);
  // An empty number searches nothing and lets the user leave, for example to Close.
  if (base::alltrim(text).empty()) return true;
  // find_invoice has already placed gstexp on the bill, so accept() needs to pass nothing back.
  // After a miss the table is past its end, and closing the window then shows a blank bill.
  if (find_invoice(gx, text)) {
    accept();
    return true;
  }
  msg().alert(not_found);
  return false;
}

}  // namespace vemo::gst::expenses
