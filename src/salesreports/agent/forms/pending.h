#pragma once
// `agtbill` "Agent Wise Pending Payment" (modal): the period (defaults A,
// checks 4), the agent from the "Agent Master" popup, the collection day
// from its popup of days whenever the field is left, and the tick-box
// outputs of the layout agtbill.
// `ptyagt` "Party Wise Agent Wise Report" (modal): the period (defaults D,
// checks 4), "Party" and "Agent" each "All" or "Selective", and the tick-box
// outputs of the layout ptyagt.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/agent/pending.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

inline constexpr const char* agent_master_title = "Agent Master";

class agtbill_form : public platform::form {
  Q_OBJECT
 public:
  agtbill_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  void selective_agent();
  // The popup of days; false never (the field is left).
  void day_left();
  void run();
  const std::string& agtcode() const { return agtcode_; }
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QLineEdit* colday;
  QLabel* agent_name;
  QCheckBox *pdf, *excel;
  QPushButton *selective, *preview, *close_button;

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_;
  std::string agtcode_;
};

class ptyagt_form : public platform::form {
  Q_OBJECT
 public:
  ptyagt_form(platform::program& prog, table::session& s, output::report_outputs out,
              QWidget* parent = nullptr);
  void selective_party();
  void selective_agent();
  void run();
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }
  QRadioButton *party_all, *party_selective, *agent_all, *agent_selective;
  QCheckBox *pdf, *excel;
  QPushButton *preview, *close_button;

 private:
  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_, *to_;
  std::string actcd_, agtcd_;
};

}  // namespace vemo::salesreports::agent
