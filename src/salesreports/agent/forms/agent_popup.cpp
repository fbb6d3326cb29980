/*
 * Scans agtmst by agent name into two parallel vectors, record numbers and shown names, so that
 * the entry chosen in the list leads back to its record.
 */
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
  const std::optional<uint32_t> row = platform::taken(list.choose(), rows);
  // The scan moved the record pointer, so it is set again; agent_text_form reads the code from
  // this row.
  if (row) agt->go(*row);
  return row;
}

}  // namespace vemo::salesreports::agent
