#pragma once
// The totals forms of the VAT sale return: `retinfo1` "Invoice Return
// Calculation" (one tax rate) and `retinfo2` "Multi Tax Sale Return
// Calculation" (a rate per line, with the read-only grid of `taxcalc`). Both
// are the bill's totals form over the same fields, shaped for the return: the
// opening and recalculations of vat/salereturns/retinfo.h, "Print&Save" and
// "Save Only" storing through `retpost1`/`retpost2` (a refusal leaves the form
// open with its values; "Print&Save" then opens `rprint1`/`rprint2` when
// registered), "Cancel" (also Esc) closing without saving. The return comes
// back with the number it was stored under in `IM_NUM`. Its "Agent" field
// (after the notes) takes a code, or an agent from `agtlst` by the nearest
// name, and the posting stores the code shown.
#include <memory>

#include "platform/forms/area_rows.h"
#include "vat/bills/forms/invinfo1.h"
#include "vat/salereturns/retinfo.h"

class QLineEdit;

namespace vemo::vat {

class retinfo : public invinfo1 {
  Q_OBJECT

 public:
  // `multi`: the rate-per-line form. `tmpbill`, srmst (on the return being
  // changed) and the masters are open in `s`.
  retinfo(platform::program& prog, table::session& s, vat_bill& ret, bool multi,
          QWidget* parent = nullptr);
  ~retinfo() override;

  const retinfo_record& return_record() const { return rr_; }
  void exit_without_save() override;
  // The agent's code and name fields.
  QLineEdit* agent_code() const { return agtcode_; }
  QLineEdit* agent_name() const { return agtnm_; }
  // The Agent field left: an empty code does nothing.
  void agent_left();

 protected:
  void recalc(calc_field f) override;
  void post() override;
  std::string_view print_name() const override;

 private:
  void shape_single(const retinfo_opening& o);
  void shape_multi();
  void add_agent();

  bool multi_;
  retinfo_record rr_;
  std::unique_ptr<platform::area_rows> rates_;
  QLineEdit* agtcode_ = nullptr;
  QLineEdit* agtnm_ = nullptr;
};

}  // namespace vemo::vat
