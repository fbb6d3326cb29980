/*
 * Fills the cursor salelst from the purchase headers and answers questions about its rows.
 * build_purchase_list() copies the headers in date order, filters them, writes one row per
 * document with its item lines below, and gathers totals and the row numbers of unposted
 * documents. For speed the rows go straight into the cursor's store, past its tags, so
 * order_purchase_list() has to build the tags before the list can be shown by one. The choosing
 * functions work from the current row of salelst, where ppno and rv identify the document. The row
 * numbers in a result hold only until the next listing empties the cursor.
 */
#include "gst/purchase/purchase_list.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "gst/print/print_data.h"
#include "gst/purchase/entry.h"
#include "ledger/rows.h"
#include "table/codec.h"
#include "table/order.h"

namespace vemo::gst::purchase {

using base::decimal;
using table::area;
using table::value;

namespace {

// Columns of record bytes by name, found once; blank for a column the table lacks.
class record_columns {
 public:
  // Keeps a reference to the area's layout, so the area must outlive this reader.
  explicit record_columns(const area& a) : l_(a.layout()) {}
  // Only the address is kept: the record must stay alive and unchanged while its columns are read.
  void on(const std::string& rec) { rec_ = &rec; }
  value get(const char* c) {
    const int i = index(c);
    if (i < 0 || !rec_) return value();
    return table::column_value(l_[size_t(i)], *rec_, l_);
  }
  std::string text(const char* c) {
    const value v = get(c);
    return v.type() == value::kind::text ? v.text() : std::string();
  }
  std::string trimmed(const char* c) { return base::alltrim(text(c)); }
  decimal number(const char* c) {
    const value v = get(c);
    return v.type() == value::kind::number ? v.number() : decimal();
  }
  base::date day(const char* c) {
    const value v = get(c);
    return v.type() == value::kind::date ? v.day() : base::date();
  }

 private:
  // A missing column is remembered by its negative index, so it too is looked up once. Names must
  // be literals: a buffer reused for another name would give the first name's column again.
  int index(const char* c) {
    auto it = at_.find(c);
    if (it != at_.end()) return it->second;
    return at_[c] = l_.find(c);
  }
  const table::structure& l_;
  const std::string* rec_ = nullptr;
  std::unordered_map<const char*, int> at_;  // by the literal's address
};

// Rows put straight into the cursor's store; the tags are built afterwards.
class row_writer {
 public:
  explicit row_writer(area& a) : a_(a), l_(a.layout()), blank_(table::blank_record(l_)) {}
  // Starting from the blank record means that columns not put stay blank and nothing is carried
  // over from the row before.
  void begin() { rec_ = blank_; }
  void put(const char* name, const value& v) {
    auto it = at_.find(name);
    if (it == at_.end()) it = at_.emplace(name, l_.find(name)).first;
    // Unlike reading, where a missing column gives a blank, writing to one stops the listing.
    if (it->second < 0) throw table::table_error(std::string("No column ") + name + " in salelst");
    table::encode(l_[size_t(it->second)], rec_, v, l_);
  }
  // Returns the count of rows added by this writer. It is also the record number only because
  // build_purchase_list() empties the cursor before it makes the writer.
  uint32_t finish() {
    a_.data().add(rec_);
    return ++rows_;
  }

 private:
  area& a_;
  const table::structure& l_;
  std::string blank_, rec_;
  std::unordered_map<const char*, int> at_;
  uint32_t rows_ = 0;
};

void list_tags(area& c, bool kept) {
  std::function<bool(const area&)> none;
  // With a condition that no row meets, the tags exist but stay empty, so the rows added past them
  // leave no tag half filled.
  if (!kept) none = [](const area&) { return false; };
  c.add_order({.name = "date", .key = "date", .for_fn = none});
  c.add_order({.name = "bdt", .key = "bdt", .for_fn = none});
}

std::string text_or_blank(const area& a, const char* c) {
  if (a.eof() || a.column(c) < 0) return {};
  const value v = a.get(c);
  return v.type() == value::kind::text ? v.text() : std::string();
}

// The serials of the "PV" legs of kind `vr` dated from..to: one run of vtypdtno
// over the dates' common start.
std::unordered_set<long> posted_serials(table::session& s, const std::string& vr, base::date from,
                                        base::date to) {
  std::unordered_set<long> out;
  // Without the table or its vou_pno column the set is empty, and the caller then marks each
  // document it tests as not posted.
  area* vou = data::open_if_exists(s, "vou_trn");
  if (!vou || vou->column("vou_pno") < 0) return out;
  // With ymd() texts 20250405 and 20250412 the common start is 202504, so the run is PV202504. If
  // either end of the period is open, the run covers all "PV" legs.
  std::string head = "PV";
  if (!from.empty() && !to.empty()) {
    const std::string f = from.ymd(), t = to.ymd();
    size_t n = 0;
    while (n < f.size() && n < t.size() && f[n] == t[n]) ++n;
    head += f.substr(0, n);
  }
  record_columns c(*vou);
  const std::string k = base::padr(vr, 1);
  ledger::for_each_with_prefix(*vou, "vtypdtno", head, [&](uint32_t, const std::string& rec) {
    c.on(rec);
    const base::date d = c.day("vou_date");
    // The common start is wider than the period: the run for 5 to 12 April also brings the other
    // days of the month, which are dropped here.
    if ((!from.empty() && d < from) || (!to.empty() && d > to)) return;
    if (c.text("vou_abc") != k) return;
    const long pno = static_cast<long>(c.number("vou_pno").to_ll());
    // A leg with serial 0 belongs to no document and must not make one look posted. Several legs
    // of one purchase fall together in the set.
    if (pno != 0) out.insert(pno);
  });
  return out;
}

// The tag of a year table, made from its key when the folder's index lacks it
// and the catalogue does not hold it.
table::order& tag_or_made(area& a, const char* name, const char* key) {
  // Tries the tags the area already has, then the ledger's lookup, and makes the tag only when
  // that lookup throws a table_error; other exceptions pass through.
  if (table::order* o = a.find_order(name)) return *o;
  try {
    return ledger::tag_of(a, name);
  } catch (const table::table_error&) {
    // The active order is noted by name and set again after the tag is made, so the caller's order
    // does not change; an empty name stands for no order.
    table::order* keep = a.current_order();
    const std::string before = keep ? keep->name() : std::string();
    a.add_order({name, key});
    a.set_order(before);
    return *a.find_order(name);
  }
}

// Every row of `a` in the order of `o` (a tag of any key kind), not marked deleted,
// read once each.
void for_each_in_order(area& a, table::order& o,
                       const std::function<void(uint32_t, const std::string&)>& fn) {
  // The hold spans both the walk of the tag and the loading, so the record numbers collected first
  // still fit the records read afterwards.
  table::read_hold hold(a);
  const uint32_t rows = a.reccount();
  std::vector<uint32_t> found;
  o.entries().walk({std::string(), 0}, [&](std::string_view, uint32_t r) {
    // A tag entry that points past the last record is skipped, since there is no record to load
    // for it.
    if (r <= rows) found.push_back(r);
    return true;
  });
  std::string rec;
  for (uint32_t r : found) {
    a.data().load(r, rec);
    // The first byte of a record is its deletion mark, "*" when deleted. The area's filter and
    // current record play no part here; a callback that needs the bytes later must copy them, as
    // rec is reused.
    if (rec.empty() || rec[0] != '*') fn(r, rec);
  }
}

}  // namespace

table::order& purmst_by_date(table::area& pm) { return tag_or_made(pm, "imdate", "im_date"); }

namespace {

struct party_cols {
  bool found = false;
  std::string name, town, code;
};

}  // namespace

table::area& create_purchase_list(table::session& s) {
  area& c = s.create_cursor(
      "salelst",
      data::layout({{"sf", 'C', 1},          {"date", 'D'},          {"num", 'N', 16},
                    {"type", 'C', 3},        {"numvr", 'C', 1},      {"bc", 'C', 1},
                    {"party", 'C', 100},     {"town", 'C', 30},      {"code", 'C', 4},
                    {"sale", 'N', 12, 2},    {"sgst", 'N', 12, 2},   {"cgst", 'N', 12, 2},
                    {"srnum", 'C', 16},      {"bdt", 'D'},           {"netamt", 'N', 12, 2},
                    {"postage", 'N', 10, 2}, {"disc", 'N', 10, 2},   {"packing", 'N', 10, 2},
                    {"foc", 'N', 10, 2},     {"roff", 'N', 5, 2},    {"grsamt", 'N', 12, 2},
                    {"taxrt", 'N', 5, 2},    {"rv", 'C', 1},         {"igst", 'N', 12, 2},
                    {"agst", 'N', 12, 2},    {"tcsamt", 'N', 10, 2}, {"sr", 'C', 1},
                    {"agtcd", 'C', 4},       {"ppno", 'N', 5},       {"postact", 'C', 1},
                    {"itcdt", 'D'},          {"doc_no", 'N', 6},     {"crd", 'N', 5},
                    {"tdays", 'N', 6},       {"adays", 'N', 6},      {"tsr", 'N', 6}}));
  list_tags(c, true);
  c.set_order("");
  return c;
}

std::pair<base::date, base::date> purchase_period(table::session& s, const std::string& vr) {
  area* pm = data::open_if_exists(s, "purmst");
  if (!pm) return {};
  record_columns c(*pm);
  const std::string k = base::padr(vr, 1);
  base::date first, last;
  // A flag is used rather than a test for an empty date, because the first document may itself
  // have no date. As the walk is in date order, the last match seen gives the end of the period.
  bool any = false;
  for_each_in_order(*pm, purmst_by_date(*pm), [&](uint32_t, const std::string& rec) {
    c.on(rec);
    if (c.text("im_vr") != k) return;
    const base::date d = c.day("im_date");
    if (!any) first = d;
    last = d;
    any = true;
  });
  return {first, last};
}

purchase_list_result build_purchase_list(table::session& s, const runtime::context& ctx,
                                         const purchase_list_request& r) {
  purchase_list_result out;
  // An open salelst is reused only if it has the column ppno; a cursor of that name with another
  // layout is replaced.
  area& list = s.used("salelst") && s.find("salelst")->column("ppno") >= 0
                   ? *s.find("salelst")
                   : create_purchase_list(s);
  list.clear_filter();
  list.set_order("");
  list.zap();
  list_tags(list, false);
  row_writer w(list);

  area& pm = data::open(s, "purmst");
  pm.clear_filter();
  // The records are copied so that the order can be reversed and the hold on purmst ends before
  // the other tables are read. Reversing also turns round the documents of one day.
  std::vector<std::pair<uint32_t, std::string>> docs;
  for_each_in_order(pm, purmst_by_date(pm),
                    [&](uint32_t at, const std::string& rec) { docs.emplace_back(at, rec); });
  if (!r.printing) std::reverse(docs.begin(), docs.end());

  const bool by_party = !base::alltrim(r.party).empty();
  const std::string party_code = base::alltrim(r.party);
  const std::string kind = base::padr(r.vr, 1);
  // Orders and the listing of one party are not tested for posting, so their postact stays blank
  // and not_posted stays empty.
  const bool posted_test = !by_party && base::alltrim(r.vr) != "O";
  std::unordered_set<long> posted;
  if (posted_test) posted = posted_serials(s, r.vr, r.from, r.to);

  area& act = data::open(s, "actmst");
  const std::string org_cc = base::alltrim(ctx.company.org_cc);
  std::unordered_map<std::string, party_cols> parties;
  // Each account is looked up once per listing. A code that is not found is stored as well, with
  // found false, so it costs no second search; a lookup moves the current record of actmst.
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

  area* lines = r.items ? data::open_if_exists(s, "purdata") : nullptr;
  area* items = r.items ? data::open_if_exists(s, "items") : nullptr;
  std::unordered_map<std::string, std::string> item_names;
  // Works like party_of: an unknown item, or a missing items table, gives an empty name and the
  // line is still listed.
  auto item_name = [&](const std::string& code) -> const std::string& {
    auto it = item_names.find(code);
    if (it != item_names.end()) return it->second;
    std::string name;
    if (items && !code.empty())
      if (const uint32_t at = ledger::row_of_code(*items, "item_code", code)) {
        items->go(at);
        name = base::alltrim(text_or_blank(*items, "item_desc"));
      }
    return item_names[code] = name;
  };
  std::optional<record_columns> lc;
  std::optional<table::read_hold> lines_held;
  if (lines) {
    // The returned tag is not used; if idccdt cannot be had, the listing fails here, before the
    // first row is written.
    ledger::tag_of(*lines, "idccdt");
    lc.emplace(*lines);
    // One hold covers the lines of all documents and is released after the loop.
    lines_held.emplace(*lines);
  }

  record_columns b(pm);
  for (const auto& [at, rec] : docs) {
    b.on(rec);
    if (b.text("im_vr") != kind) continue;
    const base::date d = b.day("im_date");
    // Once a start date is given, a document without a date is left out.
    if ((!r.from.empty() && (d.empty() || d < r.from)) || (!r.to.empty() && d > r.to)) continue;
    const std::string code = b.trimmed("im_ccode");
    if (by_party && code != party_code) continue;
    const long pno = static_cast<long>(b.number("im_pno").to_ll());

    w.begin();
    w.put("date", value(d));
    w.put("num", value(b.number("im_num")));
    w.put("type", value(b.text("im_sltype")));
    if (by_party) w.put("numvr", value(b.text("im_vr")));
    w.put("bc", value(b.text("im_bc")));
    const party_cols& p = party_of(code);
    if (p.found) {
      // For the account org_cc the name and town come from the document, because the account's own
      // name would be the same on each of its bills. An account missing from actmst leaves party,
      // town and code blank.
      const bool cash = code == org_cc;
      w.put("party", value(cash ? b.text("im_pty") : p.name));
      w.put("town", value(cash ? b.text("im_ptytown") : p.town));
      w.put("code", value(p.code));
    }
    const decimal sale = b.number("im_txb_amt"), sgst = b.number("im_psgst"),
                  cgst = b.number("im_pcgst"), igst = b.number("im_pigst"),
                  agst = b.number("im_pagst"), net = b.number("im_net_amt");
    w.put("sale", value(sale));
    w.put("sgst", value(sgst));
    w.put("cgst", value(cgst));
    w.put("srnum", value(b.text("im_bno")));
    w.put("bdt", value(b.day("im_pbdt")));
    w.put("netamt", value(net));
    w.put("postage", value(b.number("im_postage")));
    w.put("packing", value(b.number("im_packing")));
    w.put("foc", value(b.number("im_frtamt")));
    w.put("roff", value(b.number("im_ro")));
    w.put("grsamt", value(b.number("im_grs_amt")));
    w.put("taxrt", value(b.number("im_tax")));
    // choose_listed() needs this kind together with ppno to find the document again.
    w.put("rv", value(r.vr));
    w.put("igst", value(igst));
    w.put("agst", value(agst));
    w.put("ppno", value(static_cast<long long>(pno)));
    const bool unposted = posted_test && !posted.count(pno);
    if (unposted) w.put("postact", value("N"));
    w.put("itcdt", value(b.day("im_itcdt")));
    w.put("doc_no", value(static_cast<long long>(pno)));
    // The number is taken before the item lines are added, as they use the same count: a document
    // with two lines takes rows 1 to 3, and the next document is row 4.
    const uint32_t row = w.finish();
    if (unposted) out.not_posted.push_back(row);

    auto& t = out.totals;
    // Only documents that passed all the filters reach this point, and item lines add nothing, so
    // the totals are the same with or without them.
    ++t.docs;
    t.sale = t.sale + sale;
    t.sgst = t.sgst + sgst;
    t.cgst = t.cgst + cgst;
    t.igst = t.igst + igst;
    t.agst = t.agst + agst;
    t.netamt = t.netamt + net;

    if (!lines) continue;
    // The code is taken with its blanks and padded to 4, since the key holds it at full width; the
    // trimmed code would miss shorter ones.
    const std::string head = base::padr(b.text("im_ccode"), 4) + d.ymd();
    const bool order = base::alltrim(r.vr) == "O";
    const std::string bno = base::rtrim(b.text("im_bno"));
    // Entries of one key come in record order: the lines in table order.
    ledger::for_each_with_prefix(*lines, "idccdt", head, [&](uint32_t, const std::string& lr) {
      lc->on(lr);
      if (lc->text("id_vr") != kind) return;
      // One party may have several documents on the same day under this key, so the line must also
      // match the bill number for an order or the serial for a purchase.
      if (order ? base::rtrim(lc->text("id_bno")) != bno
                : static_cast<long>(lc->number("id_pno").to_ll()) != pno)
        return;
      // The text is 38 + 1 + 10 + 1 + 11 = 61 characters, which fits the 100 of the party column.
      const std::string text = base::padr(item_name(lc->trimmed("id_icode")), 38) + "|" +
                               str(lc->number("id_qty"), 10, 3) + "|" +
                               str(lc->number("id_rate"), 11, 2);
      // Only party is filled: the blank ppno is how choose_listed() recognises an item line, and
      // the blank postact keeps it out of not_posted_lines().
      w.begin();
      w.put("party", value(text));
      w.finish();
    });
  }
  lines_held.reset();
  // The tags stay empty until an order by them is asked for (order_purchase_list).
  list.reccount();
  list.set_order("");
  list.go_top();
  pm.set_order("imdate");
  return out;
}

void order_purchase_list(table::area& salelst, const char* tag) {
  // The record number is noted first because building and setting the tag may move the cursor; the
  // user then stays on the same document. At the end of the list there is no row to return to.
  const uint32_t at = salelst.eof() ? 0 : salelst.recno();
  list_tags(salelst, true);
  salelst.set_order(tag);
  if (at) salelst.go(at);
}

std::vector<std::string> not_posted_lines(table::session& s) {
  std::vector<std::string> out;
  area& list = s.select("salelst");
  // notpost has the same layout as salelst, so a row can be copied whole with scatter() and
  // gather().
  area& np = s.create_cursor("notpost", list.layout());
  list.scan([&](area& a) {
    if (a.get("postact").text() != "N") return;
    np.append_blank();
    np.gather(a.scatter());
    const base::date d = a.get("date").day();
    out.push_back(base::padr(a.get("srnum").text(), 16) + "|" + (d.empty() ? "" : d.dmy()) + "|" +
                  base::padr(base::alltrim(a.get("party").text()), 40) + " | " +
                  str(a.get("netamt").number(), 12, 2));
  });
  np.go_top();
  s.select("salelst");
  return out;
}

long choose_listed(table::session& s, runtime::context& ctx) {
  area& list = s.select("salelst");
  const long pno = list.eof() ? 0 : static_cast<long>(list.get("ppno").number().to_ll());
  // Set before the test for 0, so that choosing an item line also clears the serial of an earlier
  // choice.
  ctx.doc.num = pno;
  if (pno == 0) return 0;
  area& pm = data::open(s, "purmst");
  const std::string rv = base::alltrim(list.get("rv").text());
  // A row without a kind falls back on ctx.doc.vr. If the document is not found, purmst is not
  // moved, yet the serial is still returned.
  const uint32_t found = find_purchase(pm, pno, rv.empty() ? base::alltrim(ctx.doc.vr) : rv);
  if (found) pm.go(found);
  s.select("salelst");
  return pno;
}

long choose_not_posted(table::session& s, runtime::context& ctx, const purchase_list_result& res,
                       size_t k) {
  // An index past the end returns 0 before ctx or the cursor is touched. The index counts in the
  // order the rows were added, as not_posted was filled during the listing.
  if (k >= res.not_posted.size()) return 0;
  area& list = s.select("salelst");
  list.go(res.not_posted[k]);
  return choose_listed(s, ctx);
}

std::string itc_notice(const table::area& salelst) {
  // There is no row to read at the end of the list. Item lines have a blank itcdt and so give no
  // notice either.
  if (salelst.eof()) return {};
  const base::date d = salelst.get("itcdt").day();
  return d.empty() ? std::string() : "ITC CLAIM OF THIS INVOICE " + d.dmy();
}

}  // namespace vemo::gst::purchase
