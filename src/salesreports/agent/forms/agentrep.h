#pragma once
// `agentrep` "Agent Commision Report" (modal): the period (defaults E, checks
// 4), "All" or "Selective" agents (marked with Space in the agent popup, the
// one highlighted at the close too), "Comm.On " the sale amount, the bill
// amount or the bill quantity, "With Item Detail", and the layout agtcomm
// previewed or as \xlsfile\agtcomm.pdf / .xls by the tick boxes.
// `agtsale` "Agent Sale Report" (modal): the period (defaults A, checks 4),
// "All" agents or the one picked in the agent list, "Sale Amt." or "Bill
// Amount", previewed through the layout agtsale.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "salesreports/agent/agentrep.h"
#include "salesreports/frame/period.h"
#include "table/session.h"

namespace vemo::salesreports::agent {

inline constexpr const char* agent_popup_title = "List of Agent (For Multi-Select Press Space) ";

// The period and the agent choice the agent report forms share.
class agent_period_form : public platform::form {
 public:
  // 2 all agents, 1 the marked or picked ones.
  int choice() const { return choice_; }
  QLineEdit* from() const { return from_; }
  QLineEdit* to() const { return to_; }

 protected:
  agent_period_form(platform::program& prog, table::session& s, output::report_outputs out,
                    QWidget* parent);
  // The period shown with defaults `d` and checked when left; Selective runs
  // `pick`, All takes every agent, Preview runs `run`, Close closes; the focus
  // on From.
  void wire(frame::defaults d, QAbstractButton* selective, QAbstractButton* all,
            QPushButton* preview, QPushButton* close_button, std::function<void()> pick,
            std::function<void()> run);

  table::session& s_;
  output::report_outputs out_;
  QLineEdit *from_ = nullptr, *to_ = nullptr;
  int choice_ = 2;
};

// With `hypo`, the hypothecation report "Hypothication Report": the same
// period and financier popup ("Hypo. A/c"), no basis and no item detail, the
// layout hyporep to \xlsfile\hyporepo.pdf or \xlsfile\hyporep.xls.
class agentrep_form : public agent_period_form {
  Q_OBJECT
 public:
  agentrep_form(platform::program& prog, table::session& s, output::report_outputs out,
                bool hypo = false, QWidget* parent = nullptr);
  void selective_agents();
  void run();
  QRadioButton *all, *selective, *sale_amt, *bill_amount, *bill_qty;
  QCheckBox *item_detail, *pdf, *excel;
  QPushButton *preview, *close_button;

 private:
  bool hypo_;
};

class agtsale_form : public agent_period_form {
  Q_OBJECT
 public:
  agtsale_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  void selective_agent();
  void run();
  const std::string& agtcode() const { return agtcode_; }
  QRadioButton *all, *selective, *sale_amt, *bill_amount;
  QPushButton *preview, *close_button;

 private:
  std::string agtcode_;
};

// `agtcomm` "Agent Commision Report" (modal) of the VAT billing menu: the
// period (defaults D, checks 4), "Selective" (the agent list, then agents by
// name) or "All" agents, "Pdf Export" and "Excel Export" (both: PDF first) of
// the layout agtcomm1 over the commission on the bills' weight.
class agtcomm_form : public agent_period_form {
  Q_OBJECT
 public:
  agtcomm_form(platform::program& prog, table::session& s, output::report_outputs out,
               QWidget* parent = nullptr);
  void selective_agent();
  void run();
  const std::string& agtcode() const { return agtcode_; }
  QPushButton *selective, *all, *preview, *close_button;
  QCheckBox *pdf, *excel;

 private:
  bool by_name_ = false;
  std::string agtcode_;
};

}  // namespace vemo::salesreports::agent
