/*
 * Turns the caller's values into one row keyed by upper-case column name and adds the search key.
 * That row is appended under a freshly drawn code or gathered into the row found by code. The
 * audit step runs last, once the account row is written; both failure exits tell the user
 * themselves and return before any write.
 */
#include "masters/account_save.h"

#include <optional>

#include "base/text.h"
#include "masters/account.h"

namespace vemo::masters {

using table::value;

namespace {

// A column that is missing or not text gives an empty string. The lookup needs upper-case names,
// as the row is keyed that way.
std::string text_of(const table::row& values, const char* name) {
  auto it = values.find(name);
  return it != values.end() && it->second.type() == value::kind::text ? it->second.text()
                                                                      : std::string();
}

}  // namespace

std::optional<saved_account> save_account(table::session& s, table::area& actmst,
                                          const runtime::context& ctx, runtime::messages& msg,
                                          const table::row& values, bool add,
                                          const std::string& code) {
  actmst.clear_filter();
  actmst.set_order("act_code");
  table::row row;
  for (const auto& [name, v] : values)
    if (actmst.column(name) >= 0) row[base::upper(name)] = v;
  const std::string name = text_of(row, "AM_NAME");
  if (actmst.column("am_ptynew") >= 0) row["AM_PTYNEW"] = value(data::search_key(name));
  // An append gets the drawn code instead, and a change leaves the stored code alone.
  row.erase("AM_CODE");
  saved_account out;

  if (add) {
    const std::string prefix = data::act_alpha(s);
    {
      // The code drawn and its row appended under one hold of the header and the tags.
      std::optional<table::append_hold> hold;
      hold.emplace(actmst);
      std::optional<std::string> next = data::propose_code(actmst, prefix);
      if (!next) {
        // Releases the hold first, so it is not kept while the message shows.
        hold.reset();
        msg.alert(data::codes_exhausted, "");
        return std::nullopt;
      }
      out.code = *next;
      out.code_changed = base::alltrim(code) != *next;
      table::changes c;
      c.emplace_back("AM_CODE", value(*next));
      for (const auto& [n, v] : row) c.emplace_back(n, v);
      actmst.append(c);
    }
    if (out.code_changed)
      msg.alert("Code " + base::alltrim(code) + " is already taken",
                "Account saved with Code " + out.code);
  } else {
    out.code = base::alltrim(code);
    // The seek uses four characters: "12" is looked up as "12" and two blanks.
    if (!actmst.seek(value(base::padr(out.code, 4)))) {
      msg.box("Account Not Found", "", runtime::buttons::ok);
      return std::nullopt;
    }
    actmst.gather(row);
  }
  out.audited = write_audit(s, ctx, out.code, base::rtrim(name), add);
  return out;
}

}  // namespace vemo::masters
