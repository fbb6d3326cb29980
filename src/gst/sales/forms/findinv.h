#pragma once
// `findinv` "Find Invoice ": puts `billmst` on a bill of the caller's kind and
// series (`vr`, `invsr`) found by number (kind M by its printed number), by a
// line's description or note, or by vehicle, sets `num` and closes; the
// caller then shows the bill on which `billmst` stands. Several results are
// offered in the popup "Invoice List". Close (or Esc) changes nothing.
//
// On a proforma's tables (pro_docs) it is `findpro` "Find Proforma": number and
// description, the vehicle too when asked (the VAT proforma's finder); an entry
// of several that is no document of the kind leaves the table past its last row
// with `num` 0 and closes.
#include <memory>
#include <vector>

#include "gst/sales/findinv.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class findinv;
}

namespace vemo::gst {

class findinv : public platform::form {
  Q_OBJECT

 public:
  findinv(platform::program& prog, table::session& s, const doc_tables& t = sale_docs,
          QWidget* parent = nullptr);
  // `vehicles`: the vehicle search on a proforma's tables as well.
  findinv(platform::program& prog, table::session& s, const doc_tables& t, bool vehicles,
          QWidget* parent = nullptr);
  ~findinv() override;

  Ui::findinv& ui() { return *ui_; }

  // What leaving each box does; false keeps the focus.
  bool number_left();
  bool detail_left();
  bool vehicle_left();

 private:
  // Takes the bill of the popup's (or the only) row; false when refused.
  bool take(const std::vector<found_bill>& rows, bool vehicles);
  void not_found();

  table::session& s_;
  doc_tables docs_;
  std::unique_ptr<Ui::findinv> ui_;
};

}  // namespace vemo::gst
