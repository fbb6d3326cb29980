#pragma once
// `crinfo2` "Multi Tax Sale Return Calculation": the totals form of a sale-side
// note. At opening it drops the lines of quantity 0 from `tmpbill` and works the
// tax per rate, cess, TCS and net (invcrtot.h); leaving Packing, Postage,
// Freight/Cartage, Cess Amt. or either TCS box runs invcrtot again. "Save Only"
// and "Print&Save" post the note through crpost2 and close (Print&Save then opens
// the note print when it is registered, and is disabled while it is not); a
// refused save shows its message and the form stays open. "Cancel" (Esc) asks
// first. The note given is the note worked on: it holds the figures at saving.
#include <functional>
#include <memory>

#include "gst/notes/invcrtot.h"
#include "gst/notes/note.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class crinfo2;
}

namespace vemo::platform {
class area_rows;
class grid;
}  // namespace vemo::platform

namespace vemo::gst::notes {

class crinfo2 : public platform::form {
  Q_OBJECT

 public:
  // `tmpbill`, `invsetup` (on the note's sale type), `srmst` (on the note, for a
  // modify) and the masters are open in `s`.
  crinfo2(platform::program& prog, table::session& s, sale_note& note, QWidget* parent = nullptr);
  ~crinfo2() override;

  Ui::crinfo2& ui() { return *ui_; }
  // The figures as the boxes hold them.
  note_totals figures();
  bool saved() const { return saved_; }
  void set_calculator(std::function<void()> start) { calculator_ = std::move(start); }

  void print_save();
  void save_only();
  void cancel();
  void recalculate();
  void transport_entered();
  void agent_left();

 private:
  void show_figures();
  void save(bool print);

  table::session& s_;
  sale_note& note_;
  totals_rules rules_;
  std::unique_ptr<Ui::crinfo2> ui_;
  platform::binder fields_;
  base::codepage cp_;
  platform::area_rows* rates_ = nullptr;
  platform::grid* grid_ = nullptr;
  bool saved_ = false;
  std::function<void()> calculator_;
};

}  // namespace vemo::gst::notes
