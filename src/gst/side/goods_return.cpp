/*
 * Turns the sale voucher of a saved bill round into the voucher that reverses it. load_return
 * reads the bill, finds its SL voucher in vou_trn and collects the legs with debit and credit
 * exchanged; the only table it writes is the vouprn cursor. post_return takes that result with a
 * date, builds one voucher from it and hands it to the ledger's postings together with the bill's
 * return date. date_refusal holds the date rule and is applied again by post_return before
 * anything is written. On a normal return both leave billmst selected.
 */
#include "gst/side/goods_return.h"

#include "gst/side/copy.h"
#include "base/failure.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"

namespace vemo::gst::side {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

// Without a printset table, bills are matched by kind and number alone.
bool mul_sr(table::session& s) {
  return s.find("printset") && base::alltrim(data::setting(s, "printset", "mul_sr")) == "Y";
}

// Gives the account's name and town, or an empty string when the table or the code is missing. The
// order and record of actmst are put back after the seek, because other code shares the same open
// table. A record number of 0 stands for the end of the table.
std::string account_name(table::session& s, const std::string& code) {
  area* acts = data::open_if_exists(s, "actmst");
  if (!acts) return {};
  const uint32_t here = acts->eof() ? 0 : acts->recno();
  const std::string before = acts->current_order() ? acts->current_order()->def().name : "";
  data::set_order(*acts, "act_code");
  std::string out;
  if (acts->seek(value(code))) out = acts->text("am_name") + " " + acts->text("am_town");
  acts->set_order(before);
  if (here) acts->go(here);
  return out;
}

}  // namespace

std::string goods_return::narration() const {
  return "GOODS RETURN AGT. BNO. " + base::alltrim(series) + base::alltrim(kind) + "-" +
         std::to_string(num);
}

// Unlike the narration, the kind is not trimmed here. Series "A", a kind of one blank and number
// 12 give "A 12", where the narration ends in "A-12".
std::string goods_return::reference() const {
  return base::alltrim(series) + kind + std::to_string(num);
}

goods_return load_return(table::session& s, const runtime::context& ctx) {
  goods_return g;
  area& bm = data::open(s, "billmst");
  table::structure l;
  l.add("code", 'C', 4);
  l.add("acname", 'C', 60);
  l.add("desc", 'C', 80);
  l.add("dr", 'N', 12, 2);
  l.add("cr", 'N', 12, 2);
  // Created before the test for a bill, so vouprn exists, empty, even when billmst stands on no
  // row.
  area& list = s.create_cursor("vouprn", l);
  if (bm.eof() || bm.bof()) {
    s.select("billmst");
    return g;
  }
  // Kind, series and party keep their blanks, since kind and series are compared below with
  // columns read untrimmed.
  g.kind = bm.text("im_vr", trimmed::none);
  g.series = bm.text("im_sr", trimmed::none);
  g.party = bm.text("im_ccode", trimmed::none);
  g.num = static_cast<long>(bm.number("im_num").to_ll());
  g.bill_date = bm.day("im_date");
  g.returned = bm.day("im_retdt");
  g.cash = bm.text("im_bc", trimmed::none) == "C";
  g.net = bm.number("im_net_amt");
  // The sale voucher through its legs: type SL, the bill's kind (and series), number.
  area& vt = data::open(s, "vou_trn");
  const std::string before = vt.current_order() ? vt.current_order()->def().name : "";
  const bool by_series = mul_sr(s);
  const std::string bno = std::to_string(g.num);
  long long vno = 0;
  // The legs are scanned in record order with no index, and the first match gives the voucher
  // number. The series takes part only when mul_sr is on; otherwise two series sharing a kind and
  // number are not told apart.
  vt.set_order("");
  for (vt.go_top(); !vt.eof(); vt.skip()) {
    if (vt.text("vou_type", trimmed::none) != "SL" ||
        vt.text("vou_abc", trimmed::none) != base::padr(g.kind, 1) || vt.text("vou_bno") != bno)
      continue;
    if (by_series && vt.text("vou_sr", trimmed::none) != base::padr(g.series, 1)) continue;
    vno = vt.number("vou_no").to_ll();
    g.voucher_found = true;
    break;
  }
  if (g.voucher_found) {
    const ledger::voucher_key key{g.bill_date, "SL", vno};
    // A second pass reads the legs by date, type and number. The bill date is part of the key, so
    // a voucher with the same number on another day is not mixed in. The loop stops at the first
    // row that differs in one of the three.
    data::set_order(vt, "vtdtypno");
    if (vt.seek(value(key.text()))) {
      for (; !vt.eof() && vt.day("vou_date") == g.bill_date &&
             vt.text("vou_type", trimmed::none) == "SL" && vt.number("vou_no") == decimal(vno);
           vt.skip()) {
        const std::string code = vt.text("vou_acode", trimmed::none);
        // The cash account's leg is left out of the list; for a cash memo post_return writes a
        // credit of the net amount in its place.
        if (base::alltrim(code) == base::alltrim(ctx.company.org_cc)) continue;
        return_leg leg{code, account_name(s, code), g.narration(), {}, {}};
        // The sides are exchanged here. A sale with the party debited 118, sales credited 100 and
        // tax credited 18 becomes party credit 118, sales debit 100 and tax debit 18.
        const decimal amt = vt.number("vou_amt");
        (vt.text("vou_dc", trimmed::none) == "D" ? leg.cr : leg.dr) = amt;
        g.legs.push_back(leg);
      }
    }
  }
  // The caller's order is put back, as the search has switched vou_trn to record order and perhaps
  // to vtdtypno.
  vt.set_order(before);
  for (const auto& leg : g.legs)
    list.append({{"code", leg.code},
                 {"acname", leg.acname},
                 {"desc", leg.desc},
                 {"dr", value(leg.dr)},
                 {"cr", value(leg.cr)}});
  list.go_top();
  s.select("billmst");
  return g;
}

std::optional<std::string> date_refusal(const runtime::context& ctx, const goods_return& g,
                                        const base::date& day) {
  // The first and last day of the year are both accepted, and so is a return on the bill date
  // itself. The year is tested first, so its message wins when both rules are broken.
  if (day.empty() || day < ctx.year.org_fdt || day > ctx.year.org_end)
    return std::string("Date is Out of Financial Year");
  if (day < g.bill_date) return std::string("Goods Return Date Never Less Then Bill Date");
  return std::nullopt;
}

ledger::voucher_key post_return(table::session& s, const runtime::context& ctx,
                                const goods_return& g, const base::date& day, bool stock,
                                table::filesystem& fs) {
  // Both refusals are thrown before the voucher is built, so they leave the tables unchanged.
  if (const auto why = date_refusal(ctx, g, day)) throw base::failure(*why);
  if (!g.voucher_found) throw base::failure("Sale Voucher Not Found");
  ledger::voucher v;
  // The number stays 0 until the posting has taken one; it is filled in from the result further
  // down.
  v.key = {day, g.type(), 0};
  const std::string tct = g.cash ? "C" : "T";
  // Only one of dr and cr is set in a leg, so their sum is the amount and a zero debit means
  // credit: dr 0 and cr 118 give 118 with "C".
  for (const auto& leg : g.legs)
    v.legs.push_back({{"vou_acode", leg.code},
                      {"vou_desc", leg.desc},
                      {"vou_tct", tct},
                      {"vou_amt", value(leg.dr + leg.cr)},
                      {"vou_dc", leg.dr.is_zero() ? "C" : "D"},
                      {"vou_sptag", "RT"},
                      {"vou_scode", g.party},
                      {"vou_bno", g.reference()}});
  // Balances the cash memo: sales debit 100 and tax debit 18 are met by a cash credit of 118, the
  // net amount.
  if (g.cash)
    v.legs.push_back({{"vou_acode", ctx.company.org_cc},
                      {"vou_desc", g.narration()},
                      {"vou_tct", "C"},
                      {"vou_amt", value(g.net)},
                      {"vou_dc", "C"},
                      {"vou_sptag", "RT"},
                      {"vou_scode", g.party},
                      {"vou_bno", g.reference()}});
  if (stock) {
    area& lines = data::open(s, "billdata");
    const std::string series = base::padr(g.series, 1);
    // The series is passed only when mul_sr is on; otherwise the pointer is null.
    for (uint32_t r : line_rows(lines, g.kind, mul_sr(s) ? &series : nullptr, g.num)) {
      lines.go(r);
      v.stock.push_back({{"mrt_io", "I"},
                         {"mrt_acode", g.party},
                         {"mrt_icode", lines.get("id_icode")},
                         {"mrt_qty", lines.get("id_qty")},
                         {"mrt_rate", lines.get("id_rate")},
                         {"mrt_idesc", lines.get("id_idesc")},
                         {"mrt_amt", lines.get("id_amt")},
                         {"mrt_unit", lines.get("id_unit")},
                         {"mrt_nart", "GOODS RETURN AGT. BNO. " + g.reference()}});
    }
  }
  area& bm = data::open(s, "billmst");
  // The row is noted before the posting so that billmst can be put back on it afterwards. With 0,
  // no row is current and no return date is written.
  const uint32_t bill_row = bm.eof() || bm.bof() ? 0 : bm.recno();
  // The bill's return date is written in the voucher's posting: both or neither.
  ledger::keyed_rows bill;
  bill.table = "billmst";
  if (bill_row) bill.updates.push_back({bill_row, {{"im_retdt", day}}});
  ledger::postings p(s, ctx, fs);
  const table::number_taken taken = p.add(v, bill);
  // The caller uses this key to open the print, so it must carry the number actually taken.
  v.key.no = taken.number;
  if (bill_row) bm.go(bill_row);
  s.select("billmst");
  return v.key;
}

}  // namespace vemo::gst::side
