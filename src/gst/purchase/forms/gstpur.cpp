// The form's construction, view mode and navigation, Add, Modify, the save and
// the erase. The header boxes are in gstpur_header.cpp, the line grid in
// gstpur_grid.cpp and the buttons that open other forms in gstpur_actions.cpp.
#include "gst/purchase/forms/gstpur.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "entry/names.h"
#include "gst/names.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/forms/gstpinfo2.h"
#include "gst/purchase/forms/gstpur_part.h"
#include "gst/purchase/gstppost2.h"
#include "gst/sales/detail_caption.h"
#include "ledger/rows.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "platform/forms/text_room.h"
#include "ui_gstpur.h"

namespace vemo::gst::purchase {

using base::alltrim;
using gstpur_part::amount;
using gstpur_part::day_text;
using gstpur_part::hdate;
using gstpur_part::hnum;
using gstpur_part::htext;
using gstpur_part::number_at;
using gstpur_part::text_at;
using gstpur_part::weekday;
using table::area;
using table::value;

namespace {

// The tables the form opens when they are not open.
const char* const own_tables[] = {"printset", "agtmst",   "actmst",   "items",   "grp_mst",
                                  "vou_trn",  "vou_mst",  "mr_trn",   "stamp",   "setup",
                                  "vatsetup", "invsetup", "tpt_mast", "purdata", "lock"};

// A header of blank values, one per column of `pm` (the row past the last).
table::row blank_header(area& pm) {
  // Record number 0 stands for no current row. The table is moved past its last row to read the
  // blanks and then put back; if it was at the end before, it stays there.
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  pm.go_bottom();
  if (!pm.eof()) pm.skip();
  table::row h = pm.scatter(true);
  if (here) pm.go(here);
  return h;
}

}  // namespace

// A pno of 0 shows the row purmst stands on, or the last of the kind; another value asks for that
// serial. The clock and the program starter are kept as replaceable functions.
gstpur::gstpur(platform::program& prog, table::session& s, long pno, QStringList calc,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::gstpur>()),
      calculator_(std::move(calc)),
      start_([this](const QStringList& cmd) { platform::start_program(msg(), cmd); }),
      today_([] { return base::date::today(); }) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  // Without the window's close button, leaving goes through the form's own buttons and keys.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto& u = *ui_;
  // The weekday beside the date takes its room from the start, so filling it
  // moves nothing of the header.
  u.day->setMinimumWidth(u.day->fontMetrics().averageCharWidth() * 9);
  // An empty kind means "G". The kind "O" is a purchase order and switches captions, fields and
  // rights throughout the form.
  vr_ = alltrim(ctx().doc.vr).empty() ? "G" : alltrim(ctx().doc.vr);
  showdet_ = ctx().doc.showdet;
  for (QLineEdit* e : {u.docno, u.bal, u.rc, u.revno, u.puramt, u.sgstcgst, u.igst, u.addlcess,
                       u.netamt, u.tqty, u.tamt, u.ttax, u.tnet})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin, u.bc}) platform::upper_as_typed(e);
  // The header fields that are a column of the header record. By hand: the
  // party's name, address and GSTIN, which show the account master's row but for
  // the cash account, and bill/cash, shown as a word.
  using k = platform::field_kind;
  header_fields_ = platform::binder({{u.imdate, "im_date", k::date},
                                     {u.bno, "im_bno", k::upper},
                                     {u.pbdt, "im_pbdt", k::date},
                                     {u.pcode, "im_ccode", k::upper},
                                     {u.sltype, "im_sltype", k::upper},
                                     {u.revers, "im_revers", k::upper},
                                     {u.itcyn, "im_itcyn", k::upper},
                                     {u.othcol, "oth_col", k::upper},
                                     {u.order, "im_order", k::upper},
                                     {u.orddt, "im_orddt", k::date}});
  // The header's last box left by Enter hands the entry to the lines.
  auto last_box = [this]() -> QLineEdit* {
    // Searched from the end backwards, so the first usable box found is the last one of the
    // header. When a purchase is modified, order is read-only and othcol is the last; for an order
    // othcol is hidden and itcyn takes its place. It is worked out at each call because kind and
    // mode change.
    for (QLineEdit* e : {ui_->order, ui_->othcol, ui_->itcyn})
      if (e->isVisibleTo(this) && e->isEnabled() && !e->isReadOnly()) return e;
    return nullptr;
  };
  // Ties a box to the member function that checks it. The check runs only during entry and not on
  // Esc, and a false result refuses to leave the box.
  auto check = [this, last_box](QLineEdit* e, bool (gstpur::*fn)()) {
    field(e, {.valid =
                  [this, e, fn, last_box](Qt::Key k) {
                    if (k == Qt::Key_Escape || addmod_ == 0) return true;
                    if (!(this->*fn)()) return false;
                    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && e == last_box())
                      QTimer::singleShot(0, this, [this] { focus_code_cell(); });
                    return true;
                  },
              .skip_valid_on_escape = true});
  };
  check(u.imdate, &gstpur::date_left);
  check(u.pbdt, &gstpur::pbdt_left);
  check(u.bno, &gstpur::bno_left);
  check(u.pcode, &gstpur::pcode_left);
  check(u.sltype, &gstpur::type_left);
  check(u.revers, &gstpur::revers_left);
  check(u.bc, &gstpur::bc_left);
  check(u.itcyn, &gstpur::itc_left);
  check(u.othcol, &gstpur::oth_left);
  check(u.order, &gstpur::order_left);

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnfind, [this] { find(); });
  on_click(u.btndelete, [this] { erase(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.detail, [this] { toggle_detail(); });
  side_actions();
  // The last rates of an item entered in Add.
  table::area& last = s_.create_cursor("lastrate", lastrate_layout());
  last_rows_ = std::make_unique<platform::area_rows>(last);
  u.lastrates->bind(last_rows_.get(), {{"Date", "date"},
                                       {"Particulars", "desc"},
                                       {"M.R.P", "mrp"},
                                       {"Qty", "qty"},
                                       {"Prev.Rates", "rate"},
                                       {"TD%", "tdrt"},
                                       {"CD%", "cdrt"}});
  u.lastrates->hide();
  set_cancel(u.btnexit);
  // Comes last because showing a document uses the bindings and boxes prepared above.
  show_doc(pno);
}

gstpur::~gstpur() {
  // The callback holds `this`. It is cut before the members are destroyed, so a late store in the
  // grid can't call into a form that is going away.
  if (rows_) rows_->stored = nullptr;
}

// Both accept() and reject() end here. The tables belong to the session and stay open, so the
// filters set for this form have to be removed for whoever uses them next.
void gstpur::done(int r) {
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  if (area* pm = s_.find("purmst")) pm->clear_filter();
  if (area* vs = s_.find("vatsetup")) vs->clear_filter();
  form::done(r);
}

// The text is returned in the code page of purmst, so it can be compared with stored values and
// written as it is.
std::string gstpur::typed(const QLineEdit* e) const {
  area* pm = s_.find("purmst");
  return platform::stored(e->text().trimmed(),
                          pm ? platform::codepage_of(*pm) : platform::program_codepage());
}

std::string gstpur::printset(const char* col) const {
  return alltrim(data::setting(s_, "printset", col));
}

// A form that is not registered is passed over without a message.
void gstpur::open_if_registered(std::string_view name) {
  if (prog().forms().has(name)) prog().forms().open(name, this);
}

void gstpur::open_tables() {
  // Noted before opening, because only a freshly opened purmst is given an order and moved to its
  // last row. One that was open keeps its row, which show_doc(0) then displays.
  const bool had = s_.used("purmst");
  for (const char* t : own_tables) data::open_if_exists(s_, t);
  // The party's name shown whole, at its column's width.
  if (area* act = s_.find("actmst")) platform::keep_room(ui_->pty, *act, "am_name");
  area& pm = data::open(s_, "purmst");
  if (!had) {
    ledger::tag_of(pm, "impno");
    pm.go_bottom();
  }
  if (area* act = s_.find("actmst")) ledger::tag_of(*act, "act_code");
}

// --- view mode

void gstpur::show_doc(long pno) {
  open_tables();
  area& pm = s_.select("purmst");
  // The filter stays on the table after this call, so it carries its own copy of the kind.
  const std::string vr = vr_;
  pm.set_filter([vr](const area& a) { return text_at(a, "im_vr") == vr; });
  // A given serial is looked for with the table in date order, which Next and Prior then follow.
  // When it isn't found, the table is left past the last row and the form shows blanks.
  if (pno != 0) {
    if (!pm.find_order("imdate")) pm.add_order({"imdate", "im_date"});
    pm.set_order("imdate");
    if (const uint32_t at = find_purchase(pm, pno, vr_)) {
      pm.go(at);
    } else {
      pm.go_bottom();
      if (!pm.eof()) pm.skip();
    }
  } else if (pm.eof() || text_at(pm, "im_vr") != vr_) {
    // The row is at the end or belongs to the other kind, so the last document of this kind is
    // shown.
    pm.go_bottom();
  }
  show_current();
}

// Returns the form to view mode whatever it was doing and rebuilds the screen from the current row
// of purmst. Navigation, find, toggle, erase and show_doc all finish here, so the row must be set
// before the call.
void gstpur::show_current() {
  auto& u = *ui_;
  addmod_ = 0;
  ctx().doc.addmod = 0;
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  const bool order = vr_ == "O";
  u.title->setText(order ? " **** GST PURCHASE ORDER ****" : "GST PURCHASE FEEDING FORM");
  setWindowTitle(order ? "GST PURCHASE ORDER FORM" : "GST Purchase Module");
  u.lblbno->setText(order ? "P.O" : "B.No.");
  QPalette pal;
  if (order) pal.setColor(QPalette::Window, QColor(200, 240, 200));
  setPalette(pal);
  setAutoFillBackground(order);
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.lblrevers, u.revers, u.lblrevno, u.revno, u.lblbc, u.bc,
                                       u.lbloth, u.othcol, u.printvou, u.checkoth})
    w->setVisible(!order);
  // The fields linking a purchase to an order need both a purchase and the setting import_po at
  // "Y".
  const bool orders = !order && printset("import_po") == "Y";
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.lblorder, u.order, u.lblorddt, u.orddt, u.lblorderhint})
    w->setVisible(orders);
  u.sendsms->setVisible(alltrim(data::setting(s_, "setup", "sendsms")) == "Y");
  u.btnbarcode->setVisible(printset("barcode") == "Y");
  u.detail->show();
  u.detail->setText(detail_caption(showdet_));

  area& pm = s_.select("purmst");
  area* tmp = s_.find("purtmp");
  // Fills `purtmp` as well as returning the header. `shown` is kept because save and erase pass it
  // on to the posting.
  purchase_view v = view_purchase(s_, pm, tmp, showdet_ == 1, printset("quela") == "Y");
  header_ = std::move(v.header);
  shown_ = std::move(v.shown);
  pno_ = static_cast<long>(hnum(header_, "IM_PNO").to_ll());
  // Publishes the serial in the shared context, where other forms can read it.
  ctx().doc.num = pno_;
  fill_boxes();
  if (tmp) {
    // The model is built once, at the first display with lines; later displays only reload it, so
    // its callback stays in place.
    if (!rows_) {
      rows_ = std::make_unique<lines_model>(*tmp);
      rows_->allow_edits(msg());
      rows_->stored = [this](int row, const QString& field) { cell_stored(field, row); };
    }
    rows_->reload_rows();
    bind_grid();
  }
  show_totals();
  u.puramt->setText(amount(hnum(header_, "IM_TXB_AMT")));
  // One box shows the sum of two taxes: 90.00 and 90.00 appear as 180.00.
  u.sgstcgst->setText(amount(hnum(header_, "IM_PSGST") + hnum(header_, "IM_PCGST")));
  u.igst->setText(amount(hnum(header_, "IM_PIGST")));
  u.addlcess->setText(amount(hnum(header_, "IM_PAGST") + hnum(header_, "EXT_CESS")));
  u.netamt->setText(amount(hnum(header_, "IM_NET_AMT")));
  // Buttons and locks are set after the boxes and the grid are filled, so the grid model exists
  // when set_mode passes the entry state to it.
  set_mode(true);
  lock_header(true);
}

// True is for viewing, false for entry; the two groups of buttons are opposites. A button that
// opens another form also needs that form registered, and Save depends on the totals form in this
// way.
void gstpur::set_mode(bool view) {
  auto& u = *ui_;
  const bool order = vr_ == "O";
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{u.btnadd, u.btnnext, u.btnprior, u.btnfirst,
                                               u.btnlast, u.btnexit, u.btnmod, u.btndelete})
    b->setEnabled(view);
  u.btnfind->setEnabled(view && prog().forms().has(names::findpur));
  u.btnlist->setEnabled(view && prog().forms().has(names::gpurlist));
  u.btnprint->setEnabled(view && prog().forms().has(names::gprintp2));
  u.btnsave->setEnabled(!view && prog().forms().has(names::gstpinfo2));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  u.detail->setEnabled(view);
  u.printvou->setEnabled(view && prog().forms().has(entry::names::vouprn1));
  // The rights hide Modify and Delete of purchases; orders keep them.
  const auto no = [](const std::string& r) { return alltrim(r) == "N"; };
  const runtime::user_vars& usr = ctx().user;
  // org_savepr at "N" hides both buttons, org_inmod only Modify and org_indel only Delete. An
  // empty right counts as granted.
  u.btnmod->setVisible(order || !(no(usr.org_inmod) || no(usr.org_savepr)));
  u.btndelete->setVisible(order || !(no(usr.org_indel) || no(usr.org_savepr)));
  u.grid->setEnabled(!view);
  if (rows_) rows_->set_entry(!view);
  set_cancel(view ? u.btnexit : u.btncancel);  // Esc: Exit, or Cancel while entering
}

void gstpur::next() {
  area& pm = s_.select("purmst");
  if (!pm.eof()) pm.skip(1);
  // At the end the last document stays on show.
  if (pm.eof()) pm.go_bottom();
  show_current();
}

void gstpur::prior() {
  area& pm = s_.select("purmst");
  // Past the last row, as after a serial that was not found, Prior goes to the last document
  // instead of stepping back from the end.
  if (pm.eof()) {
    pm.go_bottom();
  } else {
    pm.skip(-1);
    if (pm.bof()) pm.go_top();
  }
  show_current();
}

void gstpur::first() {
  s_.select("purmst").go_top();
  show_current();
}

void gstpur::last() {
  s_.select("purmst").go_bottom();
  show_current();
}

void gstpur::toggle_detail() {
  // Ignored during entry, because show_current would leave entry mode and reload the lines over
  // those typed.
  if (addmod_ != 0) return;
  showdet_ = showdet_ == 1 ? 0 : 1;
  ctx().doc.showdet = showdet_;
  show_current();
}

void gstpur::exit_form() { accept(); }

void gstpur::find() {
  if (!prog().forms().has(names::findpur)) return;
  prog().forms().open(names::findpur, this);
  // Shows whatever row purmst is on after the search, also when nothing was chosen.
  show_current();
}

// --- entry

void gstpur::add() {
  auto& u = *ui_;
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.printvou, u.checkoth}) w->hide();
  s_.create_cursor(
      "taxcalc",
      data::layout(
          {{"sale", 'N', 12, 2}, {"tax", 'N', 6, 3}, {"taxamt", 'N', 12, 2}, {"pcolcd", 'C', 4}}));
  addmod_ = 1;
  ctx().doc.addmod = 1;
  savebtn_ = "N";
  area& pm = s_.select("purmst");
  // The steps below move purmst, so its row is remembered here and restored once the header and
  // the order number have been taken.
  const uint32_t here = pm.eof() ? 0 : pm.recno();
  // A provisional number: with 41 as the highest, 42 is shown. save() takes over the serial the
  // totals form returns.
  pno_ = highest_serial(pm) + 1;
  header_ = blank_header(pm);
  shown_ = {};
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.gstin, u.bal, u.rc, u.sltype,
                       u.bno, u.pbdt, u.revno, u.order, u.orddt})
    e->clear();
  u.typecap->clear();
  u.docno->setText(QString::number(pno_));
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  // The earlier of today and the end of the year is proposed. If the year ended on the 31st and
  // today is the 5th of the next month, the 31st is entered.
  const base::date d = std::min(today_(), end);
  u.imdate->setText(day_text(d));
  u.day->setText(weekday(d));
  u.revers->setText("N");
  u.itcyn->setText("N");
  u.othcol->setText("N");
  u.bc->setText("B");
  // An order gets its number here and the box is locked below. The bill number of a purchase has
  // to be typed, and save() refuses an empty one.
  if (vr_ == "O") u.bno->setText(platform::shown(next_order_number(pm), pm));
  if (here) pm.go(here);
  if (area* tmp = s_.find("purtmp")) {
    // The order is dropped before the table is emptied. The one blank row gives the grid a line to
    // type into.
    tmp->set_order("");
    tmp->zap();
    tmp->append_blank();
  }
  if (rows_) rows_->reload_rows();
  lock_header(false);
  // The exceptions follow lock_header(false), so the general unlocking can't undo them.
  u.revers->setReadOnly(true);
  u.bno->setReadOnly(vr_ == "O");
  u.order->setReadOnly(vr_ == "O");
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin}) e->setReadOnly(true);
  set_mode(false);
  bind_grid();
  show_totals();
  // F3 acts only while Save is enabled. Both keys are released again by show_current and done.
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  bind(Qt::Key_F8, [this] { open_if_registered(names::itmrate.text); });
  u.imdate->setFocus(Qt::OtherFocusReason);
  u.imdate->selectAll();  // also when the box had the focus already
}

void gstpur::modify() {
  auto& u = *ui_;
  area& pm = s_.select("purmst");
  // Past the last row there is no document to change.
  if (pm.eof()) return;
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.printvou, u.checkoth}) w->hide();
  addmod_ = 2;
  ctx().doc.addmod = 2;
  savebtn_ = "N";
  s_.create_cursor(
      "taxcalc",
      data::layout(
          {{"sale", 'N', 12, 2}, {"tax", 'N', 6, 3}, {"taxamt", 'N', 12, 2}, {"pcolcd", 'C', 4}}));
  // The record number carries the position over the removal of the filter. show_doc sets the
  // filter again after a save or a cancel.
  const uint32_t here = pm.recno();
  pm.clear_filter();
  pm.go(here);
  header_ = pm.scatter(true);
  pno_ = static_cast<long>(hnum(header_, "IM_PNO").to_ll());
  fill_boxes();
  // Entry works with the stored code, where the view shows a word; save() keeps its first
  // character.
  u.bc->setText(platform::shown(htext(header_, "IM_BC"), pm));
  if (htext(header_, "OTH_COL").empty()) u.othcol->setText("N");
  if (area* tmp = s_.find("purtmp")) {
    // Lines a display without detail did not read are read now, so that the save
    // keeps them.
    if (showdet_ != 1) load_lines(s_, pm, *tmp, printset("quela") == "Y");
    tmp->set_order("");
    // Only a document without lines gets a blank one; existing lines are left as read.
    if (tmp->reccount() == 0) tmp->append_blank();
  }
  if (rows_) rows_->reload_rows();
  lock_header(false);
  u.revers->setReadOnly(true);
  u.order->setReadOnly(true);
  // Name, address and GSTIN can be edited only for the cash account, since for another party they
  // come from the account master.
  const bool cash = htext(header_, "IM_CCODE") == alltrim(ctx().company.org_cc);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin}) e->setReadOnly(!cash);
  set_mode(false);
  bind_grid();
  show_totals();
  u.title->setText("MODIFY PURCHASE");
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
  bind(Qt::Key_F8, [this] { open_if_registered(names::itmrate.text); });
  u.imdate->setFocus(Qt::OtherFocusReason);
  u.imdate->selectAll();  // also when the box had the focus already
}

// Gathers the header, checks it and the lines, and hands a copy to the totals form, which does the
// posting. Each early return leaves the entry open; header_ may be changed by then, but the next
// save gathers it again.
void gstpur::save() {
  auto& u = *ui_;
  if (addmod_ == 0 || !prog().forms().has(names::gstpinfo2)) return;
  area& pm = s_.select("purmst");
  auto stored = [&](const QLineEdit* e) { return platform::stored(e->text().trimmed(), pm); };
  table::row& h = header_;
  h["IM_VR"] = value(vr_);
  header_fields_.gather(h, platform::codepage_of(pm));
  // The header keeps its text trimmed; an order is never reverse charge.
  for (const platform::binding& b : header_fields_.fields())
    if (value& x = h[base::upper(b.column)]; x.type() == value::kind::text)
      x = value(alltrim(x.text()));
  if (vr_ == "O") h["IM_REVERS"] = value(std::string("N"));
  if (addmod_ == 1) h["IM_NUM"] = value(decimal());
  // These boxes are not among the bound fields, so they are stored one by one.
  h["IM_PTY"] = value(stored(u.pty));
  h["IM_PTYAD1"] = value(stored(u.add1));
  h["IM_PTYAD2"] = value(stored(u.add2));
  h["IM_PTYTOWN"] = value(stored(u.town));
  const bool cash = typed(u.pcode) == alltrim(ctx().company.org_cc);
  // The GSTIN is kept in the document only for a cash party and only where the table has the
  // column. Otherwise it is written empty, which also clears one left from a former cash party.
  if (pm.column("im_ptytin") >= 0) h["IM_PTYTIN"] = value(cash ? typed(u.gstin) : std::string());
  // One character is stored; an empty box stays empty.
  h["IM_BC"] = value(typed(u.bc).substr(0, std::min<size_t>(1, typed(u.bc).size())));
  h["IM_REVNO"] = value(decimal::val(typed(u.revno)));
  if (typed(u.bno).empty()) {
    msg().alert(enter_bill_no);
    u.bno->setFocus(Qt::OtherFocusReason);
    return;
  }
  // An empty type asks for one: the posting needs it to find its accounts.
  if (!type_of(typed(u.sltype))) {
    // Closing the choice without a type stops the save. A chosen type goes into the box first,
    // because the header takes it from there just below.
    const auto chosen = choose_type();
    if (!chosen) return;
    apply_type(*chosen);
  }
  h["IM_SLTYPE"] = value(typed(u.sltype));
  area* tmp = s_.find("purtmp");
  if (!tmp) return;
  if (typed(u.othcol) != "Y") {
    // Without other heads, codes left on the lines from an earlier answer are cleared, so they
    // don't go into the posting.
    tmp->scan([](area& a) {
      if (!text_at(a, "id_pcolcd").empty()) a.replace("id_pcolcd", value(""));
    });
  } else {
    bool missing = false;
    // Lines of quantity 0 are removed before the head is tested, so they can't block the save. A
    // line of 5 with a head beside an empty line passes; a line of 5 without a head does not.
    tmp->scan([&](area& a) {
      if (number_at(a, "id_qty").is_zero())
        a.delete_row();
      else if (text_at(a, "id_pcolcd").empty())
        missing = true;
    });
    // Reloaded before the message, since the scan may have deleted rows the grid still shows.
    if (rows_) rows_->reload_rows();
    if (missing) {
      msg().alert(enter_heads);
      return;
    }
  }
  // The totals form reads the TDS terms and GSTIN from the current row of actmst, so the table is
  // put back on the party. 0 means no row was remembered.
  if (party_row_) s_.select("actmst").go(party_row_);
  savebtn_ = "Y";
  purchase_save p;
  p.addmod = addmod_;
  p.pno = pno_;
  p.header = h;
  p.shown = shown_;
  const totals_result r = prog().forms().open(names::gstpinfo2, this, p);
  savebtn_ = r.savebtn;
  // The user came back to the invoice. The totals form has deleted the lines of quantity 0, so the
  // grid and its sums are refreshed and entry goes on.
  if (savebtn_ == "N") {
    if (rows_) rows_->reload_rows();
    show_totals();
    return;
  }
  if (r.pno) pno_ = r.pno;
  ctx().doc.showdet = showdet_ = 1;
  // A saved serial is shown as posted. With 0 nothing was saved: a modified purchase is shown
  // again under its own serial, while a new one asks for -1, which leaves a blank view when no
  // purchase has that serial.
  show_doc(r.pno ? r.pno : (addmod_ == 2 ? pno_ : -1));
  show_item_info();  // the stock the posting changed
  u.btnadd->setFocus(Qt::OtherFocusReason);
}

void gstpur::cancel() {
  if (addmod_ == 0) return;
  if (!msg().ask("Sure to Exit ")) return;
  showdet_ = 1;
  ctx().doc.showdet = 1;
  // show_doc comes first because modify() removed the filter on the kind; only then does last()
  // stay within it.
  show_doc(0);
  last();
}

void gstpur::erase() {
  area& pm = s_.select("purmst");
  // Nothing is erased during entry or without a current document.
  if (pm.eof() || addmod_ != 0) return;
  const base::date d = hdate(header_, "IM_DATE");
  // A date in a locked period is refused before the question is asked.
  if (period_locked(s_, d)) {
    msg().alert(period_lock);
    return;
  }
  const std::string bno = htext(header_, "IM_BNO");
  const std::string ask =
      (vr_ == "O" ? "Are You Sure to Erase P.O " : "Are You Sure to Erase Purchase Invoice ") + bno;
  if (!msg().ask(platform::shown(ask, pm).toStdString())) return;
  // Mode 3 marks the erase, here and in the purchase passed to the posting. show_current sets it
  // back to 0 afterwards.
  addmod_ = 3;
  ctx().doc.addmod = 3;
  // The document that follows, to show after the deletion.
  const uint32_t here = pm.recno();
  pm.skip(1);
  const uint32_t after = pm.eof() ? 0 : pm.recno();
  pm.go(here);
  purchase_save p;
  p.addmod = 3;
  p.pno = pno_;
  p.header = header_;
  p.shown = shown_;
  try {
    gstppost2(s_, ctx(), p);
  } catch (...) {
    // A refused erase puts the form back into view mode before the error is passed on; otherwise
    // later actions would still find mode 3.
    addmod_ = 0;
    ctx().doc.addmod = 0;
    throw;
  }
  area& m = s_.select("purmst");
  // The noted record is used only if it still exists and isn't deleted itself; in the other cases
  // the last document is shown.
  if (after && after <= m.reccount()) {
    m.go(after);
    if (m.deleted()) m.go_bottom();
  } else {
    m.go_bottom();
  }
  show_current();
}

}  // namespace vemo::gst::purchase
