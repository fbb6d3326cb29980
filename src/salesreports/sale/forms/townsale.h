#pragma once
// `citysale` "City Wise Sale Report" and `statsale` "State Wise Sale Report":
// the period (defaults A, no checks), the full list of towns (states) where
// Enter adds the highlighted name, the chosen list where a click removes one,
// "ADD ALL", "Remove All", "Bill Detail" and "Preview" of the layout of the
// report's name. Modal; stays open after a run.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "output/forms/report_outputs.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/label_button.h"
#include "salesreports/sale/townsale.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

// A list over a cursor: Enter runs `entered` on the highlighted row; the
// arrows only move.
class town_list : public QTableView {
  Q_OBJECT
 public:
  using QTableView::QTableView;
  std::function<void(int row)> entered;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class town_form : public platform::form {
  Q_OBJECT
 public:
  town_form(platform::program& prog, table::session& s, output::report_outputs out,
            town_report kind, QWidget* parent = nullptr);
  ~town_form() override;
  void run();
  void add(int row);
  void remove(int row);
  void add_all();
  void remove_all();
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  town_list* full() const { return full_; }
  town_list* chosen() const { return chosen_; }
  QCheckBox* bill_detail() const { return detail_; }

 private:
  void shown_afresh();
  table::session& s_;
  output::report_outputs out_;
  town_report kind_;
  QLineEdit *from_, *to_;
  town_list *full_, *chosen_;
  platform::area_rows *full_rows_ = nullptr, *chosen_rows_ = nullptr;
  QCheckBox* detail_;
  QPushButton *preview_, *close_;
};

}  // namespace vemo::salesreports::sale
