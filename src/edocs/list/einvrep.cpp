/*
 * Builds the rows of the e-invoice or e-way report in the cursor tcsrep and returns its heading.
 * Party details are first read from actmst into a map, then the sale bills or notes are scanned,
 * filtered and gathered in memory, sorted, and appended with a running number. The options decide
 * which table is scanned and which filter applies. The cursor is left on its first row for the
 * caller, and the document table is put back on the row it had.
 */
#include "edocs/list/einvrep.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/decimal.h"
#include "base/text.h"
#include "data/schema/schema.h"

namespace vemo::edocs {

namespace {

using base::alltrim;
using base::decimal;
using table::value;

// An area already open is used as it is, so the scan below moves the same record pointer that
// other users of the session see.
table::area& opened(table::session& s, const char* name) {
  if (table::area* a = s.find(name)) return *a;
  return s.use(name);
}

struct party {
  std::string name, town, gstin, pan;
};

struct row {
  std::string invrsr;
  base::date date;
  decimal num;
  std::string code;
  party p;
  decimal billamt, tcson;
  std::string einv, ackno, ewayno;
};

std::string cut(const std::string& s, size_t n) { return s.substr(0, n); }

}  // namespace

std::string einvrep(table::session& s, const einvrep_options& o) {
  const bool notes = o.docs == list_docs::notes;
  table::area& act = opened(s, "actmst");
  std::map<std::string, party> parties;
  act.scan([&](table::area& a) {
    // try_emplace keeps the first account when a code occurs twice.
    parties.try_emplace(a.text("am_code"), party{a.text("am_name"), a.text("am_town"),
                                                 a.text("am_gstin"), a.text("am_pan")});
  });

  std::vector<row> rows;
  table::area& docs = opened(s, notes ? "srmst" : "billmst");
  // Remembers the current document, since the scan moves off it; 0 stands for the end of the
  // table, and then nothing is restored.
  const uint32_t here = docs.eof() ? 0 : docs.recno();
  docs.scan([&](table::area& d) {
    const base::date date = d.day("im_date");
    // Both ends of the period count as inside it, and a document without a date is left out.
    if (date.empty() || date < o.from || date > o.to) return;
    if (d.text("im_cancel") == "Y") return;
    const std::string code = d.text("im_ccode");
    if (!alltrim(o.party).empty() && code != alltrim(o.party)) return;
    auto found = parties.find(code);
    const decimal net = d.number("im_net_amt");
    const std::string eway = d.text("im_eway");
    // Drops only parties known to have no GSTIN; a document whose code is not in actmst stays,
    // with blank party columns.
    if (o.type == list_type::einvoice && found != parties.end() && found->second.gstin.empty())
      return;
    // A document with an e-way number is listed at any amount, one without only from 50000 up:
    // 49999.99 is left out, 50000.00 is kept.
    if (o.type == list_type::eway && eway.empty() && net < decimal::parse("50000")) return;
    row r;
    r.invrsr = d.text("im_vr") + (notes ? "" : d.text("im_sr"));
    r.date = date;
    r.num = d.number("im_num");
    r.code = code;
    if (found != parties.end()) r.p = found->second;
    r.billamt = net;
    // A note shows its net amount here again; a bill shows the taxable amount plus its four taxes,
    // which can differ from the net in billamt.
    r.tcson = notes ? net
                    : d.number("im_txb_amt") + d.number("im_sgstamt") + d.number("im_cgstamt") +
                          d.number("im_igstamt") + d.number("im_agstamt");
    r.einv = d.text("im_irn").empty() ? " " : "Y";
    r.ackno = cut(d.text("im_irnack"), 20);
    r.ewayno = cut(eway, 15);
    rows.push_back(std::move(r));
  });
  if (here) docs.go(here);
  // Ordered by number, then date; the stable sort leaves documents equal in both in the order
  // scanned.
  std::stable_sort(rows.begin(), rows.end(), [](const row& a, const row& b) {
    if (a.num != b.num) return a.num < b.num;
    return a.date < b.date;
  });

  table::area& c = s.create_cursor("tcsrep", data::layout({{"eno", 'N', 6},
                                                           {"invrsr", 'C', 2},
                                                           {"tcsdt", 'D'},
                                                           {"tcsbno", 'N', 16},
                                                           {"pcode", 'C', 4},
                                                           {"pname", 'C', 60},
                                                           {"ptown", 'C', 35},
                                                           {"gstin", 'C', 15},
                                                           {"pan", 'C', 10},
                                                           {"tcsrt", 'N', 6, 3},
                                                           {"tcsamt", 'N', 12, 2},
                                                           {"billamt", 'N', 13, 2},
                                                           {"tcson", 'N', 13, 2},
                                                           {"einv", 'C', 1},
                                                           {"ackno", 'C', 20},
                                                           {"ewayno", 'C', 15}}));
  long long eno = 0;
  // Numbering starts at 1 and follows the sorted order. Texts are cut to the widths of the layout
  // above, so a column changed there needs its cut changed here or where the row is filled. The
  // rate and amount columns tcsrt and tcsamt are always zero in this report.
  for (const row& r : rows)
    c.append({{"eno", value(decimal(++eno))},
              {"invrsr", value(cut(r.invrsr, 2))},
              {"tcsdt", value(r.date)},
              {"tcsbno", value(r.num)},
              {"pcode", value(cut(r.code, 4))},
              {"pname", value(cut(r.p.name, 60))},
              {"ptown", value(cut(r.p.town, 35))},
              {"gstin", value(cut(r.p.gstin, 15))},
              {"pan", value(cut(r.p.pan, 10))},
              {"tcsrt", value(decimal())},
              {"tcsamt", value(decimal())},
              {"billamt", value(r.billamt)},
              {"tcson", value(r.tcson)},
              {"einv", value(r.einv)},
              {"ackno", value(r.ackno)},
              {"ewayno", value(r.ewayno)}});
  c.go_top();
  return std::string(o.type == list_type::einvoice ? "E-invoice Generate Report FROM "
                                                   : "E-Way Generate Report FROM ") +
         o.from.dmy() + " To " + o.to.dmy() + (notes ? "   CR/DR NOTE" : "   SALE");
}

}  // namespace vemo::edocs
