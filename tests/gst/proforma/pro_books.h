#pragma once
// The book of the proforma tests (support/book.h): saleret and saletrn as copies
// of the bill layouts with their tags, the party master, one sale type, and
// helpers that put lines in tmpbill and read the stored rows back.
#include <string>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/year_tags.h"
#include "gst/menu/cursors.h"
#include "gst/sales/bill.h"
#include "support/book.h"
#include "table/session.h"

namespace vemo::testing {

using base::decimal;
using table::changes;
using table::value;

inline decimal pd(const char* s) { return decimal::parse(s); }

struct pro_books : book {
  // A table of the document layout family (the template's `name`), with the tags named.
  void family(const std::string& name, const std::string& /*of*/,
              std::vector<std::string> tags) const {
    make_book_table(year, {name, {}, std::move(tags)});
  }

  explicit pro_books(const std::string& prefix) : book(prefix) {
    family("saleret", "billmst", {"imvrnum", "imccode"});
    family("saletrn", "billdata", {"idvrnum"});
    tables({{"actmst", {},
             {"act_code"}},
            {"invsetup", {}, {}},
            {"vou_trn", {}, {"vtdtypno"}},
            {"billdata", {}, {}}});
    ctx.year.org_fy = "2024-2025";
    ctx.year.org_fdt = base::date(2024, 4, 1);
    ctx.year.org_end = base::date(2025, 3, 31);
    auto s = session();
    rows(*s, "actmst",
         {{{"am_code", value("0001")}, {"am_name", value("CASH")}},
          {{"am_code", value("0200")},
           {"am_name", value("RAM TRADERS")},
           {"am_ms", value("D")},
           {"am_agcode", value("A001")},
           {"am_tran", value("OLD TPT")}},
          {{"am_code", value("0300")}, {"am_name", value("SHYAM BROS")}, {"am_ms", value("C")}}});
    rows(*s, "invsetup",
         {{{"sl_code", value("GST")},
           {"sl_name", value("WITHIN STATE")},
           {"gs", value("G")},
           {"sc", value("S")}}});
  }
};

inline table::area& pro_tmpbill(table::session& s) {
  return gst::create_tmpbill(s, gst::sale_layout::proforma, 2);
}

struct pro_line {
  const char* code;
  const char* qty;
  const char* rate;
  const char* free = "0";
};
inline void put_pro_lines(table::area& tmp, const std::vector<pro_line>& ls) {
  tmp.zap();
  for (const auto& l : ls) {
    const decimal q = pd(l.qty), r = pd(l.rate);
    tmp.append({{"id_icode", value(l.code)},
                {"id_qty", value(q)},
                {"id_free", value(pd(l.free))},
                {"id_rate", value(r)},
                {"id_amt", value(base::round(q * r, 2))},
                {"id_taxable", value(base::round(q * r, 2))},
                {"id_unit", value("PCS")}});
  }
  tmp.go_top();
}

// A document of `kind` and `num` to `party` dated `day`, net `net`, as Add leaves it.
inline gst::sale_bill pro_bill(const char* kind, long num, const char* party, base::date day,
                               const char* net = "100") {
  gst::sale_bill b;
  b.kind = kind;
  b.addmod = 1;
  b.header["IM_NUM"] = value(decimal(static_cast<long long>(num)));
  b.header["IM_DATE"] = value(day);
  b.header["IM_CCODE"] = value(party);
  b.header["IM_SLTYPE"] = value("GST");
  b.header["IM_BC"] = value("B");
  b.header["IM_POS"] = value("27-Maharashtra");
  b.totals.netamt = pd(net);
  b.totals.grsamt = pd(net);
  b.totals.tpt = "NEW TPT";
  return b;
}

// The live rows of a table, every column, as text (numbers normalized).
inline std::vector<std::string> pro_rows_of(table::session& s, const std::string& name) {
  std::vector<std::string> out;
  auto& a = s.use(name, "all_" + name);
  const table::structure& l = a.layout();
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted()) continue;
    std::string line = name;
    for (size_t i = 0; i < l.size(); ++i) {
      const value v = a.get(i);
      line += "|";
      if (v.type() == value::kind::number)
        line += v.number().normalized().str();
      else if (v.type() == value::kind::date)
        line += v.day().ymd();
      else if (v.type() == value::kind::text)
        line += base::rtrim(v.text());
    }
    out.push_back(line);
  }
  s.close("all_" + name);
  return out;
}

// "a|b|..." of the columns asked, of the live rows in table order.
inline std::vector<std::string> pro_columns(table::session& s, const std::string& name,
                                            const std::vector<std::string>& cols) {
  std::vector<std::string> out;
  auto& a = s.use(name, "cols_" + name);
  for (uint32_t r = 1; r <= a.reccount(); ++r) {
    a.go(r);
    if (a.deleted()) continue;
    std::string line;
    bool first = true;
    for (const auto& c : cols) {
      const value v = a.get(c);
      std::string t = v.type() == value::kind::number ? v.number().normalized().str()
                      : v.type() == value::kind::date ? v.day().dmy()
                                                      : base::rtrim(v.text());
      line += (first ? "" : "|") + t;
      first = false;
    }
    out.push_back(line);
  }
  s.close("cols_" + name);
  return out;
}

}  // namespace vemo::testing
