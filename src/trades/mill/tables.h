#pragma once
// The rice mill's tables as the screens and lists read them: the next party
// code and pass or entry number, rows by their tags, the names shown beside a
// code, the largest value a column holds, and whether a party or a milling
// type is named by a pass or an entry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/decimal.h"
#include "table/area.h"
#include "table/session.h"

namespace vemo::trades::mill {

// The numbered tables: their number column and the tag over it.
struct numbered {
  const char* table;   // "gatein"
  const char* column;  // "g_no"
  const char* tag;     // "gno"
};
inline constexpr numbered gate_in{"gatein", "g_no", "gno"}, gate_out{"gateout", "g_no", "gno"},
    entries{"milling", "m_no", "mno"};

// Four digits with leading zeros: "0007".
std::string party_code(long long n);
inline constexpr long long last_party_code = 9999;

// The highest numeric value of the live parties' codes plus one.
long long next_party_number(table::area& job_mst);
// The highest number of the live rows plus one (1 for none). Moves the area.
long long next_number(table::area& a, const numbered& t);
// The first live row with the number, other than `besides`; 0 when none.
uint32_t row_of_number(table::area& a, const numbered& t, long long n, uint32_t besides = 0);

// The first live party whose code equals `code` exactly (tag jobcode); 0 when
// the code is empty or none has it.
uint32_t party_row(table::area& job_mst, std::string_view code);
// The first live item of the code (tag item_code); 0 likewise.
uint32_t item_row(table::area& items, std::string_view code);
// The first live milling type of the code in stored order; 0 likewise.
uint32_t type_row(table::area& jobsetup, std::string_view code);

// The names shown beside a code: blank for an empty code or one not on file.
// They do not move the areas.
std::string party_name(table::area& job_mst, std::string_view code);
std::string item_name(table::area& items, std::string_view code);
std::string type_desc(table::area& jobsetup, std::string_view code);

// The largest value an N column of this width and these decimals holds:
// "99.99" for N(5,2), "999999.999" for N(10,3).
base::decimal largest(int width, int decimals);
// "<caption> can be at most <largest>" when `v` does not fit the column
// (positive or negative), else none.
std::optional<std::string> beyond(const table::area& a, std::string_view column,
                                  const base::decimal& v, std::string_view caption);

// Whether a pass (inward or outward) or a milling entry names the party; the
// tables missing from the folder are not looked at.
bool party_in_use(table::session& s, std::string_view code);
// Whether a milling entry names the type.
bool type_in_use(table::session& s, std::string_view type);

// The message of a refused delete of a party or a type.
inline constexpr const char* in_use_message = "Party is used in Gate Pass or Milling";

}  // namespace vemo::trades::mill
