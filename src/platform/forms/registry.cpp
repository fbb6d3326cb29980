/*
 * Looks up registered entries by name and runs the life of the forms they make, from showing to
 * deletion. Opening by text goes through find() to the entry's open_by_text(), which for a form
 * comes back to show(). There isModal() decides the path: a modal form is finished and deleted
 * before show() returns, a modeless one is left to delete itself.
 */
#include "platform/forms/registry.h"

#include <QPointer>

#include "platform/forms/form.h"

namespace vemo::platform {

// Replacing an entry drops only the map's reference, so one that is running stays alive through
// the pointer find() gave out.
void registry::put(std::string_view n, std::shared_ptr<const entry> e) {
  auto it = entries_.find(n);
  if (it == entries_.end())
    entries_.emplace(std::string(n), std::move(e));
  else
    it->second = std::move(e);
}

void registry::remove(std::string_view n) {
  auto it = entries_.find(n);
  if (it != entries_.end()) entries_.erase(it);
}

bool registry::has(std::string_view n) const { return entries_.find(n) != entries_.end(); }

std::shared_ptr<const registry::entry> registry::find(std::string_view n) const {
  auto it = entries_.find(n);
  if (it == entries_.end())
    throw std::invalid_argument("\"" + std::string(n) + "\" is not available");
  return it->second;
}

void registry::other_types(std::string_view n) {
  throw std::logic_error("\"" + std::string(n) +
                         "\" is registered with other argument or result types");
}

void registry::takes_arguments(std::string_view n) {
  throw std::invalid_argument("\"" + std::string(n) +
                              "\" takes arguments: open it by its typed name");
}

form* registry::open(std::string_view n, QWidget* caller) const {
  std::shared_ptr<const entry> e = find(n);
  return e->open_by_text(*this, n, caller);
}

std::vector<std::string> registry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, e] : entries_) out.push_back(n);
  return out;
}

form* registry::make_default(std::string_view n) const { return find(n)->make_default(*this); }

void registry::keep_with(form* f, std::function<void()> release) {
  // Without a form no destroyed signal would ever come, so the slot is released at once.
  if (!f) {
    release();
    return;
  }
  QObject::connect(f, &QObject::destroyed, [release = std::move(release)] { release(); });
}

namespace {

// The window a form opened from `caller` goes in front of.
QWidget* owner_of(QWidget* caller) { return caller ? caller->window() : nullptr; }

void to_front(QWidget* w) {
  w->raise();
  w->activateWindow();
}

}  // namespace

form* registry::show(form* f, QWidget* caller, bool gives_result) const {
  QPointer<QWidget> owner = owner_of(caller);
  // Parented to its caller's window, a form stays in front of it and takes the
  // keyboard, also while that window is modal.
  if (owner && !f->parent()) f->setParent(owner, f->windowFlags() | Qt::Window);
  if (!f->isModal()) {
    // The result slot is a local of typed_entry::call() and would be gone while a modeless form
    // could still write to it.
    if (gives_result) {
      delete f;
      throw std::logic_error("A form that gives a result must be modal");
    }
    f->setAttribute(Qt::WA_DeleteOnClose);
    if (owner)
      QObject::connect(f, &QObject::destroyed, owner, [owner] {
        if (owner && owner->isVisible()) to_front(owner);
      });
    f->launch();
    to_front(f);
    return f;
  }
  // The form may already be deleted when launch() returns; the pointer is then null and the delete
  // does nothing.
  QPointer<form> alive(f);
  f->launch();
  delete alive.data();
  if (owner && owner->isVisible()) to_front(owner);
  return nullptr;
}

}  // namespace vemo::platform
