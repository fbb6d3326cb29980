#pragma once
// The search of saved voucher lines: the result list qcqry, the Quick Find form
// (by amount, narration or period) and the Zoom In Voucher form (by period and
// voucher type). Enter on a line of the list opens its voucher in voucher entry;
// the list comes back when that form closes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <vector>

#include "entry/vouqry.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::entry {

class qcqry : public platform::form {
  Q_OBJECT

 public:
  qcqry(platform::program& prog, table::session& s, const quick_query& q,
        QWidget* parent = nullptr);

  QTableWidget* list() const { return list_; }
  const std::vector<found_line>& lines() const { return lines_; }
  // Opens the voucher of row `r` in voucher entry; the list is shown again after.
  void open_row(int r);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void current_changed(int r);

  table::session& s_;
  std::vector<found_line> lines_;
  QTableWidget* list_;
  QLabel *head_, *narration_;
};

class qcfind : public platform::form {
  Q_OBJECT

 public:
  qcfind(platform::program& prog, table::session& s, QWidget* parent = nullptr);

  QPushButton *by_account, *by_amount, *by_narration, *by_voucher, *exit;
  QLineEdit *account, *amount, *op, *narration, *from, *to;
  // The query of the last list opened.
  const quick_query& query() const { return q_; }

 private:
  void only(std::initializer_list<QWidget*> shown);
  void open_list();

  table::session& s_;
  quick_query q_;
  std::vector<QWidget*> boxes_;
};

class zoomvou : public platform::form {
  Q_OBJECT

 public:
  zoomvou(platform::program& prog, table::session& s, QWidget* parent = nullptr);

  QLineEdit *from, *to;
  QRadioButton *all, *cash, *journal, *sale;
  QPushButton *view, *close;
  const quick_query& query() const { return q_; }

 private:
  bool date_left(QLineEdit* box, bool is_to);

  table::session& s_;
  quick_query q_;
};

}  // namespace vemo::entry
