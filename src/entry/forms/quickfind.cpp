#include "entry/forms/quickfind.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "base/text.h"
#include "data/open.h"
#include "entry/names.h"
#include "entry/voucher_entry.h"
#include "platform/forms/table_text.h"

namespace vemo::entry {
namespace {

using base::alltrim;
using base::rtrim;

std::string text_of(const QLineEdit* e) { return e->text().toStdString(); }

// The code page of the vouchers' text (the program's when vou_trn is not open).
base::codepage voucher_codepage(table::session& s) {
  table::area* t = s.find("vou_trn");
  return t ? platform::codepage_of(*t) : platform::program_codepage();
}

std::optional<base::date> date_of(const QLineEdit* e) {
  return base::date::parse_dmy(alltrim(text_of(e)));
}

QLineEdit* box(QWidget* parent, const QString& name, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setMaximumWidth(width);
  return e;
}

}  // namespace

// ---- qcqry

qcqry::qcqry(platform::program& prog, table::session& s, const quick_query& query, QWidget* parent)
    : form(prog, parent), s_(s) {
  setModal(true);
  setWindowTitle("Quick Query");
  auto* lay = new QVBoxLayout(this);
  head_ = new QLabel(this);
  narration_ = new QLabel(this);
  lay->addWidget(head_);
  lay->addWidget(narration_);
  list_ = new QTableWidget(this);
  list_->setColumnCount(7);
  list_->setHorizontalHeaderLabels(
      {"Date", "Num", "Type", "A/c Head", "Narration", "Debit", "Credit"});
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->verticalHeader()->hide();
  lay->addWidget(list_);
  auto* exit = new QPushButton("E&Xit", this);
  lay->addWidget(exit);
  set_cancel(exit);
  on_click(exit, [this] { reject(); });

  lines_ = run_query(s_, ctx().company.org_cc, query);
  table::area& act = data::open(s_, "actmst", "qcqry_act");
  data::set_order(act, "act_code");
  list_->setRowCount(static_cast<int>(lines_.size()));
  for (int r = 0; r < static_cast<int>(lines_.size()); ++r) {
    const found_line& l = lines_[static_cast<size_t>(r)];
    const std::string name =
        act.seek(table::value(l.acode)) ? rtrim(act.get("am_name").text()) : std::string();
    const base::codepage cp = voucher_codepage(s_);
    const QStringList cells = {QString::fromStdString(l.date.dmy()),
                               QString::number(l.no),
                               platform::shown(l.type, cp),
                               platform::shown(name, act),
                               platform::shown(l.desc, cp),
                               l.dr.is_zero() ? QString() : QString::fromStdString(l.dr.str(2)),
                               l.cr.is_zero() ? QString() : QString::fromStdString(l.cr.str(2))};
    for (int c = 0; c < cells.size(); ++c) list_->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  list_->installEventFilter(this);
  on(list_, &QTableWidget::currentCellChanged,
     [this](int r, int, int, int) { current_changed(r); });
  on(list_, &QTableWidget::cellDoubleClicked, [this](int r, int) { open_row(r); });
  if (!lines_.empty()) list_->setCurrentCell(0, 0);
  list_->setFocus();
}

void qcqry::current_changed(int r) {
  if (r < 0 || r >= static_cast<int>(lines_.size())) return;
  const found_line& l = lines_[static_cast<size_t>(r)];
  table::area& act = data::open(s_, "actmst", "qcqry_act");
  data::set_order(act, "act_code");
  if (act.seek(table::value(l.acode)))
    head_->setText(platform::shown(
        rtrim(act.get("am_name").text()) + " " + rtrim(act.get("am_town").text()), act));
  else
    head_->clear();
  narration_->setText(platform::shown(l.desc, voucher_codepage(s_)));
}

bool qcqry::eventFilter(QObject* o, QEvent* e) {
  if (o == list_ && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      run([this] { open_row(list_->currentRow()); });
      return true;
    }
  }
  return form::eventFilter(o, e);
}

void qcqry::open_row(int r) {
  if (r < 0 || r >= static_cast<int>(lines_.size())) return;
  if (!prog().forms().has(names::voucher)) return;
  const found_line& l = lines_[static_cast<size_t>(r)];
  hide();
  prog().forms().open(names::voucher, this,
                      names::voucher_key{static_cast<long>(l.no), l.date, l.type});
  show();
  list_->setFocus();
}

// ---- qcfind

qcfind::qcfind(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s) {
  setWindowTitle("Quick Find");
  auto* lay = new QGridLayout(this);
  by_account = new QPushButton("A/c Code", this);
  by_amount = new QPushButton("Amount", this);
  by_narration = new QPushButton("Narration", this);
  by_voucher = new QPushButton("Voucher", this);
  exit = new QPushButton("Exit", this);
  lay->addWidget(new QLabel("Find Option", this), 0, 0);
  lay->addWidget(by_account, 1, 0);
  lay->addWidget(by_amount, 2, 0);
  lay->addWidget(by_narration, 3, 0);
  lay->addWidget(by_voucher, 4, 0);
  lay->addWidget(exit, 5, 0);
  account = box(this, "account", 300);
  amount = box(this, "amount", 120);
  op = box(this, "op", 30);
  narration = box(this, "narration", 400);
  from = box(this, "from", 100);
  to = box(this, "to", 100);
  op->setMaxLength(2);
  lay->addWidget(account, 1, 1);
  lay->addWidget(op, 2, 1);
  lay->addWidget(amount, 2, 2);
  lay->addWidget(narration, 3, 1, 1, 2);
  lay->addWidget(from, 4, 1);
  lay->addWidget(to, 4, 2);
  boxes_ = {account, amount, op, narration, from, to};
  platform::upper_as_typed(account);
  platform::upper_as_typed(narration);
  only({});
  set_cancel(exit);
  on_click(exit, [this] { reject(); });

  // The account statement needs the pick list and the statement form.
  by_account->setEnabled(false);
  on_click(by_amount, [this] {
    only({amount, op});
    amount->setText("0.00");
    op->setText("= ");
    amount->setFocus();
  });
  on_click(by_narration, [this] {
    only({narration});
    narration->clear();
    narration->setFocus();
  });
  on_click(by_voucher, [this] {
    only({from, to});
    from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
    to->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
    from->setFocus();
  });
  field(amount, {.valid = [this](Qt::Key) { return !decimal::val(text_of(amount)).is_zero(); },
                 .skip_valid_on_escape = true});
  field(op, {.valid =
                 [this](Qt::Key) {
                   if (!valid_operator(text_of(op))) {
                     msg().alert(bad_operator, "");
                     return false;
                   }
                   q_ = quick_query{};
                   q_.qrtype = 1;
                   q_.op = alltrim(text_of(op));
                   q_.amt = decimal::val(text_of(amount));
                   open_list();
                   return true;
                 },
             .skip_valid_on_escape = true});
  field(narration, {.valid =
                        [this](Qt::Key) {
                          if (alltrim(text_of(narration)).empty()) return false;
                          q_ = quick_query{};
                          q_.qrtype = 2;
                          // Sought in the vouchers' narrations: their bytes.
                          q_.text =
                              alltrim(platform::stored(narration->text(), voucher_codepage(s_)));
                          open_list();
                          return true;
                        },
                    .skip_valid_on_escape = true});
  field(to, {.valid =
                 [this](Qt::Key) {
                   q_ = quick_query{};
                   q_.qrtype = 3;
                   q_.fdt = date_of(from).value_or(base::date());
                   q_.tdt = date_of(to).value_or(base::date());
                   q_.vtyp.clear();
                   open_list();
                   return true;
                 },
             .skip_valid_on_escape = true});
}

void qcfind::only(std::initializer_list<QWidget*> shown) {
  for (QWidget* w : boxes_) w->setVisible(std::find(shown.begin(), shown.end(), w) != shown.end());
}

void qcfind::open_list() {
  qcqry list(prog(), s_, q_, this);
  list.launch();
}

// ---- zoomvou

zoomvou::zoomvou(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s) {
  setModal(true);
  setWindowTitle("Zoom In Voucher");
  auto* lay = new QGridLayout(this);
  lay->addWidget(new QLabel("Zoom in Voucher", this), 0, 0, 1, 4);
  from = box(this, "from", 100);
  to = box(this, "to", 100);
  from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
  to->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
  lay->addWidget(new QLabel("From", this), 1, 0);
  lay->addWidget(from, 1, 1);
  lay->addWidget(new QLabel("To", this), 1, 2);
  lay->addWidget(to, 1, 3);
  all = new QRadioButton("ALL", this);
  cash = new QRadioButton("CASH", this);
  journal = new QRadioButton("JOURNAL", this);
  sale = new QRadioButton("SALE", this);
  all->setChecked(true);
  lay->addWidget(all, 2, 0);
  lay->addWidget(cash, 2, 1);
  lay->addWidget(journal, 2, 2);
  lay->addWidget(sale, 2, 3);
  view = new QPushButton("View", this);
  close = new QPushButton("Close", this);
  lay->addWidget(view, 3, 0);
  lay->addWidget(close, 3, 3);
  set_cancel(close);
  on_click(close, [this] { reject(); });
  field(from, {.valid = [this](Qt::Key) { return date_left(from, false); },
               .skip_valid_on_escape = true});
  field(to,
        {.valid = [this](Qt::Key) { return date_left(to, true); }, .skip_valid_on_escape = true});
  on_click(view, [this] {
    q_ = quick_query{};
    q_.qrtype = 3;
    q_.fdt = date_of(from).value_or(base::date());
    q_.tdt = date_of(to).value_or(base::date());
    q_.vtyp = cash->isChecked()      ? "CV"
              : journal->isChecked() ? "JV"
              : sale->isChecked()    ? "SL"
                                     : "AL";
    qcqry list(this->prog(), s_, q_, this);
    list.launch();
    accept();
  });
}

bool zoomvou::date_left(QLineEdit* b, bool is_to) {
  const base::date d = date_of(b).value_or(base::date());
  if (d.empty() || d < ctx().year.org_fdt || d > ctx().year.org_end) {
    msg().alert(out_of_year, "");
    return false;
  }
  if (is_to && d < date_of(from).value_or(base::date())) {
    msg().alert(bad_range, "");
    return false;
  }
  return true;
}

}  // namespace vemo::entry
