#include "masters/account.h"

#include "ledger/document.h"

#include <ctime>

#include "base/text.h"

namespace vemo::masters {

using table::area;
using table::value;

namespace {

// The time of day as "HH:MM:SS".
std::string time_of_day() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char out[9];
  std::strftime(out, sizeof out, "%H:%M:%S", &local);
  return out;
}

}  // namespace

base::decimal signed_amount(const base::decimal& amount, std::string_view side) {
  const base::decimal a = base::abs(amount);
  return base::alltrim(side) == "C" ? -a : a;
}

namespace {

area* selected(table::session& s) { return s.current_or_none(); }

// Whether a live row of `tag` has a key beginning with `key`, whatever the
// exact setting; the area keeps its order and row.
bool tag_names(area& a, table::order& o, const std::string& key) {
  const std::string k = o.seek_key(value(key), false);
  const bool at_eof = a.eof();
  const uint32_t here = a.recno();
  bool hit = false;
  const uint32_t rows = a.reccount();
  for (auto e = o.position(k); e && table::order::matches(*e, k); e = o.next(*e)) {
    if (e->recno > rows) continue;
    a.go(e->recno);
    if (!a.deleted()) {
      hit = true;
      break;
    }
  }
  if (at_eof) {
    a.go_bottom();
    if (!a.eof()) a.skip(1);
  } else if (here <= rows) {
    a.go(here);
  }
  return hit;
}

// The tag whose key begins with `column`; a tag of our own is added to the
// area (kept up to date by it) when the table has none.
table::order& tag_on(area& a, std::string_view column, std::string_view preferred) {
  if (table::order* o = a.find_order(preferred)) {
    const std::string key = base::upper(o->def().key);
    if (key.rfind(base::upper(column), 0) == 0 && o->def().for_expr.empty()) return *o;
  }
  for (const auto& o : a.orders()) {
    const std::string key = base::upper(o->def().key);
    if (key.rfind(base::upper(column), 0) == 0 && o->def().for_expr.empty()) return *o;
  }
  const table::order* current = a.current_order();
  const std::string keep = current ? current->name() : std::string();
  const bool at_eof = a.eof();
  const uint32_t here = a.recno();
  table::order& made =
      a.add_order({.name = "vm_" + std::string(column), .key = std::string(column)});
  a.set_order(keep);
  if (!at_eof && here <= a.reccount()) a.go(here);
  return made;
}

}  // namespace

std::optional<refusal> delete_refusal(table::session& s, area& actmst) {
  if (actmst.eof()) return refusal{"Account Not Found", ""};
  if (!actmst.get("am_obal").number().is_zero())
    return refusal{"Opening Balance not zero Hence no Deletion", ""};
  const std::string code = base::alltrim(actmst.get("am_code").text());
  if (code == cash_code) return refusal{"This Account Cannot be Deleted ", " "};
  area* vt = s.find("vou_trn");
  if (!vt) {
    area* keep = selected(s);
    vt = &s.use("vou_trn");
    if (keep) s.select(keep->alias());
  }
  const std::string padded = base::padr(code, 4);
  for (auto [column, tag] :
       {std::pair{"vou_acode", "acdtn"}, {"vou_scode", "acdtn1"}, {"vou_supp", "supbill"}}) {
    if (vt->column(column) < 0) continue;
    if (tag_names(*vt, tag_on(*vt, column, tag), padded))
      return refusal{"Voucher Exist in this code Hence No Deletion", ""};
  }
  return std::nullopt;
}

bool column_names(area& a, std::string_view column, std::string_view tag, std::string_view key) {
  return tag_names(a, tag_on(a, column, tag), std::string(key));
}

bool delete_account(table::session& s, area& actmst, runtime::messages& msg) {
  if (auto r = delete_refusal(s, actmst)) {
    msg.alert(r->line1, r->line2);
    return false;
  }
  if (!msg.ask("ARE YOU SURE TO DELETE")) return false;
  actmst.delete_row();
  return true;
}

bool write_audit(table::session& s, const runtime::context& ctx, std::string_view code,
                 std::string_view name, bool added) {
  if (base::alltrim(ctx.company.org_pvt) != "Y" || ctx.year.org_fdt.empty() ||
      ctx.year.org_fdt < base::date(2023, 4, 1))
    return false;
  area* keep = selected(s);
  const table::changes row = {{"user_nm", value(std::string(ctx.user.user_name))},
                              {"ent_dt", value(base::date::today())},
                              {"ent_time", value(time_of_day())},
                              {"ent_doc", value(base::alltrim(code))},
                              {"ent_typ", value("A/c MASTER")},
                              {"ent_mod", value(added ? "ADD" : "EDIT")},
                              {"ent_rem", value(std::string(name))}};
  if (!s.find("vou_trn") && !s.exists("vou_trn")) {
    // A folder without vouchers has no posting to wait for.
    area* audit = s.find("audit");
    if (!audit) audit = &s.use("audit");
    audit->append(row);
  } else {
    // Through the posting, as every row of the audit table: a posting that died with
    // an audit row planned is undone first, so its record numbers are not taken.
    ledger::posting p(s, ctx);
    ledger::document d;
    d.tables.push_back({"audit", {}, {}, {row}});
    d.balances = false;
    d.stock = false;
    d.undone = "The audit row was not written; the books are as they were before.";
    d.undone_later = "The audit row was not written; it is undone when this year is opened again.";
    p.post(d);
  }
  if (keep) s.select(keep->alias());
  return true;
}

}  // namespace vemo::masters
