/*
 * Proposes codes for item groups and saves and deletes their records. Adding appends a row under a
 * freshly proposed code, changing seeks the row by its code, and deleting first scans the items
 * for a link. The functions move the row and may change the order or filter of the area they are
 * given, so a caller must not rely on its earlier position.
 */
#include "masters/group.h"

#include "base/text.h"
#include "data/account_code.h"
#include "data/open.h"

namespace vemo::masters {

using table::value;

std::optional<std::string> propose_group_code(table::area& grp) {
  return data::propose_code(grp, "", "group_code", 0);
}

std::optional<std::string> save_group(table::area& grp, runtime::messages& msg,
                                      const table::row& values, bool add, const std::string& code) {
  table::row row;
  for (const auto& [name, v] : values)
    if (grp.column(name) >= 0) row[base::upper(name)] = v;
  // The keys were upper-cased above, so this catches the column in any spelling; a code inside
  // `values` is never written.
  row.erase("GROUP_CODE");
  grp.clear_filter();
  if (add) {
    const bool shared = !grp.data().exclusive();
    // Reading the highest code and appending must happen under one lock, or two users could take
    // the same number. If 0012 was proposed on screen and someone else saved it meanwhile, this
    // save takes 0013 and tells the user.
    if (shared) grp.lock_header();
    std::string taken;
    try {
      std::optional<std::string> next = propose_group_code(grp);
      if (!next) {
        if (shared) grp.data().unlock_header();
        msg.alert(group_codes_exhausted, "");
        return std::nullopt;
      }
      taken = *next;
      table::changes c;
      c.emplace_back("GROUP_CODE", value(taken));
      for (const auto& [n, v] : row) c.emplace_back(n, v);
      grp.append(c);
      if (shared) grp.data().unlock_header();
    } catch (...) {
      // Without this release, an error while proposing or appending would leave the header locked
      // for other users.
      if (shared) grp.data().unlock_header();
      throw;
    }
    if (base::alltrim(code) != taken)
      msg.alert("Group Code " + base::alltrim(code) + " is already taken",
                "Group saved with Code " + taken);
    return taken;
  }
  const std::string c = base::alltrim(code);
  const table::order* was = grp.current_order();
  const std::string keep = was ? was->name() : std::string();
  data::set_order(grp, "group_code");
  const bool found = grp.seek(value(base::padr(c, 4)));
  // Noted before the earlier order is put back, so that go() below does not depend on where that
  // leaves the row.
  const uint32_t at = grp.recno();
  grp.set_order(keep);
  if (!found) {
    msg.box("Group Not Found", "", runtime::buttons::ok);
    return std::nullopt;
  }
  grp.go(at);
  grp.gather(row);
  return c;
}

bool delete_group(table::session& s, table::area& grp, runtime::messages& msg) {
  if (grp.eof()) return false;
  if (!msg.ask("Sure to Delete ")) return false;
  const std::string code = base::alltrim(grp.get("group_code").text());
  table::area* keep = s.current_or_none();
  table::area* items = data::open_if_exists(s, "items");
  // Opening `items` may change the session's current area, so the caller's is selected again.
  if (keep) s.select(keep->alias());
  if (items && items->column("item_grpcd") >= 0) {
    const uint32_t rows = items->reccount();
    const int c = items->column("item_grpcd");
    std::string rec;
    for (uint32_t r = 1; r <= rows; ++r) {
      items->data().load(r, rec);
      // In a DBF record the first byte is the deletion mark; a deleted item does not block its
      // group.
      if (rec[0] == '*') continue;
      const table::field& f = items->layout()[static_cast<size_t>(c)];
      if (base::alltrim(std::string_view(rec).substr(static_cast<size_t>(f.offset),
                                                     static_cast<size_t>(f.len))) == code) {
        msg.box("This Group Link with item Hence No Deletion", "", runtime::buttons::ok);
        return false;
      }
    }
  }
  data::set_order(grp, "group_name");
  grp.delete_row();
  grp.skip(1);
  if (grp.eof()) grp.go_bottom();
  return true;
}

}  // namespace vemo::masters
