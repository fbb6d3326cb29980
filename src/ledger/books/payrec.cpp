/*
 * Collects the chosen party rows of actmst and, for each, walks its vou_trn legs once to set
 * payments against bills, giving one open_bill for each bill still owing. open_bills picks the
 * parties; settle does the arithmetic and appends to the shared result, so rows keep the order of
 * the parties and then of the legs. fill_tmpdr puts such rows into the cursor. Reading and saving
 * the letter both go through open_rem_ltr first.
 */
#include "ledger/books/payrec.h"

#include <algorithm>
#include <filesystem>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/bank_legs.h"
#include "ledger/row_bytes.h"
#include "ledger/rows.h"
#include "table/alter.h"
#include "table/record_hold.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padr;
using base::rtrim;

namespace {

bool party_nature(std::string_view type) {
  const std::string t = alltrim(type);
  return t == "0602" || t == "1004";
}

struct party {
  std::string code, name, add1, add2, town;
  decimal obal;
};

// The party's open bills, none when its year's balance is not on the list's
// side; the rows met in full and those younger than the limit left out.
void settle(table::area& vou, const party& p, const payrec_options& o,
            std::vector<open_bill>& out) {
  const bool rec = o.side == bills_side::receivable;
  struct bill {
    base::date date;
    std::string desc;
    decimal amt;
  };
  std::vector<bill> bills;
  // l is the signed balance, debit above zero, and pool the money of the other side not yet spent.
  // The opening starts l and also becomes a bill or the pool: for receivables 500 is a bill of
  // 500, while -500 is a pool of 500.
  decimal l = p.obal, pool;
  if (rec ? p.obal.sign() > 0 : p.obal.sign() < 0)
    bills.push_back({o.year_first, "OPENING BALANCE", rec ? p.obal : -p.obal});
  else
    pool = p.obal.sign() < 0 ? -p.obal : p.obal;
  const table::structure& lay = vou.layout();
  const table::field& df = row_bytes::column_of(vou, "vou_date");
  const table::field& cf = row_bytes::column_of(vou, "vou_dc");
  const table::field& nf = row_bytes::column_of(vou, "vou_desc");
  const row_bytes::letter_test debit(cf, lay, 'D'), credit(cf, lay, 'C');
  const row_bytes::number_reader amount(row_bytes::column_of(vou, "vou_amt"), lay);
  // With these column forms and no null flags, date and text are cut straight from the record
  // bytes; other forms go through the decoder.
  const bool plain = df.type == 'D' && df.len == 8 && nf.type == 'C' && lay.null_flags() < 0;
  prefix_run run(vou, "acdtn", p.code);
  run.each([&](uint32_t, std::string_view r) {
    const bool d = debit(r);
    if (!d && !credit(r)) return;
    const decimal amt = amount(r);
    // Added before the date test, so l takes in legs after as_on while bills and pool stop at that
    // date. A payment made later can thus leave the whole party out below.
    l += d ? amt : -amt;
    base::date day;
    if (plain) {
      if (auto x = base::date::parse_ymd(r.substr(size_t(df.offset), 8))) day = *x;
    } else {
      day = table::column_value(df, std::string(r), lay).day();
    }
    if (day > o.as_on) return;
    if (d != rec) {
      pool += amt;
      return;
    }
    std::string desc = plain ? rtrim(r.substr(size_t(nf.offset), size_t(nf.len)))
                             : rtrim(row_bytes::text_at(nf, r, lay));
    if (desc.size() > 50) desc.resize(50);
    bills.push_back({day, std::move(desc), amt});
  });
  if (rec ? l.sign() <= 0 : l.sign() >= 0) return;
  // Bills are met in the order they were pushed, the opening first. With a pool of 150 and bills
  // of 100, 200 and 50, the first is met in full, the second takes 50 and keeps 150 open, the
  // third gets nothing.
  for (bill& b : bills) {
    decimal met;
    if (!pool.is_zero()) {
      met = b.amt <= pool ? b.amt : pool;
      pool -= met;
    }
    // An empty date gives an age of 0, which passes only when the limit is not above 0. The pool
    // is reduced before this test, so a bill dropped for its age has still used up its share.
    const long day = o.as_on.empty() || b.date.empty() ? 0 : o.as_on - b.date;
    if (met == b.amt || day < o.days) continue;
    open_bill r;
    r.acode = p.code;
    r.name = p.name;
    r.add1 = p.add1;
    r.add2 = p.add2;
    r.town = p.town;
    r.date = b.date;
    r.desc = std::move(b.desc);
    r.amt = b.amt;
    r.rec = met;
    r.bal = b.amt - met;
    r.day = day;
    r.lgrbal = rec ? l : -l;
    out.push_back(std::move(r));
  }
}

}  // namespace

std::vector<open_bill> open_bills(table::session& s, const payrec_options& o) {
  std::vector<open_bill> out;
  if (o.selective && alltrim(o.city_wise ? o.citynm : o.actcd).empty()) return out;
  table::area& act = data::open(s, "actmst");
  table::area& vou = data::open(s, "vou_trn");
  // Row numbers are gathered first, so act.go moves the pointer only after the index walk is over.
  // The order walked becomes the order of the result; a chosen code not found leaves it empty.
  std::vector<uint32_t> rows;
  if (o.selective && !o.city_wise) {
    if (const uint32_t r = row_of_code(act, "act_code", padr(alltrim(o.actcd), 4))) rows.push_back(r);
  } else {
    for_each_with_prefix(act, o.city_wise ? "amtamn" : "act_name", "",
                         [&](uint32_t r, const std::string&) { rows.push_back(r); });
  }
  const std::string town = alltrim(o.citynm);
  for (uint32_t r : rows) {
    act.go(r);
    if (act.deleted() || !party_nature(act.text("am_type"))) continue;
    party p;
    p.town = act.text("am_town", table::trimmed::none);
    if (o.selective && o.city_wise && alltrim(p.town) != town) continue;
    p.code = padr(act.text("am_code"), 4);
    const std::string sub = act.column("am_sub") < 0 ? std::string()
                                                      : act.text("am_sub", table::trimmed::none);
    p.name = (sub + " " + rtrim(act.text("am_name", table::trimmed::none))).substr(0, 50);
    p.name = p.name.substr(0, std::min<size_t>(p.name.size(), 50));
    p.add1 = act.column("am_add1") < 0 ? "" : act.text("am_add1", table::trimmed::none);
    p.add2 = act.column("am_add2") < 0 ? "" : act.text("am_add2", table::trimmed::none);
    p.obal = act.number("am_obal");
    settle(vou, p, o, out);
  }
  return out;
}

table::area& fill_tmpdr(table::session& s, const std::vector<open_bill>& rows) {
  if (table::area* open = s.find("tmpdr"); open && open->on_disk()) s.close("tmpdr");
  // Looked up again, because the area found above may just have been closed. A cursor from an
  // earlier call is emptied and reused.
  table::area* open = s.find("tmpdr");
  if (!open) {
    table::structure l;
    l.add("d_acode", 'C', 4);
    l.add("d_name", 'C', 50);
    l.add("d_add1", 'C', 50);
    l.add("d_add2", 'C', 50);
    l.add("d_town", 'C', 30);
    l.add("d_date", 'D', 8);
    l.add("d_desc", 'C', 50);
    l.add("d_amt", 'N', 12, 2);
    l.add("d_rec", 'N', 12, 2);
    l.add("d_bal", 'N', 12, 2);
    l.add("d_day", 'N', 3);
    l.add("d_lgrbal", 'N', 12, 2);
    open = &s.create_cursor("tmpdr", l);
  } else {
    open->zap();
  }
  table::area& t = *open;
  for (const open_bill& b : rows)
    t.append({{"d_acode", table::value(b.acode)},
              {"d_name", table::value(b.name)},
              {"d_add1", table::value(b.add1)},
              {"d_add2", table::value(b.add2)},
              {"d_town", table::value(b.town)},
              {"d_date", table::value(b.date)},
              {"d_desc", table::value(b.desc)},
              {"d_amt", b.amt},
              {"d_rec", b.rec},
              {"d_bal", b.bal},
              {"d_day", table::value(static_cast<int>(b.day))},
              {"d_lgrbal", b.lgrbal}});
  t.go_top();
  return t;
}

letter_texts default_letter() {
  return {"Out Standing Bills for Payments",
          "We Invite your kind attention toward the outstanding payment,",
          "of our following bills against supplies made to you.",
          "",
          "",
          "Kindly see to it and let use have the payments of above bills as early as possibile",
          "Your Co-op in the matter will be highly appreciated.",
          "Lets us know your fresh required of materials."};
}

// An area already open is returned without moving its pointer, so read_letter and save_letter go
// to the top themselves. A table that exists but has no row is not given the default texts here.
table::area& open_rem_ltr(table::session& s) {
  if (table::area* a = s.find("rem_ltr")) return *a;
  if (!s.exists("rem_ltr")) {
    table::structure l;
    for (const char* c : {"p_head1", "p_head2", "p_head3", "p_head4", "p_head5", "p_foot1",
                          "p_foot2", "p_foot3", "c_head1", "c_head2", "c_head3", "c_head4",
                          "c_head5", "c_foot1", "c_foot2", "c_foot3"})
      l.add(c, 'C', 100);
    const auto path = std::filesystem::path(s.program_folder()) / "rem_ltr.dbf";
    {
      // The inner block ends the life of made before s.use opens the same path.
      auto made = table::create_table(path.string(), l, table::table_format::older);
    }
    table::area& a = s.use(path.string(), "rem_ltr");
    if (a.reccount() == 0) {
      const letter_texts t = default_letter();
      table::changes c;
      // Texts and columns are paired by position, so default_letter must keep the order of
      // letter_columns. The c_ columns are not set.
      for (size_t i = 0; i < t.size(); ++i) c.push_back({letter_columns[i], table::value(t[i])});
      a.append(c);
    }
    a.go_top();
    return a;
  }
  table::area& a = s.use("rem_ltr");
  a.go_top();
  return a;
}

letter_texts read_letter(table::session& s) {
  table::area& a = open_rem_ltr(s);
  letter_texts t;
  a.go_top();
  if (a.eof()) return t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = a.text(letter_columns[i], table::trimmed::right);
  return t;
}

void save_letter(table::session& s, const letter_texts& t) {
  table::area& a = open_rem_ltr(s);
  a.go_top();
  if (a.eof()) {
    a.append_blank();
    a.go_top();
  }
  table::changes c;
  for (size_t i = 0; i < t.size(); ++i)
    c.push_back({letter_columns[i], table::value(t[i].substr(0, std::min<size_t>(t[i].size(), 100)))});
  // Held until the function returns, so the lock covers both the replace and the flush.
  const table::record_hold hold(a, a.recno());
  a.replace(c);
  a.flush();
}

}  // namespace vemo::ledger::books
