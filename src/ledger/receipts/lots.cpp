/*
 * Looks up sale bills, works out what is still pending on them and saves a grid of cash receipts
 * as one lot. look_up fills a grid row from billmst, or from last year's tables when they are
 * open, and save_lot turns the rows into entries, settlement rows and vouchers for a single post.
 * Both take the money already received from stored_received, so the grid and the save judge a bill
 * by the same rule. The pending shown in the grid may be out of date by the time of saving, so
 * save_lot reads it again under its holds. fill_lot_print reads a saved lot back through the same
 * index that numbers the lots.
 */
#include "ledger/receipts/lots.h"

#include <algorithm>
#include <map>

#include "base/paths.h"
#include "base/text.h"
#include "data/schema/year_tags.h"
#include "ledger/bill_key.h"
#include "ledger/document.h"
#include "ledger/locks.h"
#include "ledger/receipts/prints.h"
#include "ledger/receipts/records.h"
#include "ledger/rows.h"
#include "table/codec.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using base::padl;
using base::padr;
using table::area;
using table::value;

namespace {

// Null when the table lacks the column; decoded() turns that into an empty string, so tables
// without the newer columns can still be read.
const table::field* field_of(const area& a, const char* c) {
  const int i = a.column(c);
  return i < 0 ? nullptr : &a.layout()[static_cast<size_t>(i)];
}
std::string decoded(const table::field* f, const std::string& rec, const table::structure& l) {
  return f ? alltrim(table::decode(*f, rec, l).text()) : std::string();
}
std::string col(const area& a, std::string_view c) {
  return a.column(c) >= 0 ? alltrim(a.get(c).text()) : std::string();
}

// The bill of kind, sub-series and number in a billmst; 0 when none.
uint32_t find_bill(area& bm, const lot_row& row) {
  // The number is compared by value, so a typed "007" finds bill 7.
  const long long num = decimal::val(alltrim(row.bno)).to_ll();
  const bool has_sr = bm.column("im_sr") >= 0;
  const std::string prefix =
      key_prefix(bm, "imvrnum",
                 {{"im_vr", value(alltrim(row.vr))}, {"im_sr", value(alltrim(row.sr))},
                  {"im_num", value(num)}});
  // The key prefix only narrows the search; the columns are compared again below before a row is
  // accepted, and im_sr is compared only where the table has it.
  for (uint32_t r : rows_with_prefix(bm, "imvrnum", prefix)) {
    bm.go(r);
    if (bm.deleted()) continue;
    if (col(bm, "im_vr") != alltrim(row.vr)) continue;
    if (has_sr && col(bm, "im_sr") != alltrim(row.sr)) continue;
    if (bm.number("im_num").to_ll() != num) continue;
    return r;
  }
  return 0;
}

// Blank parts are passed over, so "A", "", "B" gives "A B" without a double space.
std::string joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    const std::string t = alltrim(p);
    if (t.empty()) continue;
    if (!out.empty()) out += ' ';
    out += t;
  }
  return out;
}

// The same bill: kind, sub-series, trimmed number, party and year.
bool same_bill(const lot_row& a, const lot_row& b) {
  return alltrim(a.vr) == alltrim(b.vr) && alltrim(a.sr) == alltrim(b.sr) &&
         alltrim(a.bno) == alltrim(b.bno) && alltrim(a.pcode) == alltrim(b.pcode) &&
         a.last_year == b.last_year && a.bdt == b.bdt;
}

// What is received on the bill in the tables (this year, and last year's for its bills).
decimal stored_received(table::session& s, const lot_row& b, const last_year* ly) {
  // A bill of last year may have been paid in both years: last year's rows stand under the party's
  // old code, this year's under the present one. This year's rows must also name the bill's date,
  // because the same number can occur again in the new year.
  if (!b.last_year) return received(rec_det(s), b, b.pcode);
  decimal sum;
  if (ly && ly->rows()) sum += received(*ly->rows(), b, b.old_party);
  sum += received(rec_det(s), b, b.pcode, b.bdt);
  return sum;
}

// rec_det's lot tag from the catalogue, added when the index lacks it. `fresh`
// (under the append lock) builds an added one again, for the rows other users
// appended meanwhile: a tag the index keeps is up to date already.
table::order& lot_order(area& d, bool fresh = false) {
  table::order* o = d.find_order("rdtlot");
  if (o && (!fresh || o->entries().persistent())) return *o;
  for (const table::tag_def& t : data::tags_for(
           "rec_det", false, [&](std::string_view c) { return d.column(c) >= 0; },
           [](std::string_view) { return true; }))
    if (base::upper(t.name) == "RDTLOT") {
      // The caller's order is remembered by name and set again, whatever order add_order leaves
      // current.
      table::order* keep = d.current_order();
      const std::string before = keep ? keep->name() : std::string();
      d.add_order(t);
      d.set_order(before);
      return *d.find_order("rdtlot");
    }
  throw table::table_error("Index tag rdtlot not found in " + d.alias());
}

}  // namespace

bool last_year::open(const runtime::context& ctx) {
  // Closing first keeps tables of an earlier call from staying open when this one fails.
  close();
  const int first = books::first_year(ctx.year.org_fy);
  if (first <= 0) return false;
  std::optional<std::filesystem::path> folder;
  try {
    folder = books::year_folder(s_.program_folder(), alltrim(ctx.company.org_code), first - 1);
  } catch (const base::failure&) {
    return false;
  }
  if (!folder) return false;
  try {
    tables_.open_as(*folder, "rec_det", "lrec_det");
    tables_.open_as(*folder, "billmst", "lbmst");
  } catch (const table::table_error&) {
    // Either table missing closes both, so is_open() means that rec_det and billmst of that year
    // are both there.
    tables_.close();
    return false;
  }
  open_ = true;
  return true;
}

decimal received(area& d, const lot_row& b, const std::string& party, base::date pbdt) {
  decimal sum;
  const table::structure& l = d.layout();
  const table::field *r_rp = field_of(d, "r_rp"), *r_abc = field_of(d, "r_abc"),
                     *r_sr = field_of(d, "r_sr"), *r_bno = field_of(d, "r_bno"),
                     *r_amt = field_of(d, "r_amt"), *r_pbdt = field_of(d, "r_pbdt");
  // The rows that the one bill key gives this bill (a row without series counts).
  const bill_lookup bill(std::vector<bill_key>{{b.vr, b.sr, b.bno, b.bdt}});
  // The code is padded to 4 so that party "12" reads the run of "12  " and not also that of "123".
  for_each_bytes_with_prefix(d, "rpcdt", padr(alltrim(party), 4), [&](uint32_t, std::string_view x) {
    const std::string rec(x);
    const std::string rp = decoded(r_rp, rec, l);
    // A blank kind counts as a receipt; only rows marked with another kind are left out.
    if (!rp.empty() && rp != "R") return;
    const base::date named = r_pbdt ? table::decode(*r_pbdt, rec, l).day() : base::date();
    const bill_key row{decoded(r_abc, rec, l), decoded(r_sr, rec, l), decoded(r_bno, rec, l),
                       named};
    // The lookup holds this one bill, so place 0 is a match and any other result belongs
    // elsewhere.
    if (bill.find(row) != 0) return;
    if (!pbdt.empty() && named != pbdt) return;
    sum += table::decode(*r_amt, rec, l).number();
  });
  return sum;
}

std::string look_up(table::session& s, lot_row& row, const std::vector<lot_row>& others,
                    const last_year* ly) {
  if (alltrim(row.vr).empty()) return enter_series;
  const bool last = ly && ly->is_open() && ly->bills();
  area& bm = last ? *ly->bills() : *open_table_if_exists(s, "billmst", table::disk());
  const uint32_t at = find_bill(bm, row);
  if (!at) return invoice_not_found;
  bm.go(at);
  if (col(bm, "im_bc") == "C") return invoice_in_cash;
  // Work goes on in a copy, and `row` is assigned only at the end, so a refusal leaves the grid
  // row as it was.
  lot_row f = row;
  f.last_year = last;
  f.bamt = bm.number("im_net_amt");
  f.bdt = bm.day("im_date");
  f.pcode = col(bm, "im_ccode");
  f.pname = col(bm, "im_pty");
  f.padd = joined({col(bm, "im_ptyad1"), col(bm, "im_ptyad2"), col(bm, "im_ptytown")});
  f.old_party.clear();
  // The party must exist in this year's accounts, since the receipt is posted there. The code is
  // tried first, then exact name and town when the code is absent. The old code is kept in
  // old_party for reading last year's receipts.
  if (last) {
    area& act = open_table(s, "actmst", table::disk());
    uint32_t a = row_of_code(act, "act_code", f.pcode);
    if (!a) {
      const std::string name = col(bm, "im_pty"), town = col(bm, "im_ptytown");
      for (uint32_t r : rows_with_prefix(act, "act_name", name)) {
        act.go(r);
        if (!act.deleted() && col(act, "am_name") == name && col(act, "am_town") == town) {
          a = r;
          break;
        }
      }
    }
    if (!a) return party_not_found;
    act.go(a);
    f.old_party = f.pcode;
    f.pcode = col(act, "am_code");
    f.pname = col(act, "am_name");
    f.padd = joined({col(act, "am_add1"), col(act, "am_add2"), col(act, "am_town")});
  }
  // With a bill of 1000, 300 stored as received and 200 on another grid row, 500 is pending. An
  // amount of 0 is then proposed as 500; one already typed is kept, even above the pending, and is
  // left to amount_refusal and save_lot.
  decimal pending = f.bamt - stored_received(s, f, ly);
  for (const lot_row& o : others)
    if (same_bill(o, f)) pending -= o.brec;
  if (pending.sign() <= 0) return nothing_pending;
  f.bpend = pending;
  if (f.brec.is_zero()) f.brec = pending;
  row = f;
  return {};
}

// A date without lots, or a table without r_lot, gives 1; lots 1 and 2 give 3. The result is only
// a proposal unless rec_det is held, as it is in save_lot.
long long next_lot(table::session& s, base::date day) {
  area& d = rec_det(s);
  if (d.column("r_lot") < 0) return 1;
  long long best = 0;
  const table::structure& l = d.layout();
  const table::field* lot = field_of(d, "r_lot");
  table::for_each_bytes_with_prefix(d, lot_order(d), day.ymd(), [&](uint32_t, std::string_view x) {
    best = std::max(best, table::decode(*lot, std::string(x), l).number().to_ll());
  });
  return best + 1;
}

std::string lot_narration(bool cash_recd, long long no, long long manual) {
  std::string n = cash_recd ? "CASH RECD." : "VIDE RT. NO. " + std::to_string(no) + " ON A/C ";
  if (manual != 0) n += "( M.Rno." + std::to_string(manual) + " )";
  return n;
}

std::string amount_refusal(const lot_row& row, bool& warn) {
  warn = false;
  if (row.brec.sign() < 0) return "Rec.Amount: the amount may not be negative.";
  if (row.brec > row.bpend) return exceeds_pending;
  // The warning does not refuse the amount: 20000 passes silently, 20000.01 passes with `warn`
  // set.
  warn = row.brec > decimal(20000);
  return {};
}

lot_result save_lot(table::session& s, const runtime::context& ctx, base::date day,
                    long long shown_lot, const std::vector<lot_row>& rows, bool cash_recd,
                    const last_year* ly, table::filesystem& fs) {
  // Checked before the posting is opened, so a negative amount is refused before any table is
  // touched.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].brec.sign() < 0) throw lot_refused("Rec.Amount: the amount may not be negative.", i);
  posting p(s, ctx, fs);
  area& m = p.table("rec_mst");
  area& d = p.table("rec_det");
  area& v = p.table("vou_trn");
  document doc;
  doc.undone = receipt_undone;
  doc.undone_later = receipt_undone_later;
  // Named here and not only through the vouchers, so that the post of an empty lot still has an
  // account to bring up to date.
  doc.accounts.insert("0001");
  lot_result out;
  // Holds places in `rows`, not copies, so a refusal can point to the grid row although zero rows
  // are skipped.
  std::vector<size_t> live;
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].brec.is_zero()) live.push_back(i);
  if (live.empty()) {
    p.post(doc);
    return out;
  }
  // A closed book or a locked period stops the lot before any hold is taken or number drawn.
  if (book_closing_exists(v)) throw base::failure(std::string(book_closed1) + " " + book_closed2);
  if (period_locked(s, "CV", day)) throw base::failure(locked_period);
  // Held before the highest number is read; otherwise two users could draw the same entry numbers.
  p.hold(m);
  long long no = highest_no(m, "R");
  // The whole lot must fit: after 99998 one receipt is accepted as 99999, but two are refused
  // together.
  if (no + static_cast<long long>(live.size()) > 99999) throw base::failure(number_too_high);
  // Taken before the lot number and the pending are read, so no other user's row can come between
  // the check and the write. Code that needs both holds should take rec_mst first as well, or two
  // savers could wait for each other.
  p.hold(d);
  lot_order(d, true);
  out.lot = next_lot(s, day);
  // A shown lot of 0 means that none was on screen, so no change is reported.
  out.lot_changed = shown_lot != 0 && shown_lot != out.lot;
  // Each bill's pending again, the lot's own rows added up.
  std::vector<decimal> given(rows.size());
  // Each row is tested with the earlier rows of its bill. For a bill of 1000 with 400 received,
  // 600 is left: rows of 350 and 300 pass at 350 and are refused at 650, on the second row.
  // Nothing has been queued for writing yet.
  for (size_t k = 0; k < live.size(); ++k) {
    const lot_row& r = rows[live[k]];
    decimal sum = r.brec;
    for (size_t j = 0; j < k; ++j)
      if (same_bill(rows[live[j]], r)) sum += rows[live[j]].brec;
    if (sum > r.bamt - stored_received(s, r, ly))
      throw lot_refused(std::string(exceeds_pending) + " : " + alltrim(r.vr) + alltrim(r.sr) + "-" +
                            alltrim(r.bno),
                        live[k]);
  }
  table_writes head{"rec_mst"}, det{"rec_det"};
  long long vno = p.next_voucher(day);
  const base::date today = base::date::today();
  for (size_t i : live) {
    const lot_row& r = rows[i];
    ++no;
    receipt e;
    e.kind = "R";
    e.no = no;
    e.manual = r.rmno;
    e.day = day;
    e.mode = "C";
    e.party = alltrim(r.pcode);
    e.nart = "ON A/C";
    e.amt = r.brec;
    head.appends.push_back(master_row(e));
    det.appends.push_back({{"r_no", value(no)},
                           {"r_date", value(day)},
                           {"r_rp", value("R")},
                           {"r_amt", value(r.brec)},
                           {"r_abc", value(alltrim(r.vr))},
                           {"r_sr", value(alltrim(r.sr))},
                           {"r_bno", value(r.bno)},
                           {"r_pbdt", value(r.bdt)},
                           {"r_pcode", value(alltrim(r.pcode))},
                           {"r_lot", value(out.lot)}});
    // Tested just before use, so neither the first number drawn nor a later one can be
    // closing_number.
    if (vno == closing_number) ++vno;
    voucher x;
    x.key = {day, "CV", vno};
    x.running_totals = false;
    const std::string desc = lot_narration(cash_recd, no, r.rmno);
    // Both legs share amount, text and entry number and differ only in account and side, so each
    // voucher balances: the party is credited and the company's org_cc account debited.
    auto leg = [&](const std::string& acode, const char* dc) {
      return table::changes{{"vou_acode", value(acode)}, {"vou_dc", value(dc)},
                            {"vou_amt", value(r.brec)},  {"vou_desc", value(desc)},
                            {"vou_tct", value("C")},     {"vou_rno", value(no)},
                            {"vou_sptag", value("RR")},  {"vou_fdt", value(today)},
                            {"vou_user", value(ctx.user.user_name)}};
    };
    x.legs.push_back(leg(alltrim(r.pcode), "C"));
    x.legs.push_back(leg(alltrim(ctx.company.org_cc), "D"));
    doc.vouchers.push_back(std::move(x));
    // Entries and vouchers stay parallel, one of each for every live row. A post that throws
    // returns neither list.
    out.entries.push_back(no);
    out.vouchers.push_back(vno);
    ++vno;
  }
  doc.tables.push_back(std::move(head));
  doc.tables.push_back(std::move(det));
  // Up to here the rows and vouchers were only collected; this one call writes them together.
  p.post(doc);
  return out;
}

table::area& fill_lot_print(table::session& s, base::date day, long long lot) {
  area& d = rec_det(s);
  area& m = rec_mst(s);
  // The lot is padded to the 5 places of the key, so lot 1 does not also match 12. Lot 0 leaves
  // the date alone as prefix and takes all lots of the day.
  const std::string prefix = day.ymd() + (lot != 0 ? padl(std::to_string(lot), 5) : std::string());
  struct row {
    long long no;
    base::date date, pbdt;
    std::string abc, sr, bno, party;
    decimal amt;
  };
  std::vector<row> rows;
  if (d.column("r_lot") >= 0)
    for (uint32_t r : table::rows_with_prefix(d, lot_order(d), prefix)) {
      d.go(r);
      if (d.deleted() || row_kind(d) != "R") continue;
      rows.push_back({d.number("r_no").to_ll(), d.day("r_date"), d.day("r_pbdt"), col(d, "r_abc"),
                      col(d, "r_sr"), col(d, "r_bno"), col(d, "r_pcode"), d.number("r_amt")});
    }
  // The index yields rows by date and lot; the sort puts them by entry number and keeps the index
  // order among equal numbers.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const row& a, const row& b) { return a.no < b.no; });
  area& tmp = list_cursor(s);
  for (const row& r : rows) {
    // The manual number is on the entry's rec_mst row; it prints as 0 when that row is not found.
    long long mrno = 0;
    if (const uint32_t at = find_entry(m, "R", r.no)) {
      m.go(at);
      mrno = m.number("rec_num").to_ll();
    }
    const payer_account a = account_of(s, r.party);
    const std::string nart = "Agt.Bno " + r.abc + r.sr + "-" + r.bno + " Dt " + r.pbdt.dmy();
    tmp.append({{"date", value(r.date)},
                {"rno", value(r.no)},
                {"mrno", value(mrno)},
                {"pty", value(a.name)},
                {"town", value(a.town)},
                {"camt", value(r.amt)},
                {"nart", value(nart.substr(0, 30))}});
  }
  // Back to the first row, so that the print starts at the top and not at the last row appended.
  tmp.go_top();
  return tmp;
}

}  // namespace vemo::ledger::receipts
