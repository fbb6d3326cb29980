// The form's construction, its modes (view, add, modify), navigation and the save.
// The header fields are in gstinv_header.cpp, the line grid in gstinv_grid.cpp and
// the buttons that open other forms on the bill in gstinv_actions.cpp.
#include "gst/sales/forms/gstinv.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <set>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/sales/bills.h"
#include "gst/sales/detail_caption.h"
#include "gst/sales/forms/gstinv_part.h"
#include "gst/sales/grid_layout.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "platform/forms/text_room.h"
#include "ui_gstinv.h"

namespace vemo::gst {

using base::decimal;
using gstinv_part::amount;
using table::area;
using table::value;

namespace {

// The tables the form opens when they are not open.
const char* const own_tables[] = {"pt_it_rt", "printset", "agtmst",  "actmst", "items",
                                  "grp_mst",  "mr_trn",   "stamp",   "setup",  "vatsetup",
                                  "invsetup", "tpt_mast", "billdata"};

// A cursor layout of one character column. The constructor makes the state, unit, vehicle and
// chapter lists with it.
table::structure one_text_column(const char* name, int width) {
  return data::layout({{name, 'C', width}});
}

}  // namespace

// The work done once for the form: settings, list cursors, bindings, tab order and buttons. init()
// comes last because it fills what is set up here. It puts the form in view mode and runs again
// after each navigation, save or cancel.
gstinv::gstinv(platform::program& prog, table::session& s, long num, QStringList calc,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::gstinv>()),
      calculator_(std::move(calc)),
      start_([this](const QStringList& cmd) { platform::start_program(msg(), cmd); }) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  // The texts shown beside the date and the sale type take their room from the
  // start, so filling them moves nothing of the header.
  ui_->slname->setSizePolicy(QSizePolicy::Ignored, ui_->slname->sizePolicy().verticalPolicy());
  ui_->day->setFixedWidth(ui_->day->fontMetrics().averageCharWidth() * 9);
  // add() reads the time and the date through this function, in one call, and uses that one
  // reading for the year check, the proposed date and the removal time.
  clock_ = [] {
    const QTime t = QTime::currentTime();
    return clock_now{t.hour(), t.minute(), base::date::today()};
  };
  auto& u = *ui_;
  // Leaving a line's rate cell puts the focus in the next line's Code cell.
  connect(u.grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    // A refused cell goes before a pending move to the next line: next_code_row_ is left as it is
    // and waits for a later editor to close. The reopening is put off with a zero timer because
    // the signal arrives while the view is still closing the old editor.
    if (refused_) {
      QTimer::singleShot(0, this, [this] {
        // Looked at again because the timer runs later, when another timer may have taken the
        // refusal already. The exchange below empties refused_, so one refusal reopens the cell
        // once.
        if (!refused_ || !rows_) return;
        const refused_cell r = *std::exchange(refused_, std::nullopt);
        // grid_positions holds the column numbers in the order the grid shows them, so the place
        // where a number is found is the model's column. With positions 1, 2, 5 the column
        // numbered 5 is model column 2.
        const auto at = std::find(grid_positions.begin(), grid_positions.end(), r.number);
        const QModelIndex cell = rows_->index(r.row, static_cast<int>(at - grid_positions.begin()));
        ui_->grid->setFocus(Qt::OtherFocusReason);
        ui_->grid->setCurrentIndex(cell);
        ui_->grid->edit(cell);
        // edit() fills the editor from the model. The refused text is written over it, so the user
        // corrects what was typed instead of starting from the old value.
        if (auto* again = qobject_cast<QLineEdit*>(ui_->grid->indexWidget(cell))) {
          again->setText(r.text);
          again->setFocus();
        }
      });
      return;
    }
    // A negative row means that no move is waiting. The timer takes the row and sets it back to
    // -1, so a second timer finds nothing to do.
    if (next_code_row_ < 0) return;
    QTimer::singleShot(0, this, [this] {
      if (next_code_row_ < 0 || !rows_) return;
      const int row = std::exchange(next_code_row_, -1);
      const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
      const QModelIndex code = rows_->index(row, static_cast<int>(at - grid_positions.begin()));
      if (ui_->grid->currentIndex() != code) ui_->grid->setCurrentIndex(code);
      // Making the cell current can already open its editor, depending on the grid's edit
      // triggers. edit() is called only while the focus is not on a widget inside the grid, so an
      // open editor is not asked for twice.
      QWidget* editor = QApplication::focusWidget();
      if (!editor || editor == ui_->grid || !ui_->grid->isAncestorOf(editor)) ui_->grid->edit(code);
    });
  });

  // Loading: exact comparison, no nearest match, the lists of the form.
  exact_before_ = s_.exact();
  near_before_ = ctx().billing.seek_near;
  s_.set_exact(true);
  ctx().billing.seek_near = false;
  bill_.kind = ctx().doc.vr;
  bill_.series = ctx().doc.invsr;
  bill_.savebtn = "N";
  blank_declared(bill_);

  area& bm = data::open(s_, "billmst");
  area& state = s_.create_cursor("state", one_text_column("state", 30));
  for (const auto& r : gst_states()) state.append({{"state", r}});
  state.go_top();
  area& uom = s_.create_cursor("uom", one_text_column("uom1", 20));
  for (const auto& r : uom_list()) uom.append({{"uom1", r}});
  uom.go_top();
  dialogs::create_earlier_cursors(s_);
  // The earlier rates of a line's item, beside the line grid.
  earlier_ = std::make_unique<dialogs::earlier_grids>(s_, this);
  // The position after the line grid's own index places the two earlier-rate grids directly behind
  // it. Under a layout that is not a box layout they exist but are not inserted.
  if (auto* box = qobject_cast<QBoxLayout*>(u.grid->parentWidget()->layout())) {
    auto* beside = new QHBoxLayout;
    beside->addWidget(earlier_->sales());
    beside->addWidget(earlier_->purchases());
    box->insertLayout(box->indexOf(u.grid) + 1, beside);
  }
  // The distinct vehicle and chapter numbers of the bills, for the totals form.
  for (auto [cursor, col] :
       {std::pair{"vehmst", "im_vehicle"}, std::pair{"chapter", "ex_chapter"}}) {
    // A negative index means the bill table lacks the column. The cursor is still created, 20 wide
    // and empty, so its name can be used either way.
    const int c = bm.column(col);
    const int width = c >= 0 ? bm.layout()[size_t(c)].len : 20;
    area& cur = s_.create_cursor(cursor, one_text_column(col, width));
    if (c < 0) continue;
    // Values are compared without trailing blanks but with their case: "AB12  " and "AB12" give
    // one entry, "ab12" another. Deleted bills and blank values are left out, and the list keeps
    // the order in which the records are met.
    std::set<std::string> seen;
    for (uint32_t r = 1; r <= bm.reccount(); ++r) {
      bm.go(r);
      if (bm.deleted()) continue;
      const std::string v = base::rtrim(bm.get(size_t(c)).text());
      if (!v.empty() && seen.insert(v).second) cur.append({{col, v}});
    }
  }

  for (QLineEdit* e :
       {u.imvr, u.imsr, u.incl, u.tin, u.pbal, u.qty, u.amt, u.tdisc, u.taxable, u.tsgst, u.tcgst,
        u.tigst, u.taddl, u.sale, u.discamt, u.tax, u.igst, u.addlcess, u.netamt})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.sltype, u.bc, u.pcode, u.pty, u.add1, u.add2, u.town, u.agtcode, u.agtnm})
    platform::upper_as_typed(e);
  // The header fields that are a column of the header record. By hand: the number,
  // date, sale type, bill/cash, party and agent, which the save checks read before
  // the header is taken and the party and agent masters fill; the removal and time
  // fields, whose columns and kinds follow the hotel switch.
  using k = platform::field_kind;
  const unsigned shown_only = platform::viewing;
  header_ = platform::binder({{u.minv, "im_prefix", k::upper},
                              {u.incl, "im_incl", k::upper, shown_only},
                              {u.pos, "im_pos"},
                              {u.lst, "im_list", k::number},
                              {u.lstdisc, "im_disc", k::number},
                              {u.comm, "im_agtcom", k::number},
                              {u.colday, "im_payday", k::text, shown_only},
                              {u.disc1, "im_disc1", k::number},
                              {u.disc2, "im_disc2", k::number},
                              {u.disc3, "im_disc3", k::number},
                              {u.eway, "im_eway"},
                              {u.irn, "im_irn"}});

  // Order of entry: bill/cash and the party come before the sale type, which the
  // place of supply follows; the line grid comes last.
  {
    QWidget* chain[] = {u.num,   u.minv,   u.dt,    u.bc,   u.pcode,   u.pty,     u.add1,  u.add2,
                        u.town,  u.sltype, u.pos,   u.lst,  u.lstdisc, u.agtcode, u.comm,  u.colday,
                        u.disc1, u.disc2,  u.disc3, u.eway, u.irn,     u.remtime, u.rtime, u.grid};
    // setTabOrder() links two widgets at a time, so the chain is joined pair by pair. A field
    // added to the entry belongs at its place in this array.
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
  }
  // Entering the grid from the header: the first line's Code cell.
  field(u.grid, {.when = [this] {
          // A grid that already has a current cell keeps it, so coming back from the header does
          // not throw the user to the first line. With no rows there is no cell to choose.
          if (rows_ && !ui_->grid->currentIndex().isValid() && rows_->row_total() > 0) {
            const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
            ui_->grid->setCurrentIndex(
                rows_->index(0, static_cast<int>(at - grid_positions.begin())));
          }
          return true;
        }});
  // Joins a field to its check. Escape and view mode (addmod 0) pass without running it, so a
  // wrong or half-typed value does not stand in the way of cancelling, and browsing runs no entry
  // logic.
  auto check = [this](QLineEdit* e, bool (gstinv::*fn)()) {
    field(e, {.valid =
                  [this, fn](Qt::Key k) {
                    return k == Qt::Key_Escape || bill_.addmod == 0 || (this->*fn)();
                  },
              .skip_valid_on_escape = true});
  };
  check(u.num, &gstinv::num_left);
  check(u.minv, &gstinv::minv_left);
  check(u.dt, &gstinv::dt_left);
  // The bill date takes digits into dd/mm/yyyy as they are typed.
  u.dt->setValidator(new platform::field_entry(platform::field_kind::date, u.dt));
  check(u.bc, &gstinv::bc_left);
  check(u.pcode, &gstinv::pcode_left);
  check(u.sltype, &gstinv::sltype_left);
  check(u.pos, &gstinv::pos_left);
  check(u.agtcode, &gstinv::agtcode_left);
  check(u.colday, &gstinv::colday_left);

  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.btncancel, [this] { cancel_entry(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.calculator, [this] { this->calculator(); });
  on_click(u.pdf, [this] {
    bill_.pdfscr = true;
    open_if_registered("pdfprn");
  });
  // Ctrl+D named on the form: the same deletion.
  on_click(u.delete_bill, [this] {
    if (bill_.addmod != 0 || book_closed_) return;
    change_stored(names::delgst.text);
  });
  on_click(u.btnprint, [this] { print_bill(); });
  on_click(u.btnfind, [this] { find_bill_form(); });
  on_click(u.btnlist, [this] { list_bills(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.btnaddrow, [this] { add_row(); });
  side_actions();

  init(ctx().doc.vr, ctx().doc.showdet, num);
}

gstinv::~gstinv() {
  // The grid and its editors go after this part of the form: nothing of it may run then.
  ui_->grid->itemDelegate()->disconnect(this);
  // The callback holds a pointer to this form, so it is cut off before the members are destroyed.
  // The settings below are put back here too, for a form destroyed without passing through done().
  if (rows_) rows_->stored = nullptr;
  s_.set_exact(exact_before_);
  ctx().billing.seek_near = near_before_;
}

// Undoes on closing what the form changed outside itself: its hot keys, the filter on billmst and
// the two comparison settings. This comes before the base class ends the dialog.
void gstinv::done(int r) {
  for (auto it = keys_.begin(); it != keys_.end();) {
    // The key is copied out first, because erasing the entry makes the iterator to it invalid.
    // erase() gives the next entry, which is why the loop header has no step.
    const QKeyCombination k = QKeyCombination::fromCombined(it->first);
    it = keys_.erase(it);
    release(k);
  }
  if (area* bm = s_.find("billmst")) bm->clear_filter();
  ctx().billing.fstload = true;
  s_.set_exact(exact_before_);
  ctx().billing.seek_near = near_before_;
  form::done(r);
}

// Converts a field's text to the bytes kept in the tables, in the code page of billmst, or in the
// program's while that table is not open.
std::string gstinv::typed(const QLineEdit* e) const {
  area* bm = s_.find("billmst");
  return platform::stored(e->text(),
                          bm ? platform::codepage_of(*bm) : platform::program_codepage());
}

// Returns the print setting without blanks at either end, so callers can compare it with "Y" or
// "N" whatever the column's width.
std::string gstinv::printset(const char* col) const {
  return base::alltrim(data::setting(s_, "printset", col));
}

// Does nothing when the name is not registered, so keys and links may name forms that an
// installation lacks.
void gstinv::open_if_registered(std::string_view name) {
  if (prog().forms().has(name)) prog().forms().open(name, this);
}

// For actions that alter the stored bill, followed by a fresh display. The number is read from the
// context after the action has run, so a number the opened form leaves there is the one shown.
void gstinv::change_stored(std::string_view name) {
  run([&] { open_if_registered(name); });
  init(bill_.kind, bill_.showdet, ctx().doc.num);
}

// Binds a key to a form name and notes it in keys_, which done() uses to release the keys and
// key_target() to answer. The name is copied into the handler because a string_view need not
// outlive this call. Deletion and renumbering go through change_stored(), since the bill on screen
// is no longer current after them.
void gstinv::bind_name(QKeyCombination key, std::string_view target) {
  keys_[key.toCombined()] = std::string(target);
  bind(key, [this, t = std::string(target)] {
    if (t == names::delgst.text || t == names::chgnum.text)
      change_stored(t);
    else
      open_if_registered(t);
  });
}

void gstinv::free_key(QKeyCombination key) {
  keys_.erase(key.toCombined());
  release(key);
}

std::string gstinv::key_target(QKeyCombination key) const {
  auto it = keys_.find(key.toCombined());
  return it == keys_.end() ? std::string() : it->second;
}

// Returns the form to view mode and shows one bill. With num 0 that is the row billmst stands on,
// which is why navigation moves the table first and then passes 0; any other number is looked up
// in the kind and series. Unsaved entry lines are dropped, because tmpbill is emptied on the way.
void gstinv::init(const std::string& kind, int showdet, long num) {
  auto& u = *ui_;
  // View mode, the kind's look.
  for (Qt::Key k : {Qt::Key_Delete, Qt::Key_F1, Qt::Key_F2, Qt::Key_F4}) free_key(k);
  bill_.kind = kind;
  bill_.showdet = showdet;
  bill_.addmod = 0;
  bill_.lmt = decimal();
  ctx().doc.addmod = 0;
  const kind_look look = look_of(kind);
  u.title->setText(look.title);
  setWindowTitle(look.caption);
  QPalette pal = palette();
  if (look.r >= 0)
    pal.setColor(QPalette::Window, QColor(look.r, look.g, look.b));
  else
    pal = QPalette();
  setPalette(pal);
  setAutoFillBackground(true);

  // The tables, each opened when not open.
  const bool bills_open = s_.used("billmst");
  for (const char* t : own_tables) data::open_if_exists(s_, t);
  // The masters' names shown whole, at their columns' widths.
  if (area* a = s_.find("actmst")) platform::keep_room(u.pty, *a, "am_name");
  if (area* a = s_.find("agtmst")) platform::keep_room(u.agtnm, *a, "agt_name");
  if (area* a = s_.find("invsetup")) platform::keep_room(u.slname, *a, "sl_name");
  // The challan tables are opened only where the setting asks for picking from challans.
  if (printset("chl_pick") == "Y")
    for (const char* t : {"chlmst", "chldata"}) data::open_if_exists(s_, t);
  area& bm = data::open(s_, "billmst");
  if (!bills_open) {
    data::set_order(bm, "imvrnum");
    bm.go_bottom();
  }
  free_key(Qt::Key_F10);
  free_key(Qt::Key_F8);

  // Switches, notes, the empty line cursor, the view keys.
  apply_switches();
  for (QLabel* l : {u.lblstock, u.stock, u.lblondstk, u.ondstk, u.lblavgpur, u.avgpur,
                    u.lblcashbill, u.cashbill})
    l->hide();
  free_key(Qt::Key_F3);
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    tmp->zap();
  }
  for (Qt::Key k : {Qt::Key_Delete, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F8, Qt::Key_F10})
    free_key(k);
  bind_name(Qt::Key_F4, "pdfprn");
  bind_name(Qt::Key_F5, names::vouedit.text);
  bind_name(Qt::Key_F7, names::bactstat.text);
  bind_name(Qt::Key_F9, names::itemstat.text);
  bind_name(Qt::Key_F11, names::amtrec.text);
  // Renumbering gets its key only for the user named exactly ADMINISTRATOR, in capitals. For
  // others the key is released.
  if (base::alltrim(ctx().user.user_name) == "ADMINISTRATOR")
    bind_name(Qt::Key_F12, names::chgnum.text);
  else
    free_key(Qt::Key_F12);
  bind_name(QKeyCombination(Qt::ControlModifier, Qt::Key_D), names::delgst.text);
  bind_name(QKeyCombination(Qt::ControlModifier, Qt::Key_R), names::retinv.text);
  bill_.delchoice = 1;

  // The kind and series, and the bill asked for.
  restrict_bills(s_, kind, bill_.series);
  // A row outside the kind and series (the area was left on another kind) is no bill here.
  if (num == 0 && !bm.eof() &&
      (bm.get("im_vr").text() != base::padr(kind, 1) ||
       bm.get("im_sr").text() != base::padr(bill_.series, 1))) {
    // Last row and one step further is the end of the file, the position that is shown as an empty
    // bill. If nothing passes the filter, go_bottom() is at the end already and there is no row to
    // step from.
    bm.go_bottom();
    if (!bm.eof()) bm.skip();
  }
  if (num != 0) {
    // Record numbers start at 1, so 0 stands for a bill not found. The table then goes to the end
    // of the file and the display is empty, instead of showing some other bill under the number
    // asked for.
    if (const uint32_t at = find_bill(s_, kind, bill_.series, num)) {
      bm.go(at);
    } else {
      bm.go_bottom();
      if (!bm.eof()) bm.skip();
    }
  }

  // The bill into the header record and the fields.
  const bill_view v = show_bill(s_, ctx(), bill_);
  ctx().doc.num = v.num;
  u.title->setText(QString::fromStdString(v.title));
  show_header(v);
  u.btnpack->setVisible(v.pack_list);
  u.detail->setText(detail_caption(showdet));

  // The lines, their totals, the grid read-only.
  if (s_.find("tmpbill")) {
    // Without detail, or without a bill, tmpbill stays empty and the grid has no rows. modify()
    // reads the lines later in the first case.
    if (showdet == 1 && v.found) read_lines(s_, bill_);
    // Each display gets a new model, so the edit handling and the callback have to be set on it
    // again. stored_col_ is read when a cell is stored, not now.
    rows_ = std::make_unique<lines_model>(*s_.find("tmpbill"));
    rows_->allow_edits(msg());
    rows_->stored = [this](int row, const QString&) { cell_stored(stored_col_, row); };
    bind_grid(0);
  }
  show_totals();
  u.grid->setEnabled(false);

  // The buttons of view mode.
  set_view_buttons(true);
  // The view's links, which Add and Modify hide.
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.despatch, u.detail, u.pdf, u.printvou, u.delete_bill})
    w->show();
  enable_header(false);
  // Esc leaves the form from view mode, as Exit does.
  set_cancel(u.btnexit);

  // A book-closing journal stops Add, Modify and Ctrl+D at every display.
  book_closed_ = book_closed(s_);
  // This has to follow set_view_buttons(true) and the key bindings above, which would otherwise
  // switch Add, Modify and Ctrl+D on again.
  if (book_closed_) {
    msg().alert("It Seen You Have Post Book Closed Entry",
                "First Delete Book Closed Entry Then Add New Voucher");
    u.btnadd->setEnabled(false);
    u.btnmod->setEnabled(false);
    free_key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
    u.delete_bill->hide();
  }
  s_.select("billmst");
}

// Shows or hides fields and buttons by the settings. It runs at every display, so a changed
// setting takes effect with the next bill shown.
void gstinv::apply_switches() {
  auto& u = *ui_;
  auto on = [this](const char* col) { return printset(col) == "Y"; };
  u.form21->setVisible(on("vehicle"));
  u.sendsms->setVisible(base::alltrim(data::setting(s_, "setup", "sendsms")) == "Y");
  // This switch works the other way round from its neighbours: Modify is hidden by "N" alone, so a
  // blank setting leaves it visible, while a blank elsewhere hides.
  u.btnmod->setVisible(base::alltrim(ctx().user.org_inmod) != "N");
  u.chlimport->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{u.lbleway, u.eway}) w->setVisible(on("eway"));
  for (QWidget* w : std::initializer_list<QWidget*>{u.einvoice, u.qrcode, u.lblirn, u.irn})
    w->setVisible(on("irn"));
  u.btnhundi->setVisible(on("hundi"));
  u.itemledger->setVisible(base::alltrim(ctx().company.org_stk) == "Y");
  const bool qmc = on("qmc");
  u.lblagent->setText(qmc ? "QMC " : "Agent ");
  u.lbllimit->setVisible(qmc);
  u.limit->setVisible(qmc);
  for (QWidget* w : std::initializer_list<QWidget*>{u.lbldiscs, u.lbldisc1, u.disc1, u.lbldisc2,
                                                    u.disc2, u.lbldisc3, u.disc3})
    w->setVisible(on("inv_disc"));
  // Hotel billing uses the removal fields for check-in and check-out. When both settings are "Y"
  // the hotel captions win.
  const bool removal = on("rem_dt") || on("hotel");
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblremtime, u.remtime, u.lblrtime, u.rtime})
    w->setVisible(removal);
  u.lblremtime->setText(on("hotel") ? "Check In" : "Removal");
  u.lblrtime->setText(on("hotel") ? "Check Out" : "Time");
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.lblagent, u.lblcomm, u.agtcode, u.agtnm, u.comm})
    w->setVisible(on("agent"));
  u.lblcolday->setVisible(on("agt_day"));
  u.colday->setVisible(on("agt_day"));
}

// Switches the buttons between viewing (true) and entry (false). The packing button depends on
// bill_.kind, so the kind must be set before this is called, as init() does.
void gstinv::set_view_buttons(bool view) {
  auto& u = *ui_;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           u.btnnext, u.btnprior, u.btnfirst, u.btnlast, u.btnexit})
    b->setEnabled(view);
  // Buttons that open a registered name stay off while it is not registered.
  auto named = [this, view](QAbstractButton* b, std::string_view n) {
    b->setEnabled(view && prog().forms().has(n));
  };
  named(u.btnprint, names::gprint1.text);
  named(u.btnlist, names::gstlist.text);
  named(u.btnfind, names::findinv.text);
  named(u.btnpack, bill_.kind == "P" ? names::exppack.text : names::packlist.text);
  named(u.btnhundi, names::hundiltr.text);
  // The e-documents work on the stored bill: view mode only.
  named(u.einvoice, names::einv.text);
  named(u.ewaybill, names::eway.text);
  // The same condition as in save(): without the totals form there is nothing to save through, so
  // the button stays off even during entry.
  u.btnsave->setEnabled(!view && prog().forms().has(names::gstinfo1));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  u.btnadd->setEnabled(view);
  u.btnmod->setEnabled(view);
  u.detail->setEnabled(view);
}

// The part that Add (1) and Modify (2) share. The mode is written both to the bill and to the
// context, and has to agree in the two, as init() also sets both back to 0.
void gstinv::begin_entry(int addmod) {
  auto& u = *ui_;
  bill_.addmod = addmod;
  ctx().doc.addmod = addmod;
  u.title->setText(addmod == 1 ? "-----> ADD NEW INVOICE <-----"
                               : "-----> MODIFICATION OF INVOICE <-----");
  set_view_buttons(false);
  enable_header(true);
  u.grid->setEnabled(true);
  if (rows_) bind_grid(addmod);
  // The summary captions come back for the entry.
  static const char* const captions[] = {"Gross Amt.", "Less Disc.", "SGST+CGST", "IGST",
                                         "ADDL.CESS"};
  QLabel* caps[] = {u.lblsale, u.lbldiscamt, u.lbltax, u.lbligst, u.lbladdl};
  QLineEdit* amounts[] = {u.sale, u.discamt, u.tax, u.igst, u.addlcess};
  // The three lists run in parallel: caption, label and amount with the same index belong
  // together, so an entry added to one is needed in the others.
  for (int i = 0; i < 5; ++i) {
    caps[i]->setText(captions[i]);
    amounts[i]->setVisible(true);
  }
  if (addmod == 1) u.bc->clear();
  for (Qt::Key k : {Qt::Key_F4, Qt::Key_F11}) free_key(k);
  if (addmod == 2) free_key(Qt::Key_F12);
  bind_name(Qt::Key_F5, names::calcrate.text);
  bind_line_keys();
  bind_name(Qt::Key_F8, "itmrate");
  // F3 presses the Save button instead of opening a form, so bind_name() does not fit. The entry
  // in keys_ is made by hand, so that done() releases the key and key_target() reports the totals
  // form.
  keys_[QKeyCombination(Qt::Key_F3).toCombined()] = std::string(names::gstinfo1.text);
  bind(Qt::Key_F3, [this] {
    if (ui_->btnsave->isEnabled()) ui_->btnsave->click();
  });
}

void gstinv::add() {
  auto& u = *ui_;
  const clock_now now = clock_();
  bill_.savebtn = "N";
  bill_.consignee = consignee{};
  u.detail->hide();
  u.despatch->hide();
  u.pdf->hide();
  u.delete_bill->hide();
  set_cancel(nullptr);
  // The year ends at org_end, or at org_tdt when org_end is empty. Both the first and the last day
  // count as inside the year.
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  // The warning does not stop the entry. It depends on addent, which is cleared right after, so
  // further bills do not repeat it until the flag is set again.
  if (bill_.addent && (now.today < ctx().year.org_fdt || now.today > end))
    msg().box(
        "According To System Date You Are Trying to Add New Invoice Not in System Financial "
        "Year",
        "", runtime::buttons::ok, runtime::icon::information);
  bill_.addent = false;
  u.sendsms->hide();
  u.slname->clear();
  // Anything but "N", a blank included, means one series. The filter is then lifted before the
  // next number is asked for.
  const bool one_series = printset("inv_ser") != "N";
  if (one_series) s_.select("billmst").clear_filter();
  const long num = next_number(s_, bill_.kind, bill_.series, one_series);
  u.printvou->hide();
  // A blank header record with every column of the bill table.
  const std::string oldbc = bill_.oldbc;
  area& bm = s_.select("billmst");
  // Remembers the row, 0 meaning none, while the table is sent to the end of the file so that
  // show_bill() builds a blank header. Afterwards the table returns to the bill that was on view.
  const uint32_t here = bm.eof() ? 0 : bm.recno();
  bm.go_bottom();
  if (!bm.eof()) bm.skip();
  show_bill(s_, ctx(), bill_);
  if (here) bm.go(here);
  begin_entry(1);
  for (QLineEdit* e : {u.pcode, u.pty, u.add1, u.add2, u.town, u.tin, u.sltype, u.minv, u.eway,
                       u.irn, u.pos, u.remtime, u.agtcode, u.agtnm})
    e->clear();
  u.imvr->setText(platform::shown(bill_.kind, platform::program_codepage()));
  u.num->setText(QString::number(num));
  const base::date d = proposed_date(now.today, end);
  u.dt->setText(QString::fromStdString(d.dmy()));
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // dow() counts from 1 for Sunday, hence the minus one: Sunday takes days[0] and Saturday, 7,
  // takes days[6].
  u.day->setText(days[d.dow() - 1]);
  u.lbllimit->setText("Limit ");
  u.lst->setText("0");
  u.lstdisc->setText("0");
  for (QLineEdit* e : {u.disc1, u.disc2, u.disc3}) e->setText("0");
  u.rtime->setText("0");
  if (bill_.kind == "M") {
    for (QWidget* w : std::initializer_list<QWidget*>{u.num, u.lblnum}) w->show();
    u.lblminv->hide();
  }
  if (printset("rem_dt") == "Y") {
    u.rtime->setText(QString::fromStdString(clock_text(now.hours, now.minutes)));
    u.remtime->setText(QString::fromStdString(base::padr(d.dmy(), 15)));
  }
  // Comes after the removal block on purpose of order: with both settings on, these values replace
  // the ones just written. The check-in field is filled with 30 blanks.
  if (printset("hotel") == "Y") {
    u.rtime->setText(QString::fromStdString(d.dmy() + " " + clock_text(now.hours, now.minutes)));
    u.remtime->setText(QString(30, ' '));
  }
  u.bc->setText(bill_.kind == "S" ? "C"
                : oldbc.empty()   ? "B"
                                  : platform::shown(oldbc, *s_.find("billmst")));
  // A counter sale starts complete: the cash party, the company's own state as place of supply and
  // the GTU sale type. The name and address fields are opened so that a customer can be typed in.
  if (bill_.kind == "S") {
    u.pcode->setText("0001");
    u.pty->setText("CASH SALE");
    for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town}) e->setReadOnly(false);
    u.sltype->setText("GTU");
    u.pos->setText(QString::fromStdString(state_row_by_code(ctx().company.org_gstin)));
    if (auto t = find_sale_type(s_, "GTU")) {
      type_ = t;
      area& inv = *s_.find("invsetup");
      u.incl->setText(platform::shown(t->incl, inv));
      u.slname->setText(platform::shown(t->name, inv));
    } else {
      msg().box("GTU Sale Un-Regd. Not Found GST Invoice Setup", "", runtime::buttons::ok);
    }
  }
  for (QLineEdit* e : {u.sale, u.discamt, u.tax, u.igst, u.addlcess, u.netamt})
    e->setText(amount(decimal()));
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    tmp->zap();
    // The entry needs one blank line to type into. The model is told to reload because the cursor
    // was changed behind it.
    tmp->append_blank();
    rows_->reload_rows();
  }
  show_totals();
  u.num->setFocus(Qt::OtherFocusReason);
  // The Return acts on the number field that has just received the focus, as if the user had
  // accepted the proposed number.
  prog().keyboard(Qt::Key_Return);
}

void gstinv::modify() {
  auto& u = *ui_;
  // Asked before anything is changed, so a refusal leaves the form in view mode as it was.
  if (!modify_allowed(s_, ctx(), msg(), bill_)) return;
  bill_.savebtn = "N";
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.despatch, u.chlimport, u.sendsms,
                                                    u.pdf, u.printvou, u.delete_bill})
    w->hide();
  set_cancel(nullptr);
  area& bm = s_.select("billmst");
  const uint32_t here = bm.eof() ? 0 : bm.recno();
  // The kind and series filter is lifted for the entry, and the row is sought again by its record
  // number. cancel_entry() and init() set the filter again.
  bm.clear_filter();
  if (here) bm.go(here);
  if (!bm.eof()) bill_.header = bm.scatter(true);
  consignee_from_header(bill_);
  begin_entry(2);
  if (!bm.eof()) u.bc->setText(platform::shown(bill_.oldbc, bm));
  // The lines a display without detail did not read are read now, so that the save
  // keeps them.
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    if (bill_.showdet != 1 && !bm.eof()) read_lines(s_, bill_);
    // A bill stored without lines gets one blank line, as a new bill does, so that the grid can be
    // entered.
    if (tmp->reccount() == 0) tmp->append_blank();
    rows_->reload_rows();
  }
  show_totals();
  u.dt->setFocus(Qt::OtherFocusReason);
}

void gstinv::next() {
  area& bm = s_.select("billmst");
  // At the end of the file there is no row to step from, so Next goes to the last bill. prior()
  // does the same at the other end with the first bill.
  if (bm.eof())
    bm.go_bottom();
  else
    bm.skip(1);
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::prior() {
  area& bm = s_.select("billmst");
  if (bm.bof())
    bm.go_top();
  else
    bm.skip(-1);
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::first() {
  s_.select("billmst").go_top();
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::last() {
  s_.select("billmst").go_bottom();
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::toggle_detail() {
  // During entry a switch would run init(), which empties tmpbill and loses the typed lines.
  if (bill_.addmod != 0) return;
  bill_.showdet = bill_.showdet == 1 ? 0 : 1;
  ctx().doc.showdet = bill_.showdet;
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::exit_form() { accept(); }

// The number in the header record, rounded to a whole one. It is 0 when the column is missing or
// is not numeric, which init() takes as "stay on the current row".
long gstinv::shown_number() const {
  auto it = bill_.header.find("IM_NUM");
  if (it == bill_.header.end() || it->second.type() != value::kind::number) return 0;
  return static_cast<long>(base::round(it->second.number(), 0).to_ll());
}

void gstinv::save() {
  if (bill_.addmod == 0 || !prog().forms().has(names::gstinfo1)) return;
  if (!save_checked()) return;
  // Set before the totals form opens, since that form changes it to "N" just for going back. The
  // form works on a copy, and its result replaces the whole of bill_.
  bill_.savebtn = "Y";
  bill_ = prog().forms().open(names::gstinfo1, this, bill_);
  // The totals form dropped the empty lines.
  if (rows_) rows_->reload_rows();
  // "Back to Invoice": the entry goes on in its mode.
  if (bill_.savebtn == "N") {
    focus_code_cell();
    return;
  }
  // Posted, or left without saving: the bill of the number is shown (an empty bill
  // when a new one was never stored), with its lines whatever the detail switch was.
  init(bill_.kind, 1, shown_number());
  if (ui_->btnadd->isEnabled()) ui_->btnadd->setFocus(Qt::OtherFocusReason);
  // Bar-code billing: the next cash counter sale starts at once.
  if (printset("barbill") == "Y" && bill_.kind == "S" && ui_->btnadd->isEnabled()) {
    add();
    prog().keyboard(Qt::Key_Return);
  }
}

void gstinv::cancel_entry() {
  if (bill_.addmod == 0) return;
  if (!msg().ask("Sure to Exit ")) return;
  area& b = s_.select("billmst");
  // Entry may have lifted the filter, so it is set again before going to the last row; otherwise
  // that row could belong to another kind or series. After a cancelled change the last bill is
  // shown, not the one being changed.
  restrict_bills(s_, bill_.kind, bill_.series);
  data::set_order(b, "imvrnum");
  b.go_bottom();
  init(bill_.kind, bill_.showdet, 0);
}

}  // namespace vemo::gst
