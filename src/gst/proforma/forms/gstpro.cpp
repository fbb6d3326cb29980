// The form's construction, its states (view, add, modify) and navigation. The
// header fields are in gstpro_header.cpp, the line grid in gstpro_grid.cpp.
#include "gst/proforma/forms/gstpro.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/names.h"
#include "gst/proforma/forms/gstpro_part.h"
#include "gst/proforma/kinds.h"
#include "gst/sales/bills.h"
#include "gst/sales/forms/grid_keys.h"
#include "output/names.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/netcalc.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_gstpro.h"

namespace vemo::gst::proforma {

using base::decimal;
using gstpro_part::amount;
using gstpro_part::position_of;
using table::area;
using table::value;

namespace {

// The tables the form opens when they are not open.
const char* const own_tables[] = {"pt_it_rt", "printset", "agtmst",   "actmst",   "items",
                                  "grp_mst",  "vou_trn",  "vou_mst",  "mr_trn",   "stamp",
                                  "setup",    "vatsetup", "invsetup", "tpt_mast", "saletrn"};

table::structure one_text_column(const char* name, int width) {
  return data::layout({{name, 'C', width}});
}

}  // namespace

// Builds everything that lasts as long as the form: the work cursors, field checks and buttons.
// What depends on the document shown is left to init(), which runs last here and again after each
// move, so anything added here must not depend on a loaded document.
gstpro::gstpro(platform::program& prog, table::session& s, long num, QStringList calc,
               QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::gstpro>()),
      calculator_(std::move(calc)),
      start_([this](const QStringList& cmd) { platform::start_program(msg(), cmd); }) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  auto& u = *ui_;
  // Leaving a line's rate cell puts the focus in the next line's Code cell.
  connect(u.grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    if (next_code_row_ < 0) return;
    // The zero timer lets the delegate finish closing its editor before the focus moves. The row
    // and the model are tested again inside, since either may have changed by then, and the
    // exchange clears the request so that it is served once.
    QTimer::singleShot(0, this, [this] {
      if (next_code_row_ < 0 || !rows_) return;
      focus_code_at(std::exchange(next_code_row_, -1));
    });
  });

  // Load: exact comparison, the work cursors of the form.
  exact_before_ = s_.exact();
  // Exact comparison is a setting of the session, not of this form, so the earlier value is kept
  // for done() and the destructor to put back.
  s_.set_exact(true);
  ctx().billing.seek_near = false;
  bill_.kind = ctx().doc.vr;
  bill_.series = " ";
  bill_.savebtn = "N";
  blank_declared(bill_);
  area& state = s_.create_cursor("state", one_text_column("state", 30));
  for (const auto& r : pro_states()) state.append({{"state", r}});
  state.go_top();
  dialogs::create_earlier_cursors(s_);
  earlier_ = std::make_unique<dialogs::earlier_grids>(s_, this);
  if (auto* box = qobject_cast<QBoxLayout*>(u.grid->parentWidget()->layout())) {
    auto* beside = new QHBoxLayout;
    beside->addWidget(earlier_->sales());
    beside->addWidget(earlier_->purchases());
    box->insertLayout(box->indexOf(u.grid) + 1, beside);
  }
  // The distinct chapter numbers of the bills, for the totals form.
  area& chapter = s_.create_cursor("chapter", one_text_column("ex_chapter", 20));
  if (area* bm = data::open_if_exists(s_, "billmst"); bm && bm->column("ex_chapter") >= 0) {
    std::set<std::string> seen;
    const int c = bm->column("ex_chapter");
    // Reads by record number and skips deleted rows. The trimmed value goes through the set, so
    // "3004 " and "3004" give one row and a blank gives none. billmst is left on its last record.
    for (uint32_t r = 1; r <= bm->reccount(); ++r) {
      bm->go(r);
      if (bm->deleted()) continue;
      const std::string v = base::rtrim(bm->get(size_t(c)).text());
      if (!v.empty() && seen.insert(v).second) chapter.append({{"ex_chapter", v}});
    }
  }

  for (QLineEdit* e : {u.imvr,    u.imsr,    u.incl,  u.tin,      u.pbal,   u.qty,   u.amt,
                       u.tdisc,   u.taxable, u.tsgst, u.tcgst,    u.tigst,  u.taddl, u.sale,
                       u.discamt, u.tax,     u.igst,  u.addlcess, u.netamt, u.agtnm, u.cashbill})
    e->setReadOnly(true);
  for (QLineEdit* e : {u.sltype, u.bc, u.pcode, u.pty, u.add1, u.add2, u.town, u.agtcode})
    platform::upper_as_typed(e);
  using k = platform::field_kind;
  // im_incl is bound for the viewing state alone, so adding and modifying do not open it for
  // typing.
  const unsigned shown_only = platform::viewing;
  header_ = platform::binder({{u.incl, "im_incl", k::upper, shown_only},
                              {u.pos, "im_pos"},
                              {u.lst, "im_list", k::number},
                              {u.lstdisc, "im_disc", k::number},
                              {u.comm, "im_agtcom", k::number},
                              {u.colday, "im_payday", k::text},
                              {u.disc1, "im_disc1", k::number},
                              {u.disc2, "im_disc2", k::number},
                              {u.disc3, "im_disc3", k::number},
                              {u.eway, "im_eway"}});
  // The party comes before the sale type, which the place of supply follows.
  {
    QWidget* chain[] = {u.num,    u.dt,    u.bc,   u.pcode,   u.pty,     u.add1, u.add2,   u.town,
                        u.sltype, u.pos,   u.lst,  u.lstdisc, u.agtcode, u.comm, u.colday, u.disc1,
                        u.disc2,  u.disc3, u.eway, u.remtime, u.rtime,   u.grid};
    // Qt links two widgets at a time, so the pairs must be set from the front of the chain to its
    // end; a field added to the form belongs in the chain at its place.
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
  }
  // Entering the grid with lines but no current cell starts on the first line; a cell that is
  // already current is kept. The condition returns true in both cases, so it never bars the grid.
  field(u.grid, {.when = [this] {
          if (rows_ && !ui_->grid->currentIndex().isValid() && rows_->row_total() > 0)
            ui_->grid->setCurrentIndex(rows_->index(0, position_of(2)));
          return true;
        }});
  // Wraps a member check for a field. Escape and the view state pass without running it, so a
  // half-typed value cannot hold the user in a field while cancelling, and moving through a shown
  // document raises no questions.
  auto check = [this](QLineEdit* e, bool (gstpro::*fn)()) {
    field(e, {.valid =
                  [this, fn](Qt::Key key) {
                    return key == Qt::Key_Escape || bill_.addmod == 0 || (this->*fn)();
                  },
              .skip_valid_on_escape = true});
  };
  check(u.num, &gstpro::num_left);
  check(u.dt, &gstpro::dt_left);
  u.dt->setValidator(new platform::field_entry(platform::field_kind::date, u.dt));
  check(u.bc, &gstpro::bc_left);
  check(u.pcode, &gstpro::pcode_left);
  check(u.sltype, &gstpro::sltype_left);
  check(u.pos, &gstpro::pos_left);
  check(u.agtcode, &gstpro::agtcode_left);
  check(u.colday, &gstpro::colday_left);

  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnfirst, [this] { first(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnexit, [this] { exit_form(); });
  on_click(u.detail, [this] { toggle_detail(); });
  on_click(u.calculator, [this] { this->calculator(); });
  on_click(u.evaluator, [this] { open_if_registered(common::names::calc.text); });
  on_click(u.colsetup, [this] { open_if_registered(names::billset.text); });
  on_click(u.acstat, [this] { open_if_registered(names::bactstat.text); });
  on_click(u.itemledger, [this] { open_if_registered(names::itemstat.text); });
  // The print form may leave another number in ctx().doc.num, so the document is loaded again by
  // that number and not by the row the table stands on.
  on_click(u.btnprint, [this] {
    open_if_registered(names::proprn.text);
    init(bill_.kind, bill_.showdet, ctx().doc.num);
  });
  on_click(u.btnlist, [this] {
    open_if_registered(names::prolist.text);
    init(bill_.kind, bill_.showdet, ctx().doc.num);
    if (ui_->btnmod->isEnabled()) ui_->btnmod->setFocus(Qt::OtherFocusReason);
  });
  on_click(u.whatsapp, [this] {
    // The flag and the Alt+S key are set before the print form opens, because the call returns
    // only when that form is finished.
    ctx().output.sendwhat = true;
    this->prog().keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    open_if_registered(names::proprn.text);
    init(bill_.kind, bill_.showdet, ctx().doc.num);
  });
  u.whatsapp->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.whatsapp, &QWidget::customContextMenuRequested, [this](const QPoint&) {
    open_if_registered(output::names::watset.text);
  });
  on_click(u.btnfind, [this] { find_document(); });
  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel_entry(); });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.btnpack, [this] { packing_list(); });
  on_click(u.summary, [this] { hsn_summary(); });
  on_click(u.btnhundi, [this] { open_if_registered(names::hundiltr.text); });
  on_click(u.btnaddrow, [this] {
    if (!rows_) return;
    focus_code_at(rows_->append_line());
  });

  // Must stay last: init() fills the widgets, uses the earlier-rate grids and sets states on the
  // fields registered above.
  init(ctx().doc.vr, ctx().doc.showdet, num);
}

// The connections and the `stored` callback hold `this`, and the members are destroyed only after
// this body. Cutting them first keeps a late signal from reaching a form that is half gone. Exact
// comparison is restored here too, for a form destroyed without passing through done().
gstpro::~gstpro() {
  QObject::disconnect(cell_moved_);
  ui_->grid->itemDelegate()->disconnect(this);
  if (rows_) rows_->stored = nullptr;
  s_.set_exact(exact_before_);
}

// Every way of closing the dialog through accept or reject ends here, so what the form lent itself
// from the session and program is given back in this one place: keys, the saleret filter and exact
// comparison.
void gstpro::done(int r) {
  for (auto it = keys_.begin(); it != keys_.end();) {
    const QKeyCombination key = QKeyCombination::fromCombined(it->first);
    // The combination is copied out before the erase, which removes the entry and returns the next
    // one; release() then works on the copy.
    it = keys_.erase(it);
    release(key);
  }
  // saleret can stay open after the form, and a filter left on it would hide the other documents
  // from the next user of the table.
  if (area* sr = s_.find("saleret")) sr->clear_filter();
  ctx().billing.fstload = true;
  s_.set_exact(exact_before_);
  form::done(r);
}

// Turns the typed text into the bytes saleret stores, in that table's code page, or in the
// program's while the table is not open. Comparing or storing the widget's text without this would
// go wrong for characters outside ASCII.
std::string gstpro::typed(const QLineEdit* e) const {
  area* sr = s_.find("saleret");
  return platform::stored(e->text(),
                          sr ? platform::codepage_of(*sr) : platform::program_codepage());
}

// Trimmed, so a padded "Y " in the table still equals "Y" in the callers' tests.
std::string gstpro::printset(const char* col) const {
  return base::alltrim(data::setting(s_, "printset", col));
}

// The surroundings handed to the header checks shared with sale bills: pro_docs points them at the
// proforma tables. today_ replaces the default date only when it is set.
header_env gstpro::env() {
  header_env e{s_, ctx(), msg(), bill_};
  e.docs = pro_docs;
  e.bill_party = false;
  if (today_) e.today = *today_;
  return e;
}

// A form that is not registered is passed over silently, so a key or button for it does nothing.
void gstpro::open_if_registered(std::string_view name) {
  if (prog().forms().has(name)) prog().forms().open(name, this);
}

// Binds a key to a form by name and notes the target in keys_, which done() walks to release the
// keys. A key bound without that note would outlive the form.
void gstpro::bind_name(QKeyCombination key, std::string_view target) {
  keys_[key.toCombined()] = std::string(target);
  bind(key, [this, t = std::string(target)] {
    if (t != names::delpro.text) {
      open_if_registered(t);
      return;
    }
    // The delete leaves the document to show, or -1 when it was not carried out.
    if (!prog().forms().has(t)) return;
    const long shown = ctx().doc.num;
    // -1 serves as "no answer" because 0 is a real one: the kind has no document left. Deleting 7
    // may leave 6 here, and init() shows 6; a refusal leaves -1, and 7 is put back without a
    // reload.
    ctx().doc.num = -1;
    prog().forms().open(names::delpro, this);
    if (ctx().doc.num >= 0)
      init(bill_.kind, bill_.showdet, ctx().doc.num);
    else
      ctx().doc.num = shown;
  });
}

void gstpro::free_key(QKeyCombination key) {
  keys_.erase(key.toCombined());
  release(key);
}

std::string gstpro::key_target(QKeyCombination key) const {
  auto it = keys_.find(key.toCombined());
  return it == keys_.end() ? std::string() : it->second;
}

// Brings the form to the view state on one document, whatever state it was in. With `num` 0 it
// keeps the row saleret stands on, which the navigation buttons rely on; any other number is
// looked up. Unsaved lines are lost, since tmpbill is emptied.
void gstpro::init(const std::string& kind, int showdet, long num) {
  auto& u = *ui_;
  // Frees the keys that an add or modify may have bound, so none of them acts in the view state;
  // the view's own keys are bound further down.
  for (Qt::Key key :
       {Qt::Key_Delete, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F8, Qt::Key_F10, Qt::Key_Equal})
    free_key(key);
  free_key(QKeyCombination(Qt::ControlModifier, Qt::Key_C));
  bill_.kind = kind;
  bill_.series = " ";
  bill_.showdet = showdet;
  bill_.addmod = 0;
  bill_.savebtn = "N";
  ctx().doc.addmod = 0;
  const auto look = look_of_kind(kind);
  u.title->setText(look ? look->heading : "");
  setWindowTitle(look ? look->title : "");
  QPalette pal;
  if (look) pal.setColor(QPalette::Window, QColor(look->r, look->g, look->b));
  setPalette(pal);
  setAutoFillBackground(true);
  u.title->setPalette(pal);
  u.title->setAutoFillBackground(true);

  for (const char* t : own_tables) data::open_if_exists(s_, t);
  if (printset("chl_pick") == "Y")
    for (const char* t : {"chlmst", "chldata"}) data::open_if_exists(s_, t);
  // Only a table opened just now gets its order and is put on the last document. One already open
  // keeps its row, or a call with `num` 0 would lose the place that next() or prior() has just
  // reached.
  const bool open_before = s_.used("saleret");
  area& sr = data::open(s_, "saleret");
  if (!open_before) {
    data::set_order(sr, "imvrnum");
    sr.go_bottom();
  }
  apply_switches();
  // Emptied even when no lines will be read: with detail off, the grid and its totals would
  // otherwise still show the previous document's lines.
  if (area* tmp = s_.find("tmpbill")) {
    tmp->set_order("");
    tmp->zap();
  }
  bind_name(Qt::Key_F7, names::bactstat.text);
  bind_name(Qt::Key_F9, names::itemstat.text);
  bind_name(Qt::Key_F11, names::amtrec.text);
  bind_name(QKeyCombination(Qt::ControlModifier, Qt::Key_D), names::delpro.text);
  bill_.delchoice = 1;

  // The kind, and the document asked for.
  restrict_bills(s_, kind, " ", pro_docs);
  // The row kept may be of another kind after a switch. Going to the last row of the restricted
  // table and one beyond puts it at eof, so that document is not taken for one of this kind. The
  // eof test avoids skipping when the kind is empty.
  if (num == 0 && !sr.eof() && sr.get("im_vr").text() != base::padr(kind, 1)) {
    sr.go_bottom();
    if (!sr.eof()) sr.skip();
  }
  if (num != 0) {
    // find_bill gives the record number, 0 when there is none. A number not found ends at eof as
    // well, instead of on a neighbouring document.
    if (const uint32_t at = find_bill(s_, kind, " ", num, pro_docs)) {
      sr.go(at);
    } else {
      sr.go_bottom();
      if (!sr.eof()) sr.skip();
    }
  }
  const bill_view v = show_bill(s_, ctx(), bill_, pro_docs);
  // The number really shown replaces the one asked for, as the print form, the list and the delete
  // are followed by a reload from this field.
  ctx().doc.num = v.num;
  show_header(v);
  u.btnpack->setVisible(v.pack_list);
  u.detail->setText(showdet == 1 ? "Off Detail" : "Show Detail");

  if (area* tmp = s_.find("tmpbill")) {
    if (showdet == 1 && v.found) read_lines(s_, bill_, pro_docs);
    // The model is made after the lines are read and replaces that of the previous document, so
    // the callback and the grid's binding must be set again each time.
    rows_ = std::make_unique<lines_model>(*tmp);
    rows_->allow_edits(msg());
    rows_->stored = [this](int row, const QString&) { cell_stored(stored_col_, row); };
    bind_grid(0);
  }
  show_totals();
  u.grid->setEnabled(false);
  earlier_->hide();
  set_view_buttons(true);
  enable_header(false);

  // Has to follow set_view_buttons() and the binding of Ctrl+D, which would otherwise enable Add,
  // Modify and the delete again.
  book_closed_ = book_closed(s_);
  if (book_closed_) {
    msg().alert("It Seen You Have Post Book Closed Entry",
                "First Delete Book Closed Entry Then Add New Voucher");
    u.btnadd->setEnabled(false);
    u.btnmod->setEnabled(false);
    free_key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  }
  s_.select("saleret");
}

// Shows or hides optional fields by the printset switches. Only "Y" shows them; a blank or any
// other value hides. Modify works the other way round: it is visible unless the user's org_inmod
// is "N".
void gstpro::apply_switches() {
  auto& u = *ui_;
  auto on = [this](const char* col) { return printset(col) == "Y"; };
  u.btnmod->setVisible(base::alltrim(ctx().user.org_inmod) != "N");
  for (QWidget* w : std::initializer_list<QWidget*>{u.lbleway, u.eway}) w->setVisible(on("eway"));
  u.btnhundi->setVisible(on("hundi"));
  u.itemledger->setVisible(base::alltrim(ctx().company.org_stk) == "Y");
  for (QWidget* w : std::initializer_list<QWidget*>{u.lbldiscs, u.lbldisc1, u.disc1, u.lbldisc2,
                                                    u.disc2, u.lbldisc3, u.disc3})
    w->setVisible(on("inv_disc"));
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblremtime, u.remtime, u.lblrtime, u.rtime})
    w->setVisible(on("rem_dt"));
  for (QWidget* w :
       std::initializer_list<QWidget*>{u.lblagent, u.lblcomm, u.agtcode, u.agtnm, u.comm})
    w->setVisible(on("agent"));
  u.lblcolday->setVisible(on("agt_day"));
  u.colday->setVisible(on("agt_day"));
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblstock, u.stock, u.lblcashbill, u.cashbill})
    w->hide();
}

// Fills the header from two sources: bill_.header for the bound fields, date and times, and the
// view `v` for values that were looked up or computed. saleret must be open, as it is used without
// a test; init() opens it first.
void gstpro::show_header(const bill_view& v) {
  auto& u = *ui_;
  area& sr = *s_.find("saleret");
  auto shown = [&](const std::string& bytes) { return platform::shown(bytes, sr); };
  // Reads a header value as text. A missing column, or one that is neither text nor number, gives
  // an empty string.
  auto h = [this](const char* col) -> std::string {
    auto it = bill_.header.find(col);
    if (it == bill_.header.end()) return {};
    const value& x = it->second;
    if (x.type() == value::kind::text) return base::rtrim(x.text());
    if (x.type() == value::kind::number) return x.number().str();
    return {};
  };
  header_.fill(bill_.header, platform::codepage_of(sr));
  u.imvr->setText(QString::fromStdString(bill_.kind));
  u.imsr->setText(QString::fromStdString(bill_.series));
  u.num->setText(v.found ? QString::number(v.num) : QString());
  const auto dt = bill_.header.count("IM_DATE") ? bill_.header["IM_DATE"] : value();
  const base::date d = dt.type() == value::kind::date ? dt.day() : base::date();
  u.dt->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  // dow() counts from 1 for Sunday, hence the subtraction: 1 gives "Sun" and 7 gives "Sat". An
  // empty date must not reach the array.
  u.day->setText(d.empty() ? QString() : days[d.dow() - 1]);
  u.sltype->setText(shown(v.sltype));
  u.slname->setText(shown(v.sl_name));
  u.bc->setText(bill_cash_caption(bill_.oldbc, v.found));
  // The cash account shows what the document holds; another party, its master's
  // current name, address and GSTIN (15 blanks for the cash account).
  u.pcode->setText(shown(v.pcode));
  u.pty->setText(shown(v.pty));
  u.add1->setText(shown(v.add1));
  u.add2->setText(shown(v.add2));
  u.town->setText(shown(v.town));
  u.tin->setText(shown(v.tin));
  u.pbal->clear();
  u.agtcode->setText(shown(v.agtcode));
  u.agtnm->setText(shown(v.agtnm));
  u.remtime->setText(shown(h("REM_TIME")));
  u.rtime->setText(QString::fromStdString(h("RTIME")));
  u.sale->setText(amount(v.sale));
  u.discamt->setText(amount(v.discamt));
  u.tax->setText(amount(v.tax));
  u.igst->setText(amount(v.igst));
  u.addlcess->setText(amount(v.addlcess));
  u.netamt->setText(amount(v.netamt));
}

// Computes the totals from the lines in tmpbill, not from the stored header, so they follow the
// grid while it is edited.
void gstpro::show_totals() {
  auto& u = *ui_;
  bill_totals t;
  if (area* tmp = s_.find("tmpbill")) t = netcalc_totals(*tmp, false);
  // Quantities show three decimals, unlike the amounts beside them: 12.5 reads "12.500".
  u.qty->setText(QString::fromStdString(base::round(t.qty, 3).str(3)));
  u.amt->setText(amount(t.amt));
  u.tdisc->setText(amount(t.tdisc));
  u.taxable->setText(amount(t.taxable));
  u.tsgst->setText(amount(t.tsgst));
  u.tcgst->setText(amount(t.tcgst));
  u.tigst->setText(amount(t.tigst));
  u.taddl->setText(amount(t.taddl));
}

// Switches between the view's buttons and the entry's. In the view state a button that opens
// another form also needs that form to be registered. Callers that must bar a button for another
// reason do so after this call.
void gstpro::set_view_buttons(bool view) {
  auto& u = *ui_;
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           u.btnnext, u.btnprior, u.btnfirst, u.btnlast, u.btnexit})
    b->setEnabled(view);
  auto named = [this, view](QAbstractButton* b, std::string_view n) {
    b->setEnabled(view && prog().forms().has(n));
  };
  named(u.btnprint, names::proprn.text);
  named(u.btnlist, names::prolist.text);
  named(u.btnfind, names::findpro.text);
  named(u.btnpack, names::packlist.text);
  named(u.btnhundi, names::hundiltr.text);
  // Add and Modify come with the totals form that saves.
  named(u.btnadd, names::proinfo1.text);
  named(u.btnmod, names::proinfo1.text);
  // Saving goes through the totals form, so without it Save stays off even during an entry.
  u.btnsave->setEnabled(!view && prog().forms().has(names::proinfo1));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  u.detail->setVisible(view);
  named(u.whatsapp, names::proprn.text);
  named(u.summary, names::billsum.text);
}

// Opens the header for typing according to bill_.addmod, which must therefore be set before the
// call.
void gstpro::enable_header(bool on) {
  auto& u = *ui_;
  const bool adding = bill_.addmod == 1;
  header_.enable(!on ? platform::viewing : adding ? platform::adding : platform::modifying);
  // The number can be typed only while adding; in a modify it is what identifies the stored
  // document.
  u.num->setReadOnly(!(on && adding));
  for (QLineEdit* e : {u.dt, u.sltype, u.bc, u.pcode, u.agtcode, u.remtime, u.rtime})
    e->setReadOnly(!on);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town}) e->setReadOnly(true);
}

// Turns the view into an entry, adding for 1 and modifying for other values. It only changes
// states, keys and the grid's binding; the lines and header values must already be in place.
void gstpro::begin_entry(int addmod) {
  auto& u = *ui_;
  bill_.addmod = addmod;
  ctx().doc.addmod = addmod;
  bill_.savebtn = "N";
  set_view_buttons(false);
  u.btnadd->setEnabled(false);
  u.btnmod->setEnabled(false);
  enable_header(true);
  if (addmod == 1) u.bc->clear();
  u.grid->setEnabled(true);
  if (rows_) bind_grid(addmod);
  // bind() alone does not note the key, so it is entered in keys_ by hand; "save" is a label
  // there, not the name of a form.
  keys_[QKeyCombination(Qt::Key_F3).toCombined()] = "save";
  bind(Qt::Key_F3, [this] { prog().keyboard(QKeyCombination(Qt::ALT | Qt::Key_S)); });
  bind_name(Qt::Key_F7, names::bactstat.text);
  bind_name(Qt::Key_F8, names::itmrate.text);
  bind_name(Qt::Key_F9, names::itemstat.text);
  bind_incltax();
  // "=" in the Qty and Rate cells: the calculator.
  keys_[QKeyCombination(Qt::Key_Equal).toCombined()] = std::string(common::names::calc.text);
  bind(Qt::Key_Equal, [this] {
    if (rows_) equal_key(prog(), this, *ui_->grid, *rows_);
  });
  // F11 belongs to the view state; init() binds it again when the entry ends.
  free_key(Qt::Key_F11);
  // Ctrl+C while adding: the lines of another document into the grid.
  const QKeyCombination ctrl_c(Qt::ControlModifier, Qt::Key_C);
  if (addmod == 1) {
    keys_[ctrl_c.toCombined()] = std::string(names::copyinv.text);
    bind(ctrl_c, [this] {
      if (!rows_ || !prog().forms().has(names::copyinv)) return;
      prog().forms().open(names::copyinv, this);
      // The copy form changes the lines in the cursor and not through the model, so the model is
      // told to read its rows again before the totals are shown.
      rows_->reload_rows();
      show_totals();
    });
  } else {
    free_key(ctrl_c);
  }
  show_totals();
  u.dt->setFocus(Qt::OtherFocusReason);
}

// Moves saleret one row on; from eof it returns to the last document. Passing 0 to init() keeps
// the row reached here.
void gstpro::next() {
  area& sr = s_.select("saleret");
  if (sr.eof())
    sr.go_bottom();
  else
    sr.skip(1);
  init(bill_.kind, bill_.showdet, 0);
}

// The mirror of next(): once at bof it goes to the first row instead of skipping further back.
void gstpro::prior() {
  area& sr = s_.select("saleret");
  if (sr.bof())
    sr.go_top();
  else
    sr.skip(-1);
  init(bill_.kind, bill_.showdet, 0);
}

void gstpro::first() {
  s_.select("saleret").go_top();
  init(bill_.kind, bill_.showdet, 0);
}

void gstpro::last() {
  s_.select("saleret").go_bottom();
  init(bill_.kind, bill_.showdet, 0);
}

void gstpro::toggle_detail() {
  // Ignored during an entry, because init() would empty tmpbill and with it the lines being typed.
  if (bill_.addmod != 0) return;
  bill_.showdet = bill_.showdet == 1 ? 0 : 1;
  ctx().doc.showdet = bill_.showdet;
  init(bill_.kind, bill_.showdet, 0);
}

// accept() leads to done(), which releases the keys and restores the session's settings.
void gstpro::exit_form() { accept(); }

// Runs the command given at construction through start_; an empty command means no calculator is
// set up, and the click does nothing.
void gstpro::calculator() {
  if (!calculator_.isEmpty()) start_(calculator_);
}

}  // namespace vemo::gst::proforma
