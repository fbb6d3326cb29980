/*
 * Builds the rows and words of a voucher print, and finds which voucher a document was posted as.
 * The build walks the voucher's legs in vou_trn by date, type and number, copies those off the
 * cash account into the cursor vouprn while summing each side, and can then add the voucher's
 * stock rows from mr_trn. The totals, spelled out as words, go into the variables beside the
 * cursor. The document search instead reads vou_trn from the top, comparing fields row by row. A
 * small helper stores one value in the first row of setup.
 */
#include "entry/vouprint.h"

#include "base/text.h"
#include "common/amount_words.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/report_layout.h"

namespace vemo::entry {
namespace {

using base::alltrim;
using base::rtrim;
using table::value;

std::string cut(std::string t, size_t n) {
  if (t.size() > n) t.resize(n);
  return t;
}

}  // namespace

// With an empty date or type no rows are read: the cursor stays empty and the totals zero, but the
// variables are still set.
voucher_print build_vouprn(table::session& s, const runtime::context& ctx,
                           const ledger::voucher_key& k, bool stock, int desc_width) {
  voucher_print out;
  // A cursor left by an earlier print is closed first, so its rows cannot mix with this voucher's.
  if (s.find("vouprn")) s.close("vouprn");
  table::area& c = s.create_cursor("vouprn", data::layout({{"acname", 'C', 60},
                                                           {"desc", 'C', desc_width},
                                                           {"dr", 'N', 12, 2},
                                                           {"cr", 'N', 12, 2}}));
  out.cursor = &c;
  const std::string cash = rtrim(ctx.company.org_cc);
  const std::string type = alltrim(k.type);
  if (!k.day.empty() && !type.empty()) {
    table::area& act = data::open(s, "actmst", "prn_act");
    data::set_order(act, "act_code");
    table::area& v = data::open(s, "vou_trn", "prn_trn");
    data::set_order(v, "vtdtypno");
    const ledger::voucher_key at{k.day, type, k.no};
    // The loop relies on the order keeping a voucher's legs together: the first row with another
    // date, type or number ends it.
    for (v.seek(value(at.text())); v.found() && !v.eof(); v.skip()) {
      if (v.get("vou_date").day() != k.day || alltrim(v.get("vou_type").text()) != type ||
          v.get("vou_no").number().to_ll() != k.no)
        break;
      // Cash legs count in neither rows nor totals, so the totals may differ: a cash sale of 500
      // gives ttcr 500 and ttdr 0, and rup1 is then empty.
      if (rtrim(v.get("vou_acode").text()) == cash) continue;
      std::string name;
      if (act.seek(v.get("vou_acode")))
        name =
            cut(alltrim(act.get("am_name").text()) + " " + alltrim(act.get("am_town").text()), 60);
      const base::decimal amt = v.get("vou_amt").number();
      const bool credit = rtrim(v.get("vou_dc").text()) == "C";
      c.append({{"acname", value(name)},
                {"desc", value(rtrim(v.get("vou_desc").text()))},
                {"dr", credit ? base::decimal() : amt},
                {"cr", credit ? amt : base::decimal()}});
      (credit ? out.ttcr : out.ttdr) += amt;
    }
    if (stock && ctx.company.org_stk == "Y") {
      if (table::area* mr = data::open_if_exists(s, "mr_trn", "prn_mr")) {
        data::set_order(*mr, "mrtdtnotp");
        table::area* it = data::open_if_exists(s, "items", "prn_items");
        if (it) data::set_order(*it, "item_code");
        // The parts must be padded as the index of mrtdtnotp has them: number 12 of type "CV" ends
        // the key with "    12CV".
        const std::string mkey =
            k.day.ymd() + base::padl(std::to_string(k.no), 6) + base::padr(type, 2);
        for (mr->seek(value(mkey)); mr->found() && !mr->eof(); mr->skip()) {
          if (mr->get("mrt_date").day() != k.day || alltrim(mr->get("mrt_type").text()) != type ||
              mr->get("mrt_num").number().to_ll() != k.no)
            break;
          std::string name;
          // Without the items table, or for a code it lacks, the row still prints with a blank
          // name.
          if (it && it->seek(mr->get("mrt_icode"))) name = rtrim(it->get("item_desc").text());
          c.append({{"desc", value(base::padr(cut(name, 35), 35) + "  " +
                                   base::padl(mr->get("mrt_qty").number().str(3), 10) + " " +
                                   rtrim(mr->get("mrt_unit").text()))}});
        }
      }
    }
  }
  out.variables["dt"] = k.day;
  out.variables["num"] = base::decimal(k.no);
  out.variables["typ"] = value(type);
  out.variables["rup1"] = value(out.ttdr.is_zero() ? std::string() : common::conv(out.ttdr));
  out.variables["rup2"] = value(out.ttcr.is_zero() ? std::string() : common::conv(out.ttcr));
  out.variables["ttdr"] = out.ttdr;
  out.variables["ttcr"] = out.ttcr;
  c.go_top();
  return out;
}

std::string dialog_layout(const std::string& folder, std::string_view vou_page) {
  const auto f =
      platform::find_layout(folder, alltrim(vou_page) == "F" ? "vouprn1" : "vouprn", "vouprn2");
  return f ? *f : std::string();
}

ledger::voucher_key document_voucher(table::session& s, const document_ref& d) {
  table::area& v = data::open(s, "vou_trn", "doc_trn");
  // With no order set the rows come as stored, so the first match is the document's earliest
  // stored leg.
  v.set_order("");
  const int type = v.column("vou_type"), abc = v.column("vou_abc"), sr = v.column("vou_sr"),
            bno = v.column("vou_bno"), pno = v.column("vou_pno");
  for (v.go_top(); !v.eof(); v.skip()) {
    if (rtrim(v.get(type).text()) != d.kind) continue;
    bool match = false;
    if (d.kind == "PV") {
      // A column the table lacks has a negative index; the document then matches no row instead of
      // failing.
      match = pno >= 0 && v.get(pno).number() == base::decimal(d.pno);
    } else {
      // The number is stored as text but compared by value, so padding does not matter.
      match = abc >= 0 && bno >= 0 && rtrim(v.get(abc).text()) == rtrim(d.vr) &&
              base::decimal::val(alltrim(v.get(bno).text())) == base::decimal(d.number);
      if (match && d.kind == "SL") match = sr >= 0 && rtrim(v.get(sr).text()) == rtrim(d.sr);
    }
    if (match)
      return {v.get("vou_date").day(), rtrim(v.get(type).text()), v.get("vou_no").number().to_ll()};
  }
  return {base::date(), "", 0};
}

}  // namespace vemo::entry

namespace vemo::entry {

void store_setup(table::session& s, std::string_view column, std::string_view text) {
  table::area* a = data::open_if_exists(s, "setup");
  if (!a || a->column(column) < 0) return;
  a->go_top();
  // An empty table gets its first row here, since there would be no row to replace in.
  if (a->eof()) a->append_blank();
  a->replace(column, table::value(std::string(text)));
  a->flush();
}

}  // namespace vemo::entry
