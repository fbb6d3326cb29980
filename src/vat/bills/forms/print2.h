#pragma once
// `print2`, "Multi Tax Invoice Print": the bills of companies that give every
// line its own tax rate, in the frame of `print1` (range, copies, roads, style
// list) with its own styles (2, 3, 4, P2, HF, T1, T2; the text printers P1, PM
// and PL), the summary values of print2_lines.h, and the legends by copy, date
// and tax; no discount tick, WhatsApp or export proforma. Modal; Esc is "Close".
#include "vat/bills/forms/print1.h"

namespace vemo::vat {

class print2 : public print1 {
  Q_OBJECT

 public:
  print2(platform::program& prog, table::session& s, gst::print_outputs out,
         QWidget* parent = nullptr)
      : print1(prog, s, std::move(out), mode::multi, parent) {}
  ~print2() override;
};

}  // namespace vemo::vat
