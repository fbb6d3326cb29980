/*
 * Fills the cursor salelst with the stored notes of one kind and adds up their amounts; it also
 * finds the period to propose, the kind's last number and the prmst row behind a chosen line.
 * Reading goes through the tag imvrnum, so the bytes of the notes reach a callback in number
 * order, and header_reader decodes their columns by name. Both sides use the same cursor name with
 * different layouts, so the layout is tested before the cursor is reused. choose_debit_row depends
 * on a purchase-side fill before it, because it reads the srnum column written there.
 */
#include "gst/notes/note_lists.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/notes/debit_header.h"
#include "ledger/rows.h"
#include "table/codec.h"

namespace vemo::gst::notes {

namespace {

using base::alltrim;
using base::decimal;
using table::area;
using table::value;

// The columns of a header row's bytes by name, found once; blank for a column the
// table lacks.
class header_reader {
 public:
  // The layout is held by reference, so the area has to outlive the reader.
  explicit header_reader(const area& a) : l_(a.layout()) {}
  // Keeps a pointer to the caller's bytes, which is good for the callback run that passed them in;
  // on() is called again for the next row.
  void on(const std::string& rec) { rec_ = &rec; }
  value get(const char* c) {
    // A column the table lacks is remembered too, with its negative index, so the search by name
    // is not repeated for later rows.
    auto it = at_.find(c);
    if (it == at_.end()) it = at_.emplace(c, l_.find(c)).first;
    if (it->second < 0 || !rec_) return value();
    return table::decode(l_[size_t(it->second)], *rec_, l_);
  }
  // A value of another kind, the blank from get included, comes back as an empty string. number
  // and day do the same with zero and an empty date, so callers need no test for a missing column.
  std::string text(const char* c) {
    const value v = get(c);
    return v.type() == value::kind::text ? v.text() : std::string();
  }
  decimal number(const char* c) {
    const value v = get(c);
    return v.type() == value::kind::number ? v.number() : decimal();
  }
  base::date day(const char* c) {
    const value v = get(c);
    return v.type() == value::kind::date ? v.day() : base::date();
  }

 private:
  const table::structure& l_;
  const std::string* rec_ = nullptr;
  // The key is the pointer, not the text: equal literals at two addresses merely take two entries,
  // but a buffer reused for another name would find the former name's column.
  std::unordered_map<const char*, int> at_;  // by the literal's address
};

// Calls fn for the bytes of every stored note of `kind`, in number order.
template <class Fn>
void each_note(area& h, const std::string& kind, Fn fn) {
  // The kind is brought to one character first, so an empty kind searches for a blank letter.
  const std::string prefix =
      ledger::key_prefix(h, "imvrnum", {{"im_vr", value(base::padr(kind, 1))}});
  ledger::for_each_with_prefix(h, "imvrnum", prefix,
                               [&](uint32_t, const std::string& rec) { fn(rec); });
}

struct party_cols {
  // Stays false for an account actmst lacks. That result is cached like a hit, so a code is
  // searched for once per fill.
  bool found = false;
  std::string name, town, code;
};

// Gives an empty string past the last row, for a missing column and for a value that is not text.
std::string text_or_blank(const area& a, const char* c) {
  if (a.eof() || a.column(c) < 0) return {};
  const value v = a.get(c);
  return v.type() == value::kind::text ? v.text() : std::string();
}

// srnum tells the layouts apart, as the purchase layout alone has it; agtbno is in both and keeps
// out a salelst made with other columns.
bool is_side(const area& list, list_side side) {
  return (list.column("srnum") >= 0) == (side == list_side::purchase) &&
         list.column("agtbno") >= 0;
}

}  // namespace

// The column names have to match the ones build_note_list puts into its rows. num is 5 digits wide
// on the sale side and 10 on the purchase side, where srnum holds the number again in 12.
area& create_note_list(table::session& s, list_side side) {
  if (side == list_side::sale)
    return s.create_cursor(
        "salelst",
        data::layout({{"date", 'D'},           {"num", 'N', 5},        {"type", 'C', 3},
                      {"numvr", 'C', 1},       {"bc", 'C', 1},         {"party", 'C', 40},
                      {"town", 'C', 30},       {"code", 'C', 4},       {"sale", 'N', 12, 2},
                      {"tax", 'N', 10, 2},     {"schg", 'N', 10, 2},   {"netamt", 'N', 12, 2},
                      {"postage", 'N', 10, 2}, {"disc", 'N', 10, 2},   {"packing", 'N', 10, 2},
                      {"foc", 'N', 10, 2},     {"roff", 'N', 5, 2},    {"grsamt", 'N', 12, 2},
                      {"taxrt", 'N', 5, 2},    {"rv", 'C', 1},         {"agtbno", 'C', 50}}));
  return s.create_cursor(
      "salelst",
      data::layout({{"sf", 'C', 1},          {"date", 'D'},          {"num", 'N', 10},
                    {"type", 'C', 3},        {"numvr", 'C', 1},      {"bc", 'C', 1},
                    {"party", 'C', 80},      {"town", 'C', 30},      {"code", 'C', 4},
                    {"sale", 'N', 12, 2},    {"sgst", 'N', 10, 2},   {"cgst", 'N', 10, 2},
                    {"srnum", 'N', 12},      {"netamt", 'N', 12, 2}, {"postage", 'N', 10, 2},
                    {"disc", 'N', 10, 2},    {"packing", 'N', 10, 2}, {"foc", 'N', 10, 2},
                    {"roff", 'N', 5, 2},     {"grsamt", 'N', 12, 2}, {"taxrt", 'N', 5, 2},
                    {"rv", 'C', 1},          {"igst", 'N', 12, 2},   {"agst", 'N', 12, 2},
                    {"tcsamt", 'N', 10, 2},  {"sr", 'C', 1},         {"agtcd", 'C', 4},
                    {"ppno", 'N', 5},        {"agtbno", 'C', 30},    {"itcdt", 'D'}}));
}

note_list_opening note_list_period(table::session& s, list_side side, const std::string& vr) {
  note_list_opening out;
  area* h = data::open_if_exists(s, header_table(side));
  if (!h) return out;
  header_reader c(*h);
  // Marks that a first note was seen. Testing out.from for empty would not do on the sale side,
  // because a first note without a date still counts as the first.
  bool any = false;
  each_note(*h, vr, [&](const std::string& rec) {
    c.on(rec);
    const base::date d = c.day("im_date");
    // Overwritten by each note; as the numbers ascend, the value left at the end is the highest.
    out.last = c.number("im_num").to_ll();
    if (side == list_side::sale) {
      if (!any) out.from = d;
      out.to = d;
    } else if (!d.empty()) {
      // Dates need not follow the numbers here: notes 1, 2 and 3 dated the 5th, 3rd and 9th of a
      // month give the 3rd to the 9th. An undated note is passed over for the period, yet its
      // number still counts for out.last.
      if (out.from.empty() || d < out.from) out.from = d;
      if (out.to.empty() || d > out.to) out.to = d;
    }
    any = true;
  });
  return out;
}

long long last_note_number(table::session& s, list_side side, const std::string& vr) {
  return note_list_period(s, side, vr).last;
}

note_list_totals build_note_list(table::session& s, const runtime::context& ctx,
                                 const note_list_request& r) {
  note_list_totals t;
  area* found = s.find("salelst");
  area& list = found && is_side(*found, r.side) ? *found : create_note_list(s, r.side);
  // A filter or order left from an earlier showing is dropped, so the new rows stand in the order
  // they are appended.
  list.clear_filter();
  list.set_order("");
  list.zap();

  area& h = data::open(s, header_table(r.side));
  h.clear_filter();
  area& act = data::open(s, "actmst");
  // Looking up parties moves actmst, so its row is noted here and taken up again after the scan if
  // it stood on one.
  const uint32_t act_at = act.eof() ? 0 : act.recno();
  const std::string org_cc = alltrim(ctx.company.org_cc);
  std::unordered_map<std::string, party_cols> parties;
  // The result refers into the map, whose elements keep their address while it grows. An empty
  // code skips the search and gives found = false.
  auto party_of = [&](const std::string& code) -> const party_cols& {
    auto it = parties.find(code);
    if (it != parties.end()) return it->second;
    party_cols p;
    if (!code.empty())
      if (const uint32_t at = ledger::row_of_code(act, "act_code", code)) {
        act.go(at);
        p = {true, text_or_blank(act, "am_name"), text_or_blank(act, "am_town"),
             text_or_blank(act, "am_code")};
      }
    return parties[code] = p;
  };

  const bool sale = r.side == list_side::sale;
  const std::string party = alltrim(r.party);
  header_reader b(h);
  std::vector<table::changes> rows;
  each_note(h, r.vr, [&](const std::string& rec) {
    b.on(rec);
    const base::date d = b.day("im_date");
    // With a start date given, a note without a date is left out. For the 1st to the 30th, notes
    // of both those days stay in.
    if ((!r.from.empty() && (d.empty() || d < r.from)) || (!r.to.empty() && d > r.to)) return;
    const std::string code = alltrim(b.text("im_ccode"));
    if (r.by_party && code != party) return;
    const decimal num = b.number("im_num"), txb = b.number("im_txb_amt"),
                  net = b.number("im_net_amt");
    // The freight im_frtamt goes into the column foc. numvr gets no value here; it is added below
    // for a purchase list of one party.
    table::changes row = {{"date", value(d)},
                          {"num", value(num)},
                          {"type", value(b.text("im_sltype"))},
                          {"bc", value(b.text("im_bc"))},
                          {"sale", value(txb)},
                          {"netamt", value(net)},
                          {"postage", value(b.number("im_postage"))},
                          {"packing", value(b.number("im_packing"))},
                          {"foc", value(b.number("im_frtamt"))},
                          {"roff", value(b.number("im_ro"))},
                          {"grsamt", value(b.number("im_grs_amt"))},
                          {"taxrt", value(b.number("im_tax"))},
                          {"rv", value(r.vr)}};
    if (const party_cols& p = party_of(code); p.found) {
      // For the cash account the name and town come from the note itself, while the code is still
      // the one in actmst.
      const bool cash = code == org_cc;
      row.insert(row.end(), {{"party", value(cash ? b.text("im_pty") : p.name)},
                             {"town", value(cash ? b.text("im_ptytown") : p.town)},
                             {"code", value(p.code)}});
    }
    // Counted after the period and party checks, so the totals cover the same rows that reach the
    // cursor.
    ++t.count;
    t.sale = t.sale + txb;
    t.netamt = t.netamt + net;
    if (sale) {
      const decimal tax = b.number("im_taxamt"), schg = b.number("schg_amt");
      row.insert(row.end(), {{"tax", value(tax)},
                             {"schg", value(schg)},
                             {"disc", value(b.number("im_dis1amt") + b.number("im_dis2amt") +
                                            b.number("im_dis3amt"))},
                             {"agtbno", value(b.text("im_refno"))}});
      t.tax = t.tax + tax;
      t.schg = t.schg + schg;
    } else {
      const decimal sgst = b.number("im_psgst"), cgst = b.number("im_pcgst"),
                    igst = b.number("im_pigst"), agst = b.number("im_pagst");
      const base::date pcrdt = b.day("im_pcrdt");
      // Joins im_pcrno and im_pcrdt into one text: number 45 gives "45 DT. " and the date, or "45
      // " with its blank when there is no date.
      std::string agt = alltrim(b.text("im_pcrno")) + " ";
      if (!pcrdt.empty()) agt += "DT. " + pcrdt.dmy();
      row.insert(row.end(), {{"sgst", value(sgst)},
                             {"cgst", value(cgst)},
                             {"srnum", value(num)},
                             {"igst", value(igst)},
                             {"agst", value(agst)},
                             {"agtbno", value(agt)},
                             {"itcdt", value(b.day("im_itcdt"))}});
      if (r.by_party) row.emplace_back("numvr", value(b.text("im_vr")));
      t.sgst = t.sgst + sgst;
      t.cgst = t.cgst + cgst;
      t.igst = t.igst + igst;
      t.agst = t.agst + agst;
    }
    // Collected first and appended after the scan, so the order can be turned as a whole: 1, 2, 3
    // becomes 3, 2, 1, and the totals stay the same.
    rows.push_back(std::move(row));
  });
  if (act_at) act.go(act_at);
  if (r.newest_first) std::reverse(rows.begin(), rows.end());
  for (const table::changes& row : rows) list.append(row);
  list.go_top();
  return t;
}

long long choose_debit_row(table::session& s, const std::string& vr) {
  area* list = s.find("salelst");
  // Without srnum the cursor has the sale layout, whose rows do not come from prmst.
  if (!list || list->eof() || list->column("srnum") < 0) return 0;
  const long long num = list->number("srnum").to_ll();
  // The row is searched for again by number, since the note may have gone after the list was
  // filled.
  const uint32_t at = find_debit(s, vr, num);
  if (!at) return 0;
  data::open(s, "prmst").go(at);
  return num;
}

}  // namespace vemo::gst::notes
