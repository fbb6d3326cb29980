#pragma once
// `prnlist` "Sale List": the proformas of a period, for every party ("All") or
// one ("Selective"), highest number first, with their count and totals, in the
// cursor `salelst`. Enter on a row's "Net Amount" chooses it; "Print" opens
// `print3` on the row's proforma. On leaving, ctx.doc.num holds the number
// chosen, or the kind's highest. Changes no table.
#include <memory>

#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class prnlist;
}

namespace vemo::vat {

class prnlist : public platform::form {
  Q_OBJECT

 public:
  prnlist(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~prnlist() override;

  Ui::prnlist& ui() { return *ui_; }
  void all();
  void selective();
  void print_row();
  // Packing List: the packing list of the row's proforma, previewed.
  void packing_row();
  // Enter on a row: its number chosen, the form closed.
  void choose();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build(const std::string& party);
  long row_number() const;

  table::session& s_;
  std::unique_ptr<Ui::prnlist> ui_;
  std::unique_ptr<platform::area_rows> rows_;
  long last_ = 0;
};

}  // namespace vemo::vat
