#pragma once
// The two kinds of rights gates and the administrator check. A right holds one
// character; each gate keeps its own way of reading a blank or another value.
#include <string_view>

namespace vemo::runtime {

struct context;

// A gate that asks for "Y": anything else, blank included, refuses.
inline bool granted(std::string_view right) { return right == "Y"; }
// A gate that refuses on "N": anything else, blank included, allows.
inline bool not_refused(std::string_view right) { return right != "N"; }

// The administrator is the user named exactly "ADMINISTRATOR" (surrounding blanks
// aside; case counts, and a longer name is another user).
bool is_administrator(const context& ctx);

}  // namespace vemo::runtime
