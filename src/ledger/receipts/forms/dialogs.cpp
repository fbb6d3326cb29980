/*
 * Three dialogs used while a receipt is entered: one sets its amount against the party's bills,
 * one edits the payer's name and address, one finds an entry by number. The first works straight
 * on the caller's allocation_list through two grid models, so its changes are in the list at once
 * and there is no copy to throw away. The payer dialog writes back only on its exit button. The
 * finder leaves its result in found_ for the caller to read after it closes.
 */
#include "ledger/receipts/forms/dialogs.h"

#include <QKeyEvent>

#include "base/text.h"
#include "ui_findrec.h"
#include "ui_pendpay.h"
#include "ui_recname.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::receipts {

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}
// Zero is printed as an amount here, not left blank.
QString money(const base::decimal& d) { return q(d.str(2)); }
QString day_text(base::date d) { return d.empty() ? QString() : q(d.dmy()); }

}  // namespace

class bill_rows : public platform::row_model {
 public:
  explicit bill_rows(const allocation_list& l) : l_(l) {}
  int row_total() const override { return static_cast<int>(l_.bills().size()); }
  QString text(int row, const QString& f) const override {
    const bill& b = l_.bills().at(static_cast<size_t>(row));
    if (f == "pdate") return day_text(b.pdate);
    if (f == "pabc") return q(b.pabc);
    if (f == "pbno") return q(b.pbno);
    if (f == "pamt") return money(b.pamt);
    if (f == "prec") return money(b.prec);
    if (f == "pbal") return money(b.pbal);
    if (f == "pdays") return QString::number(b.pdays);
    return money(b.pintt);
  }

 private:
  const allocation_list& l_;
};

class allocation_rows : public platform::row_model {
 public:
  allocation_rows(allocation_list& l, runtime::messages& m) : l_(l), m_(m) {}
  int row_total() const override { return static_cast<int>(l_.rows().size()); }
  QString text(int row, const QString& f) const override {
    const allocation& a = l_.rows().at(static_cast<size_t>(row));
    if (f == "rabc") return q(a.abc);
    if (f == "rbno") return q(a.bno);
    return money(a.amt);
  }
  // A changed series or number is cut to 1 or 16 characters and stored without checking that such
  // a bill exists. An amount goes through set_amount, which refuses more than the bill has left;
  // false then tells the grid that nothing was stored.
  bool set_text(int row, const QString& f, const QString& v) override {
    allocation& a = l_.rows().at(static_cast<size_t>(row));
    const std::string t = base::upper(v.trimmed().toStdString());
    if (f == "rabc" || f == "rbno") {
      (f == "rabc" ? a.abc : a.bno) = t.substr(0, f == "rabc" ? 1 : 16);
      a.sr.clear();  // another bill: its series is not known
    } else {
      const base::decimal x = base::decimal::val(t);
      if (!l_.set_amount(static_cast<size_t>(row), x)) {
        m_.box(exceeds_balance, "", runtime::buttons::ok);
        return false;
      }
    }
    return true;
  }

 private:
  allocation_list& l_;
  runtime::messages& m_;
};

pendpay::pendpay(platform::program& prog, allocation_list& list, const QString& pty,
                 QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), list_(list) {
  auto& u = ui();
  u.pty->setText(pty);
  bills_ = std::make_unique<bill_rows>(list_);
  rows_ = std::make_unique<allocation_rows>(list_, msg());
  u.bills->bind(bills_.get(), {{"Date", "pdate", false, 10},
                               {"VR", "pabc", false, 3},
                               {"Inv.No.", "pbno", false, 10},
                               {"Amount", "pamt", false, 12},
                               {"Received", "prec", false, 12},
                               {"Balance", "pbal", false, 12},
                               {"Days", "pdays", false, 5},
                               {"Intt.", "pintt", false, 10}});
  u.allocs->bind(
      rows_.get(),
      {{"VR", "rabc", true, 3}, {"Num", "rbno", true, 12}, {"Amount", "ramt", true, 12}});
  u.bills->installEventFilter(this);
  // An edit in the list changes the total without passing through allocate or remove_current, so
  // the totals follow the model's own signal.
  on(rows_.get(), &QAbstractItemModel::dataChanged, [this](auto&&...) { show_totals(); });
  exit_button(u.save_exit, [this] { save_exit(); });
  on_click(u.del, [this] { remove_current(); });
  show_totals();
  u.bills->setFocus();
  // Column 7 is "Intt.", the one column where eventFilter takes Enter as an allocation.
  if (bills_->row_total() > 0) u.bills->setCurrentIndex(bills_->index(0, 7));
}

pendpay::~pendpay() = default;

platform::grid* pendpay::bills_grid() const { return ui().bills; }
platform::grid* pendpay::list_grid() const { return ui().allocs; }

void pendpay::show_totals() {
  auto& u = ui();
  u.rec_amount->setText(money(list_.amount()));
  u.total->setText(money(list_.total()));
  u.balance->setText(money(list_.balance()));
}

// With an amount of 1000, 700 already allocated and 500 left on the bill, the list gains 300 and
// the balance becomes 0. A zero result means no row was appended, so there is nothing to redraw.
void pendpay::allocate(int b) {
  if (b < 0 || b >= bills_->row_total()) return;
  if (list_.allocate(static_cast<size_t>(b)).is_zero()) return;
  rows_->refresh();
  show_totals();
}

// With no row highlighted the index is -1 and nothing is removed. The bills cursor keeps its row,
// or takes the first when it had none.
void pendpay::remove_current() {
  const int r = ui().allocs->currentIndex().row();
  if (r >= 0) list_.remove(static_cast<size_t>(r));
  rows_->refresh();
  show_totals();
  ui().bills->setFocus();
  const int b = std::max(0, ui().bills->currentIndex().row());
  if (bills_->row_total() > 0) ui().bills->setCurrentIndex(bills_->index(b, 7));
}

// Only warns: 900 allocated of 1000 shows the message, and the allocations stay in the list as
// they are.
void pendpay::save_exit() {
  if (list_.mismatch()) msg().box(not_match, "", runtime::buttons::ok);
}

// Catches Enter before the bills grid sees it; returning true keeps the grid from also acting on
// the key. Other keys and columns go on to the base class.
bool pendpay::eventFilter(QObject* o, QEvent* e) {
  if (o == ui().bills && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QModelIndex at = ui().bills->currentIndex();
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && at.isValid() &&
        at.column() == 7) {
      run([&] { allocate(at.row()); });
      return true;
    }
  }
  return line_dialog_of::eventFilter(o, e);
}

// Works on the caller's receipt, which must outlive the dialog. Trailing blanks are dropped for
// display; on exit the four fields are trimmed at both ends, put in capitals and written back.
recname::recname(platform::program& prog, receipt& r, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), r_(r) {
  auto& u = ui();
  const std::pair<QLineEdit*, std::string*> f[] = {
      {u.name, &r.name}, {u.add1, &r.add1}, {u.add2, &r.add2}, {u.add3, &r.add3}};
  for (const auto& [e, v] : f) {
    platform::upper_as_typed(e);
    e->setText(q(base::rtrim(*v)));
  }
  exit_button(u.close_button, [this] {
    auto& w = ui();
    r_.name = base::upper(w.name->text().trimmed().toStdString());
    r_.add1 = base::upper(w.add1->text().trimmed().toStdString());
    r_.add2 = base::upper(w.add2->text().trimmed().toStdString());
    r_.add3 = base::upper(w.add3->text().trimmed().toStdString());
  });
  u.name->setFocus();
}

recname::~recname() = default;

findrec::findrec(platform::program& prog, table::area& rec_mst, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), m_(rec_mst) {
  auto& u = ui();
  platform::upper_as_typed(u.kind);
  u.kind->setText("R");
  u.rno->setText("0");
  u.manual->setText("0");
  on_leave(u.kind, [this](Qt::Key) { return kind_left(); });
  on_leave(u.rno, [this](Qt::Key) { return rno_left(); });
  on_leave(u.manual, [this](Qt::Key) { return manual_left(); });
  // Nothing to do on exit: found_ is still 0 unless a number was looked up.
  exit_button(u.close_button, [] {});
  u.kind->setFocus();
}

findrec::~findrec() = default;

bool findrec::kind_left() {
  const QString k = ui().kind->text().trimmed().toUpper();
  if (k == "R" || k == "P") return true;
  msg().box("Enter R-Receipt P-Payment ", "", runtime::buttons::ok);
  return false;
}

// Zero means no number was given and lets the cursor go on to the manual number. Any other number
// closes the dialog whether or not an entry matched, so the caller must test found() for 0.
bool findrec::rno_left() {
  const long long n = typed(ui().rno).to_ll();
  if (n == 0) return true;
  found_ = find_entry(m_, ui().kind->text().trimmed().toUpper().toStdString(), n);
  accept();
  return true;
}

// The same steps over the manual receipt number; it is reached with the entry number left at 0,
// since a number there has already closed the dialog.
bool findrec::manual_left() {
  const long long n = typed(ui().manual).to_ll();
  if (n == 0) return true;
  found_ = find_manual(m_, ui().kind->text().trimmed().toUpper().toStdString(), n);
  accept();
  return true;
}

}  // namespace vemo::ledger::receipts
