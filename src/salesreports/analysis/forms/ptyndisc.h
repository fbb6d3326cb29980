#pragma once
// `ptyndisc` "Party Wise Net Disc Report": the period (defaults A, checks 4),
// "Print Preview" of the layout ptyndisc over tmpcomm, or with the boxes
// \xlsfile\ptyndisc.pdf and .xls (both, PDF first). Modal; stays open.
// `frtrep` "Party Wise Freight  Report" is the same form over its own tmpcomm
// (layout and files frtrep), its "To" refused outside the year.
#include <memory>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class ptyndisc;
}

namespace vemo::salesreports::analysis {

// The party-wise reports over tmpcomm that the form runs.
enum class party_report { ptyndisc, frtrep };

class ptyndisc_form : public platform::form {
  Q_OBJECT
 public:
  ptyndisc_form(platform::program& prog, table::session& s, output::report_outputs out,
                QWidget* parent = nullptr);
  ptyndisc_form(platform::program& prog, table::session& s, output::report_outputs out,
                party_report k, QWidget* parent = nullptr);
  ~ptyndisc_form() override;
  Ui::ptyndisc& ui() { return *ui_; }
  void run();

 private:
  bool to_left();
  party_report k_ = party_report::ptyndisc;
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::ptyndisc> ui_;
};

}  // namespace vemo::salesreports::analysis
