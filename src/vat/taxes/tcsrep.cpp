/*
 * Gathers the bills and notes that carry TCS or TDS and writes them to the cursor tcsrep, ordered
 * by party name. tcsrep and tdsrep walk the header tables, turn each document that counts into a
 * `document` and hand it to one gathering, which adds it as a detail row or into its party's
 * summary row. write comes last, once the tables have been walked. The heading and layout
 * functions work from the tax kind and the request and read no table.
 */
#include "vat/taxes/tcsrep.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "salesreports/frame/rows.h"
#include "vat/taxes/party.h"
#include "vat/taxes/reading.h"

namespace vemo::vat::taxes {

using base::date;
using base::decimal;
using table::area;
using table::value;

namespace {

// One row of the cursor. In a summary tcsdt and tcsbno stay blank, as the row may stand for
// several documents.
struct tax_row {
  date tcsdt;
  std::string tcsbno;
  party_fields party;
  decimal tcsrt, tcsamt, billamt, tcson;
  std::string key;  // the name as the tag pname compares it
};

// One document as the reports take it.
struct document {
  date day;
  std::string number, ccode;
  decimal rate, tax, net, basis;
};

class gathering {
 public:
  gathering(table::session& s, tax_kind k, const tcs_request& r)
      : parties_(s), kind_(k), r_(r) {}

  // Adds a document with the sign given (a credit note -1).
  void add(const document& d, int sign) {
    // Tax, bill amount and basis all take the sign, so after a bill with tax 200 a credit note
    // with tax 50 leaves 150 in the summary row. A row whose amounts come to zero is still
    // written.
    const decimal m(sign);
    if (r_.det == 2) {
      tax_row row;
      row.tcsdt = d.day;
      row.tcsbno = d.number;
      row.party = parties_.of(d.ccode);
      row.tcsrt = d.rate;
      row.tcsamt = d.tax * m;
      row.billamt = d.net * m;
      row.tcson = d.basis * m;
      rows_.rows().push_back(std::move(row));
      return;
    }
    // The lambda makes the row for a code not met before; later documents of that code add to it.
    tax_row& row = rows_.at(d.ccode, [&] {
      tax_row n;
      n.party = parties_.of(d.ccode);
      return n;
    });
    row.tcsamt += d.tax * m;
    row.billamt += d.net * m;
    row.tcson += d.basis * m;
    if (kind_ == tax_kind::tds) row.tcsrt = d.rate;  // the rate of the bill read last
  }

  area& write(table::session& s) {
    if (s.find("tcsrep")) s.close("tcsrep");
    const int name_len = kind_ == tax_kind::tds ? 70 : 60;
    std::vector<data::column> cols = {{"tcsdt", 'D', 8},     {"tcsbno", 'C', 16},
                                      {"pcode", 'C', 4},     {"pname", 'C', name_len}};
    // lglnm belongs to the TDS cursor alone. The same test guards its value further down, and the
    // two must change together.
    if (kind_ == tax_kind::tds) cols.push_back({"lglnm", 'C', 70});
    for (const data::column& c :
         {data::column{"ptown", 'C', 35}, {"gstin", 'C', 15}, {"pan", 'C', 10},
          {"tcsrt", 'N', 6, 3}, {"tcsamt", 'N', 12, 2}, {"billamt", 'N', 13, 2},
          {"tcson", 'N', 13, 2}})
      cols.push_back(c);
    area& out = s.create_cursor("tcsrep", data::layout(cols));
    // The key is cut and padded to the width of pname: two long names that differ only past that
    // width are equal in the column, so they must be equal in the sort as well.
    for (tax_row& t : rows_.rows()) t.key = padded(t.party.name, name_len);
    rows_.order([](const tax_row& a, const tax_row& b) { return a.key < b.key; });
    for (const tax_row& t : rows_.rows()) {
      // Text is cut to the width of its column; a document number over 16 characters loses its
      // end.
      table::changes c = {{"tcsdt", value(t.tcsdt)},
                          {"tcsbno", value(t.tcsbno.substr(0, 16))},
                          {"pcode", value(t.party.code)},
                          {"pname", value(t.party.name.substr(0, name_len))},
                          {"ptown", value(t.party.town.substr(0, 35))},
                          {"gstin", value(t.party.gstin.substr(0, 15))},
                          {"pan", value(t.party.pan.substr(0, 10))},
                          {"tcsrt", value(t.tcsrt)},
                          {"tcsamt", value(t.tcsamt)},
                          {"billamt", value(t.billamt)},
                          {"tcson", value(t.tcson)}};
      if (kind_ == tax_kind::tds)
        c.push_back({"lglnm", value(t.party.other_legal_name().substr(0, 70))});
      out.append(c);
    }
    out.add_order({"pname", "pname"});
    out.set_order("pname");
    out.go_top();
    return out;
  }

 private:
  party_book parties_;
  tax_kind kind_;
  tcs_request r_;
  salesreports::frame::row_set<tax_row> rows_;
};

bool in_period(const date& d, const tcs_request& r) {
  // Both end dates belong to the period; a document without a date is in no period.
  return !d.empty() && !(d < r.dt1) && !(r.dt2 < d);
}

// The number as shown: kind, trimmed series, the number without leading blanks.
std::string shown_number(area& a) {
  // Kind B, series A and number 12 give "BA12".
  return a.text("im_vr") + a.text("im_sr") + a.number("im_num").normalized().str();
}

// purmst along imvrnum: the bills of the period whose tax is not 0.
void purchases(table::session& s, tax_kind k, const tcs_request& r, gathering& g) {
  area& pm = data::open(s, "purmst");
  along_tag(pm, "imvrnum", [&](area& a) {
    const date d = a.day("im_date");
    if (!in_period(d, r)) return;
    document doc;
    doc.day = d;
    doc.ccode = a.text("im_ccode");
    doc.number = a.text("im_bno");
    doc.net = a.number("im_net_amt");
    // TDS takes its basis as stored in im_tdson, whatever ontxb says. TCS starts from the taxable
    // value and, unless ontxb is 1, adds the four tax amounts: 1000 with 90 and 90 gives a basis
    // of 1180.
    if (k == tax_kind::tds) {
      doc.tax = a.number("im_tdsamt");
      doc.rate = a.number("im_tdsrt");
      doc.basis = a.number("im_tdson");
    } else {
      doc.tax = a.number("im_tcsamt");
      doc.basis = a.number("im_txb_amt");
      if (r.ontxb != 1)
        doc.basis += a.number("im_psgst") + a.number("im_pcgst") + a.number("im_pigst") +
                     a.number("im_pagst");
    }
    if (doc.tax.is_zero()) return;
    g.add(doc, 1);
  });
}

}  // namespace

table::area& tcsrep(table::session& s, const tcs_request& r) {
  gathering g(s, tax_kind::tcs, r);
  if (r.sp == 1) {
    area& bm = data::open(s, "billmst");
    along_tag(bm, "imvrnum", [&](area& a) {
      const date d = a.day("im_date");
      if (!in_period(d, r) || a.text("im_cancel") == "Y") return;
      document doc;
      doc.tax = a.number("im_tcsamt");
      if (doc.tax.is_zero()) return;
      doc.day = d;
      doc.ccode = a.text("im_ccode");
      doc.number = shown_number(a);
      doc.rate = a.number("im_tcsrt");
      doc.net = a.number("im_net_amt");
      doc.basis = a.number("im_txb_amt");
      if (r.ontxb != 1)
        doc.basis += a.number("im_sgstamt") + a.number("im_cgstamt") + a.number("im_igstamt") +
                     a.number("im_agstamt");
      g.add(doc, 1);
    });
    // srmst may be absent; the report then holds the bills alone.
    area* sr = data::open_if_exists(s, "srmst");
    if (sr)
      along_tag(*sr, "imvrnum", [&](area& a) {
        const std::string vr = a.text("im_vr");
        if (vr != "C" && vr != "D") return;  // the older VAT returns are not listed
        const date d = a.day("im_date");
        if (!in_period(d, r) || a.text("im_cancel") == "Y") return;
        document doc;
        doc.tax = a.number("im_tcsamt");
        if (doc.tax.is_zero()) return;
        doc.day = d;
        doc.ccode = a.text("im_ccode");
        // The prefix goes before the kind letter: a credit note of series A, number 12 shows as
        // "CN-CA12".
        doc.number = (vr == "C" ? "CN-" : "DN-") + shown_number(a);
        doc.rate = a.number("im_tcsrt");
        doc.net = a.number("im_net_amt");
        doc.basis = a.number("im_txb_amt");
        if (r.ontxb != 1) doc.basis += a.number("im_taxamt") + a.number("schg_amt");
        g.add(doc, vr == "C" ? -1 : 1);
      });
  } else {
    purchases(s, tax_kind::tcs, r, g);
  }
  return g.write(s);
}

table::area& tdsrep(table::session& s, const tcs_request& r) {
  gathering g(s, tax_kind::tds, r);
  purchases(s, tax_kind::tds, r, g);
  return g.write(s);
}

std::string tax_heading(tax_kind k, const tcs_request& r) {
  std::string prefix;
  if (k == tax_kind::tds)
    prefix = r.det == 1 ? "SUMMARY OF TDS ON PURCHASE FROM " : "DETAIL OF TDS ON PURCHASE FROM ";
  else
    prefix = std::string(r.det == 1 ? "SUMMARY" : "DETAIL") + " OF TCS ON " +
             (r.sp == 1 ? "SALE" : "PURCHASE") + " FROM ";
  return prefix + r.dt1.dmy() + " To " + r.dt2.dmy();
}

// Kind and det make the name: TDS with det 2 gives "tdsrep2".
std::string tax_layout(tax_kind k, const tcs_request& r) {
  return std::string(k == tax_kind::tds ? "tdsrep" : "tcsrep") + (r.det == 1 ? "1" : "2");
}

}  // namespace vemo::vat::taxes
