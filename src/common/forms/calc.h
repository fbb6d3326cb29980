#pragma once
// The calculators. `calc` "Vemo+ Evaluator": the value of the expression typed
// beside "Values" is shown live beside "Result"; "Close" (also Esc) sets
// `evalval` to it (0 when blank) and `calcval` to the trimmed text. Opening
// sets `evalval` to 0. `textile` "Meter Calculation" does the same for the
// length text of the current line of `tmpbill`, and "Close & Save" (also Esc)
// keeps a total other than 0 as the line's quantity with the length text.
#include <memory>

#include "common/evaluator.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class calc;
class textile;
}  // namespace Ui

namespace vemo::common {

class calc : public platform::form {
  Q_OBJECT

 public:
  explicit calc(platform::program& prog, QWidget* parent = nullptr);
  ~calc() override;
  Ui::calc& ui() { return *ui_; }

  void close_calc();  // "Close", Esc

 private:
  std::unique_ptr<Ui::calc> ui_;
  live_eval eval_;
};

// Not bound: its box is the evaluator's input; the total is kept as the line's quantity.
class textile : public platform::form {
  Q_OBJECT

 public:
  // Throws table_error when `tmpbill` is not open or has no current line.
  textile(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~textile() override;
  Ui::textile& ui() { return *ui_; }

  void close_save();  // "Close & Save", Esc

 private:
  table::area& line_;
  std::unique_ptr<Ui::textile> ui_;
  live_eval eval_;
};

}  // namespace vemo::common
