#include "gst/sales/forms/gstinv.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <optional>
#include <set>

#include "base/text.h"
#include "common/evaluator.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/dialogs/earlier_rates.h"
#include "gst/sales/bills.h"
#include "gst/sales/grid_layout.h"
#include "gst/sales/netcalc.h"
#include "gst/sales/savecheck.h"
#include "gst/side/copy.h"
#include "output/names.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/label_button.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "ui_gstinv.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// Amounts as the panel and the totals row show them.
QString amount(const decimal& d) { return QString::fromStdString(base::round(d, 2).str(2)); }

// The tables the form opens when they are not open.
const char* const own_tables[] = {"pt_it_rt", "printset", "agtmst",  "actmst", "items",
                                  "grp_mst",  "mr_trn",   "stamp",   "setup",  "vatsetup",
                                  "invsetup", "tpt_mast", "billdata"};

// The grid's columns in screen order from a layout; the headers are printset's
// text, in its code page `cp`.
std::vector<platform::grid_column> columns_of(const grid_layout& g, base::codepage cp) {
  std::vector<platform::grid_column> out;
  for (int n : grid_positions) {
    const grid_column& c = g.column(n);
    out.push_back({platform::shown(c.header, cp), QString::fromStdString(c.field), c.editable});
  }
  return out;
}

// The row an open area stands on (its first when at the end); empty when none.
table::row row_of(table::session& s, const char* alias) {
  area* a = s.find(alias);
  if (!a) return {};
  if (a->eof()) a->go_top();
  return a->eof() ? table::row{} : a->scatter();
}

decimal number_in(const QLineEdit* e) { return decimal::val(e->text().trimmed().toStdString()); }

table::structure one_text_column(const char* name, int width) {
  return data::layout({{name, 'C', width}});
}

}  // namespace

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
  clock_ = [] {
    const QTime t = QTime::currentTime();
    return clock_now{t.hour(), t.minute(), base::date::today()};
  };
  auto& u = *ui_;
  // Leaving a line's rate cell puts the focus in the next line's Code cell.
  connect(u.grid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    if (next_code_row_ < 0) return;
    QTimer::singleShot(0, this, [this] {
      if (next_code_row_ < 0 || !rows_) return;
      const int row = std::exchange(next_code_row_, -1);
      const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
      const QModelIndex code = rows_->index(row, static_cast<int>(at - grid_positions.begin()));
      if (ui_->grid->currentIndex() != code) ui_->grid->setCurrentIndex(code);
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
  if (auto* box = qobject_cast<QBoxLayout*>(u.grid->parentWidget()->layout())) {
    auto* beside = new QHBoxLayout;
    beside->addWidget(earlier_->sales());
    beside->addWidget(earlier_->purchases());
    box->insertLayout(box->indexOf(u.grid) + 1, beside);
  }
  // The distinct vehicle and chapter numbers of the bills, for the totals form.
  for (auto [cursor, col] :
       {std::pair{"vehmst", "im_vehicle"}, std::pair{"chapter", "ex_chapter"}}) {
    const int c = bm.column(col);
    const int width = c >= 0 ? bm.layout()[size_t(c)].len : 20;
    area& cur = s_.create_cursor(cursor, one_text_column(col, width));
    if (c < 0) continue;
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
    for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
  }
  // Entering the grid from the header: the first line's Code cell.
  field(u.grid, {.when = [this] {
          if (rows_ && !ui_->grid->currentIndex().isValid() && rows_->row_total() > 0) {
            const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
            ui_->grid->setCurrentIndex(
                rows_->index(0, static_cast<int>(at - grid_positions.begin())));
          }
          return true;
        }});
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
  on_click(u.btnprint, [this] { print_bill(); });
  on_click(u.btnfind, [this] { find_bill_form(); });
  on_click(u.btnlist, [this] { list_bills(); });
  on_click(u.btnsave, [this] { save(); });
  // The cancel leaves ctx.doc.num on the bill to show next.
  auto and_show = [this](QAbstractButton* b, std::string_view t, std::function<void()> before) {
    b->setEnabled(this->prog().forms().has(t));
    on_click(b, [this, n = std::string(t), before = std::move(before)] {
      if (before) before();
      open_if_registered(n);
      init(bill_.kind, bill_.showdet, ctx().doc.num);
    });
  };
  // The packing list: an export bill's own form, the printed list otherwise.
  on_click(u.btnpack, [this] {
    const bool exp = bill_.kind == "P";
    const std::string_view n = exp ? names::exppack.text : names::packlist.text;
    if (bill_.addmod != 0 || !this->prog().forms().has(n)) return;
    const long num = ctx().doc.num;
    this->prog().forms().open(n, this);
    init(bill_.kind, bill_.showdet, num);
  });
  link(u.btnhundi, std::string(names::hundiltr.text));
  link(u.colsetup, std::string(names::billset.text));
  link(u.actstat, std::string(names::bactstat.text));
  link(u.itemledger, std::string(names::itemstat.text));
  and_show(u.caninv, names::caninv.text, {});
  on_click(u.einvoice, [this] { stored_bill_step(names::einv.text); });
  on_click(u.ewaybill, [this] { stored_bill_step(names::eway.text); });
  // The lines of the marked pending challans of the party replace the bill's.
  u.chlimport->setEnabled(this->prog().forms().has(names::chlimport));
  on_click(u.chlimport, [this] {
    if (bill_.addmod != 1) {
      msg().box("This Option Run Only Add Invoice Not In Modify", "", runtime::buttons::ok);
      return;
    }
    ctx().doc.num = ui_->num->text().trimmed().toLong();
    side::pending_challans(s_, typed(ui_->pcode));
    data::open(s_, "tmpbill").zap();
    this->prog().forms().open(names::chlimport, this, typed(ui_->pty));
    side::import_challans(s_, printset("sawsize") == "Y");
    rows_->reload_rows();
    show_totals();
    s_.select("billmst");
  });
  // The documents of the bill and the HSN check, each by its name; the forwarding
  // letter shows the bill again.
  for (auto [b, n, again] :
       {std::tuple{u.forltr, names::forltr, true}, std::tuple{u.trip, names::trip, false},
        std::tuple{u.form21, names::form21, false}, std::tuple{u.hsnsum, names::billsum, false},
        std::tuple{u.printvou, names::prnvou, false},
        std::tuple{u.checkhsn, names::chkhsn, false}}) {
    b->setEnabled(this->prog().forms().has(n));
    on_click(b, [this, n = n, again = again] {
      const long num = ui_->num->text().trimmed().toLong();
      this->prog().forms().open(n, this, bill_);
      if (again && bill_.addmod == 0) init(bill_.kind, bill_.showdet, num);
    });
  }
  // The despatch details of the stored bill, which is shown again after.
  u.despatch->setEnabled(this->prog().forms().has(names::tptinfo));
  on_click(u.despatch, [this] {
    area& bm = s_.select("billmst");
    if (bill_.addmod != 0 || bm.eof() || bm.bof()) return;
    const long num = ctx().doc.num;
    bill_.header = bm.scatter(true);
    bill_ = this->prog().forms().open(names::tptinfo, this, bill_);
    init(bill_.kind, bill_.showdet, num);
  });
  // The SMS of the bill shown.
  u.sendsms->setEnabled(prog.forms().has(output::names::sendsms));
  on_click(u.sendsms, [this] {
    if (bill_.addmod == 0 && this->prog().forms().has(output::names::sendsms))
      this->prog().forms().open(output::names::sendsms, this, std::string("S"));
  });
  // The WhatsApp picture: the print form opens with WhatsApp ticked and its Screen
  // pressed; a right click opens the WhatsApp settings.
  u.whatsapp->setEnabled(prog.forms().has(names::gprint1));
  on_click(u.whatsapp, [this] {
    if (bill_.addmod != 0 || !this->prog().forms().has(names::gprint1)) return;
    const long num = ctx().doc.num;
    ctx().output.sendwhat = bill_.sendwhat = true;
    this->prog().keyboard(QKeyCombination(Qt::AltModifier, Qt::Key_S));
    this->prog().forms().open(names::gprint1, this);
    init(bill_.kind, bill_.showdet, num);
  });
  u.whatsapp->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.whatsapp, &QWidget::customContextMenuRequested, [this](const QPoint&) {
    if (this->prog().forms().has(output::names::watset))
      this->prog().forms().open(output::names::watset, this);
  });
  on_click(u.btndelrow, [this] { delete_row(); });
  on_click(u.btninsrow, [this] { insert_row(); });
  on_click(u.btnaddrow, [this] { add_row(); });
  // The evaluator links open the calculator.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{u.evaluator, u.itemval,
                                                                    u.limitlink})
    link(b, common::names::calc);
  // The QR picture of the stored bill's IRN.
  u.qrcode->setEnabled(prog.forms().has(names::myirn));
  on_click(u.qrcode, [this] {
    area& bm = s_.select("billmst");
    if (bill_.addmod != 0 || bm.eof() || !this->prog().forms().has(names::myirn)) return;
    if (base::alltrim(bm.get("im_irn").text()).empty()) {
      msg().box("E-INVOICE IRN Empty", "", runtime::buttons::ok);
      return;
    }
    this->prog().forms().open(names::myirn, this);
    msg().box("QR-Code Generated.....", "", runtime::buttons::ok);
  });
  // The item pickup report comes later.
  u.pickup->setEnabled(false);

  init(ctx().doc.vr, ctx().doc.showdet, num);
}

gstinv::~gstinv() {
  // The grid and its editors go after this part of the form: nothing of it may run then.
  ui_->grid->itemDelegate()->disconnect(this);
  if (rows_) rows_->stored = nullptr;
  s_.set_exact(exact_before_);
  ctx().billing.seek_near = near_before_;
}

void gstinv::done(int r) {
  for (auto it = keys_.begin(); it != keys_.end();) {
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

std::string gstinv::typed(const QLineEdit* e) const {
  area* bm = s_.find("billmst");
  return platform::stored(e->text(),
                          bm ? platform::codepage_of(*bm) : platform::program_codepage());
}

std::string gstinv::printset(const char* col) const {
  return base::alltrim(data::setting(s_, "printset", col));
}

header_env gstinv::env() { return {s_, ctx(), msg(), bill_}; }

void gstinv::open_if_registered(std::string_view name) {
  if (prog().forms().has(name)) prog().forms().open(name, this);
}

void gstinv::bind_name(QKeyCombination key, std::string_view target) {
  keys_[key.toCombined()] = std::string(target);
  bind(key, [this, t = std::string(target)] {
    open_if_registered(t);
    if (t == names::delgst.text || t == names::chgnum.text)
      init(bill_.kind, bill_.showdet, ctx().doc.num);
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

void gstinv::init(const std::string& kind, int showdet, long num) {
  auto& u = *ui_;
  // 1-2: view mode, the kind's look.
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

  // 3: the tables, each opened when not open.
  const bool bills_open = s_.used("billmst");
  for (const char* t : own_tables) data::open_if_exists(s_, t);
  if (printset("chl_pick") == "Y")
    for (const char* t : {"chlmst", "chldata"}) data::open_if_exists(s_, t);
  area& bm = data::open(s_, "billmst");
  if (!bills_open) {
    data::set_order(bm, "imvrnum");
    bm.go_bottom();
  }
  free_key(Qt::Key_F10);
  free_key(Qt::Key_F8);

  // 4-6: switches, notes, the empty line cursor, the view keys.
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
  if (base::alltrim(ctx().user.user_name) == "ADMINISTRATOR")
    bind_name(Qt::Key_F12, names::chgnum.text);
  else
    free_key(Qt::Key_F12);
  bind_name(QKeyCombination(Qt::ControlModifier, Qt::Key_D), names::delgst.text);
  bind_name(QKeyCombination(Qt::ControlModifier, Qt::Key_R), names::retinv.text);
  bill_.delchoice = 1;

  // 7: the kind and series, and the bill asked for.
  restrict_bills(s_, kind, bill_.series);
  // A row outside the kind and series (the area was left on another kind) is no bill here.
  if (num == 0 && !bm.eof() &&
      (bm.get("im_vr").text() != base::padr(kind, 1) ||
       bm.get("im_sr").text() != base::padr(bill_.series, 1))) {
    bm.go_bottom();
    if (!bm.eof()) bm.skip();
  }
  if (num != 0) {
    if (const uint32_t at = find_bill(s_, kind, bill_.series, num)) {
      bm.go(at);
    } else {
      bm.go_bottom();
      if (!bm.eof()) bm.skip();
    }
  }

  // 8-13: the bill into the header record and the fields.
  const bill_view v = show_bill(s_, ctx(), bill_);
  ctx().doc.num = v.num;
  u.title->setText(QString::fromStdString(v.title));
  show_header(v);
  u.btnpack->setVisible(v.pack_list);
  u.detail->setText(showdet == 1 ? "Off Detail" : "Show Detail");

  // 14-16: the lines, their totals, the grid read-only.
  if (s_.find("tmpbill")) {
    if (showdet == 1 && v.found) read_lines(s_, bill_);
    rows_ = std::make_unique<lines_model>(*s_.find("tmpbill"));
    rows_->allow_edits(msg());
    rows_->stored = [this](int row, const QString&) { cell_stored(stored_col_, row); };
    bind_grid(0);
  }
  show_totals();
  u.grid->setEnabled(false);

  // 17: the buttons of view mode.
  set_view_buttons(true);
  u.despatch->show();
  enable_header(false);

  // 18: a book-closing journal stops Add, Modify and Ctrl+D at every display.
  book_closed_ = book_closed(s_);
  if (book_closed_) {
    msg().alert("It Seen You Have Post Book Closed Entry",
                "First Delete Book Closed Entry Then Add New Voucher");
    u.btnadd->setEnabled(false);
    u.btnmod->setEnabled(false);
    free_key(QKeyCombination(Qt::ControlModifier, Qt::Key_D));
  }
  s_.select("billmst");
}

void gstinv::apply_switches() {
  auto& u = *ui_;
  auto on = [this](const char* col) { return printset(col) == "Y"; };
  u.form21->setVisible(on("vehicle"));
  u.sendsms->setVisible(base::alltrim(data::setting(s_, "setup", "sendsms")) == "Y");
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

void gstinv::show_header(const bill_view& v) {
  auto& u = *ui_;
  auto h = [this](const char* col) -> std::string {
    auto it = bill_.header.find(col);
    if (it == bill_.header.end()) return {};
    const value& x = it->second;
    if (x.type() == value::kind::text) return base::rtrim(x.text());
    if (x.type() == value::kind::number) return x.number().str();
    if (x.type() == value::kind::date) return x.day().empty() ? std::string() : x.day().dmy();
    return {};
  };
  auto shown = [this](const std::string& bytes) {
    return platform::shown(bytes, *s_.find("billmst"));
  };
  const bool m = bill_.kind == "M";
  header_.fill(bill_.header, platform::codepage_of(*s_.find("billmst")));
  // The kind and series are the form's, also when no bill is shown.
  u.imvr->setText(platform::shown(bill_.kind, platform::program_codepage()));
  u.imsr->setText(platform::shown(bill_.series, platform::program_codepage()));
  u.num->setText(v.found ? QString::number(v.num) : QString());
  for (QWidget* w : std::initializer_list<QWidget*>{u.lblnum, u.imvr, u.imsr, u.num})
    w->setVisible(!m);
  u.lblminv->setVisible(m);
  u.minv->setVisible(m);
  const auto dt = bill_.header.count("IM_DATE") ? bill_.header["IM_DATE"] : value();
  const base::date d = dt.type() == value::kind::date ? dt.day() : base::date();
  u.dt->setText(d.empty() ? QString() : QString::fromStdString(d.dmy()));
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  u.day->setText(d.empty() ? QString() : days[d.dow() - 1]);
  u.sltype->setText(shown(v.sltype));
  u.slname->setText(shown(v.sl_name));
  u.bc->setText(!v.found ? QString() : bill_.oldbc == "C" ? "CASH-MEMO" : "BILL");
  u.pcode->setText(shown(v.pcode));
  u.pty->setText(shown(v.pty));
  u.add1->setText(shown(v.add1));
  u.add2->setText(shown(v.add2));
  u.town->setText(shown(v.town));
  u.tin->setText(shown(v.tin));
  u.pbal->clear();
  u.agtcode->setText(shown(v.agtcode));
  u.agtnm->setText(shown(v.agtnm));
  if (printset("hotel") == "Y") {
    u.remtime->setText(shown(h("PREP_TIME")));
    u.rtime->setText(shown(h("REM_TIME")));
  } else {
    u.remtime->setText(shown(h("REM_TIME")));
    u.rtime->setText(QString::fromStdString(h("RTIME")));
  }

  // 12, 19: the summary panel, or the export consignee in its place.
  u.sale->setText(amount(v.sale));
  u.discamt->setText(amount(v.discamt));
  u.tax->setText(amount(v.tax));
  u.igst->setText(amount(v.igst));
  u.addlcess->setText(amount(v.addlcess));
  u.netamt->setText(amount(v.netamt));
  QLabel* caps[] = {u.lblsale, u.lbldiscamt, u.lbltax, u.lbligst, u.lbladdl};
  QLineEdit* amounts[] = {u.sale, u.discamt, u.tax, u.igst, u.addlcess};
  static const char* const captions[] = {"Gross Amt.", "Less Disc.", "SGST+CGST", "IGST",
                                         "ADDL.CESS"};
  for (int i = 0; i < 5; ++i) {
    caps[i]->setText(v.consignee_panel ? shown(v.panel[i]) : captions[i]);
    amounts[i]->setVisible(!v.consignee_panel);
  }
}

void gstinv::show_totals() {
  auto& u = *ui_;
  decimal qty, amt, disc, taxable, sgst, cgst, igst, addl;
  if (area* tmp = s_.find("tmpbill")) {
    auto n = [tmp](const char* col) {
      return tmp->column(col) >= 0 ? tmp->get(col).number() : decimal();
    };
    const uint32_t here = tmp->eof() ? 0 : tmp->recno();
    tmp->scan([&](area&) {
      qty += n("id_qty");
      amt += n("id_amt");
      disc += n("id_netdisc");
      taxable += n("id_taxable");
      sgst += n("id_sgstamt");
      cgst += n("id_cgstamt");
      igst += n("id_igstamt");
      addl += n("id_agstamt") + n("id_extcess");
    });
    if (here) tmp->go(here);
  }
  u.qty->setText(QString::fromStdString(base::round(qty, 3).str(3)));
  u.amt->setText(amount(amt));
  u.tdisc->setText(amount(disc));
  u.taxable->setText(amount(taxable));
  u.tsgst->setText(amount(sgst));
  u.tcgst->setText(amount(cgst));
  u.tigst->setText(amount(igst));
  u.taddl->setText(amount(addl));
}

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
  u.btnsave->setEnabled(!view && prog().forms().has(names::gstinfo1));
  u.btncancel->setEnabled(!view);
  u.btndelrow->setEnabled(!view);
  u.btninsrow->setEnabled(!view);
  u.btnadd->setEnabled(view);
  u.btnmod->setEnabled(view);
  u.detail->setEnabled(view);
}

void gstinv::enable_header(bool on) {
  auto& u = *ui_;
  const bool adding = bill_.addmod == 1;
  header_.enable(!on ? platform::viewing : adding ? platform::adding : platform::modifying);
  // What the mode does not say: the book number is kind M's, the list and its
  // discount open with the rate-list switch.
  if (bill_.kind != "M") u.minv->setReadOnly(true);
  if (printset("ratelist") != "Y")
    for (QLineEdit* e : {u.lst, u.lstdisc}) e->setReadOnly(true);
  u.num->setReadOnly(!(on && adding));
  for (QLineEdit* e : {u.dt, u.sltype, u.bc, u.pcode, u.agtcode, u.remtime, u.rtime})
    e->setReadOnly(!on);
  for (QLineEdit* e : {u.pty, u.add1, u.add2, u.town, u.agtnm}) e->setReadOnly(true);
}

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
  const base::date end = ctx().year.org_end.empty() ? ctx().year.org_tdt : ctx().year.org_end;
  if (bill_.addent && (now.today < ctx().year.org_fdt || now.today > end))
    msg().box(
        "According To System Date You Are Trying to Add New Invoice Not in System Financial "
        "Year",
        "", runtime::buttons::ok, runtime::icon::information);
  bill_.addent = false;
  u.sendsms->hide();
  u.slname->clear();
  const bool one_series = printset("inv_ser") != "N";
  if (one_series) s_.select("billmst").clear_filter();
  const long num = next_number(s_, bill_.kind, bill_.series, one_series);
  u.printvou->hide();
  // A blank header record with every column of the bill table.
  const std::string oldbc = bill_.oldbc;
  area& bm = s_.select("billmst");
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
  if (printset("hotel") == "Y") {
    u.rtime->setText(QString::fromStdString(d.dmy() + " " + clock_text(now.hours, now.minutes)));
    u.remtime->setText(QString(30, ' '));
  }
  u.bc->setText(bill_.kind == "S" ? "C"
                : oldbc.empty()   ? "B"
                                  : platform::shown(oldbc, *s_.find("billmst")));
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
    tmp->append_blank();
    rows_->reload_rows();
  }
  show_totals();
  u.num->setFocus(Qt::OtherFocusReason);
  prog().keyboard(Qt::Key_Return);
}

void gstinv::modify() {
  auto& u = *ui_;
  if (!modify_allowed(s_, ctx(), msg(), bill_)) return;
  bill_.savebtn = "N";
  for (QWidget* w : std::initializer_list<QWidget*>{u.detail, u.despatch, u.chlimport, u.sendsms,
                                                    u.pdf, u.printvou})
    w->hide();
  area& bm = s_.select("billmst");
  const uint32_t here = bm.eof() ? 0 : bm.recno();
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
    if (tmp->reccount() == 0) tmp->append_blank();
    rows_->reload_rows();
  }
  show_totals();
  u.dt->setFocus(Qt::OtherFocusReason);
}

void gstinv::next() {
  area& bm = s_.select("billmst");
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
  if (bill_.addmod != 0) return;
  bill_.showdet = bill_.showdet == 1 ? 0 : 1;
  ctx().doc.showdet = bill_.showdet;
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::exit_form() { accept(); }

void gstinv::calculator() { start_(calculator_); }

// F3 Save: the header fields into the header record, then the save checks;
// false (focus on the field refused) when one fails.
bool gstinv::save_checked() {
  auto& u = *ui_;
  table::row& h = bill_.header;
  const auto d = base::date::parse_dmy(typed(u.dt));
  h["IM_DATE"] = value(d.value_or(base::date()));
  h["IM_NUM"] = value(base::decimal(static_cast<long long>(u.num->text().trimmed().toLong())));
  h["IM_SLTYPE"] = value(base::alltrim(typed(u.sltype)));
  h["IM_CCODE"] = value(base::alltrim(typed(u.pcode)));
  const std::string bc = base::upper(base::alltrim(typed(u.bc)));
  h["IM_BC"] = value(bc.empty() ? std::string() : bc.substr(0, 1));
  h["IM_AGCODE"] = value(base::alltrim(typed(u.agtcode)));
  h["IM_PTY"] = value(base::alltrim(typed(u.pty)));
  h["IM_PTYAD1"] = value(base::alltrim(typed(u.add1)));
  h["IM_PTYAD2"] = value(base::alltrim(typed(u.add2)));
  h["IM_PTYTOWN"] = value(base::alltrim(typed(u.town)));
  table::area& lines = s_.select("tmpbill");
  // The member's monthly limit of the agent row chosen last (canteen-member mode).
  canteen_limit member{decimal(), bill_.lmt};
  if (area* ag = s_.find("agtmst"); ag && !ag->eof() && !ag->bof() && ag->column("qmc_limit") >= 0)
    member.qmc_limit = ag->get("qmc_limit").number();
  const std::optional<save_refusal> r =
      save_checks(s_, ctx(), prog().msg(), h, lines, totals_of(lines), member);
  if (!r) {
    take_header();
    return true;
  }
  QLineEdit* focus = nullptr;
  switch (r->focus) {
    case save_focus::date:
      focus = u.dt;
      break;
    case save_focus::number:
      focus = u.num;
      break;
    case save_focus::sale_type:
      focus = u.sltype;
      break;
    case save_focus::party:
      focus = u.pcode;
      break;
    case save_focus::place_of_supply:
      focus = u.pos;
      break;
    case save_focus::line_code: {
      // The grid takes the focus on the code cell of the line named.
      if (!rows_) break;
      rows_->reload_rows();
      const int row = rows_->row_of(r->line);
      const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
      if (row >= 0) {
        u.grid->setFocus(Qt::OtherFocusReason);
        u.grid->setCurrentIndex(rows_->index(row, static_cast<int>(at - grid_positions.begin())));
      }
      break;
    }
    case save_focus::unchanged:
      break;
  }
  if (focus) focus->setFocus(Qt::OtherFocusReason);
  return false;
}

// The header fields into the header record, as the posting reads them.
void gstinv::take_header() {
  auto& u = *ui_;
  table::row& h = bill_.header;
  area& bm = *s_.find("billmst");
  auto text = [&](const char* col, const QLineEdit* e) {
    h[col] = value(base::alltrim(platform::stored(e->text(), bm)));
  };
  h["IM_VR"] = value(bill_.kind);
  text("IM_PTY", u.pty);
  text("IM_PTYAD1", u.add1);
  text("IM_PTYAD2", u.add2);
  text("IM_PTYTOWN", u.town);
  text("IM_PTYTIN", u.tin);
  header_.gather(h, platform::codepage_of(bm));
  // The header keeps its text trimmed, and the inclusive switch in capitals.
  for (const platform::binding& b : header_.fields())
    if (value& x = h[base::upper(b.column)]; x.type() == value::kind::text)
      x = value(base::alltrim(x.text()));
  h["IM_INCL"] = value(base::upper(h["IM_INCL"].text()));
  if (printset("hotel") == "Y") {
    text("PREP_TIME", u.remtime);
    text("REM_TIME", u.rtime);
  } else {
    text("REM_TIME", u.remtime);
  }
  h["RTIME"] = value(rtime_of(typed(u.rtime)));
}

bool gstinv::num_left() {
  header_env e = env();
  return number_ok(e, ui_->num->text().trimmed().toLong());
}

bool gstinv::minv_left() {
  header_env e = env();
  return book_number_ok(e, typed(ui_->minv), ui_->num->text().trimmed().toLong());
}

bool gstinv::dt_left() {
  auto& u = *ui_;
  const auto d = base::date::parse_dmy(typed(u.dt));
  header_env e = env();
  int list = 0;
  if (!date_ok(e, d.value_or(base::date()), u.num->text().trimmed().toLong(), &list)) return false;
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  u.day->setText(days[d->dow() - 1]);
  if (bill_.addmod == 1) {
    for (QLineEdit* f : {u.sale, u.tax, u.netamt}) f->setText(amount(decimal()));
    u.qty->setText(amount(decimal()));
    u.amt->setText(amount(decimal()));
    u.lst->setText(QString::number(list));
  }
  return true;
}

bool gstinv::bc_left() {
  std::string pcode = typed(ui_->pcode);
  header_env e = env();
  if (!bill_cash_ok(e, typed(ui_->bc), pcode)) return false;
  ui_->bc->setText(ui_->bc->text().trimmed().toUpper());
  ui_->pcode->setText(platform::shown(pcode, *s_.find("billmst")));
  return true;
}

bool gstinv::pcode_left() {
  auto& u = *ui_;
  const std::string text = typed(u.pcode);
  if (!find_party(s_, text)) {
    if (!prog().forms().has(common::names::actlst)) return false;
    area& act = data::open(s_, "actmst");
    data::set_order(act, "act_name");
    act.seek(value(base::upper(base::alltrim(text))), true);
    prog().forms().open(common::names::actlst, this, base::alltrim(text));
    if (act.eof()) return false;
  }
  header_env e = env();
  party_fill f;
  const party_outcome r = party_ok(e, typed(u.bc), typed(u.pos), typed(u.pty), f);
  if (r == party_outcome::back_two) {
    QTimer::singleShot(0, this, [this] { ui_->bc->setFocus(Qt::OtherFocusReason); });
    return false;
  }
  if (r == party_outcome::refused) return false;
  area& act = *s_.find("actmst");
  auto shown = [&](const std::string& t) { return platform::shown(t, act); };
  u.pcode->setText(shown(f.code));
  u.pty->setText(shown(f.name));
  u.add1->setText(shown(f.add1));
  u.add2->setText(shown(f.add2));
  u.town->setText(shown(f.town));
  u.tin->setText(shown(f.gstin));
  for (QLineEdit* x : {u.pty, u.add1, u.add2, u.town}) x->setReadOnly(f.locked);
  u.pbal->setText(amount(f.balance));
  u.pos->setText(shown(f.pos));
  u.lblcashbill->setVisible(f.cash_bill_shown);
  u.cashbill->setVisible(f.cash_bill_shown);
  if (f.cash_bill_shown)
    u.cashbill->setText(QString::fromStdString(base::padl(base::round(f.cash_bill, 2).str(2), 12)));
  if (bill_.addmod == 1) {
    auto num = [this](const char* c) {
      auto it = bill_.header.find(c);
      return it == bill_.header.end() || it->second.type() != value::kind::number
                 ? QString()
                 : QString::fromStdString(it->second.number().str());
    };
    u.lstdisc->setText(num("IM_DISC"));
    u.disc1->setText(num("IM_DISC1"));
    auto it = bill_.header.find("IM_SLTYPE");
    if (u.sltype->text().trimmed().isEmpty() && it != bill_.header.end() &&
        it->second.type() == value::kind::text)
      u.sltype->setText(platform::shown(base::alltrim(it->second.text()), *s_.find("billmst")));
  }
  if (f.expinfo && prog().forms().has(names::expinfo))
    bill_ = prog().forms().open(names::expinfo, this, bill_);
  if (f.custinfo && prog().forms().has(names::custinfo))
    bill_ = prog().forms().open(names::custinfo, this, bill_);
  if (f.notepad) open_if_registered(common::names::notepad1.text);
  // A new bill may take the lines of the party's pending challans.
  if (bill_.addmod == 1 && printset("chl_pick") == "Y") u.chlimport->show();
  return true;
}

bool gstinv::sltype_left() {
  auto& u = *ui_;
  const party_facts p = party_of(data::open(s_, "actmst"));
  std::optional<sale_type> t = find_sale_type(s_, typed(u.sltype));
  if (!t) {
    const auto list = offered_types(s_, bill_.kind, p, ctx().company.org_gstin);
    if (list.empty()) {
      u.sltype->clear();
      return true;
    }
    std::vector<platform::choice> rows;
    area& inv = data::open(s_, "invsetup");
    for (const auto& x : list)
      rows.push_back({platform::shown(base::padr(x.code, 3) + "   " + x.name, inv)});
    platform::choice_list pick(prog(), "Invoice Type ", rows, 0, this);
    const auto chosen = pick.choose();
    t = list[size_t(chosen.value_or(std::max(0, pick.highlighted())))];
    data::open(s_, "invsetup").go(t->recno);
  }
  header_env e = env();
  if (!sale_type_ok(e, *t, p)) return false;
  if (bill_.kind == "M" && t->sc == "O" && t->inv_vr == "O" && prog().forms().has(names::expinfo))
    bill_ = prog().forms().open(names::expinfo, this, bill_);
  type_ = t;
  area& inv = data::open(s_, "invsetup");
  u.sltype->setText(platform::shown(t->code, inv));
  u.incl->setText(platform::shown(t->incl, inv));
  u.slname->setText(platform::shown(t->name, inv));
  u.pos->setText(platform::shown(pos_after_type(e, *t, p, typed(u.pos)), *s_.find("billmst")));
  return true;
}

bool gstinv::pos_left() {
  auto& u = *ui_;
  std::string row = state_row_by_code(typed(u.pos));
  if (row.empty()) {
    std::vector<platform::choice> rows;
    for (const auto& r : gst_states()) rows.push_back({QString::fromStdString(r)});
    int start = 0;
    if (u.pos->text().trimmed().isEmpty()) {
      const std::string own = state_row_by_code(ctx().company.org_gstin);
      for (size_t i = 0; i < gst_states().size(); ++i)
        if (gst_states()[i] == own) start = int(i);
    }
    platform::choice_list pick(prog(), "List of  State (if Not In List Press Escape)", rows, start,
                               this);
    const auto chosen = pick.choose();
    row = gst_states()[size_t(chosen.value_or(std::max(0, pick.highlighted())))];
  }
  u.pos->setText(QString::fromStdString(row));
  if (!type_) type_ = find_sale_type(s_, typed(u.sltype));
  if (!type_) return true;
  header_env e = env();
  return pos_ok(e, *type_, row);
}

bool gstinv::agtcode_left() {
  auto& u = *ui_;
  const bool member = printset("qmc") == "Y";
  const std::string text = base::alltrim(typed(u.agtcode));
  if (!member && text.empty()) {
    u.comm->setText("0");
    u.comm->setReadOnly(true);
    u.agtnm->clear();
    u.colday->clear();
    u.colday->setReadOnly(true);
    return true;
  }
  u.colday->setReadOnly(false);
  if (!find_agent(s_, text)) {
    area& ag = data::open(s_, "agtmst");
    if (member) {
      if (!prog().forms().has(common::names::agentlst)) return false;
      prog().forms().open(common::names::agentlst, this, text);
    } else {
      // "Agent Master": every agent by name.
      data::set_order(ag, "agt_name");
      std::vector<uint32_t> recs;
      std::vector<platform::choice> rows;
      ag.scan([&](area& r) {
        recs.push_back(r.recno());
        rows.push_back({platform::shown(r.get("agt_name").text(), r).trimmed()});
      });
      if (rows.empty()) return false;
      platform::choice_list pick(prog(), "Agent Master", rows, 0, this);
      const auto chosen = pick.choose();
      ag.go(recs[size_t(chosen.value_or(std::max(0, pick.highlighted())))]);
      data::set_order(ag, "agt_code");
    }
    if (ag.eof()) return false;
    if (decimal::val(ag.get("agt_code").text()).is_zero()) {
      open_if_registered(common::names::agtmst.text);
      if (ag.eof()) return false;
    }
  }
  header_env e = env();
  agent_fill a;
  const auto d = base::date::parse_dmy(typed(u.dt));
  if (!agent_ok(e, d.value_or(base::date()), a)) return false;
  u.agtcode->setText(platform::shown(a.code, *s_.find("agtmst")));
  u.agtnm->setText(platform::shown(a.name, *s_.find("agtmst")));
  if (a.commission) u.comm->setText(QString::fromStdString(a.comm.str()));
  u.comm->setReadOnly(false);
  if (member) u.limit->setText(QString::fromStdString(a.limit_line));
  return true;
}

bool gstinv::colday_left() {
  static const char* const days[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                     "Thursday", "Friday", "Saturday", "All Days"};
  std::vector<platform::choice> rows;
  int start = 0;
  for (int i = 0; i < 8; ++i) {
    rows.push_back({days[i]});
    if (ui_->colday->text().trimmed() == days[i]) start = i;
  }
  platform::choice_list pick(prog(), "", rows, start, this);
  if (const auto chosen = pick.choose()) ui_->colday->setText(days[*chosen]);
  return true;
}

// --- the line grid

void gstinv::bind_grid(int addmod) {
  const grid_mode mode = addmod == 1   ? grid_mode::add
                         : addmod == 2 ? grid_mode::modify
                                       : grid_mode::view;
  area* ps = s_.find("printset");
  std::vector<platform::grid_column> cols =
      columns_of(layout_for(row_of(s_, "printset"), mode),
                 ps ? platform::codepage_of(*ps) : platform::program_codepage());
  for (size_t i = 0; i < cols.size(); ++i) {
    const int number = grid_positions[i];
    if (cols[i].editable)
      cols[i].valid = [this, number](int row, const QString& text, Qt::Key key) {
        return cell_valid(number, row, text, key);
      };
  }
  rows_->set_entry(mode != grid_mode::view);
  ui_->grid->bind(rows_.get(), std::move(cols));
  QObject::disconnect(cell_moved_);
  cell_moved_ = connect(ui_->grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                        [this](const QModelIndex& at) {
                          if (at.isValid() && size_t(at.column()) < grid_positions.size())
                            cell_entered(grid_positions[size_t(at.column())]);
                        });
}

line_env gstinv::line_settings() {
  auto& u = *ui_;
  table::row type;
  if (auto t = find_sale_type(s_, base::alltrim(typed(u.sltype)))) {
    area& inv = *s_.find("invsetup");
    type = inv.scatter();
  }
  line_env e = line_env::of(type, row_of(s_, "printset"));
  e.kind = bill_.kind;
  e.dt = base::date::parse_dmy(base::alltrim(typed(u.dt))).value_or(base::date());
  e.pcode = base::alltrim(typed(u.pcode));
  e.lst = static_cast<int>(number_in(u.lst).to_ll());
  e.lstdisc = number_in(u.lstdisc);
  e.adding = bill_.addmod == 1;
  e.org_stk = base::alltrim(ctx().company.org_stk) == "Y";
  return e;
}

void gstinv::calculate_line(int row) {
  auto& u = *ui_;
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  table::row type;
  if (find_sale_type(s_, base::alltrim(typed(u.sltype)))) type = s_.find("invsetup")->scatter();
  netcalc_settings st = netcalc_settings::of(type, row_of(s_, "printset"));
  st.incl = u.incl->text().trimmed() == "Y";
  st.disc1 = number_in(u.disc1);
  st.disc2 = number_in(u.disc2);
  st.disc3 = number_in(u.disc3);
  st.org_stk = base::alltrim(ctx().company.org_stk) == "Y";
  netcalc_item item;
  if (area* items = s_.find("items"); items && tmp.column("id_icode") >= 0)
    item = netcalc_item_of(*items, base::alltrim(tmp.get("id_icode").text()));
  rows_->go(row);
  const netcalc_result r = netcalc(tmp, st, item);
  // The stock caption names the item: items' text.
  if (!r.stock.empty())
    u.stock->setText(s_.find("items") ? platform::shown(r.stock, *s_.find("items"))
                                      : platform::shown(r.stock, platform::program_codepage()));
  show_totals();
  u.sale->setText(amount(r.totals.sale));
  u.tax->setText(amount(r.totals.tax));
  u.igst->setText(amount(r.totals.igst));
  u.addlcess->setText(amount(r.totals.addlcess));
  u.netamt->setText(amount(r.totals.netamt));
  emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
}

bool gstinv::cell_valid(int number, int row, const QString& text, Qt::Key left_by) {
  stored_col_ = number;
  left_by_ = left_by;
  if (!rows_ || !rows_->go(row)) return true;
  area& tmp = rows_->area();
  // The negative-stock refusal of the MRP and quantity cells.
  if (number == 5 || number == 7) {
    const decimal qty =
        number == 7 ? decimal::val(text.trimmed().toStdString()) : tmp.get("id_qty").number();
    decimal stock;
    if (area* items = s_.find("items")) {
      const uint32_t at = items->eof() ? 0 : items->recno();
      if (find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
          items->column("item_cls") >= 0)
        stock = items->get("item_cls").number();
      if (at) items->go(at);
    }
    if (stock_refused(line_settings(), qty, stock)) {
      msg().alert(negative_stock, "");
      tmp.replace("id_qty", value(decimal()));
      return false;
    }
    if (number == 7 && tmp.column("ondstk") >= 0 &&
        on_date_refused(line_settings(), qty, tmp.get("ondstk").number())) {
      msg().alert(on_date_negative, "");
      tmp.replace("id_qty", value(decimal()));
      return false;
    }
  }
  return true;
}

bool gstinv::code_cell(Qt::Key left_by) {
  area& tmp = rows_->area();
  const std::string typed = base::alltrim(tmp.get("id_icode").text());
  if (code_shortcut(typed)) {
    const QKeyCombination save(Qt::ALT | Qt::Key_S), print(Qt::ALT | Qt::Key_P);
    std::vector<QKeyCombination> keys = {save};
    if (typed == "++") keys.push_back(print);
    if (typed == "*" || typed == "ZZZZ") keys.insert(keys.end(), {print, print});
    if (typed == "/") keys.push_back(save);
    for (QKeyCombination k : keys) prog().keyboard(k);
    return false;
  }
  if (bill_.savebtn == "Y" || (left_by != Qt::Key_Return && left_by != Qt::Key_Enter)) return false;
  area* items = s_.find("items");
  if (!items) return false;
  const uint32_t line = tmp.recno();
  const bool by_bar_code = pick_bar_code(*items, typed);
  if (!by_bar_code && !find_item(*items, typed)) {
    position_for_pick(*items, typed);
    const bool stock_only = printset("zerostk") == "Y" && bill_.addmod == 1;
    const auto& list = stock_only ? common::names::itemlst1 : common::names::itemlst;
    if (!prog().forms().has(list)) return false;
    prog().forms().open(list, this, typed);
    if (items->eof()) return false;
  }
  tmp.go(line);
  const line_env e = line_settings();
  ui_->stock->setText(platform::shown(fill_line(s_, tmp, *items, e), *items));
  return trade_rules_of_code(tmp, *items, e);
}

// `multibar`: two or more items under the bar code typed are offered in a list,
// and the item chosen is taken; false when the code names fewer than two.
bool gstinv::pick_bar_code(area& items, const std::string& typed) {
  if (printset("multibar") != "Y") return false;
  const std::vector<uint32_t> recs = same_bar_code(items, typed);
  if (recs.size() < 2) return false;
  const uint32_t here = items.eof() ? 0 : items.recno();
  std::vector<platform::choice> rows;
  for (uint32_t r : recs) {
    items.go(r);
    rows.push_back({platform::shown(bar_code_row(items), items)});
  }
  if (here) items.go(here);
  platform::choice_list pick(prog(), "Same Bar Code List(", rows, 0, this);
  const auto chosen = pick.choose();
  items.go(recs[size_t(chosen.value_or(std::max(0, pick.highlighted())))]);
  return true;
}

// After the line is filled: the stock on the date (`ondtstk`), a second line of
// the same item (`dup_item`, the line not calculated) and bar-code billing's
// quantity and queued Enters. False leaves the line uncalculated.
bool gstinv::trade_rules_of_code(area& tmp, area& items, const line_env& e) {
  const uint32_t line = tmp.recno();
  if (const std::string caption = on_date_stock(s_, tmp, items, e); !caption.empty()) {
    ui_->lblondstk->show();
    ui_->ondstk->show();
    ui_->ondstk->setText(platform::shown(caption, items));
  }
  // The pesticide detail dialog of the line, every time.
  if (e.pesticide) open_if_registered("invpesti");
  tmp.go(line);
  if (e.dup_item && duplicate_item(tmp, tmp.get("id_icode").text())) {
    msg().box(item_entered, "", runtime::buttons::ok);
    return false;
  }
  if (bill_.addmod == 1 && printset("barbill") == "Y") {
    tmp.go(line);
    if (tmp.get("id_qty").number().is_zero()) tmp.replace("id_qty", value(decimal(1)));
    const int enters = tmp.get("id_rate").number().is_zero() ? 4 : 5;
    for (int i = 0; i < enters; ++i) prog().keyboard(Qt::Key_Return);
  }
  tmp.go(line);
  return true;
}

void gstinv::rate_cell(int row) {
  area& tmp = rows_->area();
  if (tmp.get("id_rate").number() == decimal(-1)) {
    if (area* items = s_.find("items");
        items && find_item(*items, base::alltrim(tmp.get("id_icode").text()))) {
      const std::vector<rate_choice> rates = rate_choices(*items);
      std::vector<platform::choice> shown;
      for (const auto& r : rates) shown.push_back({platform::shown(r.text, *items)});
      platform::choice_list list(prog(), "Rate List", shown, 0, this);
      if (auto i = list.choose(); i && rates[static_cast<size_t>(*i)].rate) {
        rows_->go(row);
        tmp.replace("id_rate", value(*rates[static_cast<size_t>(*i)].rate));
      }
    }
    rows_->go(row);
  }
  if (printset("qty_warn") == "Y" && tmp.get("id_rate").number().is_zero())
    msg().box("Empty Rate Column", "", runtime::buttons::ok);
  apply_quantity_rules(row, rule_cell::rate);
  rows_->go(row);
  if (tmp.column("tmpicode") >= 0)
    tmp.replace("tmpicode", value(base::alltrim(tmp.get("id_icode").text())));
  calculate_line(row);
  ui_->stock->clear();
  next_code_row_ = row + 1 < rows_->row_total() ? row + 1 : rows_->append_line();
}

void gstinv::apply_quantity_rules(int row, rule_cell c) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  quantity_rules(tmp, trade_modes::of(row_of(s_, "printset")), c);
  if ((c == rule_cell::mrp || c == rule_cell::quantity) && printset("pelrome") == "Y" &&
      bill_.addmod == 1 && ctx().company.org_stk == "Y")
    if (area* items = s_.find("items");
        items && find_item(*items, base::alltrim(tmp.get("id_icode").text())) &&
        pelrome_short(tmp, *items))
      msg().box(stock_less, "", runtime::buttons::ok);
  rows_->go(row);
}

void gstinv::earlier_detail(int row) {
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  if (base::alltrim(tmp.get("id_idesc").text()) != "*") return;
  const std::vector<std::string> found = earlier_descriptions(
      s_, tmp.get("id_icode").text(), typed(ui_->pcode), ctx().company.org_stk == "Y");
  if (found.empty()) return;
  std::vector<platform::choice> rows;
  area& bm = *s_.find("billmst");
  for (const std::string& d : found)
    rows.push_back({platform::shown(base::padr(d, 35).substr(0, 35), bm)});
  platform::choice_list list(prog(), "Invoice Detail List ", rows, 0, this);
  if (const auto i = list.choose()) {
    rows_->go(row);
    tmp.replace("id_idesc", value(found[static_cast<size_t>(*i)]));
  }
  rows_->go(row);
}

void gstinv::cell_stored(int number, int row) {
  auto& u = *ui_;
  if (!rows_ || !rows_->go(row)) return;
  area& tmp = rows_->area();
  auto item_here = [&]() -> area* {
    area* items = s_.find("items");
    return items && find_item(*items, base::alltrim(tmp.get("id_icode").text())) ? items : nullptr;
  };
  auto n = [&](area& a, const char* col) {
    return a.column(col) >= 0 ? a.get(col).number() : decimal();
  };
  switch (number) {
    case 2:  // Code
      if (code_cell(left_by_)) {
        cell_dialogs(number, row, true);
        apply_quantity_rules(row, rule_cell::code);
        calculate_line(row);
      }
      break;
    case 11:  // HSN
      if (!u.tin->text().trimmed().isEmpty() && base::alltrim(tmp.get("id_hsn").text()).size() < 4)
        msg().box("You Must Enter atleast 4 Digit HSN if Sale to B2B", "", runtime::buttons::ok);
      if (printset("ticket") == "Y" && left_by_ != Qt::Key_Escape &&
          prog().forms().has(names::tktinfo)) {
        rows_->go(row);
        bill_ = prog().forms().open(names::tktinfo, this, bill_);
        calculate_line(row);
      }
      cell_dialogs(number, row, true);
      break;
    case 5:  // MRP: the rate from MRP less the item's P.F. %
      if (area* items = item_here()) {
        const decimal gst = n(tmp, "id_sgstrt") + n(tmp, "id_cgstrt") + n(tmp, "id_igstrt");
        if (auto r = rate_from_mrp(n(tmp, "id_mrp"), n(*items, "item_pf"), gst)) {
          rows_->go(row);
          tmp.replace("id_rate", value(*r));
        }
      }
      apply_quantity_rules(row, rule_cell::mrp);
      calculate_line(row);
      break;
    case 7:  // quantity
      if (printset("qty_warn") == "Y" && n(tmp, "id_qty").is_zero())
        msg().box("Empty Qty Column", "", runtime::buttons::ok);
      cell_dialogs(number, row, true);
      apply_quantity_rules(row, rule_cell::quantity);
      calculate_line(row);
      cell_dialogs(number, row, false);
      break;
    case 8: {  // unit
      const std::string unit = unit_of(tmp.get("id_unit").text());
      tmp.replace("id_unit", value(unit));
      if (bill_.addmod == 1 && (unit == "BAGS" || unit == "CASE"))
        if (area* items = item_here(); items && !n(*items, "item_rate2").is_zero()) {
          const decimal r2 = n(*items, "item_rate2");
          rows_->go(row);
          tmp.replace("id_rate", value(r2));
        }
      emit rows_->dataChanged(rows_->index(row, 0), rows_->index(row, rows_->columnCount() - 1));
      break;
    }
    case 9:  // rate
      rate_cell(row);
      cell_dialogs(number, row, false);
      break;
    default:  // size/detail, discount and the trade columns
      if (number == 4) {
        cell_dialogs(number, row, true);
        apply_quantity_rules(row, rule_cell::detail);
        earlier_detail(row);
      }
      calculate_line(row);
      break;
  }
}

// --- the frame buttons

long gstinv::shown_number() const {
  auto it = bill_.header.find("IM_NUM");
  if (it == bill_.header.end() || it->second.type() != value::kind::number) return 0;
  return static_cast<long>(base::round(it->second.number(), 0).to_ll());
}

void gstinv::focus_modify() {
  if (ui_->btnmod->isVisible() && ui_->btnmod->isEnabled())
    ui_->btnmod->setFocus(Qt::OtherFocusReason);
}

void gstinv::delete_row() {
  if (bill_.addmod == 0 || !rows_ || rows_->row_total() == 0) return;
  const QModelIndex at = ui_->grid->currentIndex();
  const int row = at.isValid() ? at.row() : 0;
  if (msg().box("Are You Sure to Delete row ", "", runtime::buttons::yes_no, runtime::icon::none,
                runtime::choice::no) == runtime::choice::yes) {
    rows_->delete_line(row);
    if (rows_->row_total() > 0)
      calculate_line(std::min(row, rows_->row_total() - 1));
    else
      show_totals();
  }
  focus_code_at(std::min(row, std::max(0, rows_->row_total() - 1)));
}

void gstinv::insert_row() {
  if (bill_.addmod == 0 || !rows_) return;
  const QModelIndex at = ui_->grid->currentIndex();
  const int row = rows_->insert_line(at.isValid() ? at.row() : 0);
  focus_code_at(row);
}

void gstinv::add_row() {
  if (!rows_) return;
  focus_code_at(rows_->append_line());
}

void gstinv::focus_code_at(int row) {
  if (!rows_ || row < 0 || row >= rows_->row_total()) return;
  const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
  ui_->grid->setFocus(Qt::OtherFocusReason);
  ui_->grid->setCurrentIndex(rows_->index(row, static_cast<int>(at - grid_positions.begin())));
}

void gstinv::focus_code_cell() {
  if (!rows_ || rows_->row_total() == 0) return;
  const auto at = std::find(grid_positions.begin(), grid_positions.end(), 2);
  const QModelIndex code = rows_->index(0, static_cast<int>(at - grid_positions.begin()));
  ui_->grid->setFocus(Qt::OtherFocusReason);
  ui_->grid->setCurrentIndex(code);
}

void gstinv::save() {
  if (bill_.addmod == 0 || !prog().forms().has(names::gstinfo1)) return;
  if (!save_checked()) return;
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
  // when a new one was never stored).
  init(bill_.kind, bill_.showdet, shown_number());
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
  restrict_bills(s_, bill_.kind, bill_.series);
  data::set_order(b, "imvrnum");
  b.go_bottom();
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::print_bill() {
  if (!prog().forms().has(names::gprint1)) return;
  prog().forms().open(names::gprint1, this);
  init(bill_.kind, bill_.showdet, 0);
}

void gstinv::list_bills() {
  if (!prog().forms().has(names::gstlist)) return;
  bill_.lastnum = ui_->num->text().trimmed().toLong();
  if (ui_->num->text().trimmed().isEmpty()) ctx().doc.num = 0;
  prog().forms().open(names::gstlist, this);
  init(bill_.kind, bill_.showdet, ctx().doc.num);
  focus_modify();
}

void gstinv::find_bill_form() {
  if (!prog().forms().has(names::findinv)) return;
  prog().forms().open(names::findinv, this);
  init(bill_.kind, bill_.showdet, 0);
  focus_modify();
}

void gstinv::stored_bill_step(std::string_view name) {
  if (bill_.addmod != 0 || !prog().forms().has(name)) return;
  area& bm = s_.select("billmst");
  if (bm.eof() || bm.bof()) return;
  const long num = ctx().doc.num;
  // The e-document forms bind keys of their own: the form's are released first.
  for (auto it = keys_.begin(); it != keys_.end();) {
    const QKeyCombination k = QKeyCombination::fromCombined(it->first);
    it = keys_.erase(it);
    release(k);
  }
  prog().forms().open(name, this);
  init(bill_.kind, bill_.showdet, num);
}

// --- the line dialogs and the keys of the line grid

dialogs::cell_env gstinv::cell_env(int row) {
  rows_->go(row);
  return {prog(), this, s_, rows_->area(), rows_->area().recno(), bill_};
}

void gstinv::cell_dialogs(int number, int row, bool before_calc) {
  if (!rows_ || !rows_->go(row)) return;
  find_sale_type(s_, base::alltrim(typed(ui_->sltype)));
  const dialogs::cell_env e = cell_env(row);
  switch (number) {
    case 2:  // the item taken: its earlier rates, then the per-pack rate
      earlier_->show_for(e.lines, base::alltrim(typed(ui_->pcode)), bill_.addmod == 1,
                         dialogs::last_year_folder(ctx()), ui_->lblavgpur);
      dialogs::item_taken(e);
      break;
    case 4:
      dialogs::detail_cell(e, left_by_ == Qt::Key_Return || left_by_ == Qt::Key_Enter);
      break;
    case 11: dialogs::hsn_cell(e); break;
    case 7:
      if (before_calc)
        dialogs::quantity_cell(e);
      else
        dialogs::quantity_cell_after(e);
      break;
    case 9:  // the line confirmed: the earlier rates go, F10 opens incltax
      earlier_->hide();
      ui_->lblavgpur->hide();
      keys_[QKeyCombination(Qt::Key_F10).toCombined()] = std::string(names::incltax.text);
      bind(Qt::Key_F10, [this] {
        if (!rows_ || !prog().forms().has(names::incltax)) return;
        const int r = ui_->grid->currentIndex().isValid() ? ui_->grid->currentIndex().row() : 0;
        if (!rows_->go(r)) return;
        prog().forms().open(names::incltax, this, dialogs::incl_setting{});
        calculate_line(r);
      });
      break;
    default: break;
  }
  rows_->go(row);
}

void gstinv::cell_entered(int number) {
  if (bill_.addmod != 1 && bill_.addmod != 2) return;
  if (number == 2) code_seen_ = true;
  if (number == 7) code_seen_ = false;
  if (number == 9) free_key(Qt::Key_F10);
}

void gstinv::bind_line_keys() {
  code_seen_ = false;
  // F1: the quantity calculator, or once a Code cell had the focus (until a
  // quantity cell has it) the copy of the current line; F2 pastes it.
  keys_[QKeyCombination(Qt::Key_F1).toCombined()] = std::string(names::calcqty.text);
  auto line_row = [this] {
    // An open cell editor is put away unstored: the line is copied as it stands.
    if (QWidget* focus = QApplication::focusWidget(); focus && ui_->grid->isAncestorOf(focus))
      emit ui_->grid->itemDelegate()->closeEditor(focus, QAbstractItemDelegate::NoHint);
    const QModelIndex at = ui_->grid->currentIndex();
    return rows_ && at.isValid() && rows_->go(at.row()) ? at.row() : -1;
  };
  bind(Qt::Key_F1, [this, line_row] {
    const int r = line_row();
    if (r < 0) return;
    if (code_seen_) {
      if (prog().forms().has(names::copyrow))
        bill_ = prog().forms().open(names::copyrow, this, bill_);
      return;
    }
    if (!prog().forms().has(names::calcqty)) return;
    prog().forms().open(names::calcqty, this);
    calculate_line(r);
  });
  // F5: the rate calculator on the current line, which is then calculated.
  bind(Qt::Key_F5, [this, line_row] {
    const int r = line_row();
    if (r < 0 || !prog().forms().has(names::calcrate)) return;
    prog().forms().open(names::calcrate, this);
    calculate_line(r);
  });
  // Ctrl+C: the lines of another document into the bill.
  bind(QKeyCombination(Qt::ControlModifier, Qt::Key_C), [this, line_row] {
    if (line_row() < 0 || !prog().forms().has(names::copyinv)) return;
    prog().forms().open(names::copyinv, this);
    rows_->reload_rows();
    show_totals();
  });
  bind(Qt::Key_F2, [this, line_row] {
    const int r = line_row();
    if (r < 0 || !code_seen_ || !prog().forms().has(names::pasterow)) return;
    const int col = ui_->grid->currentIndex().column();
    bill_ = prog().forms().open(names::pasterow, this, bill_);
    rows_->reload_rows();  // a blank line may have been added
    emit rows_->dataChanged(rows_->index(r, 0), rows_->index(r, rows_->columnCount() - 1));
    show_totals();
    const int next = std::min(r + 1, rows_->row_total() - 1);
    ui_->grid->setCurrentIndex(rows_->index(next, col));
  });
  // "=" in the quantity or rate cell: the calculator, its value into a cell
  // holding 0. The cell's editor is put away unstored while it is open and
  // opened again with the value, for the cell to be confirmed as typed.
  bind(Qt::Key_Equal, [this] {
    QWidget* focus = QApplication::focusWidget();
    const QModelIndex at = ui_->grid->currentIndex();
    const bool in_grid = focus && (focus == ui_->grid || ui_->grid->isAncestorOf(focus));
    const int number = at.isValid() && size_t(at.column()) < grid_positions.size()
                           ? grid_positions[size_t(at.column())]
                           : 0;
    if (in_grid && (number == 7 || number == 9) && prog().forms().has(common::names::calc) &&
        rows_->go(at.row())) {
      auto* edit = qobject_cast<QLineEdit*>(focus);
      QString text = edit ? edit->text() : QString();
      const decimal cell = edit ? decimal::val(text.trimmed().toStdString())
                                : rows_->area().get(number == 7 ? "id_qty" : "id_rate").number();
      if (edit) emit ui_->grid->itemDelegate()->closeEditor(edit, QAbstractItemDelegate::NoHint);
      const std::optional<decimal> v = dialogs::calc_for(prog(), this, cell);
      if (v) text = QString::fromStdString(v->normalized().str());
      if (edit || v) {
        ui_->grid->setFocus();
        ui_->grid->setCurrentIndex(at);
        ui_->grid->edit(at);
        if (auto* again = qobject_cast<QLineEdit*>(ui_->grid->indexWidget(at))) {
          again->setText(text);
          again->setFocus();
        }
      }
      return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) edit->insert("=");
  });
}

}  // namespace vemo::gst
