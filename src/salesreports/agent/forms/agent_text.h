#pragma once
// The option forms of the agent text reports (modal): "Agent " "Selective"
// (the agent popup by name) or "All", the period (defaults A, checks 5), the
// report's tick box and, for the bag return report, "Party" "Selective" (the
// account list) or "All"; "Screen" and "Print" run the report and keep the
// form open.
//   agtrep2 "Agent  Party List" without a period;
//   agtrep3 "Agent Bag Commision Report" with "Calculate Commision";
//   agtrep4 "Agent Sale Report" with "Show Item Detail";
//   agtrep5 "Agent Adjustment Report", agtrep6 "Agent Discount Report";
//   agtrep7 "Agent Bag Return Report" with the party.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "platform/forms/form.h"
#include "salesreports/agent/text_reports.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

enum class agent_text { agtrep2, agtrep3, agtrep4, agtrep5, agtrep6, agtrep7 };

class agent_text_form : public platform::form {
  Q_OBJECT
 public:
  agent_text_form(platform::program& prog, table::session& s, agent_text kind,
                  QWidget* parent = nullptr);
  void selective_agent();
  void selective_party();
  void run(bool screen);
  const agent_text_request& request() const { return r_; }
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QRadioButton *all, *selective, *party_all = nullptr, *party_selective = nullptr;
  QCheckBox* tick = nullptr;
  QPushButton *screen, *print, *close_button;

 private:
  table::session& s_;
  agent_text kind_;
  QLineEdit *from_, *to_;
  agent_text_request r_;
};

}  // namespace vemo::salesreports::agent
