/*
 * Builds three print option dialogs that differ in their buttons and result values, and queues the
 * keys for printing to screen. Each constructor passes its button list to one shared helper, which
 * writes the choice through a reference, so the caller's variable must outlive the dialog.
 */
#include "output/forms/psf.h"

#include <QPushButton>

#include "ui_actpsf.h"
#include "ui_prnpsf.h"
#include "ui_psf.h"

namespace vemo::output {

namespace {

// Each button sets the caller's variable to its value and closes; the last
// one is the cancel button.
template <class T>
void choices(platform::form& f, T& target, std::initializer_list<std::pair<QPushButton*, T>> list) {
  QPushButton* last = nullptr;
  for (const auto& [button, value] : list) {
    last = button;
    // The value is copied because the list is gone by the time of a click, while the target stays
    // a reference.
    f.on_click(button, [&f, &target, v = value] {
      target = v;
      f.close();
    });
  }
  f.set_cancel(last);
  f.setModal(true);
}

}  // namespace

psf::psf(platform::program& prog, int& choice, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::psf>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  choices<int>(*this, choice,
               {{u.preview, 1}, {u.pdf, 2}, {u.email, 3}, {u.excel, 4}, {u.close, 0}});
}

psf::~psf() = default;

prnpsf::prnpsf(platform::program& prog, int& choice, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::prnpsf>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  // Excel is 3 here but 4 in psf, so the two results cannot be interchanged.
  choices<int>(*this, choice,
               {{u.preview, 1}, {u.pdf, 2}, {u.excel, 3}, {u.ms_word, 4}, {u.close, 0}});
}

prnpsf::~prnpsf() = default;

actpsf::actpsf(platform::program& prog, std::string& choice, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::actpsf>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  choices<std::string>(*this, choice,
                       {{u.preview, "S"}, {u.pdf, "D"}, {u.excel, "E"}, {u.close, "X"}});
}

actpsf::~actpsf() = default;

void pdfprn(platform::program& prog) {
  // Set before the keys are queued, so the flag is already on when they are handled.
  prog.ctx().output.pdfscr = true;
  prog.keyboard(Qt::ALT | Qt::Key_P);
  prog.keyboard(Qt::ALT | Qt::Key_S);
}

}  // namespace vemo::output
