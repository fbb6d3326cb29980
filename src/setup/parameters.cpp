#include "setup/parameters.h"

#include "base/failure.h"
#include "base/text.h"
#include "data/schema/schema.h"
#include "table/value.h"

namespace vemo::setup {

using table::value;

namespace {

struct check {
  const char* field;
  const char* allowed;
  bool escape_passes;
  const char* message;
};

constexpr check checks[] = {
    {"stamp.printer", "LD", false, "Printer Used L-laser D-Dotmatrix"},
    {"stamp.vatqtr", "1234", false, "Enter Next Return Quarter 1-4"},
    {"setup.btb", "YN", true, "Bill of Bill Payment Received Sale "},
    {"setup.b_pur", "YN", true, "Bill of Bill Payment Purchase "},
    {"setup.incl_mul", "YN", false, "Multi Bill Inclusive Tax Bill"},
    {"stamp.autoupdt", "YN", false, "Automatically Check for Software Update"},
    {"stamp.jvsave", "YN", true, "Enter Y-Auto Save Journal Voucher,N -No"},
    {"setup.vou_page", "FH", true, "Print Voucher Full Page or Half Page"},
    {"setup.vnochgyn", "YN", true, "Voucher No.Editable in Voucher Feeding"},
    {"setup.addptynm", "YN", true, "Add Party Name With Sale/Purchase A/c"},
};

constexpr const char* ca_columns[] = {"ca_name", "ca_add1", "ca_add2", "ca_add3", "ca_no"};

table::area& first_row_of(table::session& s, const char* name) {
  table::area& a = s.find(name) ? *s.find(name) : s.use(name);
  a.clear_filter();
  a.go_top();
  if (a.eof()) a.append_blank();
  return a;
}

table::changes present(const table::area& a, const table::row& r) {
  table::changes c;
  for (const auto& [n, v] : r)
    if (a.column(n) >= 0) c.emplace_back(n, v);
  return c;
}

}  // namespace

std::optional<std::string> parameter_refusal(std::string_view field, std::string_view text,
                                             bool escape) {
  const std::string t = base::upper(base::alltrim(text));
  for (const check& c : checks) {
    if (field != c.field) continue;
    if (escape && c.escape_passes) return std::nullopt;
    if (t.size() == 1 && std::string_view(c.allowed).find(t[0]) != std::string_view::npos)
      return std::nullopt;
    return c.message;
  }
  return std::nullopt;
}

base::date year_first(const runtime::context& ctx) {
  const long y = std::atol(ctx.year.org_fy.substr(0, 4).c_str());
  return y > 0 ? base::date(static_cast<int>(y), 4, 1) : base::date();
}

base::date year_last(const runtime::context& ctx) {
  const base::date f = year_first(ctx);
  return f.empty() ? f : base::date(f.year() + 1, 3, 31);
}

bool start_date_ok(const base::date& d, const runtime::context& ctx) {
  if (d.empty()) return true;
  const base::date f = year_first(ctx), l = year_last(ctx);
  return f.empty() || (d >= f && d <= l);
}

bool ensure_ca_columns(table::session& s) {
  bool all = true;
  for (const char* c : ca_columns) {
    try {
      data::add_column(s, "setup", {c, 'C', 35});
    } catch (const table::table_error&) {
      all = false;
    }
    if (!s.find("setup")) s.use("setup");
  }
  // The round-off account the screen edits; older setup2 tables lack it.
  try {
    data::add_column(s, "setup2", {"ro_ac", 'C', 4});
  } catch (const table::table_error&) {
  }
  if (!s.find("setup2")) s.use("setup2");
  return all;
}

void save_parameters(table::session& s, runtime::context& ctx, const parameter_rows& rows) {
  base::date start;
  for (const auto& [n, v] : rows.setup)
    if (base::upper(n) == "SDATE" && v.type() == value::kind::date) start = v.day();
  if (!start_date_ok(start, ctx)) throw base::failure(date_out_of_year);
  table::row setup = rows.setup;
  for (const auto& [n, v] : rows.stamp)
    if (base::upper(n) == "ADJ_SUR1") {
      setup["adj_sur"] = v;
      setup["sur_tax"] = v;
    }
  table::area& st = first_row_of(s, "setup");
  st.replace(present(st, setup));
  table::area& sp = first_row_of(s, "stamp");
  sp.replace(present(sp, rows.stamp));
  table::area& s2 = first_row_of(s, "setup2");
  s2.replace(present(s2, rows.setup2));
  ctx.year.org_fdt = start.empty() ? year_first(ctx) : start;
  sp.go_top();
  ctx.year.org_ptr = sp.column("printer") >= 0 ? sp.get("printer").text() : std::string();
}

}  // namespace vemo::setup
