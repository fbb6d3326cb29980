/*
 * Finds voucher lines by amount, narration or date range, lists them, and opens the voucher behind
 * a chosen line. Both qcfind and zoomvou fill a quick_query and hand it to qcqry, which runs it
 * once while it is built and keeps the result for as long as the list is open. The first runs its
 * query when the last box of a search is left, the second from its view button. A search by
 * account takes another path: the pick list leaves actmst on the account and the statement form
 * opens for it.
 */
#include "entry/forms/quickfind.h"

#include <QEvent>
#include <QKeyEvent>

#include "base/text.h"
#include "common/forms/actlst.h"
#include "data/cursors.h"
#include "data/open.h"
#include "entry/names.h"
#include "entry/voucher_entry.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_qcfind.h"
#include "ui_qcqry.h"
#include "ui_zoomvou.h"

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
  return platform::typed_date(e);
}

}  // namespace

// ---- qcqry

qcqry::qcqry(platform::program& prog, table::session& s, const quick_query& query, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  QTableWidget* list = ui_->list;
  set_cancel(ui_->exit);
  on_click(ui_->exit, [this] { reject(); });

  // Row r of the table shows lines_[r], and the handlers below look lines up by row number, so the
  // two must keep the same order.
  lines_ = run_query(s_, ctx().company.org_cc, query);
  // Opened under an alias of its own, so that seeking names here does not move the actmst area
  // that other code reads.
  table::area& act = data::open(s_, "actmst", "qcqry_act");
  data::set_order(act, "act_code");
  list->setRowCount(static_cast<int>(lines_.size()));
  for (int r = 0; r < static_cast<int>(lines_.size()); ++r) {
    // An account that is not found gives an empty name, and a zero amount an empty cell: a line
    // with 500.00 debit and no credit shows nothing under credit.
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
    for (int c = 0; c < cells.size(); ++c) list->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  list->installEventFilter(this);
  on(list, &QTableWidget::currentCellChanged, [this](int r, int, int, int) { current_changed(r); });
  on(list, &QTableWidget::cellDoubleClicked, [this](int r, int) { open_row(r); });
  // Done after the handlers are connected, because this change of cell is what first fills the
  // heading and the narration.
  if (!lines_.empty()) list->setCurrentCell(0, 0);
  list->setFocus();
}

QTableWidget* qcqry::list() const { return ui_->list; }

void qcqry::current_changed(int r) {
  // The row is -1 when the table has no current cell, so the index is tested before lines_ is
  // read.
  if (r < 0 || r >= static_cast<int>(lines_.size())) return;
  const found_line& l = lines_[static_cast<size_t>(r)];
  table::area& act = data::open(s_, "actmst", "qcqry_act");
  data::set_order(act, "act_code");
  if (act.seek(table::value(l.acode)))
    ui_->head->setText(platform::shown(
        rtrim(act.get("am_name").text()) + " " + rtrim(act.get("am_town").text()), act));
  else
    ui_->head->clear();
  ui_->narration->setText(platform::shown(l.desc, voucher_codepage(s_)));
}

bool qcqry::eventFilter(QObject* o, QEvent* e) {
  if (o == ui_->list && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    // Enter is taken here before the table sees it and opens the current line, as a double click
    // does. Other keys go on to the base class.
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      run([this] { open_row(ui_->list->currentRow()); });
      return true;
    }
  }
  return form::eventFilter(o, e);
}

void qcqry::open_row(int r) {
  if (r < 0 || r >= static_cast<int>(lines_.size())) return;
  // Tested before the list is hidden, so without a voucher form the list simply stays on the
  // screen.
  if (!prog().forms().has(names::voucher)) return;
  const found_line& l = lines_[static_cast<size_t>(r)];
  // The list is out of sight while the voucher is open and returns afterwards with the focus on
  // the same line.
  hide();
  prog().forms().open(names::voucher, this,
                      names::voucher_key{static_cast<long>(l.no), l.date, l.type});
  show();
  ui_->list->setFocus();
}

// ---- qcfind

qcfind::qcfind(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  // Quick Find stays open beside the forms it is called from.
  setModal(false);
  auto& u = *ui_;
  QLineEdit *account = u.account, *amount = u.amount, *op = u.op, *narration = u.narration,
            *from = u.from, *to = u.to;
  boxes_ = {account, amount, op, narration, from, to};
  for (QLineEdit* e : {from, to}) platform::make_date_box(e);
  platform::upper_as_typed(account);
  platform::upper_as_typed(narration);
  // With nothing to show, this hides the boxes until a search is chosen. boxes_ must be filled
  // before it, as it is the list that only() goes through.
  only({});
  set_cancel(u.exit);
  on_click(u.exit, [this] { reject(); });

  // The account statement needs the statement form.
  u.by_account->setEnabled(prog.forms().has(names::actdet));
  on_click(u.by_account, [this] {
    only({ui_->account});
    ui_->account->clear();
    ui_->account->setFocus();
  });
  field(account, {.valid =
                      [this](Qt::Key k) {
                        // Only Enter starts the statement; leaving the box in another way just
                        // passes on.
                        if (k == Qt::Key_Return || k == Qt::Key_Enter) account_statement();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  on_click(u.by_amount, [this] {
    only({ui_->amount, ui_->op});
    ui_->amount->setText("0.00");
    ui_->op->setText("= ");
    ui_->amount->setFocus();
  });
  on_click(u.by_narration, [this] {
    only({ui_->narration});
    ui_->narration->clear();
    ui_->narration->setFocus();
  });
  on_click(u.by_voucher, [this] {
    only({ui_->from, ui_->to});
    ui_->from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
    ui_->to->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
    ui_->from->setFocus();
  });
  // A zero amount is refused, so the "0.00" put in by the button has to be replaced before the
  // operator box is reached.
  field(amount, {.valid = [amount](Qt::Key) { return !decimal::val(text_of(amount)).is_zero(); },
                 .skip_valid_on_escape = true});
  // Leaving this box runs the search. The amount has passed its own check by then, and the preset
  // "= " is trimmed to "=".
  field(op, {.valid =
                 [this, amount, op](Qt::Key) {
                   if (!valid_operator(text_of(op))) {
                     msg().alert(bad_operator, "");
                     return false;
                   }
                   // Starting from an empty query drops the text or dates of an earlier search,
                   // since q_ outlives each one.
                   q_ = quick_query{};
                   q_.qrtype = 1;
                   q_.op = alltrim(text_of(op));
                   q_.amt = decimal::val(text_of(amount));
                   open_list();
                   return true;
                 },
             .skip_valid_on_escape = true});
  field(narration, {.valid =
                        [this, narration](Qt::Key) {
                          // An empty text would give nothing to search for, so the box is not
                          // left.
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
  // Both dates are read when this second box is left. The voucher type stays empty here, while
  // zoomvou sets one.
  field(to, {.valid =
                 [this, from, to](Qt::Key) {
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

// Shows the listed boxes and hides the rest of boxes_, so each search button needs to name only
// its own.
void qcfind::only(std::initializer_list<QWidget*> shown) {
  for (QWidget* w : boxes_) w->setVisible(std::find(shown.begin(), shown.end(), w) != shown.end());
}

void qcfind::account_statement() {
  // Opened without an alias, unlike in qcqry, because the pick list gives its answer by the place
  // it leaves this area on.
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  const std::string typed = alltrim(platform::stored(ui_->account->text(), act));
  {
    common::actlst list(prog(), s_, typed, this);
    list.launch();
  }
  // Standing past the last record means that no account was chosen, and the statement is not
  // opened.
  if (act.eof()) return;
  ui_->account->setText(platform::shown(rtrim(act.get("am_name").text()), act));
  const std::string code = rtrim(act.get("am_code").text());
  // The context and the actdet cursor are prepared before the statement form opens; the account
  // and the year's range are also passed to it directly.
  auto& c = ctx();
  c.doc.actcd = code;
  c.doc.preop.assign(1, 'Y');
  data::create_actdet(s_);
  prog().forms().open(names::actdet, this, {code, c.year.org_fdt, c.year.org_end});
}

void qcfind::open_list() {
  qcqry list(prog(), s_, q_, this);
  list.launch();
}

// ---- zoomvou

zoomvou::zoomvou(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, nullptr, parent), s_(s) {
  auto& u = *ui_;
  QLineEdit *from = u.from, *to = u.to;
  // The proposed range ends at org_tdt, while date_left accepts dates up to org_end.
  from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
  to->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
  set_cancel(u.close);
  on_click(u.close, [this] { reject(); });
  for (QLineEdit* e : {from, to}) platform::make_date_box(e);
  field(from, {.valid = [this, from](Qt::Key) { return date_left(from, false); },
               .skip_valid_on_escape = true});
  field(to, {.valid = [this, to](Qt::Key) { return date_left(to, true); },
             .skip_valid_on_escape = true});
  on_click(u.view, [this] {
    const auto& u = *ui_;
    q_ = quick_query{};
    q_.qrtype = 3;
    q_.fdt = date_of(u.from).value_or(base::date());
    q_.tdt = date_of(u.to).value_or(base::date());
    // Tested in turn, with "AL" when none of the three is checked.
    q_.vtyp = u.cash->isChecked()      ? "CV"
              : u.journal->isChecked() ? "JV"
              : u.sale->isChecked()    ? "SL"
                                       : "AL";
    qcqry list(this->prog(), s_, q_, this);
    list.launch();
    // Reached when the list has been closed, so this dialog ends together with it.
    accept();
  });
}

// An unreadable date counts as empty and is refused like one outside the year. The order of the
// two dates is checked only on leaving the second box, and equal dates pass: from the 10th to the
// 10th is a range of one day, from the 10th to the 9th is refused.
bool zoomvou::date_left(QLineEdit* b, bool is_to) {
  const base::date d = date_of(b).value_or(base::date());
  if (d.empty() || d < ctx().year.org_fdt || d > ctx().year.org_end) {
    msg().alert(out_of_year, "");
    return false;
  }
  if (is_to && d < date_of(ui_->from).value_or(base::date())) {
    msg().alert(bad_range, "");
    return false;
  }
  return true;
}

}  // namespace vemo::entry
