/*
 * Builds a modal list from captions and targets, runs the picked entry's optional step and opens
 * its target. The registry is asked again each time the list is built.
 */
#include "startup/billing/forms/popup.h"

#include "platform/forms/registry.h"
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>


namespace vemo::startup {

std::vector<platform::choice> popup_items(platform::program& prog,
                                          const std::vector<popup_choice>& choices) {
  std::vector<platform::choice> items;
  for (const auto& c : choices) items.push_back({c.caption, 0, prog.forms().has(c.target)});
  return items;
}

void pop_up(platform::program& prog, QWidget* caller, const std::vector<popup_choice>& choices) {
  std::optional<int> chosen;
  {
    // The inner block destroys the list before the chosen form opens; its index counts in choices,
    // because popup_items keeps every entry in order.
    platform::choice_list p(prog, QString(), popup_items(prog, choices), 0, caller);
    chosen = p.pop_under(caller);
  }
  if (!chosen) return;
  const popup_choice& c = choices[static_cast<size_t>(*chosen)];
  if (c.before) c.before();
  prog.forms().open(c.target, caller);
}

}  // namespace vemo::startup
