#pragma once
// Agents and the parties linked to them: the rows of the link and credit-limit
// grids, the agents' pick-list lines, the agent master's next code and its
// delete check.
//
// Parties are the Sundry Debtors ("1004") and Sundry Creditors ("0602").
// Agent codes are four digits with leading zeros in `agtmst.agt_code`.
#include <optional>
#include <string>
#include <vector>

#include "table/area.h"
#include "table/session.h"

namespace vemo::masters {

inline constexpr const char* agent_codes_full = "Agent codes are used up to 9999";
inline constexpr const char* agent_code_changed = "Agent Code Changed to ";
inline constexpr const char* agent_used_on_bill = "This Account Used in Invoice Hence Not Deleted";

bool is_party(const table::area& act);

// The rows of `agtlink`: with an empty code every party, else every account
// (any nature) whose `am_agcode` equals `code`.
table::condition linked_rows(const std::string& code);

// The rows of `ptylimit`.
struct limit_choice {
  enum kind { all, agent, group } by = all;
  std::string code;             // the agent's code (agent)
  std::string name;             // the agent's name (agent) or the group name (group)
  std::string heading() const;  // "ALL ACCOUNTS", "AGENT : ..." or "GROUP : ..."
};
table::condition limit_rows(const limit_choice& c);

struct agent {
  std::string code, name;  // right-trimmed
};
// The agent of `code` by the tag agt_code, or nullopt (also for an empty code).
std::optional<agent> find_agent(table::session& s, const std::string& code);
// Every agent in name order, and its pick-list line: the name in 35, " | ",
// the code in 15.
std::vector<agent> agents_by_name(table::session& s);
std::string agent_line(const agent& a);

// party_groups (the group names of gp_mast) is in actinfo.h.

// The code after the highest numeric code of `agtmst` ("0000" counts 0),
// four digits; nullopt past 9999.
std::optional<std::string> next_agent_code(table::area& agtmst);

// Writes an agent: a new row with the next code taken again under the append
// lock (`adding`), or the current row in place. Returns the code written.
// Throws base::failure with agent_codes_full when no code is left.
std::string save_agent(table::area& agtmst, table::changes fields, bool adding);

// The record number of the first sales bill (`billmst`, every kind and series)
// whose `im_agcode` is `code`, by the tag imagt; 0 when none.
uint32_t bill_of_agent(table::session& s, const std::string& code);

}  // namespace vemo::masters
