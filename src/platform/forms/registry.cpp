#include "platform/forms/registry.h"

#include <QPointer>
#include <stdexcept>

#include "platform/forms/form.h"

namespace vemo::platform {

void registry::add_form(std::string name, form_factory make) {
  entries_[std::move(name)] = {std::move(make), {}};
}

void registry::add_routine(std::string name, routine run) {
  entries_[std::move(name)] = {{}, std::move(run)};
}

bool registry::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

form* registry::open(std::string_view name, QWidget* caller, const args& a) const {
  auto it = entries_.find(name);
  if (it == entries_.end())
    throw std::invalid_argument("\"" + std::string(name) + "\" is not available");
  entry e = it->second;  // a copy: the entry may re-register names while it runs
  if (e.run) {
    e.run(prog_, caller, a);
    return nullptr;
  }
  form* f = e.make(prog_, a);
  if (!f->isModal()) {
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->launch();
    return f;
  }
  QPointer<form> alive(f);
  if (caller && !f->parent()) f->setParent(caller, f->windowFlags());
  f->launch();
  delete alive.data();
  return nullptr;
}

}  // namespace vemo::platform
