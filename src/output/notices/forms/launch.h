#pragma once
// Shows a modal form made here in front of its caller's window until it closes,
// then deletes it.
#include <QPointer>
#include <QWidget>

namespace vemo::output::notices {

template <class F>
void launch_modal(F* f, QWidget* caller) {
  if (caller) f->setParent(caller->window(), f->windowFlags() | Qt::Window);
  QPointer<F> alive(f);
  f->launch();
  delete alive.data();
}

}  // namespace vemo::output::notices
