#include "gst/notes/debit_header.h"

#include "base/text.h"
#include "data/open.h"
#include "data/states.h"
#include "gst/purchase/entry.h"
#include "gst/sales/header.h"
#include "ledger/rows.h"

namespace vemo::gst::notes {

namespace {

using base::decimal;
using table::area;
using table::value;

std::string text_of(const area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.text(col));
}
decimal number_of(const area& a, const char* col) {
  return a.column(col) < 0 ? decimal() : a.number(col);
}
std::string state_code(std::string_view s) {
  const std::string t = base::alltrim(s);
  return t.size() < 2 ? std::string() : t.substr(0, 2);
}
void box(runtime::messages& m, std::string_view text) { m.box(text, "", runtime::buttons::ok); }

struct keep_row {
  area& a;
  uint32_t at;
  explicit keep_row(area& x) : a(x), at(x.eof() ? 0 : x.recno()) {}
  ~keep_row() {
    if (at) a.go(at);
  }
};

}  // namespace

uint32_t find_debit(table::session& s, std::string_view kind, long long num) {
  area& pr = data::open(s, "prmst");
  const std::string key = ledger::key_prefix(
      pr, "imvrnum", {{"im_vr", value(std::string(kind))}, {"im_num", value(num)}});
  const std::vector<uint32_t> rows = ledger::rows_with_prefix(pr, "imvrnum", key);
  return rows.empty() ? 0 : rows.front();
}

std::vector<uint32_t> debit_rows(table::session& s, std::string_view kind) {
  area& pr = data::open(s, "prmst");
  const std::string key = ledger::key_prefix(pr, "imvrnum", {{"im_vr", value(std::string(kind))}});
  return ledger::rows_with_prefix(pr, "imvrnum", key);
}

long long next_debit_number(table::session& s, std::string_view kind) {
  area& pr = data::open(s, "prmst");
  keep_row k(pr);
  const std::vector<uint32_t> rows = debit_rows(s, kind);
  if (rows.empty()) return 1;
  pr.go(rows.back());
  return pr.number("im_num").to_ll() + 1;
}

base::date proposed_debit_date(const runtime::context& ctx, base::date today) {
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  return !end.empty() && today > end ? end : today;
}

bool debit_number_ok(debit_env& e, long long num) {
  if (num == 0) {
    box(e.msg, purchase::enter_invoice_no);
    return false;
  }
  if (e.adding() && find_debit(e.s, e.note.kind, num)) {
    box(e.msg, debit_number_taken);
    return false;
  }
  return true;
}

bool debit_locked(table::session& s, base::date d) { return purchase::period_locked(s, d); }

bool debit_date_ok(debit_env& e, base::date d) {
  const base::date end = e.ctx.year.org_end.empty() ? e.ctx.year.org_tdt : e.ctx.year.org_end;
  if (d.empty() || d < e.ctx.year.org_fdt || d > end) {
    e.msg.alert(debit_out_of_year, "");
    return false;
  }
  if (debit_locked(e.s, d)) {
    e.msg.alert(debit_lock, "");
    return false;
  }
  return true;
}

bool debit_bill_cash_ok(debit_env& e, std::string_view bc) {
  const std::string b = base::upper(base::alltrim(bc));
  if (b == "B" || b == "C") return true;
  box(e.msg, purchase::enter_bill_cash);
  return false;
}

bool against_bill_date_ok(debit_env& e, base::date refdt, base::date note_date) {
  if (refdt.empty() || refdt <= note_date) return true;
  box(e.msg, "Enter Bill No Can not Exceed Debit Note Date");
  return false;
}

void party_note_date(debit_env& e, base::date pcrdt, base::date note_date) {
  if (!pcrdt.empty() && pcrdt > note_date)
    box(e.msg, "Party Cr/DR No Can not Exceed Debit Note Date");
}

bool debit_oth_col_ok(debit_env& e, std::string_view v) {
  if (purchase::yes_no_blank(base::upper(std::string(v)))) return true;
  box(e.msg, purchase::enter_oth_col);
  return false;
}

supplier_fill supplier_of(debit_env& e, std::string_view typed_name, std::string_view sltype,
                          std::string_view pos, const supplier_fill& stored) {
  area& act = data::open(e.s, "actmst");
  const gst::party_facts p = gst::party_of(act);
  const std::string cash =
      base::alltrim(e.ctx.company.org_cc.empty() ? "0001" : e.ctx.company.org_cc);
  supplier_fill out;
  out.code = p.code;
  out.pos = base::alltrim(pos);
  if (p.code != cash) {
    out.name = text_of(act, "am_name");
    out.add1 = text_of(act, "am_add1");
    out.add2 = text_of(act, "am_add2");
    out.town = base::alltrim(text_of(act, "am_town") + " " + p.state);
    out.gstin = p.gstin;
    out.balance = number_of(act, "am_clbal");
  } else {
    out.typed = true;
    out.name = base::alltrim(typed_name).empty() ? "CASH SALE" : base::alltrim(typed_name);
    out.add1 = stored.add1;
    out.add2 = stored.add2;
    out.town = stored.town;
  }
  // The type: the party's own, else by its state; a type in the box stays.
  out.sltype = base::alltrim(sltype);
  const std::string pltype = text_of(act, "pltype");
  if (!pltype.empty())
    out.sltype = pltype;
  else if (out.sltype.empty())
    out.sltype = state_code(e.ctx.company.org_gstin) == state_code(p.gstin) ? "PSR" : "PCR";
  // The place of supply: the state of the GSTIN; the company's own for "0001".
  const std::string code =
      p.code == "0001" ? state_code(e.ctx.company.org_gstin) : state_code(p.gstin);
  if (const std::string row = debit_state_row(code); !row.empty()) out.pos = row;
  return out;
}

std::string reverse_after_type(std::string_view code, std::string_view flag) {
  for (const char* t : {"PSR", "PCR", "SSR", "SCR", "PCS", "PIM"})
    if (code == t) return "N";
  return std::string(flag);
}

std::string debit_type_refusal(std::string_view code, std::string_view gstin,
                               std::string_view org_gstin) {
  const std::string g = state_code(gstin), own = state_code(org_gstin);
  if ((code == "PSR" || code == "SSR") && g != own)
    return "You Have Choose Purchase Regd. Within State but Party Out of State or Not Having GST "
           "No..... Choose Suitable Purchase Type";
  if (code == "PCR" || code == "SCR") {
    if (base::alltrim(gstin).empty())
      return "You Have Choose Purchase Regd. Out of State  but Party Does't HAve GST No.";
    if (g == own)
      return "You Have Choose Purchase Regd. Out of State  but Party Within State .... Choose "
             "Suitable Purchase Type";
  }
  return "";
}

std::vector<std::string> debit_states() { return data::state_rows(data::purchase_note_list); }

std::string debit_state_row(std::string_view text) {
  const std::string code = state_code(text);
  if (code.empty()) return "";
  for (const std::string& row : debit_states())
    if (row.compare(0, 2, code) == 0) return row;
  return "";
}

bool debit_lines_ok(debit_env& e, area& lines, bool oth_col) {
  const uint32_t keep = lines.eof() ? 0 : lines.recno();
  bool all = true;
  for (uint32_t r = 1; r <= lines.reccount(); ++r) {
    lines.go(r);
    if (lines.deleted()) continue;
    if (!oth_col) {
      if (lines.column("id_pcolcd") >= 0) lines.replace({{"id_pcolcd", value("")}});
    } else if (number_of(lines, "id_qty").is_zero()) {
      lines.delete_row();
    } else if (text_of(lines, "id_pcolcd").empty()) {
      all = false;
    }
  }
  if (keep && keep <= lines.reccount()) lines.go(keep);
  if (!all) box(e.msg, purchase::enter_heads);
  return all;
}

}  // namespace vemo::gst::notes
