#include "output/forms/psf.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vemo::output {

namespace {

// Buttons in a row; the last one is the cancel button.
template <class T>
void buttons(platform::form& f, T& target, std::initializer_list<std::pair<const char*, T>> list) {
  auto* lay = new QHBoxLayout(&f);
  QPushButton* last = nullptr;
  for (const auto& [caption, value] : list) {
    last = new QPushButton(QString::fromUtf8(caption), &f);
    lay->addWidget(last);
    f.on_click(last, [&f, &target, v = value] {
      target = v;
      f.close();
    });
  }
  f.set_cancel(last);
  f.setModal(true);
}

}  // namespace

psf::psf(platform::program& prog, int& choice, QWidget* parent) : form(prog, parent) {
  setWindowTitle(QStringLiteral("Print Options"));
  buttons<int>(*this, choice,
               {{"&Preview", 1}, {"P&DF", 2}, {"&Email", 3}, {"&Excel", 4}, {"&Close", 0}});
}

prnpsf::prnpsf(platform::program& prog, int& choice, QWidget* parent) : form(prog, parent) {
  setWindowTitle(QStringLiteral("Print Options"));
  buttons<int>(*this, choice,
               {{"&Preview", 1}, {"P&DF", 2}, {"&Excel", 3}, {"MS Word", 4}, {"&Close", 0}});
}

actpsf::actpsf(platform::program& prog, std::string& choice, QWidget* parent) : form(prog, parent) {
  setWindowTitle(QStringLiteral("Preview-PDF-Excel"));
  buttons<std::string>(*this, choice,
                       {{"&Preview", "S"}, {"P&DF", "D"}, {"&Excel", "E"}, {"&Close", "X"}});
}

void pdfprn(platform::program& prog) {
  prog.ctx().pdfscr = true;
  prog.keyboard(Qt::ALT | Qt::Key_P);
  prog.keyboard(Qt::ALT | Qt::Key_S);
}

}  // namespace vemo::output
