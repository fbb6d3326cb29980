/*
 * Runs the voucher entry form: it shows saved vouchers, and takes new or changed ones through
 * date, type and the line grid. The voucher's state lives in entry_; the form passes typed values
 * to it and sync() brings the widgets back in line. A grid cell is left through a *_left method,
 * which notes the next cell in next_cell_, and after_edit() goes there once the editor has closed.
 * in_cell_ marks that such a method is running, so a save made inside it is held in pending_save_
 * until after_edit(). rows_->open keeps the grid shut until a type has been accepted.
 */
#include "entry/forms/voucher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "base/text.h"
#include "common/forms/actlst.h"
#include "common/names.h"
#include "data/cursors.h"
#include "data/open.h"
#include "data/settings.h"
#include "entry/forms/dupentry.h"
#include "entry/names.h"
#include "entry/vouqry.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/shell.h"
#include "platform/forms/table_text.h"
#include "setup/names.h"
#include "stock/names.h"
#include "ui_voucher.h"

namespace vemo::entry {

using base::alltrim;
using base::rtrim;
using table::value;

namespace {

// Indexed by dow() - 1, so day 1 is Sunday.
const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};

QString text_of(std::string_view bytes) {
  return platform::shown(bytes, platform::program_codepage());
}

// Keeps blanks at the ends; callers that need a bare code trim the result themselves.
std::string bytes_of(const QString& text) {
  return platform::stored(text, platform::program_codepage());
}

// The mask 99,99,99,99,999.99: Indian grouping, blank for 0.
QString amount_text(const decimal& x) {
  return x.is_zero() ? QString() : QString::fromStdString(base::indian(x, 2));
}

// A typed amount: digits with grouping commas; nothing for text that is no number.
std::optional<decimal> typed_amount(const QString& text) {
  std::string t = alltrim(text.toStdString());
  std::erase(t, ',');
  // An empty cell is a zero amount, not an error, which lets the user pass an empty debit cell on
  // to the credit cell.
  if (t.empty()) return decimal();
  try {
    return base::round(decimal::parse(t), 2);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The sign becomes the side: -1500 gives "1500.00 CR", padded on the left to twelve places before
// the suffix. Zero counts as DR.
std::string balance_text(const decimal& x) {
  std::string t = (x.sign() < 0 ? -x : x).str(2);
  if (t.size() < 12) t.insert(0, 12 - t.size(), ' ');
  return t + (x.sign() < 0 ? " CR" : " DR");
}

}  // namespace

QString lines_model::text(int row, const QString& field) const {
  // A view may ask for a row a save has just taken away (an open editor's).
  if (row < 0 || row >= row_total()) return {};
  // The model holds no copy of the lines, so a refresh is enough to show what entry_ has changed.
  const line& l = e_.lines().lines[static_cast<std::size_t>(row)];
  if (field == "vou_acode") return text_of(l.acode);
  if (field == "vou_aname") return text_of(l.aname);
  if (field == "vou_desc") return text_of(l.desc);
  if (field == "vou_dr") return amount_text(l.dr);
  return amount_text(l.cr);
}

Qt::ItemFlags lines_model::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = row_model::flags(index);
  // One switch for the whole grid; the form sets it while moving between viewing, header and line
  // entry.
  if (!open) f &= ~Qt::ItemIsEditable;
  return f;
}

// The grid: after an edit closes, the form says where the cursor goes.
class lines_grid : public platform::grid {
 public:
  lines_grid(voucher& f, QWidget* parent) : grid(parent), f_(f) {}

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    // The base class is told NoHint so that Qt does not move to a neighbouring cell by itself. The
    // real hint only tells after_edit() whether a key asked to move on.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!f_.closing_)
      f_.after_edit(hint == QAbstractItemDelegate::EditNextItem ||
                    hint == QAbstractItemDelegate::EditPreviousItem);
  }

 private:
  voucher& f_;
};

voucher::voucher(platform::program& prog, table::session& s, const names::voucher_key& k,
                 base::date today, QStringList calculator, QWidget* parent)
    : form(prog, parent),
      s_(s),
      ui_(std::make_unique<Ui::voucher>()),
      entry_(s, prog.ctx(), prog.msg(), today) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  // These tables are opened with data::open; those in the next loop may be absent, so code using
  // them has to allow for that.
  for (const char* t : {"vou_trn", "vou_mst", "vou_inv", "com_trn", "actmst"}) data::open(s_, t);
  for (const char* t : {"items", "mr_trn", "vatsetup", "ser_tax", "stdnar", "setup", "lock"})
    data::open_if_exists(s_, t);
  auto& u = *ui_;
  header_ = platform::binder({{u.type, "vou_type", platform::field_kind::upper},
                              {u.num, "vou_no", platform::field_kind::number, platform::viewing}});
  const auto& c = ctx();
  u.org_name->setText(text_of(c.company.org_name));
  u.fy->setText("F.Y. " + text_of(c.year.org_fy));
  u.tin->setText("TIN: " + text_of(c.company.org_tin));
  // The year caption changes colour all the time.
  auto* blink = new QTimer(this);
  // The lambda keeps its own hue. At 7 degrees per 100 ms a full round of 360 takes about five
  // seconds.
  connect(blink, &QTimer::timeout, this, [this, hue = 0]() mutable {
    hue = (hue + 7) % 360;
    ui_->fy->setStyleSheet(QString("color: %1;").arg(QColor::fromHsv(hue, 255, 200).name()));
  });
  blink->start(100);
  u.date->installEventFilter(this);
  u.date->setValidator(new platform::field_entry(platform::field_kind::date, u.date));
  // A current date outside the financial year gives the whole form a dark red background.
  if (today < c.year.org_fdt || today > c.year.org_end)
    setStyleSheet("QDialog { background-color: #402020; }");

  rows_ = new lines_model(entry_);
  rows_->setParent(this);
  grid_ = new lines_grid(*this, u.grid_place);
  u.grid_layout->addWidget(grid_);
  // The Valid functions test closing_ first, so an editor that commits during destruction changes
  // no line.
  grid_->bind(
      rows_,
      {{"Code", "vou_acode", true, 5,
        [this](int r, const QString& t, Qt::Key) { return !closing_ && code_left(r, t); }},
       {"A/c Head", "vou_aname", false, 40, {}},
       {"Particulars", "vou_desc", true, 40,
        [this](int r, const QString& t, Qt::Key k) { return !closing_ && desc_left(r, t, k); }},
       {"D e b i t ", "vou_dr", true, 18,
        [this](int r, const QString& t, Qt::Key) { return !closing_ && amount_left(r, t, true); }},
       {"C r e d i t  ", "vou_cr", true, 18, [this](int r, const QString& t, Qt::Key) {
          return !closing_ && amount_left(r, t, false);
        }}});
  setTabOrder(u.type, grid_);

  u.num->setReadOnly(true);
  field(u.date,
        {.valid = [this](Qt::Key k) { return date_left(k); }, .skip_valid_on_escape = true});
  field(u.type,
        {.valid = [this](Qt::Key k) { return type_left(k); }, .skip_valid_on_escape = true});
  on_click(u.autovch, [this] { entry_.lines().autovch = ui_->autovch->isChecked(); });

  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btndel, [this] { remove(); });
  on_click(u.btntop, [this] { top(); });
  on_click(u.btnlast, [this] { last(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel(); });
  on_click(u.btnexit, [this] {
    // Clears the flag that after_save() reads to go on with a new voucher after a modification.
    ctx().doc.mas_add = false;
    reject();
  });
  link(u.btnzoom, names::zoomvou);

  // Labels.
  u.calculator->setEnabled(!calculator.isEmpty());
  on_click(u.calculator, [this, cmd = calculator] { platform::start_program(msg(), cmd); });
  on_click(u.insline, [this] { insert_line(); });
  on_click(u.f3save, [this] { save(); });
  u.f9del->setEnabled(false);
  // Read once, when the form is built, so the statement form has to be registered before then for
  // these labels to work.
  const bool statements = prog.forms().has(names::actdet);
  u.ledger->setEnabled(statements);
  u.acbal->setEnabled(statements);
  on_click(u.ledger, [this] { ledger(); });
  on_click(u.acbal, [this] { ledger(); });
  // A right click on the account line opens the account master.
  u.acbal->setContextMenuPolicy(Qt::CustomContextMenu);
  on(u.acbal, &QWidget::customContextMenuRequested, [this](const QPoint&) {
    platform::registry& r = this->prog().forms();
    if (r.has(common::names::actadm)) r.open(common::names::actadm, this);
  });
  link(u.stdnar, names::narr);
  // With mas_add set, saving a modified voucher goes on to a new entry; without it the form
  // closes.
  link(u.qfind, names::qcfind, [this] { ctx().doc.mas_add = true; });
  link(u.param, setup::names::setup);
  link(u.copy, names::copyvou);
  link(u.print, names::vouquick);
  link(u.stock, stock::names::stkshow);
  connect(u.last_lines, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
    run([&] {
      // Relies on show_last_voucher() putting the account code at the start of the item's text.
      const std::string code = alltrim(it->text().toStdString()).substr(0, 4);
      if (prog_has_statements()) open_statement(code, ctx().year.org_tdt);
    });
  });
  bind(QKeyCombination(Qt::Key_F12), [this] {
    // The key goes through the label's click, so it works under the same conditions: sync() shows
    // the label only while viewing, in a company with stock.
    if (ui_->stock->isEnabled() && ui_->stock->isVisible()) ui_->stock->click();
  });

  attach_dialogs();
  // A key with number 0 names no voucher, so the entry picks what to show.
  if (k.number == 0)
    entry_.show();
  else
    entry_.show(ledger::voucher_key{k.day, k.type, k.number});
  show_last_voucher();
  sync();
}

voucher::~voucher() {
  // An open cell editor commits when it loses the focus, which the children's
  // deletion gives it after the members are gone: the grid goes first, while
  // the form is whole, and what the editor holds is dropped.
  closing_ = true;
  delete grid_;
  grid_ = nullptr;
}

bool voucher::prog_has_statements() const { return prog().forms().has(names::actdet); }

platform::grid& voucher::lines_view() { return *grid_; }

void voucher::bind_entry_keys(bool on) {
  for (Qt::Key k : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F7, Qt::Key_F9}) {
    if (!on) {
      release(QKeyCombination(k));
      continue;
    }
    // `k` is captured by value, so each key runs its own action. Leaving entry releases the same
    // four keys.
    bind(QKeyCombination(k), [this, k] {
      if (k == Qt::Key_F3) save();
      if (k == Qt::Key_F4) insert_line();
      if (k == Qt::Key_F7) ledger();
      if (k == Qt::Key_F9) delete_row();
    });
  }
}

// Brings buttons, header and totals in line with the entry's mode; call it after anything that
// changes the mode or the voucher shown. While entering, the date, type and number boxes are not
// filled here, so typed text survives.
void voucher::sync() {
  auto& u = *ui_;
  const mode m = entry_.current_mode();
  const bool view = m == mode::view;
  if (view) {
    rows_->open = false;
    bind_entry_keys(false);
  }
  const buttons b = entry_.enabled();
  u.btnadd->setEnabled(b.add);
  u.btnmod->setEnabled(b.modify);
  u.btndel->setEnabled(b.del);
  for (QAbstractButton* x : {u.btntop, u.btnlast, u.btnnext, u.btnprior, u.btnexit})
    x->setEnabled(b.browse);
  u.btnzoom->setEnabled(b.browse && prog().forms().has(names::zoomvou));
  u.btnsave->setEnabled(b.save);
  u.btncancel->setEnabled(b.cancel);
  // While viewing there is nothing to cancel, so no button takes that role.
  set_cancel(view ? nullptr : u.btncancel);
  u.date->setReadOnly(view);
  header_.enable(view ? platform::viewing : platform::adding);
  // Entry takes a single letter, while a stored type can show two.
  u.type->setMaxLength(view ? 2 : 1);
  if (view) {
    const ledger::voucher_key& k = entry_.shown();
    u.date->setText(QString::fromStdString(entry_.day().dmy()));
    header_.fill({{"VOU_TYPE", value(k.type)}, {"VOU_NO", value(decimal(entry_.number()))}},
                 platform::codepage_of(*s_.find("vou_trn")));
    u.curcih->setText("0.00");
    u.acbal->setText({});
    const std::string& cpty = entry_.lines().cpty;
    u.party->setText(cpty.empty() ? QString() : "Party A/c : " + text_of(cpty));
    u.party->setVisible(!cpty.empty());
  }
  // An empty date has no weekday and would give no valid index.
  u.weekday->setText(entry_.day().empty() ? QString() : weekdays[entry_.day().dow() - 1]);
  u.stock->setVisible(view && ctx().company.org_stk == "Y" && !entry_.shown().type.empty());
  const decimal cih = entry_.cash_in_hand();
  u.cih->setText(QString::fromStdString(balance_text(cih)));
  u.cih->setStyleSheet(cih.sign() < 0 ? "color: red;" : "");
  // While a cell's method is running its editor is still open; after_edit() refreshes the rows
  // once it has closed.
  if (!in_cell_) rows_->refresh();
  show_totals();
}

void voucher::show_totals() {
  state& st = entry_.lines();
  // The totals are summed again from the lines, so they hold after inserts and deletes as well.
  st.sum();
  ui_->ttdr->setText(QString::fromStdString(base::indian(st.ttdr, 2)));
  ui_->ttcr->setText(QString::fromStdString(base::indian(st.ttcr, 2)));
}

void voucher::show_account_line() {
  state& st = entry_.lines();
  // current() needs a line, so the empty list is tested first.
  if (st.lines.empty() || rtrim(st.current().acode).empty()) {
    ui_->acbal->setText({});
    return;
  }
  const line& l = st.current();
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  std::string tin;
  // The balance in the account master wins; the line's own cl_bal serves when the code is not
  // found there.
  decimal bal = l.cl_bal;
  if (act.seek(value(l.acode))) {
    tin = rtrim(act.get("am_tin").text());
    bal = act.get("am_clbal").number();
  }
  std::string t = (bal.sign() < 0 ? -bal : bal).str(2);
  if (t.size() < 12) t.insert(0, 12 - t.size(), ' ');
  ui_->acbal->setText("A/c: " + text_of(rtrim(l.aname)) + " " + text_of(l.town) + " " +
                      QString::fromStdString(t) + (bal.sign() < 0 ? " CR" : " DR") +
                      " ( TIN : " + text_of(tin) + " )");
}

void voucher::show_last_voucher() {
  auto& u = *ui_;
  u.last_lines->clear();
  u.last_head->clear();
  table::area& t = data::open(s_, "vou_trn");
  uint32_t r = t.reccount();
  // The last voucher is that of the highest record not deleted, by record order and not by date.
  for (; r > 0; --r) {
    t.go(r);
    if (!t.deleted()) break;
  }
  if (r == 0) return;
  const base::date d = t.get("vou_date").day();
  const std::string type = rtrim(t.get("vou_type").text());
  const decimal no = t.get("vou_no").number();
  // More than display: the narration of that record is handed to the entry as oldnar, so this call
  // also changes entry state.
  entry_.lines().oldnar = rtrim(t.get("vou_desc").text());
  u.last_head->setText(QString::fromStdString(d.dmy() + "  " + type + "  " + no.str(0)));
  const std::string cash = rtrim(ctx().company.org_cc);
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  int shown = 0;
  // Scans the table from the start for lines with the same date, type and number, and stops after
  // eight shown. Deleted records and the cash account do not count towards the eight.
  for (uint32_t i = 1; i <= t.reccount() && shown < 8; ++i) {
    t.go(i);
    if (t.deleted() || t.get("vou_date").day() != d || rtrim(t.get("vou_type").text()) != type ||
        t.get("vou_no").number() != no)
      continue;
    const std::string code = rtrim(t.get("vou_acode").text());
    if (code == cash) continue;
    std::string name, dc;
    decimal bal;
    if (act.seek(value(code))) {
      name = rtrim(act.get("am_name").text());
      const std::string town = rtrim(act.get("am_town").text());
      if (!town.empty()) name += "[" + town + "]";
      bal = act.get("am_clbal").number();
      // The balance side is an optional column; without it the text has no side.
      if (act.column("am_cldc") >= 0) dc = rtrim(act.get("am_cldc").text());
    }
    std::string bal_part = "[ Bal: " + (bal.sign() < 0 ? -bal : bal).str(2) + " " + dc + "] ";
    std::string amt = t.get("vou_amt").number().str(2);
    if (amt.size() < 11) amt.insert(0, 11 - amt.size(), ' ');
    u.last_lines->addItem(text_of(code + " " + base::padr(name, 40) + " |" +
                                  base::padr(bal_part, 24) +
                                  base::padr(rtrim(t.get("vou_desc").text()), 30) + "| " + amt +
                                  " " + rtrim(t.get("vou_dc").text()) + "R"));
    ++shown;
  }
}

void voucher::open_statement(const std::string& code, base::date to) {
  if (code.empty() || !prog_has_statements()) return;
  auto& c = ctx();
  // The account and options go into the shared document state and the cursor is created before the
  // form opens.
  c.doc.actcd = code;
  c.doc.preop.assign(1, 'Y');
  data::create_actdet(s_);
  prog().forms().open(names::actdet, this, {code, c.year.org_fdt, to});
}

void voucher::ledger() {
  state& st = entry_.lines();
  if (st.lines.empty()) return;
  // In view mode the line the grid's cursor is on (the entry's current line
  // follows only the cells being entered).
  const QModelIndex at = grid_->currentIndex();
  const bool viewing = entry_.current_mode() == mode::view;
  // A grid row counts only if it is valid and within the lines; otherwise the entry's current line
  // is used.
  const std::size_t r =
      viewing && at.isValid() && static_cast<std::size_t>(at.row()) < st.lines.size()
          ? static_cast<std::size_t>(at.row())
          : st.cur;
  open_statement(rtrim(st.lines.at(r).acode), ctx().year.org_end);
}

void voucher::begin_entry() {
  auto& u = *ui_;
  bind_entry_keys(true);
  u.party->clear();
  // The lines stay shut until type_left() accepts a type.
  rows_->open = false;
  u.date->setText(QString::fromStdString(entry_.day().dmy()));
  u.num->setText(QString::number(entry_.number()));
  u.autovch->setChecked(false);
  // Outside view mode sync() leaves the header boxes alone, so the date and number set above
  // remain.
  sync();
  u.date->setFocus(Qt::OtherFocusReason);
  u.date->setCursorPosition(0);
}

void voucher::add() {
  if (!entry_.add()) return;
  drop_work_cursors();
  // An empty type makes date_left() propose the letter of the last voucher.
  ui_->type->clear();
  show_last_voucher();
  begin_entry();
  msg().notice("New Entry");
}

void voucher::modify() {
  if (!entry_.modify()) return;
  // The box takes one letter during entry, so only the first of the stored type is put in.
  ui_->type->setText(QString::fromStdString(entry_.shown().type.substr(0, 1)));
  begin_entry();
  msg().notice("Modify Entry");
}

void voucher::remove() {
  entry_.remove();
  show_last_voucher();
  sync();
}

// Decides where the form goes after a save, from the mode before it: a new voucher leads to the
// next one, a modified one closes the form or starts a new entry, depending on mas_add.
void voucher::after_save(mode was) {
  if (in_cell_) {
    // Saved from a cell: the form moves on once the cell's editor has closed.
    pending_save_ = was;
    return;
  }
  // printed_ is emptied as it is read below, so a voucher is offered for printing once.
  show_last_voucher();
  // A new voucher goes to the print dialog when the parameters ask for it.
  if (const auto k = std::exchange(printed_, std::nullopt);
      k && prog().forms().has(names::vouprn) && data::setting(s_, "setup", "prnvn") == "Y")
    prog().forms().open(names::vouprn, this, {static_cast<long>(k->no), k->day, k->type});
  if (was == mode::adding || (was == mode::modifying && ctx().doc.mas_add)) {
    // sync() comes before add(), so the form first settles on the saved state and then starts the
    // new entry.
    sync();
    add();
    return;
  }
  if (was == mode::modifying) {
    accept();
    return;
  }
  sync();
}

void voucher::save() {
  // Taken before the save, as the entry's mode may differ afterwards and after_save() needs the
  // old one.
  const mode was = entry_.current_mode();
  if (was == mode::view) return;
  const save_result r = entry_.save();
  // A refused save leaves lines, work cursors and cell position as they were, so the user can go
  // on.
  if (r.what == saved::refused) return;
  drop_work_cursors();
  next_cell_.reset();
  // Only a new voucher that was written is noted for the print dialog.
  if (r.what == saved::written && was == mode::adding) printed_ = r.key;
  after_save(was);
}

void voucher::cancel() {
  if (entry_.current_mode() == mode::view) return;
  // If the entry does not cancel, the form stays in entry with its lines.
  if (!entry_.cancel()) return;
  next_cell_.reset();
  sync();
}

void voucher::show_voucher(const ledger::voucher_key& k) {
  entry_.show(k);
  sync();
}

void voucher::top() {
  entry_.top();
  sync();
}

void voucher::last() {
  entry_.last();
  sync();
}

void voucher::next() {
  entry_.next();
  sync();
}

void voucher::prior() {
  entry_.prior();
  sync();
}

void voucher::insert_line() {
  if (entry_.current_mode() == mode::view || !rows_->open) return;
  state& st = entry_.lines();
  // The grid's cursor may have been moved by mouse, so the entry's current line is set from it
  // first.
  if (grid_->currentIndex().isValid())
    st.cur = static_cast<std::size_t>(grid_->currentIndex().row());
  st.insert_line();
  rows_->refresh();
  grid_->setCurrentIndex(rows_->index(static_cast<int>(st.cur), c_code));
  show_totals();
}

void voucher::delete_row() {
  if (entry_.current_mode() == mode::view || !rows_->open) return;
  state& st = entry_.lines();
  if (st.lines.empty()) return;
  if (grid_->currentIndex().isValid())
    st.cur = static_cast<std::size_t>(grid_->currentIndex().row());
  st.delete_line();
  QApplication::beep();
  // The list is not left empty during entry: deleting the last line puts a blank one in its place,
  // which the cell methods need for current().
  if (st.lines.empty()) st.append(line{});
  rows_->refresh();
  grid_->setCurrentIndex(rows_->index(static_cast<int>(st.cur), c_code));
  show_totals();
}

bool voucher::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->date && e->type() == QEvent::KeyPress && !ui_->date->isReadOnly()) {
    const QString t = static_cast<QKeyEvent*>(e)->text();
    // Plus and minus move the date by one day, so + on 31 March gives 1 April. The key is
    // swallowed even if the box holds no readable date, so neither sign gets into the text.
    if (t == "+" || t == "-") {
      if (auto d = platform::typed_date(ui_->date)) {
        const base::date moved = t == "+" ? *d + 1 : *d - 1;
        ui_->date->setText(QString::fromStdString(moved.dmy()));
      }
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

bool voucher::date_left(Qt::Key k) {
  if (k == Qt::Key_Escape || entry_.current_mode() == mode::view) return true;
  // During entry the date can be left forwards with Enter alone; other keys except Escape keep the
  // focus.
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  const auto d = platform::typed_date(ui_->date);
  // Unreadable text is passed on as an empty date, so the entry decides on it like on any other
  // date.
  if (!entry_.accept_date(d ? *d : base::date())) {
    ui_->date->clear();
    return false;
  }
  // Shown again because the entry's number can depend on the date just accepted.
  ui_->num->setText(QString::number(entry_.number()));
  if (alltrim(ui_->type->text().toStdString()).empty()) {
    table::area& t = data::open(s_, "vou_trn");
    // Proposes the first letter of the latest record not deleted, or C when there is none or its
    // type is blank. A letter already typed is not replaced.
    std::string letter = "C";
    for (uint32_t r = t.reccount(); r > 0; --r) {
      t.go(r);
      if (t.deleted()) continue;
      const std::string type = alltrim(t.get("vou_type").text());
      if (!type.empty()) letter = type.substr(0, 1);
      break;
    }
    ui_->type->setText(QString::fromStdString(letter));
  }
  ui_->weekday->setText(weekdays[entry_.day().dow() - 1]);
  ui_->curcih->setText(
      QString::fromStdString(balance_text(cih2(s_, ctx().company.org_cc, entry_.day()))));
  return true;
}

bool voucher::type_left(Qt::Key k) {
  if (k == Qt::Key_Escape || entry_.current_mode() == mode::view) return true;
  // Accepting the type is what opens the grid; a refusal shuts it again and keeps the focus here.
  if (!entry_.accept_type(ui_->type->text().toStdString())) {
    rows_->open = false;
    return false;
  }
  rows_->open = true;
  rows_->refresh();
  grid_->setCurrentIndex(rows_->index(0, c_code));
  return true;
}

bool voucher::code_left(int row, const QString& text) {
  // The pick list it opened took the focus from the cell's editor.
  if (in_cell_) return true;
  state& st = entry_.lines();
  st.cur = static_cast<std::size_t>(row);
  const std::string typed = alltrim(bytes_of(text.toUpper()));
  in_cell_ = true;
  // Clears in_cell_ on every way out, including the early returns below.
  struct reset {
    bool& b;
    ~reset() { b = false; }
  } r{in_cell_};
  if (typed == "+") {
    // A plus in the code cell saves the voucher. The code is cleared first so the sign does not
    // stay in the line. As in_cell_ is set, after_save() only notes the save, and after_edit()
    // carries it out.
    st.current().acode.clear();
    next_cell_.reset();
    save();
    return true;
  }
  if (typed.empty()) {
    line& l = st.current();
    // An empty code is allowed: the line loses its account and entry goes on at the particulars.
    l.acode.clear();
    l.aname.clear();
    next_cell_ = {row, c_desc};
    return true;
  }
  account_found f = entry_.account(typed);
  // The entry either takes the account itself or asks for a pick. After the list, the row actmst
  // stands on is the choice, and eof means none. Without an account the cell is kept.
  bool taken = f.what == account_found::taken;
  if (f.what == account_found::pick) {
    common::actlst list(prog(), s_, f.list_text, this, pick_restriction(f));
    list.launch();
    table::area& act = data::open(s_, "actmst");
    taken = !act.eof() && entry_.take_account(act.recno());
  }
  if (!taken) return false;
  show_account_line();
  line& l = st.current();
  if (st.typ == '.' && st.on_last() && l.has_amount() && !rtrim(l.desc).empty()) {
    // The contra line completed itself: it runs on through its cells.
    const mode was = entry_.current_mode();
    // Runs the steps the user would have gone through, narration first and then the amount on the
    // side that is filled. If amount_left() succeeds the voucher is finished, so after_save()
    // follows; otherwise the cursor goes to the code of the line now current.
    if (entry_.narration_left() && entry_.amount_left(!l.dr.is_zero())) {
      next_cell_.reset();
      if (was == mode::adding) printed_ = entry_.shown();
      after_save(was);
      return true;
    }
    next_cell_ = {static_cast<int>(st.cur), c_code};
    return true;
  }
  next_cell_ = {row, c_desc};
  return true;
}

bool voucher::desc_left(int row, const QString& text, Qt::Key k) {
  state& st = entry_.lines();
  st.cur = static_cast<std::size_t>(row);
  line& l = st.current();
  // The text is stored whatever key was used; the narration rules, dialogs and duplicate check run
  // on Enter only.
  l.desc = bytes_of(text.toUpper());
  next_cell_ = {row, c_dr};
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return true;
  // Set while the dialogs run, since they take the focus from the open cell editor.
  in_cell_ = true;
  const bool ok = entry_.narration_left();
  if (ok) narration_dialogs();
  in_cell_ = false;
  if (ok) check_duplicates(prog(), s_, entry_.dup_search(), this);
  return ok;
}

bool voucher::amount_left(int row, const QString& text, bool debit) {
  // A dialog of the line procedures took the focus from the cell's editor.
  if (in_cell_) return true;
  state& st = entry_.lines();
  st.cur = static_cast<std::size_t>(row);
  const std::optional<decimal> a = typed_amount(text);
  // Text that is no number, or a negative amount, keeps the cell and leaves the line unchanged.
  if (!a || a->sign() < 0) return false;
  line& l = st.current();
  (debit ? l.dr : l.cr) = *a;
  // A zero debit is stored and leads to the credit cell; the line's procedures wait for the amount
  // there.
  if (debit && a->is_zero()) {
    next_cell_ = {row, c_cr};
    return true;
  }
  in_cell_ = true;
  struct reset {
    bool& b;
    ~reset() { b = false; }
  } r{in_cell_};
  const mode was = entry_.current_mode();
  // Kept to tell two failures apart below. If neither the current line nor the count has changed,
  // the amount was refused and the cell is kept. If row 2 was left and the entry now stands on a
  // new row 3, the cursor goes to the code of row 3.
  const std::size_t before = st.lines.size();
  if (entry_.amount_left(debit)) {
    next_cell_.reset();
    if (was == mode::adding) printed_ = entry_.shown();
    after_save(was);
    return true;
  }
  if (st.cur == static_cast<std::size_t>(row) && st.lines.size() == before) return false;
  next_cell_ = {static_cast<int>(st.cur), c_code};
  return true;
}

void voucher::after_edit(bool moved_by_key) {
  // The editor is closed now, so a save made from inside a cell can move the form on. This comes
  // first because the lines on screen may belong to a finished voucher.
  if (pending_save_) {
    const mode was = *pending_save_;
    pending_save_.reset();
    next_cell_.reset();
    after_save(was);
    return;
  }
  rows_->refresh();
  show_totals();
  if (entry_.current_mode() == mode::view || !rows_->open) {
    next_cell_.reset();
    return;
  }
  // Leaving by mouse does not pull the cursor back to the planned cell.
  if (!moved_by_key || !next_cell_) return;
  const QModelIndex to = rows_->index(next_cell_->first, next_cell_->second);
  // Taken out before the next editor opens, so the same target is not used twice.
  next_cell_.reset();
  if (!to.isValid()) return;
  entry_.lines().cur = static_cast<std::size_t>(to.row());
  // Runs before the editor opens, so text it puts into the line is there to edit.
  if (to.column() == c_desc) particulars_entered(to.row());
  grid_->setCurrentIndex(to);
  grid_->setFocus(Qt::OtherFocusReason);
  grid_->edit(to);
  show_account_line();
}

}  // namespace vemo::entry
