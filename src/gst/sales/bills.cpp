/*
 * Finds bills, shows them, blanks them for a new entry and numbers them. `doc_tables` names the
 * header and lines tables, so the same code can serve another pair of tables laid out alike.
 * `show_bill` takes the row the header table stands on and fills `sale_bill::header`; `read_lines`
 * then uses the number in that header to fill `tmpbill`, so the header must be loaded first.
 * Searches go through the tag `imvrnum`, whose key may or may not hold the series, so the series
 * is also compared on the row itself. The functions leave orders, filters and the selected area
 * changed for their callers.
 */
#include "gst/sales/bills.h"

#include <algorithm>
#include <cstdio>

#include "base/text.h"
#include "data/open.h"
#include "gst/sales/gstpost1.h"
#include "data/settings.h"
#include "gst/lines.h"
#include "ledger/rows.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// Rounding first leaves plain digits for `stol`: 12.00 becomes 12.
long whole(const decimal& d) { return std::stol(base::round(d, 0).str(0)); }

// Right-aligned in five places, as in the tag's key, so that text order follows number order: 42
// is three blanks and "42", and sorts before "  100".
std::string num5(long n) { return base::padl(std::to_string(n), 5); }

// The key of a bill in a tag: kind, the series when the tag holds it, the number.
std::string bill_key(const area& a, std::string_view tag, std::string_view kind,
                     std::string_view series, long num) {
  // The series goes in only when the tag's key expression names IM_SR. Kind G, series A, number 42
  // then gives "GA   42", otherwise "G   42"; a key built the other way would match no row.
  std::string k = base::padr(kind, 1);
  for (const auto& o : a.orders())
    if (base::upper(o->name()) == base::upper(tag) &&
        base::upper(o->def().key).find("IM_SR") != std::string::npos)
      k += base::padr(series, 1);
  return k + num5(num);
}

}  // namespace

// The kind is compared exactly; one not listed gets an empty title and -1 for the three numbers.
kind_look look_of(std::string_view kind) {
  if (kind == "G") return {"GST - Tax Invoice ", "GST TAX INVOICE", -1, -1, -1};
  if (kind == "U") return {"GST - Un-Regd. Tax Invoice ", "Invoice Module", 0, 64, 64};
  if (kind == "S") return {"GST - INVOICE CASH COUNTER SALE ", "Invoice Module", 116, 133, 173};
  if (kind == "B") return {"GST - BILL OF SULLPY", "Invoice Module", 178, 178, 178};
  if (kind == "P") return {"GST EXPORT - INVOICE", "Invoice Module", 228, 207, 163};
  if (kind == "M") return {"GST - MANUAL BILL BOOK", "Invoice Module", 128, 128, 128};
  return {"", "Invoice Module", -1, -1, -1};
}

area& restrict_bills(table::session& s, std::string_view kind, std::string_view series,
                     const doc_tables& t) {
  area& bm = data::open(s, t.header);
  data::set_order(bm, "imvrnum");
  const std::string k = base::padr(kind, 1), sr = base::padr(series, 1);
  // A column number of -1 switches the series test off for tables that are not kept by series.
  const int vr = bm.column("im_vr"), srcol = t.by_series ? bm.column("im_sr") : -1;
  // The filter outlives this call, hence the captures by value. Kind and series are padded to one
  // place, so an empty series matches a stored blank.
  bm.set_filter([vr, srcol, k, sr](const area& a) {
    return a.get(size_t(vr)).text() == k && (srcol < 0 || a.get(size_t(srcol)).text() == sr);
  });
  return bm;
}

uint32_t find_bill(table::session& s, std::string_view kind, std::string_view series, long num,
                   const doc_tables& t) {
  area& bm = data::open(s, t.header);
  uint32_t hit = 0;
  const int srcol = t.by_series ? bm.column("im_sr") : -1;
  const std::string sr = base::padr(series, 1);
  const table::structure& l = bm.layout();
  ledger::tag_of(bm, "imvrnum");
  // The walk hands over each record's bytes, and the series is decoded from them. This matters
  // when the key lacks the series: "G   42" then matches number 42 of series A and of series B
  // alike.
  ledger::for_each_with_prefix(
      bm, "imvrnum", bill_key(bm, "imvrnum", kind, series, num),
      [&](uint32_t recno, const std::string& rec) {
        // The first match in tag order wins; later rows with the same key are passed over.
        if (hit) return;
        if (srcol >= 0 && table::column_value(l[size_t(srcol)], rec, l).text() != sr) return;
        hit = recno;
      });
  return hit;
}

// These columns are set whether or not the header has them already, so the record holds them
// afterwards in any case. The consignee, ticket and commission members are reset with them, so
// nothing of the bill last shown carries over into a new one.
void blank_declared(sale_bill& bill) {
  table::row& h = bill.header;
  for (const char* c : {"IM_DISC1", "IM_DISC2", "IM_DISC3", "IM_DIS1AMT", "IM_DIS2AMT",
                        "IM_DIS3AMT", "IM_NET_AMT", "IM_SCHAMT", "IM_AGTCOM", "RTIME", "IM_CURRS"})
    h[c] = decimal();
  for (const char* c : {"IM_CURR", "IM_AGCODE", "IM_PAYDAY", "IM_NOTPAD", "REM_TIME", "PREP_TIME",
                        "IM_POS", "IM_TPTGST", "IM_EWAY", "IM_IRN", "IM_IRNACK", "IM_COUNTRY",
                        "IM_REASON", "IM_SHIPNO", "IM_AGMREF"})
    h[c] = std::string();
  // These three are blanks of a fixed width, not empty text.
  h["IM_SCHAC"] = std::string(4, ' ');
  h["IM_SCHNM"] = std::string(60, ' ');
  h["IM_PREFIX"] = std::string(16, ' ');
  h["IM_SHIPDT"] = base::date();
  h["IM_AGMDT"] = base::date();
  bill.consignee = consignee{};
  bill.ticket = ticket{};
  bill.comm_sgst = bill.comm_cgst = decimal();
  // The ticket columns are blanked only where the header has them; they are not added to a record
  // whose table lacks them.
  for (const char* c : {"PUR_AMT", "PUR_COMM", "PUR_TDSRT", "PUR_TDSAMT", "PUR_SERV", "COMM_GST",
                        "COMM_SGST", "COMM_CGST", "COMM_IGST", "PUR_RO", "PUR_NETAMT"})
    if (h.count(c)) h[c] = decimal();
  for (const char* c : {"PUR_PCODE", "PUR_BNO"})
    if (h.count(c)) h[c] = std::string();
  if (h.count("PUR_BDT")) h["PUR_BDT"] = base::date();
}

// Gives each column of the table an empty value of its own type, under its upper-case name.
// `blank_declared` must come last, because its fixed-width blanks replace the empty text set in
// the loop.
void blank_header(const table::area& bm, sale_bill& bill) {
  bill.header.clear();
  for (size_t i = 0; i < bm.layout().size(); ++i) {
    const table::field& f = bm.layout()[i];
    const std::string n = base::upper(f.name);
    bill.header[n] = f.type == 'N' || f.type == 'F' ? value(decimal())
                     : f.type == 'D'                ? value(base::date())
                     : f.type == 'L'                ? value(false)
                                                    : value(std::string());
  }
  blank_declared(bill);
}

bill_view show_bill(table::session& s, runtime::context& ctx, sale_bill& bill,
                    const doc_tables& t) {
  // The caller has to place the header table first; no search is made here. Standing past the end
  // means no bill, and the form gets a blank header.
  area& bm = data::open(s, t.header);
  bill_view v;
  const kind_look look = look_of(bill.kind);
  v.title = look.title;
  v.found = !bm.eof();
  // Reset before the test, so a blank form never keeps the row of the bill shown before.
  bill.shown = {};
  if (v.found) {
    bill.header = bm.scatter(true);
    bill.shown = shown_bill(s, bm, t.lines);
    bill.comm_sgst = bm.number("comm_sgst");
    bill.comm_cgst = bm.number("comm_cgst");
    v.num = whole(bm.number("im_num"));
    // The cancelled title replaces the one of the kind.
    if (bm.text("im_cancel") == "Y") v.title = cancelled_title;
  } else {
    blank_header(bm, bill);
  }
  bill.oldbc = bm.text("im_bc");

  // Party: the cash account shows what was typed on the bill.
  area& act = data::open(s, "actmst");
  data::set_order(act, "act_code");
  const std::string ccode = bm.text("im_ccode");
  const bool party_found = v.found && !ccode.empty() && act.seek(value(base::padr(ccode, 4)));
  // Without a party the account table is moved past its last row, so that code reading it later
  // does not find some other account. The inner test covers an empty table, where there is no last
  // row to skip from.
  if (!party_found && !act.eof()) {
    act.go_bottom();
    if (!act.eof()) act.skip();
  }
  // The cash account is tested before the party found, since it normally has a row in actmst too
  // and its name would hide the typed one. An empty `org_cc` is ruled out, or it would match a
  // bill without a party code. The tax number stays blank for cash.
  const std::string cash = base::alltrim(ctx.company.org_cc);
  if (v.found && !cash.empty() && ccode == cash) {
    v.pcode = ccode;
    v.pty = bm.text("im_pty");
    v.add1 = bm.text("im_ptyad1");
    v.add2 = bm.text("im_ptyad2");
    v.town = bm.text("im_ptytown");
  } else if (party_found) {
    v.pcode = ccode;
    v.pty = act.text("am_name");
    v.add1 = act.text("am_add1");
    v.add2 = act.text("am_add2");
    v.town = base::alltrim(act.text("am_town") + " " + act.text("am_state"));
    v.tin = act.text(t.party_tin);
  }

  // Agent.
  if (area* ag = data::open_if_exists(s, "agtmst")) {
    // The code is padded to the key's four places before the seek; without the table or a match
    // the agent fields stay blank.
    data::set_order(*ag, "agt_code");
    const std::string code = bm.text("im_agcode");
    if (v.found && !code.empty() && ag->seek(value(base::padr(code, 4)))) {
      v.agtcode = ag->text("agt_code");
      v.agtnm = ag->text("agt_name");
    }
  }

  // Sale type.
  v.sltype = bm.text("im_sltype");
  v.incl = bm.text("im_incl");
  if (area* inv = data::open_if_exists(s, "invsetup")) {
    // Filter and order are cleared so that the search covers all rows. An empty sale type is not
    // looked up, as it could match a row with an empty code.
    inv->clear_filter();
    inv->set_order("");
    const bool hit = !v.sltype.empty() &&
                     inv->locate([&](const area& r) { return r.text("sl_code") == v.sltype; });
    if (hit) {
      v.sl_name = inv->text("sl_name");
      v.pack_list = inv->text("pack_list") == "Y";
    }
  }

  // Summary panel.
  v.sale = bm.number("im_grs_amt");
  v.discamt = bm.number("im_dis1amt");
  v.netamt = bm.number("im_net_amt");
  // On a bill with inclusive prices the tax fields keep their defaults, unless the document type
  // asks for them through `inclusive_taxes`. Otherwise SGST 9 and CGST 9 show as a tax of 18.
  if (v.incl != "Y" || t.inclusive_taxes) {
    v.tax = bm.number("im_sgstamt") + bm.number("im_cgstamt");
    v.igst = bm.number("im_igstamt");
    v.addlcess = bm.number("im_agstamt") + bm.number("ext_cess");
  }
  // The consignee panel is for kind P alone, and only when a name was stored.
  if (bill.kind == "P" && !bm.text("c_name").empty()) {
    v.consignee_panel = true;
    v.panel[0] = bm.text("c_name");
    v.panel[1] = bm.text("c_add1");
    v.panel[2] = bm.text("c_add2");
    v.panel[3] = bm.text("c_town");
    v.panel[4] = bm.text("c_state") + " " + bm.text("c_pin");
  }
  // Leaves the header table selected, whichever tables were opened above.
  s.select(t.header);
  return v;
}

void read_lines(table::session& s, const sale_bill& bill, const doc_tables& t) {
  area& tmp = s.select("tmpbill");
  tmp.set_order("");
  // Emptied before the number is looked at, so a header without a numeric IM_NUM leaves no lines
  // of an earlier bill behind. `tmpbill` must exist already.
  tmp.zap();
  auto it = bill.header.find("IM_NUM");
  if (it == bill.header.end() || it->second.type() != value::kind::number) return;
  const long num = whole(it->second.number());
  area& lines = data::open(s, t.lines);
  ledger::tag_of(lines, "idvrnum");
  const std::string kind = base::padr(bill.kind, 1), sr = base::padr(bill.series, 1);
  // The key follows the tag as in `bill_key`: the series is added only when the expression names
  // ID_SR.
  std::string key = kind;
  if (auto* o = lines.find_order("idvrnum");
      o && base::upper(o->def().key).find("ID_SR") != std::string::npos)
    key += sr;
  const int vr = lines.column("id_vr"), nm = lines.column("id_num"),
            sc = t.by_series ? lines.column("id_sr") : -1;
  const decimal n(static_cast<long long>(num));
  // The key leads to the lines; the first test then holds for the bill's kind and number, the
  // second for its series. The series is tested apart because lines of several series can share
  // one kind and number when the key lacks it.
  document_lines doc{"idvrnum", value(key + num5(num)),
                     [=](const area& a) {
                       return a.get(size_t(vr)).text() == kind && a.get(size_t(nm)).number() == n;
                     },
                     [=](const area& a) { return sc < 0 || a.get(size_t(sc)).text() == sr; }};
  // The items table is optional: it is passed on as whatever `open_if_exists` returns.
  line_items fill;
  fill.items = data::open_if_exists(s, "items");
  load_lines(lines, doc, tmp, fill);
  tmp.go_top();
  s.select(t.header);
}

// Takes the highest number in use plus one, so gaps are not filled: 1, 2 and 5 give 6, and a table
// without matching bills gives 1.
long next_number(table::session& s, std::string_view kind, std::string_view series, bool one_series,
                 const doc_tables& t) {
  area& bm = data::open(s, t.header);
  long high = 0;
  const std::string sr = base::padr(series, 1);
  const table::structure& l = bm.layout();
  const int srcol = t.by_series ? bm.column("im_sr") : -1;
  const table::field& f = l[size_t(bm.column("im_num"))];
  ledger::tag_of(bm, "imvrnum");
  // Of every kind and series, or of the kind (key prefix) and series.
  const std::string prefix = one_series ? "" : base::padr(kind, 1);
  ledger::for_each_with_prefix(bm, "imvrnum", prefix, [&](uint32_t, const std::string& rec) {
    if (!one_series && srcol >= 0 && table::column_value(l[size_t(srcol)], rec, l).text() != sr)
      return;
    high = std::max(high, whole(table::column_value(f, rec, l).number()));
  });
  return high + 1;
}

// With a year ending 31 March, 2 April proposes 31 March; an empty year end leaves today as it is.
base::date proposed_date(base::date today, base::date year_end) {
  return !year_end.empty() && today > year_end ? year_end : today;
}

// Hours and minutes with leading zeros and a dot: 9 and 5 give "09.05", the form `rtime_of` reads
// back.
std::string clock_text(int hours, int minutes) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d.%02d", hours, minutes);
  return b;
}

base::decimal rtime_of(std::string_view text) {
  // The hh.mm part of the text (a check-out text holds a date before it).
  const std::string t = base::alltrim(text);
  // Only what follows the last blank is read: "01-05 14.30" gives 14.30.
  const size_t blank = t.rfind(' ');
  const std::string part = blank == std::string::npos ? t : t.substr(blank + 1);
  // One or two places before the first dot and exactly two after it; "9.5" and "14:30" both give
  // zero.
  const size_t dot = part.find('.');
  if (dot == std::string::npos || dot == 0 || dot > 2 || part.size() - dot - 1 != 2)
    return decimal();
  for (char c : part)
    if (c != '.' && (c < '0' || c > '9')) return decimal();
  return decimal::parse(part);
}

// Refuses at the first of three checks, in the order cancelled, e-invoice, locked period. A column
// the header lacks comes back as an empty value, fails the type test and so skips its check.
bool modify_allowed(table::session& s, runtime::context& ctx, runtime::messages& msg,
                    const sale_bill& bill) {
  auto h = [&](const char* c) {
    auto it = bill.header.find(c);
    return it == bill.header.end() ? value() : it->second;
  };
  const value cancel = h("IM_CANCEL"), irn = h("IM_IRN"), dt = h("IM_DATE");
  if (cancel.type() == value::kind::text && base::alltrim(cancel.text()) == "Y") {
    msg.box("This INVOICE CANCEL HENCE NO MODIFICATION CAN DONE", "", runtime::buttons::ok);
    return false;
  }
  // ADMINISTRATOR may edit an e-invoiced bill, but still passes through the lock check below.
  if (irn.type() == value::kind::text && !base::alltrim(irn.text()).empty() &&
      base::alltrim(ctx.user.user_name) != "ADMINISTRATOR") {
    msg.box("E-INVOICE Generated Hence This Invoice Can't Edit", "", runtime::buttons::ok);
    return false;
  }
  if (dt.type() == value::kind::date && !dt.day().empty()) {
    if (area* lk = data::open_if_exists(s, "lock")) {
      lk->set_order("");
      // Same rule as `in_sale_lock`: the first "SV" row decides, both ends are included, and an
      // empty end locks nothing.
      if (lk->locate([](const area& r) { return r.text("type") == "SV"; })) {
        const base::date from = lk->get("lsdate").day(), to = lk->get("ledate").day();
        if (!from.empty() && !to.empty() && dt.day() >= from && dt.day() <= to) {
          msg.alert("Data Lock for This Period", "");
          return false;
        }
      }
    }
  }
  return true;
}

// Reads from `bill.header`, so that must be filled first. The fields lose their trailing blanks;
// `cnote` is not touched and is left to the caller.
void consignee_from_header(sale_bill& bill) {
  auto h = [&](const char* c) {
    auto it = bill.header.find(c);
    return it == bill.header.end() || it->second.type() != value::kind::text
               ? std::string()
               : base::rtrim(it->second.text());
  };
  consignee& c = bill.consignee;
  c.cname = h("C_NAME");
  c.cadd1 = h("C_ADD1");
  c.cadd2 = h("C_ADD2");
  c.ctown = h("C_TOWN");
  c.cstate = h("C_STATE");
  c.cpin = h("C_PIN");
  c.cphone = h("C_PHONE");
  c.clmark = h("C_LMARK");
  c.corder = h("C_ORDER");
  // The memo as stored: the posting writes it back whole.
  auto memo = bill.header.find("IM_NOTPAD");
  c.notepad = memo == bill.header.end() || memo->second.type() != value::kind::text
                  ? std::string()
                  : memo->second.text();
}

// True as soon as vou_trn has a row whose `vtsprno` key begins with "AT"; without the table the
// book counts as open.
bool book_closed(table::session& s) {
  area* vou = data::open_if_exists(s, "vou_trn");
  if (!vou) return false;
  ledger::tag_of(*vou, "vtsprno");
  return !ledger::rows_with_prefix(*vou, "vtsprno", "AT").empty();
}

}  // namespace vemo::gst
