// The form's construction, its modes (view, add, modify), navigation and the save.
// The header boxes are in gstcr_header.cpp, the line grid in gstcr_grid.cpp.
#include "gst/notes/forms/gstcr.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/names.h"
#include "gst/dialogs/forms/line_dialogs.h"
#include "gst/lines.h"
#include "gst/names.h"
#include "gst/notes/forms/gstcr_part.h"
#include "gst/notes/posting_rows.h"
#include "gst/sales/bills.h"
#include "gst/sales/detail_caption.h"
#include "gst/sales/header.h"
#include "ledger/rows.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/table_text.h"
#include "platform/forms/text_room.h"
#include "setup/names.h"
#include "ui_gstcr.h"

namespace vemo::gst::notes {

using base::decimal;
using gstcr_part::amount;
using gstcr_part::crlist;
using gstcr_part::date_in;
using gstcr_part::delcr;
using gstcr_part::number_in;
using gstcr_part::text_in;
using table::area;
using table::value;

namespace {

// init opens these through open_if_exists, so a table that is missing is passed over here; srmst
// and srdata are opened again with data::open where init and read_lines cannot do without them.
const char* const own_tables[] = {"srmst",    "srdata",   "actmst", "items",
                                  "invsetup", "printset", "billmst"};

// The notes of the kind in number order (tag imvrnum).
std::vector<uint32_t> kind_rows(area& sr, const std::string& kind) {
  // Gives record numbers, not note numbers, so the navigation can look up srmst's current recno in
  // the list and step to its neighbour. The key prefix holds the kind alone, which keeps the other
  // kind out even while srmst has no filter.
  return ledger::rows_with_prefix(sr, "imvrnum",
                                  ledger::key_prefix(sr, "imvrnum", {{"im_vr", value(kind)}}));
}

}  // namespace

// The boxes, the panel and the handlers are all made before init, which comes last because it
// fills the boxes, hides the panel and binds the grid.
gstcr::gstcr(platform::program& prog, table::session& s, long num, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::gstcr>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  // An empty ctx.doc.vr opens the form on credit notes. The kind must be set before init, which
  // builds srmst's filter, the title and the colour from it.
  note_.kind = ctx().doc.vr.empty() ? std::string("C") : ctx().doc.vr;
  showdet_ = ctx().doc.showdet;
  for (QLineEdit* e : {u.incl, u.bal, u.tpt, u.grno, u.grdt, u.sale, u.tax, u.net, u.tqty, u.tamt,
                       u.ttax, u.gstin, u.kind, u.taxrt})
    e->setReadOnly(true);
  u.kind->setText(QString::fromStdString(note_.kind));
  u.kind->setFocusPolicy(Qt::NoFocus);
  u.taxrt->setFocusPolicy(Qt::NoFocus);
  // The earlier rates of a line's item, beside the line grid.
  earlier_rates(s_, "", "");
  earlier_ = new platform::grid(this);
  earlier_->setFocusPolicy(Qt::NoFocus);
  earlier_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  earlier_->hide();
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) {
    // The grid's place is read before the grid is taken out, since indexOf no longer finds it
    // afterwards; the row holding grid and panel then goes into that same place. The grid has the
    // stretch, so it gets the spare width, and all of it while the panel is hidden.
    const int at = box->indexOf(u.grid);
    box->removeWidget(u.grid);
    auto* beside = new QHBoxLayout;
    beside->addWidget(u.grid, 1);
    beside->addWidget(earlier_);
    box->insertLayout(at, beside);
  }
  for (QLineEdit* e : {u.pcode, u.sltype, u.bc, u.pos, u.refno, u.pty, u.add1, u.add2, u.town})
    platform::upper_as_typed(e);
  // The date boxes take a typed date and refuse, on leaving, a text that is none.
  for (QLineEdit* e : {u.dt, u.refdt})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  {
    // The party comes before the sale type, which the place of supply follows.
    QWidget* chain[] = {u.num,   u.dt,    u.bc,     u.pcode, u.pty, u.add1,    u.add2,
                        u.town,  u.gstin, u.sltype, u.pos,   u.lst, u.lstdisc, u.refno,
                        u.refdt, u.irn,   u.ack,    u.eway,  u.grid};
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
  }
  // Wraps a header box's check. With Escape, or in view mode (addmod 0), the check is not run at
  // all and the focus may leave; otherwise the box's method decides.
  auto check = [this](QLineEdit* e, bool (gstcr::*fn)()) {
    field(e, {.valid =
                  [this, fn](Qt::Key k) {
                    return k == Qt::Key_Escape || note_.addmod == 0 || (this->*fn)();
                  },
              .skip_valid_on_escape = true});
  };
  check(u.num, &gstcr::num_left);
  check(u.dt, &gstcr::dt_left);
  check(u.pcode, &gstcr::pcode_left);
  check(u.sltype, &gstcr::sltype_left);
  check(u.pos, &gstcr::pos_left);
  check(u.bc, &gstcr::bc_left);
  check(u.lst, &gstcr::lst_left);
  check(u.refno, &gstcr::refno_left);
  // The header's last box; Enter on it goes to the Code cell of the first line.
  field(u.refdt, {.valid =
                      [this](Qt::Key k) {
                        if (k == Qt::Key_Escape || note_.addmod == 0) return true;
                        if (!refdt_left()) return false;
                        // The jump to the grid waits for the event loop, because the focus is
                        // still on its way out of this box while the check runs. By then the entry
                        // may have ended or the rows may be gone, so both are tested again inside
                        // the timer.
                        if (k == Qt::Key_Return || k == Qt::Key_Enter)
                          QTimer::singleShot(0, this, [this] {
                            if (!rows_ || rows_->row_total() == 0 || note_.addmod == 0) return;
                            ui_->grid->setFocus(Qt::OtherFocusReason);
                            ui_->grid->setCurrentIndex(rows_->index(0, 1));
                          });
                        return true;
                      },
                  .skip_valid_on_escape = true});

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] {
    if (msg().box("Sure to Exit ", "", runtime::buttons::yes_no, runtime::icon::question,
                  runtime::choice::no) == runtime::choice::yes)
      cancel_entry();
  });
  on_click(u.btnfind, [this] { find_note_form(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.detail, [this] { toggle_detail(); });
  side_actions();
  init(num);
}

gstcr::~gstcr() {
  // The model's callback captures this form and ends in cell_stored, so it is detached before the
  // members it uses are destroyed.
  if (rows_) rows_->stored = nullptr;
}

void gstcr::done(int r) {
  for (QKeyCombination k : {QKeyCombination(Qt::Key_F3), QKeyCombination(Qt::Key_F10),
                            QKeyCombination(Qt::ControlModifier, Qt::Key_D)})
    release(k);
  // init leaves a filter on srmst for one kind. The session is shared, so the filter is lifted on
  // closing or the next user of srmst would see only that kind.
  if (area* sr = s_.find("srmst")) sr->clear_filter();
  form::done(r);
}

// Box text is turned into the bytes the tables hold, in srmst's code page, or the program's when
// srmst is not open.
std::string gstcr::typed(const QLineEdit* e) const {
  area* sr = s_.find("srmst");
  return platform::stored(e->text(),
                          sr ? platform::codepage_of(*sr) : platform::program_codepage());
}

note_env gstcr::env() { return {s_, ctx(), msg(), note_}; }

void gstcr::init(long num) {
  auto& u = *ui_;
  // View mode comes first: the steps below read addmod, show_totals for one, which takes the
  // stored amounts only when it is 0.
  note_.addmod = 0;
  ctx().doc.addmod = 0;
  const bool debit = note_.kind == "D";
  setWindowTitle(debit ? "Debit Note Against Sale" : "GST Credit Note");
  QPalette pal;
  if (debit) pal.setColor(QPalette::Window, QColor(255, 236, 217));
  setPalette(pal);
  setAutoFillBackground(true);
  for (const char* t : own_tables) data::open_if_exists(s_, t);
  // The party's name shown whole, at its column's width.
  if (area* act = s_.find("actmst")) platform::keep_room(ui_->pty, *act, "am_name");
  // Both keys are bound by begin_entry alone. Every way out of an entry comes through here, so
  // they stop working with it.
  release(Qt::Key_F3);
  release(Qt::Key_F10);
  area& tmp = s_.select("tmpbill");
  tmp.set_order("");
  tmp.zap();
  // Ctrl+D erases the note shown, once the deletion is built; the form then shows
  // the note srmst is left on, without its lines.
  if (prog().forms().has(delcr))
    bind(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [this] {
      // A refused deletion only shows the note again. After a deletion the switch is held at 0
      // through init, so no lines are read, and then put back so that the next note shown follows
      // the user's setting; the caption is rewritten because init drew it from the 0.
      if (!prog().forms().open(delcr, this, 1)) return init(0);
      const int keep = std::exchange(showdet_, 0);
      init(0);
      showdet_ = keep;
      ui_->detail->setText(detail_caption(showdet_));
    });

  // The kind, and the note asked for.
  area& sr = data::open(s_, "srmst");
  data::set_order(sr, "imvrnum");
  const std::string kind = note_.kind;
  // The filter holds its own copy of the kind, because it stays on srmst after init has returned.
  sr.set_filter([kind](const area& a) { return a.text("im_vr") == kind; });
  if (num != 0) {
    if (const uint32_t at = find_note(s_, kind, num)) {
      sr.go(at);
    } else {
      // Past the last row is how an empty note is asked for: eof makes found_ false below. With no
      // rows srmst is already at eof after go_bottom, so the skip is left out.
      sr.go_bottom();
      if (!sr.eof()) sr.skip();
    }
  }
  found_ = !sr.eof() && sr.text("im_vr") == kind;
  note_.header = found_ ? sr.scatter() : table::row{};
  note_.shown = {};
  ctx().doc.num = found_ ? static_cast<long>(number_in(note_.header, "IM_NUM").to_ll()) : 0;
  // Puts invsetup on the note's sale type for the code that reads its current row; a type that is
  // not found leaves invsetup where it stood.
  if (found_)
    if (auto t = find_sale_type(s_, text_in(note_.header, "IM_SLTYPE")))
      data::open(s_, "invsetup").go(t->recno);
  show_header();
  u.title->setText(text_in(note_.header, "IM_CANCEL") == "Y" ? " ***** THIS NOTE CANCELED ***** "
                   : debit                                   ? "GST DEBIT NOTE (Sale)"
                                                             : "GST CREDIT NOTE (Sale)");
  u.detail->setText(detail_caption(showdet_));
  if (showdet_ == 1 && found_) read_lines();
  show_earlier(false);
  rows_ = std::make_unique<lines_model>(tmp);
  rows_->allow_edits(msg());
  // The model reports the row but not the column. The column is in stored_col_, set by the cell's
  // valid callback in bind_grid when the cell is left.
  rows_->stored = [this](int row, const QString&) { cell_stored(stored_col_, row); };
  bind_grid(false);
  u.grid->setEnabled(false);
  show_totals();
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.cancelnote, u.qrcode}) w->show();
  u.chlimport->hide();
  set_view_buttons(true);
  enable_header(false);
  // A book-closing journal stops Add, Modify and Ctrl+D.
  book_closed_ = book_closed(s_);
  // Must follow set_view_buttons, which enables Add and Modify again. add and modify test
  // book_closed_ themselves as well.
  if (book_closed_) {
    msg().alert("It Seen You Have Post Book Closed Entry",
                "First Delete Book Closed Entry Then Add New Voucher");
    u.btnadd->setEnabled(false);
    u.btnmod->setEnabled(false);
    release(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  }
  s_.select("srmst");
}

// The key leads to the note's first line and the predicate tells its lines from the next note's.
// Both use the number in note_.header, so the header must be loaded first.
void gstcr::read_lines() {
  area& lines = data::open(s_, "srdata");
  const long num = static_cast<long>(number_in(note_.header, "IM_NUM").to_ll());
  const std::string kind = base::padr(note_.kind, 1);
  const decimal n(static_cast<long long>(num));
  document_lines doc{
      "idvrnum",
      value(ledger::key_prefix(lines, "idvrnum", {{"id_vr", value(kind)}, {"id_num", value(n)}})),
      [kind, n](const area& a) { return a.text("id_vr") == kind && a.number("id_num") == n; },
      {}};
  line_items fill;
  fill.items = data::open_if_exists(s_, "items");
  load_lines(lines, doc, s_.select("tmpbill"), fill);
  s_.select("tmpbill").go_top();
}

void gstcr::set_view_buttons(bool view) {
  auto& u = *ui_;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           u.btnadd, u.btnmod, u.btnnext, u.btnprior, u.btnfirst, u.btnlast, u.btnexit})
    b->setEnabled(view);
  // A user whose org_inmod is "N" does not see Modify at all, while the other buttons are only
  // greyed.
  u.btnmod->setVisible(base::alltrim(ctx().user.org_inmod) != "N");
  u.btnprint->setEnabled(view && prog().forms().has(names::crprint));
  u.btnlist->setEnabled(view && prog().forms().has(crlist));
  u.btnfind->setEnabled(view && prog().forms().has(names::findret));
  u.btnsave->setEnabled(!view && prog().forms().has(names::crinfo2));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(true);
  u.detail->setEnabled(view);
}

// The quantity, amount and tax of the lines come from tmpbill in both modes. Sale, tax and net
// come from the stored header in view mode, where a tax of 180 and a surcharge of 18 show as 198;
// during entry they follow the lines, so 1000 and 180 give a net of 1180.
void gstcr::show_totals() {
  auto& u = *ui_;
  area& tmp = s_.select("tmpbill");
  const line_totals t = totals_of(tmp);
  u.tqty->setText(QString::fromStdString(t.qty.str()));
  u.tamt->setText(amount(t.amt));
  u.ttax->setText(amount(t.tax));
  if (note_.addmod == 0) {
    u.sale->setText(amount(number_in(note_.header, "IM_TXB_AMT")));
    u.tax->setText(
        amount(number_in(note_.header, "IM_TAXAMT") + number_in(note_.header, "SCHG_AMT")));
    u.net->setText(amount(number_in(note_.header, "IM_NET_AMT")));
  } else {
    u.sale->setText(amount(t.amt));
    u.tax->setText(amount(t.tax));
    u.net->setText(amount(t.amt + t.tax));
  }
}

// With record numbers 4, 9, 6 in number order, next goes from 9 to 6, and from 6 past the end,
// which shows an empty note. Pressed again there, found_ is false and it returns to the last note,
// 6.
void gstcr::next() {
  area& sr = s_.select("srmst");
  const std::vector<uint32_t> rows = kind_rows(sr, note_.kind);
  if (!found_) {
    last();
    return;
  }
  auto it = std::find(rows.begin(), rows.end(), sr.recno());
  if (it == rows.end() || it + 1 == rows.end()) {
    sr.go_bottom();
    if (!sr.eof()) sr.skip();
  } else {
    sr.go(*(it + 1));
  }
  init(0);
}

// From an empty note, or a row not in the list, it goes to the last note; on the first note it
// stays where it is.
void gstcr::prior() {
  area& sr = s_.select("srmst");
  const std::vector<uint32_t> rows = kind_rows(sr, note_.kind);
  if (rows.empty()) return init(0);
  auto it = found_ ? std::find(rows.begin(), rows.end(), sr.recno()) : rows.end();
  if (it == rows.end())
    sr.go(rows.back());
  else if (it != rows.begin())
    sr.go(*(it - 1));
  init(0);
}

void gstcr::first() {
  area& sr = s_.select("srmst");
  const std::vector<uint32_t> rows = kind_rows(sr, note_.kind);
  if (!rows.empty()) sr.go(rows.front());
  init(0);
}

// With no note of the kind, srmst is moved past the end so that init shows an empty note.
void gstcr::last() {
  area& sr = s_.select("srmst");
  const std::vector<uint32_t> rows = kind_rows(sr, note_.kind);
  if (rows.empty()) {
    sr.go_bottom();
    if (!sr.eof()) sr.skip();
  } else {
    sr.go(rows.back());
  }
  init(0);
}

// The switch is also kept in ctx.doc, where the constructor of the next form reads it. With an
// empty note on screen doc.num is 0, so init leaves srmst where it stands.
void gstcr::toggle_detail() {
  showdet_ = showdet_ == 1 ? 0 : 1;
  ctx().doc.showdet = showdet_;
  init(ctx().doc.num);
}

void gstcr::exit_form() { done(QDialog::Accepted); }

// The kind is handed over in ctx.doc, and init(0) shows whatever row srmst stands on when the
// search form returns.
void gstcr::find_note_form() {
  ctx().doc.vr = note_.kind;
  prog().forms().open(names::findret, this);
  init(0);
}

// Shared by add (1) and modify (2). The caller must have filled tmpbill and the list discount box
// first, because reload_rows, bind_grid and show_totals read them here.
void gstcr::begin_entry(int addmod) {
  auto& u = *ui_;
  note_.addmod = addmod;
  ctx().doc.addmod = addmod;
  u.detail->hide();
  bind(Qt::Key_F3, [this] { save(); });
  // The form works on tmpbill's current line, so the grid's row, or the first when no cell is
  // current, is made current before it opens.
  bind(Qt::Key_F10, [this] {
    if (!rows_ || !prog().forms().has(names::incltax)) return;
    const int r = ui_->grid->currentIndex().isValid() ? ui_->grid->currentIndex().row() : 0;
    if (!rows_->go(r)) return;
    prog().forms().open(names::incltax, this, dialogs::incl_setting{});
    // Column 9 is the quantity: running its procedure works the line and the totals out again with
    // the setting just made.
    cell_stored(9, r);
  });
  set_view_buttons(false);
  enable_header(true);
  rows_->reload_rows();
  bind_grid(true);
  u.grid->setEnabled(true);
  show_totals();
}

void gstcr::add() {
  if (book_closed_) return;
  auto& u = *ui_;
  // Read before the header is emptied, since a new note starts with the sale type of the note on
  // screen.
  const std::string sltype = text_in(note_.header, "IM_SLTYPE");
  note_.header = table::row{};
  note_.totals = note_totals{};
  for (QWidget* w : std::initializer_list<QWidget*>{u.cancelnote, u.qrcode}) w->hide();
  area& tmp = s_.select("tmpbill");
  tmp.set_order("");
  tmp.zap();
  // The entry needs one line to start on: Enter in the last header box moves to the grid only when
  // it has a row.
  tmp.append_blank();
  rows_->reload_rows();
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.gstin, u.bal, u.tpt, u.grno,
                       u.grdt, u.incl, u.pos, u.refno, u.refdt, u.irn, u.ack, u.eway, u.taxrt})
    e->clear();
  u.num->setText(QString::number(next_note_number(s_, note_.kind)));
  u.sltype->setText(QString::fromStdString(sltype));
  u.bc->setText("B");
  // The default price list stays 0 when printset is missing, has no def_list column or has no
  // rows.
  long def = 0;
  if (area* ps = data::open_if_exists(s_, "printset"); ps && ps->column("def_list") >= 0) {
    if (ps->eof()) ps->go_top();
    if (!ps->eof()) def = static_cast<long>(ps->number("def_list").to_ll());
  }
  u.lst->setText(QString::number(def));
  u.lstdisc->setText("0");
  // The year's end falls back to org_tdt when org_end is not filled.
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  u.dt->setText(gstcr_part::shown_date(proposed_date(base::date::today(), end)));
  begin_entry(1);
  u.num->setFocus(Qt::OtherFocusReason);
}

// The refusals run before anything is touched, so a refused Modify leaves the view as it was: a
// cancelled note for everyone, a note with an IRN for all but ADMINISTRATOR, then a note in the
// locked period.
void gstcr::modify() {
  if (book_closed_ || !found_) return;
  auto& u = *ui_;
  if (text_in(note_.header, "IM_CANCEL") == "Y") {
    msg().box("This Note Already Cancel Hence No Modification Can Done", "", runtime::buttons::ok);
    return;
  }
  if (!text_in(note_.header, "IM_IRN").empty() &&
      base::alltrim(ctx().user.user_name) != "ADMINISTRATOR") {
    msg().box("E-INVOICE Generated Hence This Note Can't Edit", "", runtime::buttons::ok);
    return;
  }
  if (date_locked(s_, date_in(note_.header, "IM_DATE"))) {
    msg().alert(data_locked, "");
    return;
  }
  area& sr = s_.select("srmst");
  // The posting refuses the save when another user changed the note meanwhile.
  note_.shown = posting_rows::shown_note(s_, sr, "srdata", false);
  // init sets the filter again, and both Save and Cancel end there.
  sr.clear_filter();
  // Every line of the note, whatever the detail switch; one blank line when none.
  read_lines();
  area& tmp = s_.select("tmpbill");
  if (tmp.count_visible() == 0) tmp.append_blank();
  tmp.go_top();
  begin_entry(2);
  u.bc->setText(QString::fromStdString(text_in(note_.header, "IM_BC")));
  u.dt->setFocus(Qt::OtherFocusReason);
}

// Nothing in srmst or srdata has to be undone, as the entry lives in the boxes, note_ and tmpbill,
// which init reloads. The last note is shown, not the one being edited: cancelling a change to
// note 12 of 40 shows note 40.
void gstcr::cancel_entry() {
  area& sr = s_.select("srmst");
  const std::vector<uint32_t> rows = kind_rows(sr, note_.kind);
  if (rows.empty()) {
    sr.go_bottom();
    if (!sr.eof()) sr.skip();
  } else {
    sr.go(rows.back());
  }
  init(0);
}

// F3 reaches this as well as the button, so the mode and the totals form are checked here too.
void gstcr::save() {
  if (note_.addmod == 0 || !prog().forms().has(names::crinfo2)) return;
  take_header();
  // Leaving the boxes and opening lists can move srmst, so it is put back on the record being
  // modified before the totals form opens.
  if (note_.addmod == 2 && note_.shown.row) s_.select("srmst").go(note_.shown.row);
  if (auto t = find_sale_type(s_, text_in(note_.header, "IM_SLTYPE")))
    data::open(s_, "invsetup").go(t->recno);
  // What the totals form returns replaces note_, so the number looked up next is the one it gave
  // back, not the one typed.
  note_ = prog().forms().open(names::crinfo2, this, note_);
  const long num = static_cast<long>(number_in(note_.header, "IM_NUM").to_ll());
  if (const uint32_t at = find_note(s_, note_.kind, num)) {
    s_.select("srmst").go(at);
  } else {
    // A number that is not in srmst, as when a new note was not saved, ends on an empty note.
    area& sr = s_.select("srmst");
    sr.go_bottom();
    if (!sr.eof()) sr.skip();
  }
  // The note just saved shows its lines, as the invoice does, whatever the switch was.
  showdet_ = 1;
  // Sets addmod back to 0, so the form returns to view mode whether or not the note was found.
  init(0);
}

}  // namespace vemo::gst::notes
