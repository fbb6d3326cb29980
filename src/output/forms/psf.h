#pragma once
// The print option dialogs of the report-engine outputs. Each button sets the
// caller's variable and closes; Esc is "Close"; the window's close box sets
// nothing, so the caller's starting value stands.
//   psf     "Print Options":     Preview 1, PDF 2, Email 3, Excel 4, Close 0
//   prnpsf  "Print Options":     Preview 1, PDF 2, Excel 3, MS Word 4, Close 0
//   actpsf  "Preview-PDF-Excel": Preview "S", PDF "D", Excel "E", Close "X"
// In psf, "Email" and "Excel" both mark E; Alt+E reaches "Email".
#include <memory>
#include <string>

#include "platform/forms/form.h"

namespace Ui {
class psf;
class prnpsf;
class actpsf;
}  // namespace Ui

namespace vemo::output {

class psf : public platform::form {
  Q_OBJECT
 public:
  psf(platform::program& prog, int& choice, QWidget* parent = nullptr);
  ~psf() override;
  Ui::psf& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::psf> ui_;
};

class prnpsf : public platform::form {
  Q_OBJECT
 public:
  prnpsf(platform::program& prog, int& choice, QWidget* parent = nullptr);
  ~prnpsf() override;
  Ui::prnpsf& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::prnpsf> ui_;
};

class actpsf : public platform::form {
  Q_OBJECT
 public:
  actpsf(platform::program& prog, std::string& choice, QWidget* parent = nullptr);
  ~actpsf() override;
  Ui::actpsf& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::actpsf> ui_;
};

// F4 of the GST sale bill form: `pdfscr` on, then Alt+P and Alt+S into the
// keyboard buffer (the bill form's "Print", then the print form's "Screen").
void pdfprn(platform::program& prog);

}  // namespace vemo::output
