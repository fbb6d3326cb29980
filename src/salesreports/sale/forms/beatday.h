#pragma once
// `beatwise` "Beat Wise Sale Report": the period (today to today, checks of
// the year on From and the range on To), "Select Salesman" (the popup
// "Salesman List "), "Beat Day", "Credit", "Cash" or "Both" and "Preview",
// enabled once a salesman is chosen. `daysale` "Day Wise Sale": the period
// (defaults A, checks 4), "Print Preview" refusing more than 31 days. Both
// preview the layout of their name; modal; stay open after a run.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/sale/beatday.h"
#include "table/session.h"

namespace vemo::salesreports::sale {

class beatwise_form : public platform::form {
  Q_OBJECT
 public:
  beatwise_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
  void choose_salesman();
  void run();
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QLineEdit* salesman() const { return salesman_; }
  QLineEdit* beat_day() const { return tday_; }
  QPushButton* select() const { return select_; }
  QPushButton* preview() const { return preview_; }
  QRadioButton *credit, *cash, *both;

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_, *salesman_, *tday_;
  QPushButton *select_, *preview_, *close_;
  std::string slcode_;
};

class daysale_form : public platform::form {
  Q_OBJECT
 public:
  daysale_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  void run();
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_;
  QPushButton *print_, *close_;
};

}  // namespace vemo::salesreports::sale
