#include "salesreports/agent/forms/agent_popup.h"

#include <vector>

#include "data/open.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"

namespace vemo::salesreports::agent {

std::optional<uint32_t> agent_popup(platform::form& f, table::session& s, const char* title) {
  table::area* agt = s.find("agtmst");
  if (!agt) agt = data::open_if_exists(s, "agtmst");
  if (!agt) return std::nullopt;
  agt->clear_filter();
  data::set_order(*agt, "agt_name");
  std::vector<uint32_t> rows;
  std::vector<platform::choice> names;
  agt->scan([&](table::area& a) {
    rows.push_back(a.recno());
    names.push_back({platform::shown(a.text("agt_name"), a)});
  });
  if (rows.empty()) return std::nullopt;
  platform::choice_list list(f.prog(), title, names, 0, &f);
  list.choose();
  const int at = list.highlighted();
  if (at < 0 || at >= static_cast<int>(rows.size())) return std::nullopt;
  agt->go(rows[static_cast<size_t>(at)]);
  return rows[static_cast<size_t>(at)];
}

}  // namespace vemo::salesreports::agent
