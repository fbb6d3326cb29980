// The form's construction, its modes (view, add, modify), navigation, the save,
// the deletion and the header boxes. The line grid and the links are in
// gstdnote_grid.cpp.
#include "gst/notes/forms/gstdnote.h"

#include <QLineEdit>
#include <QPushButton>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "gst/names.h"
#include "gst/notes/debpost2.h"
#include "gst/notes/posting_rows.h"
#include "gst/purchase/entry.h"
#include "gst/sales/detail_caption.h"
#include "gst/sales/header.h"
#include "ledger/rows.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "platform/forms/text_room.h"
#include "ui_gstdnote.h"

namespace vemo::gst::notes {

using base::decimal;
using table::area;
using table::value;

namespace {

// init opens these only where they exist, so code that looks one up by name has to expect a null
// area. prmst and prdata are opened with data::open where they are needed.
const char* const own_tables[] = {"printset", "agtmst",   "actmst",   "items",  "grp_mst",
                                  "vou_trn",  "vou_mst",  "mr_trn",   "stamp",  "setup",
                                  "vatsetup", "invsetup", "tpt_mast", "prdata", "pursetup"};

// These three readers let the form work on an empty header. A missing column, or one of another
// kind, gives empty text, zero or an empty date, so zero alone does not tell that a note exists;
// found_ does.
std::string text_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::text ? std::string()
                                                                 : base::alltrim(it->second.text());
}
decimal number_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::number ? decimal()
                                                                   : it->second.number();
}
base::date date_in(const table::row& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() || it->second.type() != value::kind::date ? base::date() : it->second.day();
}
// Rounds to two places and keeps both: 12.5 shows as "12.50".
QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }
QString shown_date(const base::date& d) {
  return d.empty() ? QString() : QString::fromStdString(d.dmy());
}
std::optional<base::date> date_of(const QLineEdit* e) {
  return platform::typed_date(e);
}

}  // namespace

// Wires the form once: the lasting read-only boxes, tab order, field checks and buttons. What
// changes with the note or the mode is left to init, which comes last because it needs the boxes
// set up and the kind known.
gstdnote::gstdnote(platform::program& prog, table::session& s, long num, QStringList calculator,
                   QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::gstdnote>()),
      calculator_(std::move(calculator)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  // Without the close and minimise buttons the user leaves through the form's own Exit button,
  // which is disabled during an entry.
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowMinimizeButtonHint);
  auto& u = *ui_;
  // The kind is fixed for the life of the form. Anything but C counts as a debit note, an empty
  // value too.
  note_.kind = ctx().doc.vr == "C" ? std::string("C") : std::string("D");
  showdet_ = ctx().doc.showdet;
  // Worked-out boxes are locked here for good; enable_header does not touch them.
  for (QLineEdit* e :
       {u.vr, u.bal, u.puramt, u.sgcg, u.igst, u.cess, u.netamt, u.tqty, u.tamt, u.ttax})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.pcode, u.sltype, u.bc, u.pos, u.refno, u.pcrno, u.othcol, u.pty, u.add1,
                       u.add2, u.town, u.gstin})
    platform::upper_as_typed(e);
  for (QLineEdit* e : {u.dt, u.refdt, u.pcrdt}) platform::make_date_box(e);
  {
    QWidget* chain[] = {u.num,   u.dt,     u.bc,     u.pcode, u.pty,   u.add1,  u.add2,
                        u.town,  u.gstin,  u.sltype, u.pos,   u.refno, u.refdt, u.pcrno,
                        u.pcrdt, u.othcol, u.eway,   u.irn,   u.grid};
    // Links each box to the one before it, so the loop starts at the second. Tab order is simply
    // the order of the array.
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
  }
  // Binds a box to its check. The check is skipped on Escape, so the user can get out of a bad
  // entry, and in view mode (addmod 0), so that moving through a shown note opens no list and no
  // message.
  auto check = [this](QLineEdit* e, bool (gstdnote::*fn)()) {
    field(e, {.valid =
                  [this, fn](Qt::Key k) {
                    return k == Qt::Key_Escape || note_.addmod == 0 || (this->*fn)();
                  },
              .skip_valid_on_escape = true});
  };
  check(u.num, &gstdnote::num_left);
  check(u.dt, &gstdnote::dt_left);
  check(u.bc, &gstdnote::bc_left);
  check(u.pcode, &gstdnote::pcode_left);
  check(u.sltype, &gstdnote::sltype_left);
  check(u.pos, &gstdnote::pos_left);
  check(u.refdt, &gstdnote::refdt_left);
  check(u.pcrdt, &gstdnote::pcrdt_left);
  check(u.othcol, &gstdnote::othcol_left);

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] {
    if (msg().ask("Sure to Exit ")) cancel_entry();
  });
  on_click(u.btndelete, [this] { erase(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.detail, [this] { toggle_detail(); });
  side_actions();
  init(num);
}

// The model's callback holds this form's pointer. It is cut before the members are destroyed, so a
// late cell change cannot call into a form that is half gone.
gstdnote::~gstdnote() {
  if (rows_) rows_->stored = nullptr;
}

// Undoes what would outlive the form: the entry keys and the filter init puts on prmst. The
// session is only borrowed, so a filter left behind would hide the notes of the other kind from
// later users of that area.
void gstdnote::done(int r) {
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  if (area* pr = s_.find("prmst")) pr->clear_filter();
  form::done(r);
}

// Turns box text into stored bytes, in the code page of prmst or, if that is not open, the
// program's. It is the way back from platform::shown, and the result is trimmed.
std::string gstdnote::typed(const QLineEdit* e) const {
  area* pr = s_.find("prmst");
  return base::alltrim(
      platform::stored(e->text(), pr ? platform::codepage_of(*pr) : platform::program_codepage()));
}

std::string gstdnote::printset(const char* col) const {
  return base::alltrim(data::setting(s_, "printset", col));
}

debit_env gstdnote::env() { return {s_, ctx(), msg(), note_}; }

// Returns the form to view mode and shows a note. A num other than 0 is looked up; 0 means the row
// prmst stands on, so the navigation methods place prmst first and then call init(0). With prmst
// past its end the form shows empty.
void gstdnote::init(long num) {
  auto& u = *ui_;
  // Comes first, because show_totals and the field checks go by the mode.
  note_.addmod = 0;
  const bool credit = note_.kind == "C";
  setWindowTitle("GST CREDIT/DEBIT NOTE (PURCHASE) ");
  QPalette pal;
  // A debit note keeps the default palette; only a credit note gets the green window.
  if (credit) pal.setColor(QPalette::Window, QColor(46, 150, 98));
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(u.headframe),
                     static_cast<QWidget*>(u.buttonframe)}) {
    w->setPalette(pal);
    w->setAutoFillBackground(true);
  }
  u.ewaybill->setVisible(!credit);
  for (const char* t : own_tables) data::open_if_exists(s_, t);
  // The party's name shown whole, at its column's width.
  if (area* act = s_.find("actmst")) platform::keep_room(ui_->pty, *act, "am_name");
  // The entry keys are let go here because every way back to viewing ends in init.
  release(Qt::Key_F3);
  release(Qt::Key_F8);
  area& tmp = s_.select("purtmp");
  // purtmp holds one note's lines at a time. It is emptied before anything is read, or the lines
  // of the note shown before would mix with the new ones.
  tmp.set_order("");
  tmp.zap();
  u.sendsms->setVisible(base::alltrim(data::setting(s_, "setup", "sendsms")) == "Y");

  area& pr = data::open(s_, "prmst");
  data::set_order(pr, "imvrnum");
  const std::string kind = note_.kind;
  // The filter stays on the area after this call returns, so it holds its own copy of the kind,
  // not a reference to the form.
  pr.set_filter([kind](const area& a) { return a.text("im_vr") == kind; });
  if (num != 0) {
    if (const uint32_t at = find_debit(s_, kind, num)) {
      pr.go(at);
    } else {
      // Going to the last row and one further puts prmst past its end, which marks "no note". An
      // empty table is there already, so the skip is left out. The same steps are used for this
      // throughout the form.
      pr.go_bottom();
      if (!pr.eof()) pr.skip();
    }
  }
  // The kind is tested as well, since with num 0 the current row may have been chosen before the
  // filter was set.
  found_ = !pr.eof() && pr.text("im_vr") == kind;
  note_.header = found_ ? pr.scatter() : table::row{};
  note_.shown = {};
  // Kept in the shared context so that toggle_detail can come back to the same note.
  ctx().doc.num = found_ ? static_cast<long>(number_in(note_.header, "IM_NUM").to_ll()) : 0;
  // These two values have no box. They are held in members while the note is edited, and
  // take_header writes them back.
  revers_ = text_in(note_.header, "IM_REVERS");
  pbdt_ = date_in(note_.header, "IM_PBDT");
  std::string title = credit ? "GST CREDIT NOTE (PURCHASE) " : "GST DEBIT NOTE (PURCHASE) ";
  if (text_in(note_.header, "IM_CANCEL") == "Y")
    title += credit ? " [ C A N C E L L E D ]" : " [CA N C E L L E D ] ";
  u.title->setText(QString::fromStdString(title));
  show_header();
  u.detail->setText(detail_caption(showdet_));
  // Must follow show_header, because read_lines takes the party code from its box. With detail
  // off, purtmp stays empty.
  if (showdet_ == 1 && found_) read_lines(true);
  // Each init makes a new model, so the callback has to be set again and the grid bound to the new
  // model.
  rows_ = std::make_unique<lines_model>(tmp);
  rows_->allow_edits(msg());
  rows_->stored = [this](int row, const QString& f) { cell_stored(f, row); };
  bind_grid();
  u.grid->setEnabled(false);
  u.lastrates->hide();
  u.stock->setText("Stock ");
  show_totals();
  set_view_buttons(true);
  enable_header(false);
  s_.select("prmst");
}

// Fills the party boxes from the note first and then, for a party found in actmst, replaces them
// with the master's present data. The cash party and unknown codes keep what the note stored.
void gstdnote::show_header() {
  auto& u = *ui_;
  const table::row& h = note_.header;
  area& pr = data::open(s_, "prmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, pr); };
  // With no note the number box shows 0, not blank.
  u.num->setText(found_ ? QString::number(number_in(h, "IM_NUM").to_ll()) : "0");
  u.vr->setText(QString::fromStdString(note_.kind));
  u.dt->setText(shown_date(date_in(h, "IM_DATE")));
  u.bc->setText(!found_ ? QString() : text_in(h, "IM_BC") == "B" ? "BILL" : "CASH-MEMO");
  const std::string party = text_in(h, "IM_CCODE");
  u.pcode->setText(shown(party));
  u.pty->setText(shown(text_in(h, "IM_PTY")));
  u.add1->setText(shown(text_in(h, "IM_PTYAD1")));
  u.add2->setText(shown(text_in(h, "IM_PTYAD2")));
  u.town->setText(shown(text_in(h, "IM_PTYTOWN")));
  u.gstin->clear();
  u.bal->clear();
  area& act = data::open(s_, "actmst");
  const std::string cash =
      base::alltrim(ctx().company.org_cc.empty() ? "0001" : ctx().company.org_cc);
  if (!party.empty() && party != cash)
    if (const uint32_t r = ledger::row_of_code(act, "act_code", party)) {
      // actmst is left on this party, and sltype_left later reads the GSTIN from the current row.
      act.go(r);
      auto t = [&](const char* c) {
        return act.column(c) < 0 ? std::string() : base::alltrim(act.text(c));
      };
      u.pty->setText(platform::shown(t("am_name"), act));
      u.add1->setText(platform::shown(t("am_add1"), act));
      u.add2->setText(platform::shown(t("am_add2"), act));
      // The outer trim removes the joining space when either town or state is empty.
      u.town->setText(platform::shown(base::alltrim(t("am_town") + " " + t("am_state")), act));
      u.gstin->setText(platform::shown(t("am_gstin"), act));
    }
  u.sltype->setText(shown(text_in(h, "IM_SLTYPE")));
  // An unknown or empty type gives null, and the general caption is shown instead.
  const purchase::purchase_type* type = purchase::type_of(text_in(h, "IM_SLTYPE"));
  u.typecap->setText(type ? type->caption : "Purchase Type");
  u.pos->setText(shown(text_in(h, "IM_POS")));
  u.refno->setText(shown(text_in(h, "IM_REFNO")));
  u.refdt->setText(shown_date(date_in(h, "IM_REFDT")));
  u.pcrno->setText(shown(text_in(h, "IM_PCRNO")));
  u.pcrdt->setText(shown_date(date_in(h, "IM_PCRDT")));
  u.othcol->setText(shown(text_in(h, "OTH_COL")));
  u.eway->setText(shown(text_in(h, "IM_EWAY")));
  u.irn->setText(shown(text_in(h, "IM_IRN")));
  const bool irn = printset("irn") == "Y";
  for (QWidget* w : std::initializer_list<QWidget*>{u.irn, u.lblirn, u.einvoice})
    w->setVisible(irn);
}

// Loads the note's rows of prdata into purtmp. The rows are found by kind and number through the
// index idvrnum, and matched against the party code in the box as well, so that box must be filled
// before the call.
void gstdnote::read_lines(bool short_names) {
  area& lines = data::open(s_, "prdata");
  const decimal n = number_in(note_.header, "IM_NUM");
  const std::string kind = note_.kind;
  const std::string party = base::alltrim(ui_->pcode->text().toStdString());
  document_lines doc{
      "idvrnum",
      value(ledger::key_prefix(lines, "idvrnum", {{"id_vr", value(kind)}, {"id_num", value(n)}})),
      [kind, n](const area& a) { return a.text("id_vr") == kind && a.number("id_num") == n; },
      [party](const area& a) { return base::alltrim(a.text("id_ccode")) == party; }};
  line_items fill;
  area* items = data::open_if_exists(s_, "items");
  fill.items = items;
  load_lines(lines, doc, s_.select("purtmp"), fill, [&](area& c) {
    // Short names are wanted only for viewing. The step is skipped when the items table or the
    // short-name column is missing.
    if (!short_names || !items || c.column("id_short") < 0) return;
    if (const uint32_t r =
            ledger::row_of_code(*items, "item_code", base::alltrim(c.text("id_icode")))) {
      // The lookup moves items, so its row is noted and put back. A 0 stands for "was at the end",
      // and then there is nothing to go back to.
      const uint32_t at = items->eof() ? 0 : items->recno();
      items->go(r);
      c.replace({{"id_short", value(base::alltrim(items->text("item_short")))}});
      if (at) items->go(at);
    }
  });
  s_.select("purtmp").go_top();
}

// Switches between the viewing and the entry buttons, which are never enabled together. Buttons
// that open another form also need that form to be registered; Save is one of them, since save()
// goes through debinfo2.
void gstdnote::set_view_buttons(bool view) {
  auto& u = *ui_;
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{u.btnadd, u.btnmod, u.btnnext, u.btnprior,
                                               u.btnfirst, u.btnlast, u.btnexit, u.btndelete})
    b->setEnabled(view);
  // Only an explicit N takes the right away. An empty setting leaves the button visible.
  u.btnmod->setVisible(base::alltrim(ctx().user.org_inmod) != "N");
  u.btndelete->setVisible(base::alltrim(ctx().user.org_indel) != "N");
  u.btnprint->setEnabled(view && found_ && prog().forms().has(names::debprn));
  u.btnlist->setEnabled(view && prog().forms().has(names::deblist));
  u.btnfind->setEnabled(view && prog().forms().has(names::finddeb));
  u.btnsave->setEnabled(!view && prog().forms().has(names::debinfo2));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  u.btnbarcode->setVisible(view && printset("barcode") == "Y");
  u.btnbarcode->setEnabled(view && prog().forms().has(names::debbar));
  u.detail->setVisible(view);
}

// The party's name, address and GSTIN stay locked even in an entry; pcode_left opens them when the
// party is one to be typed.
void gstdnote::enable_header(bool on) {
  auto& u = *ui_;
  for (QLineEdit* e : {u.num, u.dt, u.bc, u.pcode, u.sltype, u.pos, u.refno, u.refdt, u.pcrno,
                       u.pcrdt, u.othcol, u.eway, u.irn})
    e->setReadOnly(!on);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.gstin}) e->setReadOnly(true);
  // Has to follow the loop, which has just opened the number. A note being modified keeps its
  // number.
  if (on && note_.addmod == 2) u.num->setReadOnly(true);
}

// Quantity, line amount, tax and cess always come from purtmp. The other boxes come from the
// stored header when viewing, since purtmp may hold no lines then, and from the running totals
// during an entry.
void gstdnote::show_totals() {
  auto& u = *ui_;
  const std::vector<purchase::line> ls = lines_of(s_.select("purtmp"));
  const bool reverse = revers_ == "Y";
  const debit_running r = debit_running_totals(ls, reverse);
  u.tqty->setText(QString::fromStdString(base::round(r.qty, 3).str(3)));
  u.tamt->setText(amount(r.amt));
  u.ttax->setText(amount(r.gst));
  u.cess->setText(amount(r.cess));
  if (note_.addmod == 0) {
    const table::row& h = note_.header;
    u.puramt->setText(amount(number_in(h, "IM_TXB_AMT")));
    // One box shows both halves of the tax: 45 state and 45 central tax show as "90.00".
    u.sgcg->setText(amount(number_in(h, "IM_PSGST") + number_in(h, "IM_PCGST")));
    u.igst->setText(amount(number_in(h, "IM_PIGST")));
    u.netamt->setText(amount(number_in(h, "IM_NET_AMT")));
  } else {
    u.puramt->setText(amount(r.amt));
    u.sgcg->setText(amount(r.sgst_cgst));
    u.igst->setText(amount(r.igst));
    u.netamt->setText(amount(r.net));
  }
}

// Moves by the row list of this kind. With rows 4, 9 and 15, next goes from 9 to 15, then past the
// end to an empty form, and from there back to 15 through last().
void gstdnote::next() {
  area& pr = s_.select("prmst");
  const std::vector<uint32_t> rows = debit_rows(s_, note_.kind);
  if (!found_) return last();
  auto it = std::find(rows.begin(), rows.end(), pr.recno());
  if (it == rows.end() || it + 1 == rows.end()) {
    pr.go_bottom();
    if (!pr.eof()) pr.skip();
  } else {
    pr.go(*(it + 1));
  }
  init(0);
}

// Stops at the first note instead of leaving the list. From an empty form it goes to the last
// note, so with rows 4, 9 and 15 it lands on 15.
void gstdnote::prior() {
  area& pr = s_.select("prmst");
  const std::vector<uint32_t> rows = debit_rows(s_, note_.kind);
  if (rows.empty()) return init(0);
  auto it = found_ ? std::find(rows.begin(), rows.end(), pr.recno()) : rows.end();
  if (it == rows.end())
    pr.go(rows.back());
  else if (it != rows.begin())
    pr.go(*(it - 1));
  init(0);
}

void gstdnote::first() {
  const std::vector<uint32_t> rows = debit_rows(s_, note_.kind);
  if (!rows.empty()) s_.select("prmst").go(rows.front());
  init(0);
}

void gstdnote::last() {
  area& pr = s_.select("prmst");
  const std::vector<uint32_t> rows = debit_rows(s_, note_.kind);
  if (rows.empty()) {
    pr.go_bottom();
    if (!pr.eof()) pr.skip();
  } else {
    pr.go(rows.back());
  }
  init(0);
}

// The choice also goes to the shared context, where the constructor reads it the next time the
// form opens. The note is found again by its number.
void gstdnote::toggle_detail() {
  showdet_ = showdet_ == 1 ? 0 : 1;
  ctx().doc.showdet = showdet_;
  init(ctx().doc.num);
}

void gstdnote::exit_form() { done(QDialog::Accepted); }

// Common start of add (1) and modify (2). The mode is set before the calls below because
// enable_header and show_totals read it. The callers fill purtmp first, since the grid is reloaded
// from it here.
void gstdnote::begin_entry(int addmod) {
  auto& u = *ui_;
  note_.addmod = addmod;
  ctx().doc.addmod = addmod;
  u.detail->hide();
  // Goes through the button's click, so F3 does nothing while Save is disabled.
  bind(Qt::Key_F3, [this] { ui_->btnsave->click(); });
  bind(Qt::Key_F8, [this] {
    if (prog().forms().has(names::itmrate)) prog().forms().open(names::itmrate, this);
  });
  set_view_buttons(false);
  enable_header(true);
  rows_->reload_rows();
  bind_grid();
  u.grid->setEnabled(true);
  show_totals();
}

// Starts an empty note. Everything kept from the shown note must be cleared, the members without a
// box too, or its reverse flag, bill date or supplier address would pass into the new one.
void gstdnote::add() {
  auto& u = *ui_;
  note_.header = table::row{};
  note_.totals = debit_totals{};
  revers_.clear();
  pbdt_ = base::date();
  stored_party_ = supplier_fill{};
  area& pr = s_.select("prmst");
  // Leaves no stored note current in prmst while the new one is typed.
  pr.go_bottom();
  if (!pr.eof()) pr.skip();
  area& tmp = s_.select("purtmp");
  tmp.set_order("");
  tmp.zap();
  // One blank line gives the grid a row to type in.
  tmp.append_blank();
  rows_->reload_rows();
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.gstin, u.bal, u.sltype, u.pos,
                       u.refno, u.refdt, u.pcrno, u.pcrdt, u.othcol, u.eway, u.irn})
    e->clear();
  u.typecap->setText("Purchase Type");
  // Number and date are only proposals; num_left and dt_left check what is finally in the boxes.
  u.num->setText(QString::number(next_debit_number(s_, note_.kind)));
  u.bc->setText("B");
  u.dt->setText(shown_date(proposed_debit_date(ctx(), base::date::today())));
  u.title->setText(note_.kind == "C" ? "ADD GST CREDIT NOTE (PURCHASE) "
                                     : "ADD GST DEBIT NOTE (PURCHASE) ");
  begin_entry(1);
  u.dt->setFocus(Qt::OtherFocusReason);
}

// Opens the shown note for change, unless it is cancelled or its date is locked.
void gstdnote::modify() {
  if (!found_) return;
  auto& u = *ui_;
  u.detail->hide();
  if (text_in(note_.header, "IM_CANCEL") == "Y") {
    msg().box(debit_cancelled, "", runtime::buttons::ok);
    return;
  }
  if (debit_locked(s_, date_in(note_.header, "IM_DATE"))) {
    msg().alert(debit_lock, "");
    return;
  }
  area& pr = s_.select("prmst");
  // The posting refuses the save when another user changed the note meanwhile.
  note_.shown = posting_rows::shown_note(s_, pr, "prdata", true);
  // The filter is off during the change; init sets it again afterwards.
  pr.clear_filter();
  // The address as the note stored it, kept for supplier_of when the party box is left.
  stored_party_.add1 = text_in(note_.header, "IM_PTYAD1");
  stored_party_.add2 = text_in(note_.header, "IM_PTYAD2");
  stored_party_.town = text_in(note_.header, "IM_PTYTOWN");
  area& tmp = s_.select("purtmp");
  // Viewing with detail on has already filled purtmp, with short names. It is emptied and read
  // again without them, or each line would be there twice.
  tmp.zap();
  read_lines(false);
  if (tmp.count_visible() == 0) tmp.append_blank();
  tmp.go_top();
  u.title->setText(note_.kind == "C" ? "MODIFICATION GST CREDIT NOTE (PURCHASE) "
                                     : "MODIFICATION GST DEBIT NOTE (PURCHASE) ");
  begin_entry(2);
  // show_header put a word such as BILL in this box, but take_header here stores the text as it
  // stands. The stored letter is therefore put back, and after begin_entry.
  u.bc->setText(QString::fromStdString(text_in(note_.header, "IM_BC")));
  u.dt->setFocus(Qt::OtherFocusReason);
}

// Turns detail on and shows the last note, not the one that was being changed. Ending in init, it
// drops what was typed and fills the boxes and purtmp from the tables.
void gstdnote::cancel_entry() {
  showdet_ = 1;
  ctx().doc.showdet = 1;
  last();
}

// Unlike the bill and cash box of show_header, nothing is translated here: texts are stored as
// typed, some in capitals. Unreadable dates become empty and an unreadable number becomes 0.
void gstdnote::take_header() {
  auto& u = *ui_;
  table::row& h = note_.header;
  h["IM_VR"] = value(note_.kind);
  h["IM_DATE"] = value(date_of(u.dt).value_or(base::date()));
  h["IM_NUM"] = value(decimal(u.num->text().trimmed().toLongLong()));
  h["IM_CCODE"] = value(typed(u.pcode));
  h["IM_PTY"] = value(typed(u.pty));
  h["IM_PTYAD1"] = value(typed(u.add1));
  h["IM_PTYAD2"] = value(typed(u.add2));
  h["IM_PTYTOWN"] = value(typed(u.town));
  h["IM_SLTYPE"] = value(base::upper(typed(u.sltype)));
  h["IM_BC"] = value(base::upper(typed(u.bc)));
  h["IM_REVERS"] = value(revers_);
  // A modified note keeps the value it has; only a header without the column gets a zero.
  if (!h.count("IM_REVNO")) h["IM_REVNO"] = value(decimal());
  h["IM_PBDT"] = value(pbdt_);
  h["IM_REFNO"] = value(typed(u.refno));
  h["IM_REFDT"] = value(date_of(u.refdt).value_or(base::date()));
  h["IM_POS"] = value(typed(u.pos));
  h["IM_PCRNO"] = value(typed(u.pcrno));
  h["IM_PCRDT"] = value(date_of(u.pcrdt).value_or(base::date()));
  h["OTH_COL"] = value(base::upper(typed(u.othcol)));
  h["IM_IRN"] = value(typed(u.irn));
  h["IM_EWAY"] = value(typed(u.eway));
}

// Takes the boxes into the header, checks the lines, and hands the note to debinfo2, then shows
// what is in the table. It does nothing in view mode.
void gstdnote::save() {
  if (note_.addmod == 0 || !prog().forms().has(names::debinfo2)) return;
  // Must come before the line check, which reads OTH_COL from the header and not from the box.
  take_header();
  debit_env e = env();
  if (!debit_lines_ok(e, s_.select("purtmp"), text_in(note_.header, "OTH_COL") == "Y")) {
    rows_->reload_rows();
    show_totals();
    return;
  }
  area& pr = s_.select("prmst");
  // prmst is put back on the row noted by modify, or past its end for a new note, before debinfo2
  // opens.
  if (note_.addmod == 2 && note_.shown.row) {
    pr.go(note_.shown.row);
  } else {
    pr.go_bottom();
    if (!pr.eof()) pr.skip();
  }
  // The note that comes back replaces the form's own, and its number is read afterwards, so the
  // lookup follows any change debinfo2 made to it.
  note_ = prog().forms().open(names::debinfo2, this, note_);
  const long long num = number_in(note_.header, "IM_NUM").to_ll();
  if (const uint32_t at = find_debit(s_, note_.kind, num)) {
    pr.go(at);
  } else {
    pr.go_bottom();
    if (!pr.eof()) pr.skip();
  }
  init(0);
  ui_->btnadd->setFocus(Qt::OtherFocusReason);
}

// Removes the shown note after the same two refusals as modify and a question to the user.
void gstdnote::erase() {
  if (!found_) return;
  if (debit_locked(s_, date_in(note_.header, "IM_DATE"))) {
    msg().alert(debit_lock, "");
    return;
  }
  if (text_in(note_.header, "IM_CANCEL") == "Y") {
    msg().box(debit_cancelled, "", runtime::buttons::ok);
    return;
  }
  const long long num = number_in(note_.header, "IM_NUM").to_ll();
  if (!msg().ask("Are You Sure to Erase Debit Note " + note_.kind + "-" + std::to_string(num)))
    return;
  area& pr = s_.select("prmst");
  const std::vector<uint32_t> rows = debit_rows(s_, note_.kind);
  const uint32_t at = pr.recno();
  auto it = std::find(rows.begin(), rows.end(), at);
  // The next note is remembered by number, before the removal, and looked up again afterwards. Of
  // notes 5, 6 and 7, erasing 6 shows 7; erasing 7 leaves 0 here and the form shows empty.
  long long following = 0;
  if (it != rows.end() && it + 1 != rows.end()) {
    pr.go(*(it + 1));
    following = pr.number("im_num").to_ll();
    pr.go(at);  // a refused removal leaves the note shown where it was
  }
  purchase_note d;
  d.kind = note_.kind;
  // Mode 3 marks a removal, both in the note handed to debpost2 and in the shared context.
  d.addmod = 3;
  ctx().doc.addmod = 3;
  d.header = note_.header;
  debpost2(s_, ctx(), d, nullptr);
  if (following) {
    pr.go(find_debit(s_, note_.kind, following));
  } else {
    pr.go_bottom();
    if (!pr.eof()) pr.skip();
  }
  init(0);
}

// --- the header boxes

bool gstdnote::num_left() {
  debit_env e = env();
  return debit_number_ok(e, ui_->num->text().trimmed().toLongLong());
}

// The first accepted date also becomes pbdt_ if that is empty. Later changes leave it alone: after
// 01/04 and then 05/04, pbdt_ is still 01/04.
bool gstdnote::dt_left() {
  debit_env e = env();
  const base::date d = date_of(ui_->dt).value_or(base::date());
  if (!debit_date_ok(e, d)) return false;
  if (pbdt_.empty()) pbdt_ = d;
  return true;
}

bool gstdnote::bc_left() {
  debit_env e = env();
  return debit_bill_cash_ok(e, typed(ui_->bc));
}

// An empty or unknown code opens the party list, and is refused if the list is not registered or
// actmst ends past its last row. Otherwise the current row of actmst is the party the boxes are
// filled from.
bool gstdnote::pcode_left() {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  area& act = data::open(s_, "actmst");
  if (text.empty() || !gst::find_party(s_, text)) {
    if (!prog().forms().has(common::names::actlst)) return false;
    // The name order serves the seek and the list. The code order is set again straight after,
    // before the early return, so later lookups by code find it on either path.
    data::set_order(act, "act_name");
    act.seek(value(base::upper(text)), true);
    prog().forms().open(common::names::actlst, this, text);
    data::set_order(act, "act_code");
    if (act.eof()) return false;
  }
  debit_env e = env();
  // The name, type and place of supply are read before their boxes are overwritten below. The
  // stored address goes along too; it is empty for a new note.
  const supplier_fill f =
      supplier_of(e, typed(u.pty), typed(u.sltype), typed(u.pos), stored_party_);
  auto shown = [&](const std::string& t) { return platform::shown(t, act); };
  u.pcode->setText(shown(f.code));
  u.pty->setText(shown(f.name));
  u.add1->setText(shown(f.add1));
  u.add2->setText(shown(f.add2));
  u.town->setText(shown(f.town));
  u.gstin->setText(shown(f.gstin));
  // Party boxes open only for a party whose details are typed by hand, and then no balance is
  // shown.
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town, u.gstin}) x->setReadOnly(!f.typed);
  u.bal->setText(f.typed ? QString() : amount(f.balance));
  u.sltype->setText(shown(f.sltype));
  u.pos->setText(shown(f.pos));
  return true;
}

// A known code sets the caption and the reverse flag at once. Anything else opens the list of
// categories, where Esc clears the box and lets the user move on.
bool gstdnote::sltype_left() {
  auto& u = *ui_;
  const std::string code = base::upper(typed(u.sltype));
  if (const purchase::purchase_type* t = purchase::type_of(code)) {
    u.sltype->setText(QString::fromStdString(t->code));
    u.typecap->setText(t->caption);
    revers_ = reverse_after_type(t->code, revers_);
    return true;
  }
  std::vector<platform::choice> rows;
  for (const auto& t : purchase::purchase_types()) rows.push_back({t.caption});
  platform::choice_list pick(prog(), "GST Purchase Category", rows, 0, this);
  const std::optional<int> chosen = pick.choose();
  if (!chosen) {
    u.sltype->clear();
    u.typecap->clear();
    return true;
  }
  // The list rows were built in the same order as purchase_types(), so the chosen position indexes
  // it directly.
  const purchase::purchase_type& t = purchase::purchase_types()[size_t(*chosen)];
  u.sltype->setText(QString::fromStdString(t.code));
  u.typecap->setText(t.caption);
  revers_ = reverse_after_type(t.code, revers_);
  area& act = data::open(s_, "actmst");
  // Read from the row actmst stands on, the party chosen before. At the end of the table, or
  // without the column, the GSTIN counts as empty.
  const std::string gstin =
      act.eof() || act.column("am_gstin") < 0 ? std::string() : base::alltrim(act.text("am_gstin"));
  // An empty text means the type is allowed; otherwise the text is the message and the box is
  // refused.
  const std::string refusal = debit_type_refusal(t.code, gstin, ctx().company.org_gstin);
  if (refusal.empty()) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

bool gstdnote::pos_left() {
  auto& u = *ui_;
  // A match replaces the typed code with the full state row, so the box always ends up holding a
  // row from the list.
  std::string row = debit_state_row(typed(u.pos));
  if (row.empty()) {
    const std::vector<std::string> states = debit_states();
    std::vector<platform::choice> rows;
    for (const auto& r : states) rows.push_back({QString::fromStdString(r)});
    platform::choice_list pick(prog(), "List of  State (if Not In List Press Escape)", rows, 0,
                               this);
    // Esc chooses nothing: the place of supply stays as typed, and is refused.
    const auto chosen = platform::taken(pick.choose(), states);
    if (!chosen) return false;
    row = *chosen;
  }
  u.pos->setText(QString::fromStdString(row));
  return true;
}

bool gstdnote::refdt_left() {
  debit_env e = env();
  return against_bill_date_ok(e, date_of(ui_->refdt).value_or(base::date()),
                              date_of(ui_->dt).value_or(base::date()));
}

bool gstdnote::pcrdt_left() {
  debit_env e = env();
  // Takes no result and never holds the user in the box, unlike the reference date above.
  party_note_date(e, date_of(ui_->pcrdt).value_or(base::date()),
                  date_of(ui_->dt).value_or(base::date()));
  return true;
}

bool gstdnote::othcol_left() {
  debit_env e = env();
  if (!debit_oth_col_ok(e, typed(ui_->othcol))) return false;
  // The grid is bound again once the answer is accepted, so that it is set up with the new value
  // in the box.
  bind_grid();
  return true;
}

}  // namespace vemo::gst::notes
