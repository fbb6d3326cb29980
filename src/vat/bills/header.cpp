/*
 * Holds the rules behind the header fields of a VAT bill: its date, cash or credit, party and sale
 * type. The checks show their own messages and report the outcome, while the values to fill in go
 * back through out parameters for the form to place. For a new bill `date_ok` blanks the header
 * until a party is taken, so it belongs before `party_ok`. Tables are shared areas with one
 * current record, which is why positions are saved and restored around lookups.
 */
#include "vat/bills/header.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/sales/bills.h"
#include "ledger/locks.h"

namespace vemo::vat {

using base::decimal;
using table::area;
using table::value;

namespace {

// A column the table lacks reads as blank, and in `number_of` as zero, so tables without the
// optional columns still work.
std::string text_of(const area& a, const char* col) {
  return a.column(col) < 0 ? std::string() : base::alltrim(a.get(col).text());
}

decimal number_of(const area& a, const char* col) {
  return a.column(col) < 0 ? decimal() : a.get(col).number();
}

std::string printset(table::session& s, const char* col) {
  return base::alltrim(data::setting(s, "printset", col));
}

// A field that is missing or holds something other than text counts as blank. Leading blanks are
// kept.
std::string header_text(const gst::sale_bill& b, const char* col) {
  auto it = b.header.find(col);
  return it == b.header.end() || it->second.type() != value::kind::text
             ? std::string()
             : base::rtrim(it->second.text());
}

void stop_box(runtime::messages& m, std::string_view text) {
  m.box(text, "", runtime::buttons::ok, runtime::icon::stop);
}

std::string fixed(const decimal& d, int width) {
  return base::padl(base::round(d, 2).str(2), size_t(width));
}

}  // namespace

// Only the year and the period lock refuse a date; the later date checks warn and go on. `out` may
// be null: the header is then still blanked, but the caller isn't told.
bool date_ok(header_env& e, base::date d, long num, bool party_taken, date_reset* out) {
  // `org_tdt` stands in as the last day when the year has no `org_end`.
  const base::date end = e.ctx.year.org_end.empty() ? e.ctx.year.org_tdt : e.ctx.year.org_end;
  if (d.empty() || d < e.ctx.year.org_fdt || d > end) {
    e.msg.alert("Date is Out of Financial Year");
    return false;
  }
  if (ledger::period_locked(e.s, "SV", d)) {
    e.msg.alert("Data Lock for This Period");
    return false;
  }
  if (d > e.today) e.msg.alert("Invoice Date Greater Than Current Computer Date");
  // The order of dates and the blanking concern new bills; an existing bill keeps its header.
  if (!e.adding()) return true;
  // Bill 1 has no bill before it. A missing previous number, such as a gap in the series, skips
  // the comparison too.
  if (num > 1) {
    if (const uint32_t prev = gst::find_bill(e.s, e.bill.kind, e.bill.series, num - 1, e.docs)) {
      area& bm = data::open(e.s, e.docs.header);
      // The header table's position is noted because reading the previous bill's date moves it; 0
      // stands for the end of the table.
      const uint32_t here = bm.eof() ? 0 : bm.recno();
      bm.go(prev);
      const base::date before = bm.get("im_date").day();
      if (here) {
        bm.go(here);
      } else {
        // The end of the table has no record number to go back to, so it is reached again by
        // stepping past the last record.
        bm.go_bottom();
        if (!bm.eof()) bm.skip();
      }
      // Equal dates pass. Bill 57 dated 3 May after bill 56 of 5 May brings both alerts, and the
      // date still stands.
      if (d < before) {
        e.msg.alert("Current Bill Date Never Less Then Last Bill Date");
        e.msg.alert("Current Bill Date Never Less Then Last Bill Date", " Second Alert");
      }
    }
  }
  // Once a party is taken its proposals (and an export bill's currency) belong to
  // the bill: coming back to the date resets nothing.
  if (party_taken) return true;
  gst::blank_header(data::open(e.s, e.docs.header), e.bill);
  if (out) {
    out->reset = true;
    out->cash_memo = base::alltrim(e.bill.oldbc).empty() && e.bill.kind == "C";
    out->rate_list = 0;
    if (area* ps = data::open_if_exists(e.s, "printset"); ps && ps->column("def_list") >= 0) {
      // At the end of the table there is no current row to read, so the first one is used. An
      // empty table leaves the rate list at 0.
      if (ps->eof()) ps->go_top();
      if (!ps->eof()) out->rate_list = static_cast<int>(base::round(ps->get("def_list").number(), 0).to_ll());
    }
  }
  return true;
}

bool bill_cash_ok(header_env& e, std::string_view bc, std::string& pcode) {
  // The shared check works on a copy, so that its proposed party reaches the caller only for kinds
  // "R" and "S", and only when the check passes.
  std::string proposed = pcode;
  if (!gst::bill_cash_ok(e, bc, proposed)) return false;
  if (e.bill.kind == "R" || e.bill.kind == "S") pcode = proposed;
  return true;
}

// Kind "V" needs a party with a TIN of the company's own state; for the other kinds a same-state
// TIN only brings a hint. The state is the first two characters of the number.
std::optional<tin_message> tin_rule(std::string_view kind, std::string_view party_tin,
                                    std::string_view org_tin, bool allow_ret) {
  const std::string t = base::alltrim(party_tin), org = base::alltrim(org_tin);
  // Starts with "03" and has 9 as its fifth character: "03719" fits, "03711" doesn't. It is tested
  // before the state, since such a number could match the company's state and pass.
  const bool tot = t.size() >= 5 && t.compare(0, 2, "03") == 0 && t[4] == '9';
  if (kind == "V") {
    if (t.empty()) return tin_message{"Party Don't Have Tin No. Hence Make Retail Invoice"};
    if (tot) return tin_message{"This Party Have TOT no. Make Retail Invoice"};
    if (t.substr(0, 2) != org.substr(0, 2))
      return tin_message{"This is not State Vat Number Hence Make Retail Invoice"};
    return std::nullopt;
  }
  // For a company under "03", a retail bill to "03711" gets the hint and one to "03719" doesn't.
  // `allow_ret` silences it. The false makes `party_ok` show the message and carry on.
  if (!org.empty() && t.size() >= 2 && t.substr(0, 2) == org.substr(0, 2) &&
      !(t.size() >= 5 && t[4] == '9') && !allow_ret)
    return tin_message{"This Person Has Vat No. Make Him Vat Invoice", false};
  return std::nullopt;
}

// Expects `actmst` to stand on the chosen party. A refusal at the end of the table or by the TIN
// rule leaves `out` untouched; later ones leave it partly filled, so the caller should use it only
// on `taken`.
party_outcome party_ok(header_env& e, std::string_view bc, std::string_view typed_name,
                       std::string_view sltype, party_fill& out) {
  area& act = data::open(e.s, "actmst");
  if (act.eof()) return party_outcome::refused;
  // Kept so that the party's record can be found again after calls that may move the table; the
  // last return to it also leaves the caller on the party.
  const uint32_t at = act.recno();
  const std::string code = text_of(act, "am_code");
  if (auto m = tin_rule(e.bill.kind, act.get("am_tin").text(), e.ctx.company.org_tin,
                        printset(e.s, "allow_ret") == "Y")) {
    stop_box(e.msg, m->text);
    if (m->refused) return party_outcome::refused;
  }
  act.go(at);
  out = party_fill{};
  out.code = act.get("am_code").text();
  const std::string cash = base::alltrim(e.ctx.company.org_cc);
  if (code != cash) {
    out.name = act.get("am_name").text();
    out.add1 = act.get("am_add1").text();
    out.add2 = act.get("am_add2").text();
    out.town = text_of(act, "am_town") + " " + text_of(act, "am_state");
    out.tin = act.get("am_tin").text();
    out.balance = number_of(act, "am_clbal");
  } else {
    // The cash account stands for no particular buyer, so the name typed and the address already
    // in the bill are kept, and the fields stay open for typing.
    out.locked = false;
    out.name = base::alltrim(typed_name).empty() ? "CASH SALE" : std::string(typed_name);
    out.add1 = header_text(e.bill, "IM_PTYAD1");
    out.add2 = header_text(e.bill, "IM_PTYAD2");
    out.town = header_text(e.bill, "IM_PTYTOWN");
    out.tin = header_text(e.bill, "IM_PTYTIN");
  }
  const bool cash_memo = base::upper(base::alltrim(bc)) == "C";
  // Checked after the fill, so `out` already holds the party when the caller is sent back.
  if (!cash_memo && code == "0001") {
    e.msg.alert("With Credit Bill 0001 Party Code Not Accepted");
    return party_outcome::back_two;
  }
  // Discounts and agent are proposed for new bills only; on an existing bill they would replace
  // what was saved.
  if (e.adding()) {
    out.proposals = true;
    out.list_disc = number_of(act, "am_disc");
    out.bill_disc = number_of(act, "am_disc2");
    out.agcode = text_of(act, "am_agcode");
    out.agname = text_of(act, "am_agname");
  }
  out.expinfo = e.bill.kind == "E";
  if (e.adding()) {
    out.chl_import = printset(e.s, "chl_pick") == "Y";
    if (!gst::credit_limit_ok(e, act, code)) return party_outcome::refused;
  }
  act.go(at);
  out.custinfo = text_of(act, "am_ms") == "D";
  // The party's own sale type is offered only while the bill has none, so a type already chosen
  // isn't replaced.
  if (printset(e.s, "old_sltype") == "Y" && base::alltrim(sltype).empty())
    out.sltype = text_of(act, "am_sltype");
  // The running total of cash bills is worked out for new cash memos to a party other than 0001.
  if (e.adding() && cash_memo && code != "0001") {
    out.cash_bill_shown = true;
    out.cash_bill = gst::cash_bill_total(e.s, code, e.bill.kind, e.bill.series, true);
  }
  act.go(at);
  return party_outcome::taken;
}

// An empty string in a list lets through sale types with no kind of their own. Kind "C" takes
// types marked "R", "C" or blank, but not "B"; "E" takes its own only. An unknown kind gives an
// empty list, which `offered_types` reads as no restriction.
std::vector<std::string> offered_kinds(std::string_view kind) {
  struct row {
    const char* kind;
    std::vector<std::string> types;
  };
  static const std::vector<row> table = {{"V", {"V", "B", ""}}, {"R", {"R", "B", ""}},
                                         {"S", {"S", "B", ""}}, {"C", {"R", "C", ""}},
                                         {"E", {"E"}}};
  for (const row& r : table)
    if (kind == r.kind) return r.types;
  return {};
}

namespace {

sale_type type_of(const area& inv) {
  return {text_of(inv, "sl_code"), text_of(inv, "sl_name"), text_of(inv, "incl_tax"),
          number_of(inv, "tax_rt"),  number_of(inv, "sur_per"), inv.recno(),
          text_of(inv, "vatgst") == "G"};
}

}  // namespace

// Drops the filter and order of the shared table so that every row can be found, and doesn't put
// them back; this happens even for an empty code. A match leaves the table on its row. Types
// marked "G" are found too, and flagged in the result.
std::optional<sale_type> find_sale_type(table::session& s, std::string_view code) {
  area& inv = data::open(s, "invsetup");
  inv.clear_filter();
  inv.set_order("");
  const std::string want = base::alltrim(code);
  if (want.empty()) return std::nullopt;
  if (!inv.locate([&](const area& r) { return text_of(r, "sl_code") == want; }))
    return std::nullopt;
  return type_of(inv);
}

std::vector<sale_type> offered_types(table::session& s, std::string_view kind) {
  area& inv = data::open(s, "invsetup");
  inv.clear_filter();
  inv.set_order("");
  const std::vector<std::string> kinds = offered_kinds(kind);
  std::vector<sale_type> out;
  inv.scan([&](area& r) {
    const std::string k = text_of(r, "inv_vr");
    // With no list of kinds the test starts true and each row passes it; otherwise one equal kind
    // is enough.
    bool on = kinds.empty();
    for (const auto& want : kinds) on = on || k == want;
    // Types marked "G" are kept out of the choice, though `find_sale_type` still finds them by
    // code.
    if (on && text_of(r, "vatgst") != "G") out.push_back(type_of(r));
  });
  return out;
}

// Each rate is padded to five places: 12.5 with surcharge 10 gives "12.50+10.00", and 4 with none
// gives " 4.00".
std::string rate_text(const decimal& tax, const decimal& sur) {
  std::string t = fixed(tax, 5);
  if (!sur.is_zero()) t += "+" + fixed(sur, 5);
  return t;
}

// Sunday has index 0, and "All Days" follows the weekdays at index 7.
const std::vector<std::string>& collection_days() {
  static const std::vector<std::string> d = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                             "Thursday", "Friday", "Saturday", "All Days"};
  return d;
}

}  // namespace vemo::vat
