/*
 * Builds the row conditions that tie accounts to agents, and reads and writes the agent table
 * itself. Conditions are only returned here, for the caller to set on an area. The look-ups change
 * the order and position of `agtmst` and `billmst`, whereas drawing a code puts the position back.
 * A new agent's code is drawn and its row appended under one header lock.
 */
#include "masters/agents.h"

#include <algorithm>
#include <cstdlib>

#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"

namespace vemo::masters {

using base::alltrim;
using base::rtrim;
using table::value;

bool is_party(const table::area& act) {
  const std::string t = rtrim(act.get("am_type").text());
  return t == "1004" || t == "0602";
}

// The condition holds its own trimmed copy of the code, so it stays valid after the argument is
// gone.
table::condition linked_rows(const std::string& code) {
  const std::string c = alltrim(code);
  if (c.empty()) return table::condition([](const table::area& a) { return is_party(a); });
  return table::condition(
      [c](const table::area& a) { return alltrim(a.get("am_agcode").text()) == c; });
}

std::string limit_choice::heading() const {
  switch (by) {
    case agent:
      return "AGENT : " + alltrim(name);
    case group:
      return "GROUP : " + alltrim(name);
    case all:
      break;
  }
  return "ALL ACCOUNTS";
}

// An agent choice with an empty code selects the accounts whose agent code is blank, unlike
// linked_rows, where an empty code means every party.
table::condition limit_rows(const limit_choice& c) {
  switch (c.by) {
    case limit_choice::agent: {
      const std::string code = alltrim(c.code);
      return table::condition(
          [code](const table::area& a) { return alltrim(a.get("am_agcode").text()) == code; });
    }
    case limit_choice::group: {
      const std::string g = alltrim(c.name);
      return table::condition(
          [g](const table::area& a) { return alltrim(a.get("am_grp").text()) == g; });
    }
    case limit_choice::all:
      break;
  }
  return linked_rows("");
}

std::optional<agent> find_agent(table::session& s, const std::string& code) {
  const std::string c = alltrim(code);
  if (c.empty()) return std::nullopt;
  table::area& ag = data::open(s, "agtmst");
  data::set_order(ag, "agt_code");
  // The row found is compared over the whole code, so a longer code is not taken for the agent of
  // its first four characters.
  if (!ag.seek(value(base::padr(c, 4))) || alltrim(ag.get("agt_code").text()) != c)
    return std::nullopt;
  return agent{rtrim(ag.get("agt_code").text()), rtrim(ag.get("agt_name").text())};
}

std::vector<agent> agents_by_name(table::session& s) {
  table::area& ag = data::open(s, "agtmst");
  data::set_order(ag, "agt_name");
  std::vector<agent> out;
  ag.scan([&](table::area& a) {
    out.push_back({rtrim(a.get("agt_code").text()), rtrim(a.get("agt_name").text())});
  });
  return out;
}

std::string agent_line(const agent& a) {
  return base::padr(a.name, 35) + " | " + base::padr(a.code, 15);
}

// Codes "0007" and "0042" give "0043": gaps are not filled, and a code without leading digits
// counts as 0. The scan follows the area's filter, so the area must come unfiltered for the
// highest code to be seen.
std::optional<std::string> next_agent_code(table::area& agtmst) {
  long top = 0;
  const uint32_t at = agtmst.eof() ? 0 : agtmst.recno();
  agtmst.scan([&](table::area& a) {
    top = std::max(top, std::atol(alltrim(a.get("agt_code").text()).c_str()));
  });
  if (at) agtmst.go(at);
  if (top >= 9999) return std::nullopt;
  return base::padl(std::to_string(top + 1), 4, '0');
}

std::string save_agent(table::area& agtmst, table::changes fields, bool adding) {
  if (!adding) {
    agtmst.replace(fields);
    return rtrim(agtmst.get("agt_code").text());
  }
  // The destructor releases the lock on every way out, including the throw when no code is left.
  struct hold {
    table::area& a;
    explicit hold(table::area& t) : a(t) { a.lock_header(); }
    ~hold() { a.data().unlock_header(); }
    hold(const hold&) = delete;
    hold& operator=(const hold&) = delete;
  } held(agtmst);
  const std::optional<std::string> code = next_agent_code(agtmst);
  if (!code) throw base::failure(agent_codes_full);
  // Any code the caller passed is dropped, so the row carries the drawn one once.
  std::erase_if(fields, [](const auto& c) { return c.first == "agt_code"; });
  fields.push_back({"agt_code", value(*code)});
  agtmst.append(fields);
  return *code;
}

uint32_t bill_of_agent(table::session& s, const std::string& code) {
  table::area* b = data::open_if_exists(s, "billmst");
  if (!b) return 0;
  const std::string c = base::padr(alltrim(code), 4);
  data::set_order(*b, "imagt");
  // The row after the seek is checked again, as the seek may stop on another agent's bill.
  b->seek(value(c), true);
  if (b->eof() || b->get("im_agcode").text() != c) return 0;
  return b->recno();
}

}  // namespace vemo::masters
