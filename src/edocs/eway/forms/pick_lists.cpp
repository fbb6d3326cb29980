/*
 * Shows states or transporters as rows in their source order, so that the row chosen leads
 * straight back to the item it came from.
 */
#include "edocs/eway/forms/pick_lists.h"

#include "base/text.h"
#include "edocs/eway/bulk.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"

namespace vemo::edocs {

std::optional<std::string> pick_state(platform::program& prog, const std::vector<std::string>& states,
                                      QWidget* parent) {
  std::vector<platform::choice> rows;
  for (const auto& r : states) rows.push_back({QString::fromStdString(r)});
  platform::choice_list list(prog, "List of  State (if Not In List Press Escape)", rows, 0, parent);
  // The pick counts from 0 like states; a row 26-Daman & Diu comes back as 26-DAMAN & DIU.
  if (auto pick = list.choose()) return base::upper(states[size_t(*pick)]);
  return std::nullopt;
}

std::optional<std::pair<QString, QString>> pick_transport(platform::program& prog,
                                                          table::session& s, QWidget* parent) {
  const auto found = transporters(s);
  if (found.empty()) return std::nullopt;
  // Needs tpt_mast open in the session once transporters has found rows; its area tells shown how
  // to decode the text.
  table::area& tpt = *s.find("tpt_mast");
  std::vector<platform::choice> rows;
  for (const auto& [n, g] : found) rows.push_back({platform::shown(base::padr(n, 35) + " " + g, tpt)});
  platform::choice_list list(prog, "Transport Name ", rows, 0, parent);
  // Goes back to the separate name and GSTIN, so the padding stays in the list.
  const auto pick = platform::taken(list.choose(), found);
  if (!pick) return std::nullopt;
  return std::pair{platform::shown(pick->first, tpt), platform::shown(pick->second, tpt)};
}

}  // namespace vemo::edocs
