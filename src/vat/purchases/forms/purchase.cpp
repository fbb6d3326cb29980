// The form's construction, view mode and navigation, Add, Modify, the header
// boxes, the save and the erase. The line grid is in purchase_grid.cpp.
#include "vat/purchases/forms/purchase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/names.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/entry_tools.h"
#include "gst/purchase/forms/gstpur_part.h"
#include "gst/sales/forms/grid_keys.h"
#include "ledger/rows.h"
#include "masters/names.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_purchase.h"
#include "vat/names.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/prpost2.h"
#include "vat/purchases/purpost2.h"

namespace vemo::vat::purchases {

using base::alltrim;
using gst::purchase::gstpur_part::amount;
using gst::purchase::gstpur_part::day_in;
using gst::purchase::gstpur_part::day_text;
using gst::purchase::gstpur_part::hdate;
using gst::purchase::gstpur_part::hnum;
using gst::purchase::gstpur_part::htext;
using gst::purchase::gstpur_part::number_at;
using gst::purchase::gstpur_part::text_at;
using table::area;
using table::value;

namespace {

// Opened by open_tables() where they exist. The header table is not among them, since the form
// cannot work without it and opens it unconditionally.
const char* const own_tables[] = {"printset", "agtmst",   "actmst",   "items",   "grp_mst",
                                  "vou_trn",  "vou_mst",  "mr_trn",   "stamp",   "setup",
                                  "vatsetup", "invsetup", "tpt_mast", "purdata", "prdata",
                                  "lock"};

// A debit note's captions and messages.
constexpr const char* return_title = "PURCHASE RETURN FORM (DEBIT NOTE)";
constexpr const char* return_type_message =
    "Enter (PST)- Purchase Within State  (PIS)-Purchase Out of State or (TPD)  TAX PAID";

// A header of blank values, one per column of `pm` (the row past the last).
table::row blank_header(area& pm) {
  // The caller's record is put back at the end; 0 marks that the area stood past its last row, and
  // then it is left there. In an empty table go_bottom() already gives eof, so there is nothing to
  // skip.
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  pm.go_bottom();
  if (!pm.eof()) pm.skip();
  table::row h = pm.scatter(true);
  if (here) pm.go(here);
  return h;
}

}  // namespace

// Wires boxes, buttons and grids first and shows the document last, because show_current() relies
// on the kind, the detail switch, the field bindings and, for a debit note, the tax rate box made
// here. `pno` has the meanings of show_doc().
purchase::purchase(platform::program& pg, table::session& s, long pno, QStringList calc,
                   QWidget* parent, entry_doc doc)
    : form(pg, parent),
      s_(s),
      doc_(doc),
      ui_(std::make_unique<Ui::purchase>()),
      calculator_(std::move(calc)),
      today_([] { return base::date::today(); }) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto& u = *ui_;
  // A debit note is kind D whatever the context says; a purchase takes the context's kind, and a
  // blank one counts as P.
  vr_ = debit() ? "D" : alltrim(ctx().doc.vr).empty() ? "P" : alltrim(ctx().doc.vr);
  if (debit()) {
    setWindowTitle("Purchase Return Module");
    u.lbldate->setText("Date");
    u.pbdt->hide();
    // The return's tax rate, shown only.
    taxrt_ = new QLineEdit(this);
    taxrt_->setObjectName("taxrt");
    taxrt_->setReadOnly(true);
    taxrt_->setFocusPolicy(Qt::NoFocus);
    taxrt_->setMaxLength(5);
    u.totals->addWidget(taxrt_, 0, 6);
  }
  showdet_ = ctx().doc.showdet;
  for (QLineEdit* e :
       {u.bal, u.vr, u.tpt, u.grno, u.grdt, u.puramt, u.tax, u.netamt, u.tqty, u.tamt, u.ttax})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin, u.bc}) platform::upper_as_typed(e);
  // The boxes that show and take a column of the header record. By hand: the
  // party's name, address and TIN, which show the account master's row but for the
  // cash account, and bill/cash, shown as a word.
  using k = platform::field_kind;
  header_fields_ = platform::binder({{u.imdate, "im_date", k::date},
                                     {u.num, "im_num", k::number},
                                     {u.pbdt, "im_pbdt", k::date},
                                     {u.sltype, "im_sltype", k::upper},
                                     {u.pcode, "im_ccode", k::upper},
                                     {u.form, "im_form", k::upper}});
  auto check = [this](QLineEdit* e, bool (purchase::*fn)()) {
    // A check passes at once on Escape and in view mode, so a box with a refused value can still
    // be left by cancelling, and browsing raises no messages.
    field(e,
          {.valid = [this, fn](
                        Qt::Key k) { return k == Qt::Key_Escape || addmod_ == 0 || (this->*fn)(); },
           .skip_valid_on_escape = true});
  };
  check(u.num, &purchase::num_left);
  check(u.imdate, &purchase::date_left);
  check(u.pbdt, &purchase::pbdt_left);
  check(u.sltype, &purchase::type_left);
  check(u.bc, &purchase::bc_left);
  check(u.pcode, &purchase::pcode_left);
  // Entered from the header by the keys: the Code cell of the first line.
  field(u.grid, {.when = [this] {
                   // A grid that already has a current cell is left on it; the jump to the first
                   // line is for an entry without one.
                   if (addmod_ != 0 && rows_ && !ui_->grid->currentIndex().isValid())
                     move_to(0, "id_icode");
                   return true;
                 }});

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btndelete, [this] { erase(); });
  on_click(u.btnlist, [this] { list(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on_click(u.btnfind, [this] { find(); });
  on_click(u.btnprint, [this] { print(); });
  on_click(u.setup, [this] {
    if (prog().forms().has(gst::names::pursetup)) prog().forms().open(gst::names::pursetup, this);
  });
  on_click(u.evaluator, [this] {
    if (prog().forms().has(common::names::calc)) prog().forms().open(common::names::calc, this);
  });
  on_click(u.sendsms, [this] {
    if (prog().forms().has(gst::names::sendsms))
      prog().forms().open(gst::names::sendsms, this, std::string("P"));
  });
  on_click(u.btnbarcode, [this] {
    gst::purchase::purchase_stickers(s_);
    if (prog().forms().has(masters::names::barcode))
      prog().forms().open(masters::names::barcode, this);
    s_.select("purmst");
  });
  on_click(u.calculator, [this] {
    if (!calculator_.isEmpty()) platform::start_program(msg(), calculator_);
  });
  // Buttons whose form is not registered, or whose program is not set, are greyed here; the click
  // handlers test again before opening.
  u.calculator->setEnabled(!calculator_.isEmpty());
  u.setup->setEnabled(prog().forms().has(gst::names::pursetup));
  u.evaluator->setEnabled(prog().forms().has(common::names::calc));
  u.sendsms->setEnabled(prog().forms().has(gst::names::sendsms) && !debit());
  u.btnbarcode->setEnabled(prog().forms().has(masters::names::barcode) && !debit());
  // Made empty with the columns the previous-rates grid binds, so that the grid has a model before
  // an item is chosen. The grid stays hidden for now.
  table::area& last = s_.create_cursor(
      "lastrate",
      data::layout({{"date", 'D'}, {"desc", 'C', 100}, {"qty", 'N', 12, 2}, {"rate", 'N', 12, 2}}));
  last_rows_ = std::make_unique<platform::area_rows>(last);
  u.lastrates->bind(
      last_rows_.get(),
      {{"Date", "date"}, {"Particulars", "desc"}, {"Qty", "qty"}, {"Prev.Rates", "rate"}});
  u.lastrates->hide();
  set_cancel(u.btnexit);
  show_doc(pno);
}

purchase::~purchase() {
  // The callback holds `this`. Clearing it keeps the line model from calling into the form while
  // its members are being destroyed.
  if (rows_) rows_->stored = nullptr;
}

void purchase::done(int r) {
  // The session and its areas outlive the form, so the entry keys are released and the header
  // table's filter is dropped before the dialog closes.
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  release(Qt::Key_Equal);
  if (area* pm = s_.find(head_table())) pm->clear_filter();
  form::done(r);
}

std::string purchase::typed(const QLineEdit* e) const {
  // Text is converted to the header table's code page, so that it compares with stored values; the
  // program's own code page serves while that table is not open.
  area* pm = s_.find(head_table());
  return platform::stored(e->text().trimmed(),
                          pm ? platform::codepage_of(*pm) : platform::program_codepage());
}

void purchase::bind_equal() {
  // "=" in the Qty, Rate and Basic Rate cells: the evaluator.
  static constexpr const char* cells[] = {"id_qty", "id_rate", "id_basic"};
  // The handler runs long after this function has returned. `cells` is static, so it is still
  // there then and needs no capture.
  bind(Qt::Key_Equal, [this] {
    if (rows_) gst::equal_key_on(prog(), this, *ui_->grid, *rows_, cells);
  });
}

std::string purchase::printset(const char* col) const {
  return alltrim(data::setting(s_, "printset", col));
}

void purchase::open_tables() {
  for (const char* t : own_tables) data::open_if_exists(s_, t);
  data::open(s_, head_table());
  if (area* act = s_.find("actmst")) ledger::tag_of(*act, "act_code");
}

// --- view mode

void purchase::show_doc(long pno) {
  // A positive `pno` is looked up, 0 keeps the row the table stands on if it belongs to this form,
  // and a negative one leaves `at` 0, which gives a blank form. The filter is cleared first so
  // that it cannot hide the document sought.
  open_tables();
  area& pm = s_.select(head_table());
  pm.clear_filter();
  uint32_t at = 0;
  if (debit()) {
    // A number that is not one of the form's own rows (a GST note) shows the last of them.
    if (pno > 0)
      at = return_of_number(pm, pno);
    if (pno > 0 && !at)
      at = moved(move::last);
    else if (pno == 0)
      at = !pm.eof() && own_return(pm) ? pm.recno() : moved(move::last);
  } else if (pno > 0) {
    // A serial that is not found gives 0 and so a blank form, where a debit note falls back to the
    // last one.
    at = purchase_of_serial(pm, pno, vr_);
  } else if (pno == 0) {
    // A dialog such as the find dialog may have moved the table. Its row is taken if it is not
    // deleted and is of this form's kind, otherwise the kind's last purchase.
    at = !pm.eof() && !pm.deleted() && text_at(pm, "im_vr") == vr_
             ? pm.recno()
             : purchases::navigate(pm, vr_, move::last);
  }
  current_ = at;
  show_current();
}

void purchase::show_current() {
  auto& u = *ui_;
  // Showing a document is also the way out of entry: the mode goes back to 0 in the form and in
  // the context, and the keys bound by add() and modify() are released.
  addmod_ = 0;
  ctx().doc.addmod = 0;
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  release(Qt::Key_Equal);
  u.title->setText(debit() ? return_title : "PURCHASE FEEDING FORM");
  u.detail->setVisible(!debit());
  u.detail->setText(showdet_ == 1 ? "Off Detail" : "Show Detail");
  u.btnbarcode->setVisible(printset("barcode") == "Y" && !debit());
  u.sendsms->setVisible(alltrim(data::setting(s_, "setup", "sendsms")) == "Y" && !debit());
  area& pm = s_.select(head_table());
  // A row number beyond the table's end is treated like none, and the form shows a blank header.
  if (current_ && current_ <= pm.reccount()) {
    pm.go(current_);
    header_ = pm.scatter(true);
    // Kept from the moment of display and handed to the save or the erase together with the
    // header.
    shown_ = shown_document(s_, pm, line_table());
  } else {
    current_ = 0;
    header_ = blank_header(pm);
    shown_ = {};
  }
  // A debit note is known by its number, a purchase by its serial; a blank header gives 0 for
  // either.
  pno_ = static_cast<long>(hnum(header_, debit() ? "IM_NUM" : "IM_PNO").to_ll());
  ctx().doc.num = pno_;
  area* tmp = s_.find("purtmp");
  dialog_net_.clear();
  if (tmp) {
    tmp->zap();
    // With the detail switch off, purtmp stays empty and so does the grid, though the purchase has
    // lines. modify() therefore loads them itself.
    if (current_ && showdet_ == 1) {
      // load_lines() takes party, kind and number from the row `pm` stands on, so the table is
      // placed on the document first.
      pm.go(current_);
      load_lines(s_, pm, *tmp, line_table());
    }
  }
  fill_boxes();
  if (tmp) {
    // The model is made once, when purtmp is first found, and reused for later documents. Its
    // callback passes the edited cell on to cell_stored().
    if (!rows_) {
      rows_ = std::make_unique<gst::lines_model>(*tmp);
      rows_->allow_edits(msg());
      rows_->stored = [this](int row, const QString& field) { cell_stored(field, row); };
    }
    // purtmp was emptied and refilled behind the model's back, so the model must reread it before
    // the grid is bound.
    rows_->reload_rows();
    bind_grid();
  }
  show_totals();
  // Set after show_totals(), so that in view mode these three boxes hold the amounts stored in the
  // header, even when the lines were not loaded.
  u.puramt->setText(amount(hnum(header_, "IM_TXB_AMT")));
  // Tax and surcharge share one box: a tax of 125.00 with a surcharge of 12.50 shows as 137.50.
  u.tax->setText(amount(hnum(header_, "IM_TAXAMT") + hnum(header_, "SCHG_AMT")));
  u.netamt->setText(amount(hnum(header_, "IM_NET_AMT")));
  // The box exists for debit notes alone. The rate is padded on the left to its five places, so 4
  // shows as " 4.00".
  if (taxrt_)
    taxrt_->setText(QString::fromStdString(base::padl(hnum(header_, "IM_TAX").str(2), 5)));
  u.lastrates->hide();
  set_mode(true);
  lock_header(true);
}

void purchase::fill_boxes() {
  auto& u = *ui_;
  area& pm = s_.select(head_table());
  header_fields_.fill(header_, platform::codepage_of(pm));
  u.vr->setText(QString::fromStdString(vr_));
  const std::string code = htext(header_, "IM_CCODE");
  area* act = s_.find("actmst");
  const uint32_t party = act && !code.empty() ? ledger::row_of_code(*act, "act_code", code) : 0;
  u.bal->clear();
  // A missing account and the cash account show the name and address stored with the document. Any
  // other account shows its present master row, so a renamed supplier appears under the new name
  // on old purchases too.
  if (!party || code == alltrim(ctx().company.org_cc)) {
    u.pty->setText(platform::shown(htext(header_, "IM_PTY"), pm));
    u.add1->setText(platform::shown(htext(header_, "IM_PTYAD1"), pm));
    u.add2->setText(platform::shown(htext(header_, "IM_PTYAD2"), pm));
    u.town->setText(platform::shown(htext(header_, "IM_PTYTOWN"), pm));
    u.tin->setText(platform::shown(htext(header_, "IM_PTYTIN"), pm));
  } else {
    act->go(party);
    auto shown = [&](const char* c) { return platform::shown(text_at(*act, c), *act); };
    u.pty->setText(shown("am_name"));
    u.add1->setText(shown("am_add1"));
    u.add2->setText(shown("am_add2"));
    u.town->setText((shown("am_town") + " " + shown("am_state")).trimmed());
    u.tin->setText(shown("am_tin"));
  }
  if (party) u.bal->setText(amount(number_at(*act, "am_clbal")));
  const std::string bc = htext(header_, "IM_BC");
  // A blank form shows nothing here, and any stored letter other than C reads as BILL. The word is
  // for viewing; bc_left() accepts the letter alone.
  u.bc->setText(current_ == 0 ? QString() : bc == "C" ? "CASH-MEMO" : "BILL");
  u.tpt->setText(platform::shown(htext(header_, "IM_TPT"), pm));
  u.grno->setText(platform::shown(htext(header_, "IM_GRNO"), pm));
  u.grdt->setText(day_text(hdate(header_, "IM_GRDT")));
}

void purchase::lock_header(bool locked) {
  auto& u = *ui_;
  header_fields_.enable(locked ? platform::viewing : platform::adding);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin, u.bc}) e->setReadOnly(locked);
  // On a purchase the form number can be typed for type PIS only, on a debit note for any type.
  // The type is read from its box, so it must be filled in before this call.
  u.form->setReadOnly(locked || (!debit() && typed(u.sltype) != "PIS"));
}

void purchase::set_mode(bool view) {
  auto& u = *ui_;
  // Navigation, Add, Modify, Delete and Exit belong to view mode; Save, Cancel and the row buttons
  // belong to entry.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{u.btnadd, u.btnnext, u.btnprior, u.btnfirst,
                                               u.btnlast, u.btnexit, u.btnmod, u.btndelete})
    b->setEnabled(view);
  const auto& r = prog().forms();
  u.btnfind->setEnabled(view && r.has(debit() ? names::findpr : names::findpv));
  // The purchase list also needs `allowpur` to be Y in the billing settings; the debit note list
  // does not.
  u.btnlist->setEnabled(view && (debit() ? r.has(names::prlist)
                                         : r.has(names::purlist) &&
                                               alltrim(ctx().billing.allowpur) == "Y"));
  u.btnprint->setEnabled(view && (debit() ? r.has(names::printpr2) : r.has(names::printp2)));
  // Saving goes through a second form, so without that form the button stays disabled, and F3 with
  // it.
  u.btnsave->setEnabled(!view && (debit() ? r.has(names::prinfo2) : r.has(names::purinfo2)));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  u.detail->setVisible(view && !debit());
  if (!view) u.btnbarcode->hide();
  // The right is taken away by an N alone: a blank setting leaves Modify and Delete visible.
  const auto no = [](const std::string& r) { return alltrim(r) == "N"; };
  u.btnmod->setVisible(!no(ctx().user.org_inmod));
  u.btndelete->setVisible(!no(ctx().user.org_indel));
  u.grid->setEnabled(!view);
  if (rows_) rows_->set_entry(!view);
  // The cancel key follows the mode: it leaves the form while viewing and cancels the entry while
  // entering.
  set_cancel(view ? u.btnexit : u.btncancel);
}

uint32_t purchase::moved(purchases::move m, uint32_t from) {
  area& pm = s_.select(head_table());
  return debit() ? navigate_returns(pm, m, from) : purchases::navigate(pm, vr_, m, from);
}

void purchase::next() {
  // At the last document the move returns the row it started from, so the form just shows the same
  // one again.
  current_ = moved(move::next, current_);
  show_current();
}
void purchase::prior() {
  current_ = moved(move::prior, current_);
  show_current();
}
void purchase::first() {
  current_ = moved(move::first);
  show_current();
}
void purchase::last() {
  current_ = moved(move::last);
  show_current();
}

void purchase::toggle_detail() {
  if (addmod_ != 0) return;
  showdet_ = showdet_ == 1 ? 0 : 1;
  // Kept in the context as well, from which the next form opened takes its starting value.
  ctx().doc.showdet = showdet_;
  show_current();
}

void purchase::exit_form() { accept(); }

void purchase::list() {
  if (debit()) {
    if (!prog().forms().has(names::prlist)) return;
    // The number travels through the context in both directions: the list starts from the shown
    // note and leaves its choice there. No number gives a blank form.
    ctx().doc.num = pno_;
    prog().forms().open(names::prlist, this);
    show_doc(ctx().doc.num > 0 ? ctx().doc.num : -1);
    return;
  }
  if (!prog().forms().has(names::purlist)) return;
  const long ppno = prog().forms().open(names::purlist, this, vr_);
  // The purchase list returns a serial instead. Its 0 is turned into -1, because show_doc(0) would
  // pick a row by itself.
  show_doc(ppno ? ppno : -1);
}

void purchase::find() {
  if (addmod_ != 0) return;
  if (debit()) {
    if (!prog().forms().has(names::findpr)) return;
    prog().forms().open(names::findpr, this);
  } else {
    if (!prog().forms().has(names::findpv)) return;
    prog().forms().open(names::findpv, this);
  }
  // The find dialog answers by moving the header table, and 0 makes show_doc() take the row it
  // stands on.
  show_doc(0);
}

void purchase::print() {
  if (addmod_ != 0) return;
  const auto name = debit() ? names::printpr2 : names::printp2;
  if (!prog().forms().has(name)) return;
  s_.create_cursor(
      "taxcalc", data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  area& pm = s_.select(head_table());
  // The print form works on the row the table stands on, so the table is put back on the shown
  // document first.
  if (current_) pm.go(current_);
  prog().forms().open(name, this);
  show_doc(current_ ? pno_ : -1);
}

// --- entry

void purchase::add() {
  auto& u = *ui_;
  s_.create_cursor(
      "taxcalc", data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  addmod_ = 1;
  ctx().doc.addmod = 1;
  area& pm = s_.select(head_table());
  pm.clear_filter();
  // The serial is drawn when the purchase is saved.
  pno_ = 0;
  header_ = blank_header(pm);
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.tin, u.bal, u.form, u.pbdt, u.tpt,
                       u.grno, u.grdt})
    e->clear();
  u.imdate->setText(day_text(new_purchase_date(ctx(), today_())));
  // A debit note starts with the next free number, remembered so that save_return() can tell
  // whether it was kept. A purchase starts with 0, which num_left() refuses, so the supplier's
  // number has to be typed.
  proposed_ = debit() ? static_cast<long>(next_return_number(pm)) : 0;
  u.num->setText(QString::number(proposed_));
  u.sltype->setText("PST");
  u.bc->setText("B");
  if (area* tmp = s_.find("purtmp")) {
    // Entry starts with one blank line, so that the grid has a row to type in.
    tmp->zap();
    tmp->append_blank();
  }
  if (rows_) rows_->reload_rows();
  lock_header(false);
  // lock_header() has just opened these boxes. They are closed again until pcode_left() finds the
  // cash account, whose name and address are typed by hand.
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin}) e->setReadOnly(true);
  set_mode(false);
  bind_grid();
  show_totals();
  // F3 works through the Save button and so obeys the same conditions.
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  if (!debit())
    bind(Qt::Key_F8, [this] {
      if (prog().forms().has(gst::names::itmrate)) prog().forms().open(gst::names::itmrate, this);
    });
  bind_equal();
  // A debit note begins at its proposed number, a purchase at the voucher date.
  QLineEdit* first = debit() ? u.num : u.imdate;
  first->setFocus(Qt::OtherFocusReason);
  first->selectAll();
}

void purchase::modify() {
  auto& u = *ui_;
  area& pm = s_.select(head_table());
  if (!current_) return;
  // Tested on the stored date before anything changes, so a purchase in a locked period stays in
  // view mode.
  if (gst::purchase::period_locked(s_, hdate(header_, "IM_DATE"))) {
    msg().alert(gst::purchase::period_lock);
    return;
  }
  addmod_ = 2;
  ctx().doc.addmod = 2;
  s_.create_cursor(
      "taxcalc", data::layout({{"sale", 'N', 12, 2}, {"tax", 'N', 5, 2}, {"taxamt", 'N', 12, 2}}));
  pm.clear_filter();
  pm.go(current_);
  // Entry starts from the row as the table holds it now, while `shown_` remains as show_current()
  // took it.
  header_ = pm.scatter(true);
  pno_ = static_cast<long>(hnum(header_, debit() ? "IM_NUM" : "IM_PNO").to_ll());
  fill_boxes();
  // fill_boxes() has put the word BILL or CASH-MEMO here; entry needs the stored letter, or
  // bc_left() would refuse the box.
  u.bc->setText(platform::shown(htext(header_, "IM_BC"), pm));
  // The lines are read whatever the detail switch, so that the save keeps them.
  if (area* tmp = s_.find("purtmp")) {
    pm.go(current_);
    load_lines(s_, pm, *tmp, line_table());
    // A document without lines still gets one blank row to type in.
    if (tmp->reccount() == 0) tmp->append_blank();
  }
  if (rows_) rows_->reload_rows();
  lock_header(false);
  const bool cash = htext(header_, "IM_CCODE") == alltrim(ctx().company.org_cc);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin}) e->setReadOnly(!cash);
  set_mode(false);
  bind_grid();
  show_totals();
  u.title->setText(debit() ? "MODIFY DEBIT NOTE" : "MODIFY PURCHASE");
  // The number identifies a debit note, so it stays fixed while the note is modified.
  if (debit()) u.num->setReadOnly(true);
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  if (!debit())
    bind(Qt::Key_F8, [this] {
      if (prog().forms().has(gst::names::itmrate)) prog().forms().open(gst::names::itmrate, this);
    });
  bind_equal();
  u.imdate->setFocus(Qt::OtherFocusReason);
  u.imdate->selectAll();
}

bool purchase::num_left() {
  const std::string t = typed(ui_->num);
  const decimal n = decimal::val(t);
  if (n.is_zero()) {
    msg().box(enter_invoice_no, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  if (debit()) {
    area& pm = s_.select(head_table());
    const std::string key = ledger::key_prefix(
        pm, "imvrnum", {{"im_vr", value(vr_)}, {"im_num", value(n.to_ll())}});
    // Looked up for a new note only, since a note being modified would find its own row.
    if (addmod_ == 1 && !ledger::rows_with_prefix(pm, "imvrnum", key).empty()) {
      msg().box(return_number_taken, "", runtime::buttons::ok);
      return false;
    }
    return true;
  }
  // At most ten digits fit: 9999999999 is taken, 10000000000 is refused.
  if (n.sign() < 0 || n > decimal(9999999999LL)) {
    msg().box(number_too_long, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

bool purchase::date_left() {
  auto& u = *ui_;
  const base::date d = day_in(u.imdate);
  const std::string refusal = date_refusal(s_, ctx(), d);
  if (!refusal.empty()) {
    msg().alert(refusal);
    return false;
  }
  // The voucher date is proposed as the bill date only while that box is empty, so a date already
  // typed is kept.
  if (!debit() && u.pbdt->text().trimmed().isEmpty()) u.pbdt->setText(day_text(d));
  return true;
}

bool purchase::pbdt_left() {
  if (debit()) return true;
  // An empty bill date passes, as does one equal to the voucher date. A bill of 5 April on a
  // voucher of 4 April is refused.
  if (!bill_date_ok(day_in(ui_->pbdt), day_in(ui_->imdate))) {
    msg().alert(bill_after_entry);
    return false;
  }
  return true;
}

bool purchase::type_left() {
  auto& u = *ui_;
  const auto t = type_typed(typed(u.sltype));
  // Of the types type_typed() knows, a debit note takes just these three.
  if (debit() && (!t || (*t != "PST" && *t != "PIS" && *t != "TPD"))) {
    msg().alert(return_type_message);
    return false;
  }
  if (!t) {
    msg().alert(type_message);
    return false;
  }
  u.sltype->setText(QString::fromStdString(*t));
  if (debit()) return true;
  u.form->setReadOnly(*t != "PIS");
  // Changing from PIS to another type empties the form number, so none is stored with a type that
  // has no use for it.
  if (*t != "PIS") u.form->clear();
  return true;
}

bool purchase::bc_left() {
  if (!bill_cash_ok(typed(ui_->bc))) {
    msg().box(enter_bill_cash, "", runtime::buttons::ok, runtime::icon::stop);
    return false;
  }
  return true;
}

bool purchase::pcode_left() {
  auto& u = *ui_;
  area& act = data::open(s_, "actmst");
  const std::string entered = typed(u.pcode);
  // A purchase accepts a short name or a code. A debit note accepts the code alone, padded with
  // zeros, so 12 finds 0012; an empty box finds nothing and leads to the pick list.
  uint32_t r = !debit() ? party_of_text(s_, entered)
               : entered.empty()
                   ? 0
                   : ledger::row_of_code(act, "act_code", base::padl(entered, 4, '0'));
  if (!r) {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The pick list runs in name order, placed near the typed text by an inexact seek. The code
    // order is restored before the result is tested, so it is back in force when nothing was
    // chosen too.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(entered)), true);
    prog().forms().open(common::names::actlst, this, entered);
    data::set_order(act, "act_code");
    if (act.eof()) return false;
    r = act.recno();
  }
  act.go(r);
  const std::string code = text_at(act, "am_code");
  u.pcode->setText(platform::shown(code, act));
  const bool cash = code == alltrim(ctx().company.org_cc);
  if (!cash) {
    auto shown = [&](const char* c) { return platform::shown(text_at(act, c), act); };
    u.pty->setText(shown("am_name"));
    u.add1->setText(shown("am_add1"));
    u.add2->setText(shown("am_add2"));
    u.town->setText((shown("am_town") + " " + shown("am_state")).trimmed());
    u.tin->setText(shown("am_tin"));
    u.bal->setText(amount(number_at(act, "am_clbal")));
  } else {
    area& pm = s_.select(head_table());
    // A name already typed for a cash party is kept. The address and TIN come from the header,
    // which is blank for a new document.
    if (u.pty->text().trimmed().isEmpty()) u.pty->setText(debit() ? "CASH PURCHASE" : "CASH SALE");
    u.add1->setText(platform::shown(htext(header_, "IM_PTYAD1"), pm));
    u.add2->setText(platform::shown(htext(header_, "IM_PTYAD2"), pm));
    u.town->setText(platform::shown(htext(header_, "IM_PTYTOWN"), pm));
    u.tin->setText(platform::shown(htext(header_, "IM_PTYTIN"), pm));
  }
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.tin}) e->setReadOnly(!cash);
  if (debit()) return true;
  // The warning informs only; the box is left all the same.
  const std::string warning = tin_warning(typed(u.sltype), typed(u.tin), ctx().company.org_tin);
  if (!warning.empty()) msg().box(warning, "", runtime::buttons::ok);
  // This check needs both party and number, so it waits for the party box. It is skipped when
  // modifying, where the purchase would meet itself.
  if (addmod_ == 1 &&
      invoice_entered(s_.select("purmst"), code, decimal::val(typed(u.num)).to_ll())) {
    msg().alert(bill_entered);
    return false;
  }
  // The dialog hands the header back with the rates typed there, and they are stored with the rest
  // of it on saving.
  if (typed(u.sltype) == "PIS" && printset("qestrun") == "Y" && prog().forms().has(names::pisinfo))
    header_ = prog().forms().open(names::pisinfo, this, header_);
  return true;
}

void purchase::save() {
  if (debit()) {
    save_return();
    return;
  }
  auto& u = *ui_;
  if (addmod_ == 0 || !prog().forms().has(names::purinfo2)) return;
  area& pm = s_.select("purmst");
  auto stored = [&](const QLineEdit* e) { return platform::stored(e->text().trimmed(), pm); };
  table::row& h = header_;
  h["IM_VR"] = value(vr_);
  header_fields_.gather(h, platform::codepage_of(pm));
  // Header keys are in capitals, so each bound column's name is raised before the lookup. Text
  // values lose their blanks at both ends.
  for (const platform::binding& b : header_fields_.fields())
    if (value& x = h[base::upper(b.column)]; x.type() == value::kind::text)
      x = value(alltrim(x.text()));
  // Must follow gather(), which fills both dates: a bill date left empty takes the voucher date.
  if (day_in(u.pbdt).empty()) h["IM_PBDT"] = h["IM_DATE"];
  h["IM_PTY"] = value(stored(u.pty));
  h["IM_PTYAD1"] = value(stored(u.add1));
  h["IM_PTYAD2"] = value(stored(u.add2));
  h["IM_PTYTOWN"] = value(stored(u.town));
  const bool cash = typed(u.pcode) == alltrim(ctx().company.org_cc);
  // The TIN is stored for a cash party only; for other accounts fill_boxes() reads it from the
  // account master.
  h["IM_PTYTIN"] = value(cash ? typed(u.tin) : std::string());
  h["IM_BC"] = value(typed(u.bc).substr(0, std::min<size_t>(1, typed(u.bc).size())));
  purchase_save p;
  p.addmod = addmod_;
  p.pno = pno_;
  p.header = h;
  // A new purchase has no stored state to send along.
  if (addmod_ != 1) p.shown = shown_;
  const long saved = prog().forms().open(names::purinfo2, this, p);
  ctx().doc.showdet = showdet_ = 1;
  // When nothing was saved, a modified purchase is shown again as stored and a new one gives way
  // to a blank form.
  show_doc(saved ? saved : (addmod_ == 2 ? pno_ : -1));
  u.btnadd->setFocus(Qt::OtherFocusReason);
}

void purchase::save_return() {
  auto& u = *ui_;
  if (addmod_ == 0 || !prog().forms().has(names::prinfo2)) return;
  area& pm = s_.select(head_table());
  auto stored = [&](const QLineEdit* e) { return platform::stored(e->text().trimmed(), pm); };
  table::row& h = header_;
  h["IM_VR"] = value(vr_);
  header_fields_.gather(h, platform::codepage_of(pm));
  for (const platform::binding& b : header_fields_.fields())
    if (value& x = h[base::upper(b.column)]; x.type() == value::kind::text)
      x = value(alltrim(x.text()));
  // A debit note has no bill date, its box being hidden, so the column is taken out of the row
  // before it is saved.
  h.erase("IM_PBDT");
  h["IM_PTY"] = value(stored(u.pty));
  h["IM_PTYAD1"] = value(stored(u.add1));
  h["IM_PTYAD2"] = value(stored(u.add2));
  h["IM_PTYTOWN"] = value(stored(u.town));
  // Unlike a purchase, a debit note keeps the TIN of any party.
  h["IM_PTYTIN"] = value(stored(u.tin));
  const std::string bc = typed(u.bc);
  h["IM_BC"] = value(bc.substr(0, std::min<size_t>(1, bc.size())));
  return_save r;
  r.addmod = addmod_;
  r.header = h;
  if (addmod_ != 1) r.shown = shown_;
  // True for a new note whose number is still the proposed one: with 42 proposed, saving 42 sets
  // it and typing 50 does not.
  r.proposed = addmod_ == 1 && hnum(h, "IM_NUM").to_ll() == proposed_;
  const int mode = addmod_;
  const long saved = prog().forms().open(names::prinfo2, this, r);
  ctx().doc.showdet = showdet_ = 1;
  show_doc(saved ? saved : (mode == 2 ? pno_ : -1));
  u.btnadd->setFocus(Qt::OtherFocusReason);
}

void purchase::cancel() {
  if (addmod_ == 0) return;
  if (!msg().ask(sure_to_exit)) return;
  showdet_ = 1;
  ctx().doc.showdet = 1;
  // No reset is needed here, since show_current(), reached through last(), ends the entry mode and
  // reloads the lines from the table.
  last();
}

void purchase::erase() {
  if (!current_ || addmod_ != 0) return;
  if (gst::purchase::period_locked(s_, hdate(header_, "IM_DATE"))) {
    msg().alert(gst::purchase::period_lock);
    return;
  }
  const std::string ask =
      std::string(sure_to_erase) + vr_ + "-" + std::to_string(hnum(header_, "IM_NUM").to_ll());
  if (!msg().ask(ask)) return;
  // The neighbour has to be found while the row still exists. Getting the same row back means that
  // no document follows.
  const uint32_t after = moved(move::next, current_);
  addmod_ = 3;
  ctx().doc.addmod = 3;
  if (debit()) {
    return_save r;
    r.addmod = 3;
    r.header = header_;
    r.shown = shown_;
    try {
      prpost2(s_, ctx(), r);
    } catch (...) {
      // If the posting throws, the mode returns to viewing before the exception goes on; left at
      // 3, it would make erase(), find() and print() return at once.
      addmod_ = 0;
      ctx().doc.addmod = 0;
      throw;
    }
    // After the last debit note is erased the form goes blank.
    current_ = after != current_ ? after : 0;
    show_current();
    return;
  }
  area& pm = s_.select("purmst");
  purchase_save p;
  p.addmod = 3;
  p.pno = pno_;
  p.header = header_;
  p.shown = shown_;
  try {
    purpost2(s_, ctx(), p);
  } catch (...) {
    addmod_ = 0;
    ctx().doc.addmod = 0;
    throw;
  }
  // After the last purchase is erased the form moves to the one that is now last, or goes blank
  // when none is left.
  current_ = after != current_ ? after : purchases::navigate(pm, vr_, move::last);
  show_current();
}

}  // namespace vemo::vat::purchases
