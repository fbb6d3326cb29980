#pragma once
// `pickup` "Route Wise Pickup Report": one day (defaults D, checks 4 on both
// boxes), the route from the agent popup (Alt+S, the label beside it showing
// the route), "PartyWise-Item Wise" or "Item Wise-Party Wise", "Legal Page"
// (picksal2, else picksale) and the tick-box outputs; "Print Preview" enabled
// once a route is chosen, refusing more than one day and telling after the
// output how many columns were left out. Modal; stays open after a run.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace vemo::salesreports::analysis {

class pickup_form : public platform::form {
  Q_OBJECT
 public:
  pickup_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  void choose_route();
  void run();
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QLabel* route() const { return route_; }
  QPushButton* selective() const { return selective_; }
  QPushButton* preview() const { return preview_; }
  QRadioButton *party_item, *item_party;
  QCheckBox *legal, *pdf, *xls;

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_;
  QLabel* route_;
  QPushButton *selective_, *preview_, *close_;
};

}  // namespace vemo::salesreports::analysis
