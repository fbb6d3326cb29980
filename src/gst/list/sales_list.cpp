/*
 * Builds the salelst cursor behind the sale list from bill headers, and reads and searches the
 * finished rows. build_sales_list collects the bills of one kind and series, keeps those that pass
 * the date, option and party tests, and writes a "B" row for each, followed on request by "I" rows
 * for items and "N" rows for notes, while it adds up the totals. Rows go straight into the
 * cursor's store with its tags held empty, so the tags must be set up again after the last write.
 * The helpers that walk the tables work on record bytes, which leaves reading a bill independent
 * of the current row.
 */
#include "gst/list/sales_list.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "data/settings.h"
#include "gst/print/print_data.h"
#include "ledger/rows.h"
#include "platform/report_render.h"
#include "table/codec.h"
#include "table/order.h"

namespace vemo::gst {

using base::decimal;
using table::area;
using table::value;

namespace {

// Sets the number in five places, the width that the search for a bill's item lines uses.
std::string num5(long n) { return base::padl(std::to_string(n), 5); }

long whole(const decimal& d) { return static_cast<long>(base::round(d, 0).to_ll()); }

// Column access by index, blank for a column the table lacks: of the area's
// current row, or of the record bytes `rec` when set (no memo columns then).
struct columns {
  const area& a;
  const std::string* rec = nullptr;
  // The key is the pointer, not the text, so pass only string literals: a reused buffer would find
  // the column of its earlier content. The same name at two addresses merely costs a second
  // lookup. A missing column is remembered too, as a negative index.
  std::unordered_map<const char*, int> at;  // by the literal's address
  explicit columns(const area& t) : a(t) {}
  int index(const char* c) {
    auto it = at.find(c);
    if (it != at.end()) return it->second;
    return at[c] = a.column(c);
  }
  // The index must not be negative; the readers below test that first, as the cast to size_t would
  // turn -1 into a huge position.
  value get(int i) const {
    if (!rec) return a.get(size_t(i));
    const table::structure& l = a.layout();
    return table::column_value(l[size_t(i)], *rec, l);
  }
  // A column of another type reads as blank, not as converted text: asking for the text of a date
  // column gives an empty string. number() and day() treat a wrong type in the same way.
  std::string text(const char* c) {
    const int i = index(c);
    if (i < 0) return {};
    const value v = get(i);
    return v.type() == value::kind::text ? v.text() : std::string();
  }
  std::string trimmed(const char* c) { return base::alltrim(text(c)); }
  decimal number(const char* c) {
    const int i = index(c);
    if (i < 0) return {};
    const value v = get(i);
    return v.type() == value::kind::number ? v.number() : decimal();
  }
  base::date day(const char* c) {
    const int i = index(c);
    if (i < 0) return {};
    const value v = get(i);
    return v.type() == value::kind::date ? v.day() : base::date();
  }
};

bool several_series(table::session& s) {
  return base::alltrim(data::setting(s, "printset", "mul_sr")) == "Y";
}

// The prefix of a bill key in a tag: kind, the series when the tag holds it.
std::string key_head(area& a, std::string_view tag, const char* series_col, std::string_view kind,
                     std::string_view series) {
  // The tag's own key expression decides the prefix. For kind "G" and series "A" the result is
  // "GA" if the key mentions the series column, otherwise "G". Both names are put in upper case so
  // that the spelling in the definition does not matter.
  std::string k = base::padr(kind, 1);
  const std::string key = base::upper(ledger::tag_of(a, tag).def().key);
  if (key.find(base::upper(series_col)) != std::string::npos) k += base::padr(series, 1);
  return k;
}

// A bill of the walk: its record number and bytes.
struct bill_at {
  // The bytes are a copy, so a bill can be read later without moving the header table, and sorting
  // or reversing the list leaves the table alone.
  uint32_t recno;
  std::string rec;
};

// The bills of the kind and series, in number order (by imvrnum).
std::vector<bill_at> bills_of(table::session& s, std::string_view kind, std::string_view series,
                              const std::string& table = "billmst") {
  area& bm = data::open(s, table);
  const std::string head = key_head(bm, "imvrnum", "im_sr", kind, series);
  const int vr = bm.column("im_vr"), sr = bm.column("im_sr");
  const table::structure& l = bm.layout();
  const std::string k = base::padr(kind, 1), srv = base::padr(series, 1);
  std::vector<bill_at> out;
  // The prefix only narrows the walk. It may lack the series, so kind and series are compared
  // again on the columns themselves, padded to one character. A table without im_sr gets no series
  // test.
  ledger::for_each_with_prefix(bm, "imvrnum", head, [&](uint32_t r, const std::string& rec) {
    if (table::column_value(l[size_t(vr)], rec, l).text() != k) return;
    if (sr >= 0 && table::column_value(l[size_t(sr)], rec, l).text() != srv) return;
    out.push_back({r, rec});
  });
  return out;
}

// Sorts the bills by date (stable: number order within a day).
void by_date(const area& bm, std::vector<bill_at>& bills) {
  const table::structure& l = bm.layout();
  const int dc = bm.column("im_date");
  // A value that is not a date counts as day 0 and so sorts ahead of dated bills.
  auto day = [&](const bill_at& b) {
    const value v = table::column_value(l[size_t(dc)], b.rec, l);
    return v.type() == value::kind::date ? v.day().jdn() : 0L;
  };
  std::stable_sort(bills.begin(), bills.end(),
                   [&](const bill_at& x, const bill_at& y) { return day(x) < day(y); });
}

// The sale legs' bill numbers of the kind (and series), from one walk of sbillno.
std::unordered_set<long> posted_bills(table::session& s, std::string_view kind,
                                      std::string_view series, bool mul_sr) {
  std::unordered_set<long> out;
  area* vou = data::open_if_exists(s, "vou_trn");
  // Without the voucher table the set is empty, and the build then marks the bills it checks as
  // not posted.
  if (!vou) return out;
  const std::string key = base::upper(ledger::tag_of(*vou, "sbillno").def().key);
  const bool tag_sr = key.find("VOU_SR") != std::string::npos;
  std::string head = "SL" + base::padr(kind, 1);
  // The series joins the prefix only when the tag holds it and several series are in use. For kind
  // "G" and series "A" that gives "SLGA", otherwise "SLG"; the column tests below settle what the
  // shorter prefix lets through.
  if (tag_sr && mul_sr) head += base::padr(series, 1);
  const table::structure& l = vou->layout();
  const int bno = vou->column("vou_bno"), sr = vou->column("vou_sr"), abc = vou->column("vou_abc");
  const std::string srv = base::padr(series, 1), k = base::padr(kind, 1);
  ledger::for_each_with_prefix(*vou, "sbillno", head, [&](uint32_t, const std::string& rec) {
    if (table::column_value(l[size_t(abc)], rec, l).text() != k) return;
    if (mul_sr && sr >= 0 && table::column_value(l[size_t(sr)], rec, l).text() != srv) return;
    // The bill number as the legs write it: digits, blanks around them.
    const std::string t = base::alltrim(table::column_value(l[size_t(bno)], rec, l).text());
    // Nine digits at most keep std::stol within a 32-bit long (999999999 fits). So " 00042 " is
    // stored as 42, which compares equal to the header's number, while "A12" is passed over.
    if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos) return;
    out.insert(std::stol(t));
  });
  return out;
}

struct party_row {
  // Stays false for a code with no account; that answer is cached as well, so an unknown code is
  // searched for once in a build.
  bool found = false;
  std::string name, code, padd1, town, mobile, gstin, ms;
  bool debtor = false;  // am_ms "D": the buyer typed on the bill
};

// Notes of blanks alone give no lines. Leading blanks are kept, only trailing ones are cut, and
// width is counted as string length: 70 per line, below the 80 that the party column holds.
std::vector<std::string> note_lines(const std::string& notes) {
  std::vector<std::string> out;
  if (base::alltrim(notes).empty()) return out;
  for (const std::string& l : platform::wrap_text(
           base::rtrim(notes), 70, [](std::string_view t) { return double(t.size()); }))
    out.push_back(l);
  return out;
}

// Rows written straight into the list's store, the columns found once by name;
// the area sees them as appended rows (its tags take none while a build runs).
class row_writer {
 public:
  // The blank record is made once and copied at the start of each row, so columns that are not put
  // stay blank and nothing carries over from the row before.
  explicit row_writer(area& a) : a_(a), l_(a.layout()), blank_(table::blank_record(l_)) {}
  // One row put column by column: begin(), put() with a literal name, finish().
  void begin() { rec_ = blank_; }
  // As in columns, the lookup goes by address, so name must be a literal. A name the cursor lacks
  // throws, so a misspelt column does not go unnoticed.
  void put(const char* name, const value& v) {
    auto it = lit_.find(name);
    if (it == lit_.end()) {
      it = lit_.emplace(name, l_.find(name)).first;
      if (it->second < 0)
        throw table::table_error(std::string("No column ") + name + " in salelst");
    }
    table::encode(l_[size_t(it->second)], rec_, v, l_);
  }
  void finish() { a_.data().add(rec_); }

  // Rows of one make name their columns in the same order: the column found for
  // a place is kept while the name there stays the same.
  void add(const table::changes& cols) {
    // For a run of item rows, place 0 stays "party" and place 1 "rowkind", so neither is looked up
    // again. A note row after them has "rv" at place 0, which makes that place find its column
    // anew.
    rec_ = blank_;
    for (size_t i = 0; i < cols.size(); ++i) {
      if (i == at_.size()) at_.emplace_back();
      auto& [name, index] = at_[i];
      if (name != cols[i].first) {
        name = cols[i].first;
        index = l_.find(name);
        if (index < 0) throw table::table_error("No column " + name + " in salelst");
      }
      table::encode(l_[size_t(index)], rec_, cols[i].second, l_);
    }
    a_.data().add(rec_);
  }

 private:
  area& a_;
  const table::structure& l_;
  std::string blank_, rec_;
  std::vector<std::pair<std::string, int>> at_;
  std::unordered_map<const char*, int> lit_;  // by the literal's address
};

// The list's tags; while a build appends (`kept` false) they take no rows, and
// are built in one sort afterwards.
void list_tags(area& c, bool kept) {
  // An empty function sets no condition, so the tag takes all rows. The build calls this twice
  // with the same names and relies on add_order to replace the earlier tags.
  std::function<bool(const area&)> none;
  if (!kept) none = [](const area&) { return false; };
  // The tag called prefix sorts by date; it does not use the column of the same name.
  c.add_order({.name = "prefix", .key = "DTOS(date)", .for_fn = none});
  c.add_order({.name = "imnum", .key = "rv+sr+STR(num,5)", .for_fn = none});
}

}  // namespace

table::area& create_salelst(table::session& s) {
  area& c = s.create_cursor(
      "salelst",
      data::layout({{"sf", 'C', 1},          {"date", 'D'},           {"num", 'N', 5},
                    {"type", 'C', 3},        {"numvr", 'C', 1},       {"bc", 'C', 1},
                    {"party", 'C', 80},      {"padd1", 'C', 100},     {"town", 'C', 30},
                    {"pos", 'C', 30},        {"phone", 'C', 20},      {"code", 'C', 4},
                    {"sale", 'N', 12, 2},    {"sgst", 'N', 10, 2},    {"cgst", 'N', 10, 2},
                    {"netamt", 'N', 12, 2},  {"postage", 'N', 10, 2}, {"disc", 'N', 10, 2},
                    {"packing", 'N', 10, 2}, {"foc", 'N', 10, 2},     {"roff", 'N', 5, 2},
                    {"grsamt", 'N', 12, 2},  {"taxrt", 'N', 5, 2},    {"rv", 'C', 1},
                    {"igst", 'N', 12, 2},    {"agst", 'N', 12, 2},    {"tcsamt", 'N', 10, 2},
                    {"sr", 'C', 1},          {"agtcd", 'C', 4},       {"can_inv", 'C', 1},
                    {"postact", 'C', 1},     {"pmi", 'C', 1},         {"qty", 'N', 10, 3},
                    {"unt", 'C', 3},         {"pgstin", 'C', 15},     {"prefix", 'C', 16},
                    {"rowkind", 'C', 1},     {"tax", 'N', 10, 2},     {"schg", 'N', 10, 2},
                    {"examt", 'N', 12, 2},   {"eduamt", 'N', 12, 2},  {"shamt", 'N', 12, 2}}));
  list_tags(c, true);
  // With no order set, rows appear as they were written, which keeps item and note rows under
  // their bill.
  c.set_order("");
  return c;
}

std::pair<base::date, base::date> list_period(table::session& s, std::string_view kind,
                                              std::string_view series, const std::string& headers) {
  // Only kind M is sorted by date. For other kinds the period runs from the date of the lowest
  // number to that of the highest: bill 1 of 3 April and bill 9 of 1 May give 3 April to 1 May,
  // whatever lies between. No bills gives two empty dates, which build_sales_list reads as no
  // limit.
  std::vector<bill_at> recs = bills_of(s, kind, series, headers);
  if (recs.empty()) return {};
  area& bm = data::open(s, headers);
  if (kind == "M") by_date(bm, recs);
  columns b(bm);
  // Pointing rec at another bill's bytes switches the reader over while the column indexes already
  // found stay valid.
  b.rec = &recs.front().rec;
  const base::date from = b.day("im_date");
  b.rec = &recs.back().rec;
  return {from, b.day("im_date")};
}

list_result build_sales_list(table::session& s, const runtime::context& ctx,
                             const list_request& r) {
  list_result out;
  // A cursor that is already open is emptied and used again. Its filter, perhaps left by
  // search_list, and its order are cleared before that.
  area& list = s.used("salelst") ? s.select("salelst") : create_salelst(s);
  list.clear_filter();
  list.set_order("");
  list.zap();
  list_tags(list, false);
  row_writer out_rows(list);
  area& bm = data::open(s, r.headers);
  // The header table is shared through the session, so its current row is noted before the walk
  // and put back at the end.
  const uint32_t keep = bm.recno();
  std::vector<bill_at> recs = bills_of(s, r.kind, r.series, r.headers);
  // Kind M goes by rising date and ignores lowest_first. Other kinds arrive with rising numbers
  // and are turned round to show the highest first, unless lowest_first is set.
  if (r.kind == "M")
    by_date(bm, recs);
  else if (!r.lowest_first)
    std::reverse(recs.begin(), recs.end());

  // No party means a list over all parties. Only such a list is checked for posting, and not for
  // VAT figures or unposted documents.
  const bool period = r.party.empty();
  const bool mul_sr = several_series(s);
  std::unordered_set<long> posted;
  const bool check_posted = period && !r.vat_figures && !r.unposted_docs;
  // The walk over the vouchers is skipped for the cancelled option, since cancelled bills are not
  // tested for posting.
  if (check_posted && r.option != list_option::cancelled)
    posted = posted_bills(s, r.kind, r.series, mul_sr);

  area& act = data::open(s, "actmst");
  std::unordered_map<std::string, party_row> parties;
  // Each code is looked up in the accounts once and then served from the map. The returned
  // reference stays valid as more parties are added, because unordered_map does not move its
  // elements. A first lookup that succeeds moves the current row of actmst.
  auto party_of = [&](const std::string& code) -> const party_row& {
    auto it = parties.find(code);
    if (it != parties.end()) return it->second;
    party_row p;
    if (const uint32_t at = ledger::row_of_code(act, "act_code", code)) {
      act.go(at);
      columns a(act);
      p = {true,
           a.text("am_name"),
           a.text("am_code"),
           base::alltrim(a.trimmed("am_add1") + " " + a.trimmed("am_add2")),
           a.text("am_town"),
           a.text("am_mobile"),
           a.text("am_gstin"),
           a.text("am_ms"),
           a.trimmed("am_ms") == "D"};
    }
    return parties[code] = p;
  };
  // Both stay null without detail or when the table does not exist: no lines means no item rows,
  // no items means rows without the item's name.
  area* lines = r.detail ? data::open_if_exists(s, r.lines) : nullptr;
  area* items = r.detail ? data::open_if_exists(s, "items") : nullptr;
  // The first two characters of a GSTIN are the state code, compared below with the start of the
  // place of supply.
  const std::string state =
      ctx.company.org_gstin.substr(0, std::min<size_t>(2, ctx.company.org_gstin.size()));
  const decimal half = decimal::parse("0.5");
  const std::string org_cc = base::alltrim(ctx.company.org_cc);
  const std::string party_code = base::alltrim(r.party);

  columns b(bm);
  for (const bill_at& at : recs) {
    b.rec = &at.rec;
    const base::date d = b.day("im_date");
    // Both ends of the period are included, and an empty end sets no limit. A bill without a date
    // is left out even then.
    if (d.empty() || (!r.from.empty() && d < r.from) || (!r.to.empty() && d > r.to)) continue;
    // For unposted documents im_cancel is not looked at, so none of them counts as cancelled and
    // the cancelled option finds nothing.
    const bool cancelled = !r.unposted_docs && b.trimmed("im_cancel") == "Y";
    const std::string bc = b.trimmed("im_bc");
    bool take = false;
    // Cancelled bills appear only under cancelled and all. A bill whose im_bc is neither "C" nor
    // "B" is missing from both cash and credit but still shows under both, the option that does
    // not test it.
    switch (r.option) {
      case list_option::both:
        take = !cancelled;
        break;
      case list_option::cash:
        take = !cancelled && bc == "C";
        break;
      case list_option::credit:
        take = !cancelled && bc == "B";
        break;
      case list_option::sale_type:
        take = !cancelled && b.trimmed("im_sltype") == base::alltrim(r.sltype);
        break;
      case list_option::cancelled:
        take = cancelled;
        break;
      case list_option::all:
        take = true;
        break;
    }
    if (!take) continue;
    const std::string code = b.trimmed("im_ccode");
    if (!period && code != party_code) continue;

    const long num = whole(b.number("im_num"));
    // GST columns: within the state the packing and freight GST split half and half.
    const decimal pkfrt = b.number("pk_gsttax") + b.number("frt_gsttax");
    decimal sg = b.number("im_sgstamt"), cg = b.number("im_cgstamt"), ig = b.number("im_igstamt");
    const std::string pos = b.text("im_pos");
    // A company without a GSTIN has an empty state, so its bills count as outside the state.
    const bool within =
        !state.empty() && base::alltrim(pos.substr(0, std::min<size_t>(2, pos.size()))) == state;
    if (r.unposted_docs) {
      // as stored
    } else if (within) {
      // With packing GST 10 and freight GST 8, pkfrt is 18: 9 goes to SGST and 9 to CGST here, or
      // the whole 18 to IGST in the other branch.
      sg = sg + pkfrt * half;
      cg = cg + pkfrt * half;
    } else {
      ig = ig + pkfrt;
    }
    auto& w = out_rows;
    w.begin();
    w.put("sf", value(b.text("im_form")));
    w.put("date", value(d));
    w.put("num", value(static_cast<long long>(num)));
    w.put("type", value(b.text("im_sltype")));
    w.put("bc", value(bc));
    w.put("pos", value(pos.substr(0, std::min<size_t>(30, pos.size()))));
    w.put("sale", value(base::round(b.number("im_txb_amt"), 2)));
    w.put("sgst", value(base::round(sg, 2)));
    w.put("cgst", value(base::round(cg, 2)));
    w.put("igst", value(base::round(ig, 2)));
    w.put("netamt", value(base::round(b.number("im_net_amt"), 2)));
    w.put("postage", value(b.number("im_postage")));
    w.put("disc", value(b.number("im_dis1amt") + b.number("im_dis2amt") + b.number("im_dis3amt")));
    w.put("packing", value(b.number("im_packing")));
    w.put("foc", value(b.number("im_frtamt")));
    w.put("roff", value(b.number("im_ro")));
    w.put("grsamt", value(b.number("im_grs_amt")));
    w.put("rv", value(r.kind));
    w.put("agst", value(base::round(b.number("im_agstamt"), 2)));
    w.put("tcsamt", value(b.number("im_tcsamt")));
    w.put("sr", value(r.series));
    w.put("agtcd", value(b.text("im_agcode")));
    w.put("can_inv", value(b.text("im_cancel")));
    const std::string printed = b.text("im_prefix");
    w.put("prefix", value(printed.substr(0, std::min<size_t>(16, printed.size()))));
    w.put("rowkind", value("B"));
    if (r.vat_figures || r.vat_bills) {
      w.put("tax", value(base::round(b.number("im_taxamt"), 2)));
      w.put("schg", value(base::round(b.number("schg_amt"), 2)));
      w.put("examt", value(b.number("im_examt")));
      w.put("eduamt", value(b.number("im_eduamt")));
      w.put("shamt", value(b.number("im_shamt")));
      out.totals.tax = out.totals.tax + b.number("im_taxamt");
      out.totals.schg = out.totals.schg + b.number("schg_amt");
    }
    const party_row& p = party_of(code);
    // With no account found, code, party and address columns stay blank, but the bill is still
    // listed and counted.
    if (p.found) {
      w.put("code", value(p.code));
      // Bills under the company's org_cc code take name and town from the bill itself; address,
      // phone and GSTIN stay blank.
      if (code == org_cc) {
        w.put("party", value(b.text("im_pty")));
        w.put("town", value(b.text("im_ptytown")));
      } else {
        std::string party = p.name;
        // For a debtor account the name and address typed on the bill take the place of the
        // account's name, which is used only when c_name is blank. The town, phone and GSTIN
        // columns still come from the account.
        if (p.debtor && !r.unposted_docs) {
          const std::string cn = b.trimmed("c_name");
          party = cn.empty() ? base::alltrim(p.name)
                             : cn + " " + b.trimmed("c_add1") + " " + b.trimmed("c_add2");
        }
        w.put("party", value(party));
        w.put("padd1", value(p.padd1));
        w.put("town", value(p.town));
        w.put("phone", value(p.mobile));
        w.put("pgstin", value(p.gstin));
        w.put("pmi", value(p.ms));
      }
    }
    // Only the negative result is written; a blank postact means either posted or not checked. The
    // list of unposted bills below is gathered from this mark.
    if (check_posted && !cancelled && r.option != list_option::cancelled && !posted.count(num))
      w.put("postact", value("N"));
    w.finish();

    ++out.totals.bills;
    // Totals add the figures before they are rounded for the row. A packing and freight GST of
    // 0.05 gives shares of 0.025, so two such bills add exactly 0.05 to the SGST total, whatever
    // each row shows.
    out.totals.sale = out.totals.sale + b.number("im_txb_amt");
    out.totals.sgst = out.totals.sgst + sg;
    out.totals.cgst = out.totals.cgst + cg;
    out.totals.igst = out.totals.igst + ig;
    out.totals.agst = out.totals.agst + b.number("im_agstamt");
    out.totals.netamt = out.totals.netamt + b.number("im_net_amt");

    if (lines) {
      const std::string head = key_head(*lines, "idvrnum", "id_sr", r.kind, r.series) + num5(num);
      std::vector<uint32_t> ls;
      const table::structure& l = lines->layout();
      const int vr = lines->column("id_vr"), nm = lines->column("id_num"),
                sc = lines->column("id_sr");
      const decimal n(static_cast<long long>(num));
      ledger::for_each_with_prefix(
          *lines, "idvrnum", head, [&](uint32_t at, const std::string& rec) {
            if (table::column_value(l[size_t(vr)], rec, l).text() != base::padr(r.kind, 1)) return;
            if (table::column_value(l[size_t(nm)], rec, l).number() != n) return;
            if (sc >= 0 &&
                table::column_value(l[size_t(sc)], rec, l).text() != base::padr(r.series, 1))
              return;
            ls.push_back(at);
          });
      // Record order shows the lines as they were stored, not in the order of the tag.
      std::sort(ls.begin(), ls.end());
      columns li(*lines);
      for (uint32_t at : ls) {
        lines->go(at);
        std::string name;
        if (items)
          if (const uint32_t it =
                  ledger::row_of_code(*items, "item_code", li.trimmed("id_icode"))) {
            items->go(it);
            name = base::alltrim(items->get("item_desc").text());
          }
        const std::string desc = li.trimmed("id_idesc");
        // Fixed widths make quantity and amount line up in the fixed-pitch font of item rows. A
        // name part of 42, two bars, 10 for quantity and 12 for amount come to 66 of the 80
        // characters in party.
        const std::string text =
            base::padr(name.substr(0, std::min<size_t>(25, name.size())) + " " +
                           desc.substr(0, std::min<size_t>(25, desc.size())),
                       42) +
            "|" + str(li.number("id_qty"), 10, 3) + "|" + str(li.number("id_amt"), 12, 2);
        // Here quantity also gets its own column and total, and the jump to the next line leaves
        // out the notes.
        if (r.vat_figures) {
          out_rows.add({{"party", value(text)},
                        {"rowkind", value("I")},
                        {"qty", value(li.number("id_qty"))}});
          out.totals.qty = out.totals.qty + li.number("id_qty");
          continue;
        }
        out_rows.add({{"party", value(text)}, {"rowkind", value("I")}});
        const int np = lines->column("id_notpad");
        if (np < 0) continue;
        const value nv = lines->get(size_t(np));
        if (nv.type() != value::kind::text) continue;
        // Note rows repeat the bill's series and number, so list_number gives the bill's number on
        // them, while item rows leave these columns blank.
        for (const std::string& note : note_lines(nv.text()))
          out_rows.add(
              {{"rv", value(r.kind)},
               {"sr", value(r.series)},
               {"bc", value(bc)},
               {"num", value(static_cast<long long>(num))},
               {"prefix", value(b.text("im_prefix")
                                    .substr(0, std::min<size_t>(16, b.text("im_prefix").size())))},
               {"party", value(note)},
               {"rowkind", value("N")}});
      }
    }
  }

  list.reccount();
  if (check_posted) {
    // Runs over the rows as written, before the tags are set up again. Kind "G", series "A" and
    // number 42 give an entry starting "GA42|", then the date, the party in 40 places and the net
    // amount.
    list.scan([&](area& a) {
      if (a.get("postact").text() != "N") return;
      out.not_posted.push_back(r.kind + base::alltrim(a.get("sr").text()) +
                               std::to_string(whole(a.get("num").number())) + "|" +
                               a.get("date").day().dmy() + "|" +
                               base::padr(base::alltrim(a.get("party").text()), 40) + " | " +
                               str(a.get("netamt").number(), 12, 2));
    });
  }
  // All rows are in the store now, so the tags can take them; this must come before the order is
  // set.
  list_tags(list, true);
  if (r.kind == "M") list.set_order("prefix");
  list.go_top();
  // A remembered position past the last record, as at end of file, is not one to go back to.
  if (keep >= 1 && keep <= bm.reccount()) bm.go(keep);
  return out;
}

bool bill_row(const table::area& salelst) {
  // The end-of-file test comes first, so an empty list answers false without reading a row.
  return !salelst.eof() && salelst.get("rowkind").text() == "B";
}

std::string list_number(const table::area& a, std::string_view kind) {
  if (a.eof()) return {};
  // Kind M is known by its printed number. Other kinds join kind, series and number without
  // padding: "G", "A" and 42 give "GA42". An item row belongs to no number and gives an empty
  // string.
  if (kind == "M") return base::alltrim(a.get("prefix").text());
  const long n = whole(a.get("num").number());
  if (a.get("rowkind").text() == "I") return {};
  return base::alltrim(a.get("rv").text()) + base::alltrim(a.get("sr").text()) + std::to_string(n);
}

bool search_list(table::area& salelst, const std::string& party_text, const decimal& amount,
                 const std::string& detail_text) {
  const std::string p = base::alltrim(party_text), dt = base::alltrim(detail_text);
  const int pc = salelst.column("party"), nc = salelst.column("netamt");
  // The first criterion given wins: party text, then amount, then detail text; later ones are
  // ignored. The match is case-sensitive and looks at item and note rows as well, since their text
  // is also in party.
  if (!p.empty()) {
    salelst.set_filter(
        [p, pc](const area& a) { return a.get(size_t(pc)).text().find(p) != std::string::npos; });
    salelst.go_top();
    return true;
  }
  if (!amount.is_zero()) {
    // Only an exactly equal amount matches, and zero means no amount was given. As with the party
    // search, the result is true even when the filter leaves no rows.
    salelst.set_filter(
        [amount, nc](const area& a) { return a.get(size_t(nc)).number() == amount; });
    salelst.go_top();
    return true;
  }
  if (!dt.empty()) {
    const uint32_t keep = salelst.recno();
    // This search moves to the first match and sets no filter. If there is none, the former row
    // becomes current again and the result is false.
    if (salelst.locate([dt, pc](const area& a) {
          return a.get(size_t(pc)).text().find(dt) != std::string::npos;
        }))
      return true;
    if (keep >= 1 && keep <= salelst.reccount()) salelst.go(keep);
    return false;
  }
  return false;
}

}  // namespace vemo::gst
