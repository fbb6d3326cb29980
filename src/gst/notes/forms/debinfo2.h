#pragma once
// `debinfo2` "Purchase Calculation": the totals form of a purchase-side note. At
// opening it drops the lines of quantity 0 from `purtmp` and works the taxes by
// purchase type, the rate table, the charges proposed and the round-off
// (debit_totals.h); leaving a charge, the discount, TCS, extra cess or R/Off box
// works the net again, leaving "GST%" the GST on freight first. "Save Only" posts
// the note through debpost2 and closes; a refused save shows its message and the
// form stays open. "Cancel" (Esc) closes without posting. The note given is the
// note worked on: it holds the figures at saving.
#include <functional>
#include <memory>

#include "gst/notes/debit_note.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class debinfo2;
}

namespace vemo::platform {
class area_rows;
class grid;
}  // namespace vemo::platform

namespace vemo::gst::notes {

class debinfo2 : public platform::form {
  Q_OBJECT

 public:
  // `purtmp`, `prmst` (on the note, for a modify; past its last row for a new
  // one) and the masters are open in `s`.
  debinfo2(platform::program& prog, table::session& s, purchase_note& note,
           QWidget* parent = nullptr);
  ~debinfo2() override;

  Ui::debinfo2& ui() { return *ui_; }
  // The figures as the boxes hold them.
  debit_totals figures();
  bool saved() const { return saved_; }
  void set_calculator(std::function<void()> start) { calculator_ = std::move(start); }

  void save_only();
  void recalculate();
  void freight_rate();
  bool itc_left();
  void transport_left();
  void agent_left();
  void ship_to_left();

 private:
  void show_figures();
  bool reverse() const;

  table::session& s_;
  purchase_note& note_;
  std::unique_ptr<Ui::debinfo2> ui_;
  platform::binder fields_;
  base::codepage cp_;
  platform::area_rows* rates_ = nullptr;
  platform::grid* grid_ = nullptr;
  bool saved_ = false;
  std::function<void()> calculator_;
};

}  // namespace vemo::gst::notes
