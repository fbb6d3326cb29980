#pragma once
// The search of saved voucher lines: the result list qcqry, the Quick Find form
// (by amount, narration or period) and the Zoom In Voucher form (by period and
// voucher type). Enter on a line of the list opens its voucher in voucher entry;
// the list comes back when that form closes. The layouts are the .ui files of
// the same names; they edit no line (the line dialogs' base without a cursor).
#include <QLineEdit>
#include <QTableWidget>
#include <vector>

#include "entry/vouqry.h"
#include "platform/forms/line_dialog.h"
#include "table/session.h"

namespace Ui {
class qcqry;
class qcfind;
class zoomvou;
}  // namespace Ui

namespace vemo::entry {

class qcqry : public platform::line_dialog_of<Ui::qcqry> {
  Q_OBJECT

 public:
  qcqry(platform::program& prog, table::session& s, const quick_query& q,
        QWidget* parent = nullptr);

  QTableWidget* list() const;
  const std::vector<found_line>& lines() const { return lines_; }
  // Opens the voucher of row `r` in voucher entry; the list is shown again after.
  void open_row(int r);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void current_changed(int r);

  table::session& s_;
  std::vector<found_line> lines_;
};

class qcfind : public platform::line_dialog_of<Ui::qcfind> {
  Q_OBJECT

 public:
  qcfind(platform::program& prog, table::session& s, QWidget* parent = nullptr);

  // The query of the last list opened.
  const quick_query& query() const { return q_; }

 private:
  void only(std::initializer_list<QWidget*> shown);
  void open_list();
  // "A/c Code" left with Enter: the account picked from the typed name, and
  // its statement over the year.
  void account_statement();

  table::session& s_;
  quick_query q_;
  std::vector<QWidget*> boxes_;
};

class zoomvou : public platform::line_dialog_of<Ui::zoomvou> {
  Q_OBJECT

 public:
  zoomvou(platform::program& prog, table::session& s, QWidget* parent = nullptr);

  const quick_query& query() const { return q_; }

 private:
  bool date_left(QLineEdit* box, bool is_to);

  table::session& s_;
  quick_query q_;
};

}  // namespace vemo::entry
