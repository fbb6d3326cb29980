/*
 * Offers the names from natures() as a pick list and uses the chosen index on that same table, so
 * both must keep one order.
 */
#include "masters/forms/nature.h"

#include "platform/forms/choice_list.h"

namespace vemo::masters {

std::optional<nature> choose_nature(platform::program& prog, std::string_view am_type,
                                    QWidget* parent) {
  std::vector<platform::choice> items;
  for (const nature& n : natures())
    items.push_back(
        {QString::fromUtf8(n.name.data(), static_cast<qsizetype>(n.name.size())), n.key});
  // Bars count from 1 and list indexes from 0, so bar 1 becomes index 0.
  platform::choice_list list(prog, "B-Sheet Category", std::move(items),
                             preselected_bar(am_type) - 1, parent);
  std::optional<int> i = list.choose();
  if (!i) return std::nullopt;
  return natures()[static_cast<size_t>(*i)];
}

}  // namespace vemo::masters
