/*
 * Builds a party's pending list and lays it out as a paged text report. pending_rows gathers the
 * opening balance and the debits up to a date, then sets receipts against them. write_pending
 * picks the parties and hands their rows to block_writer, which keeps the page count in the shared
 * text_report. pending_text and pending_file differ only in what they do with the finished report.
 * The remaining functions check and propose the options, and the as-on date should pass
 * ason_refusal first, since the list itself does not test it.
 */
#include "ledger/receipts/pending.h"

#include <optional>

#include "base/text.h"
#include "data/row_bytes.h"
#include "ledger/bill_key.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "table/codec.h"

namespace vemo::ledger::receipts {

using base::alltrim;
using base::decimal;
using base::padl;
using base::padr;
using table::area;

namespace {

const table::field* field_of(const area& a, const char* c) {
  const int i = a.column(c);
  return i < 0 ? nullptr : &a.layout()[static_cast<size_t>(i)];
}

// 13 characters, two decimals, blank when zero.
std::string amount(const decimal& x) {
  return x.is_zero() ? std::string(13, ' ') : padl(x.str(2), 13);
}

// padl() and padr() of `t` to `width`, appended to `line`.
void put_left(std::string& line, std::string_view t, size_t width) {
  // The spaces go before the text, so figures line up on the right; text wider than the column
  // keeps its first characters.
  if (t.size() < width) line.append(width - t.size(), ' ');
  line.append(t.substr(0, width));
}
void put_right(std::string& line, std::string_view t, size_t width) {
  line.append(t.substr(0, width));
  if (t.size() < width) line.append(width - t.size(), ' ');
}
// amount(x) appended to `line`.
void put_amount(std::string& line, const decimal& x) {
  if (x.is_zero())
    line.append(13, ' ');
  else
    put_left(line, x.str(2), 13);
}

const std::string rule(74, '-');

struct block_writer {
  platform::text_report& out;
  const runtime::context& ctx;
  base::date ason;
  std::string line_ = {};

  void head(bool feed) {
    out.new_page(feed);
    const std::string name = alltrim(ctx.company.org_name);
    // Centred on 80 columns: a name of 30 characters gets 25 spaces, and one longer than 80 gets
    // none instead of a negative count.
    const int left = std::max(0, (80 - static_cast<int>(name.size())) / 2);
    out.line(std::string(static_cast<size_t>(left), ' ') + name);
    out.line("");
    out.line("Pending Payment List as on : " + ason.dmy());
    out.line(rule);
    out.line("|  Date    | Bill No  |    Amount    |    Rec.Amt   |   Balance   | Days |");
    out.line(rule);
    // Counts the six lines just written; keep it in step with the heading, or pages break at the
    // wrong row.
    out.set_lines(6);
  }
  void totals(const std::string& caption, const decimal& a, const decimal& r) {
    out.line("|" + padr(caption, 21) + "|" + amount(a) + " |" + amount(r) + " |" + amount(a - r) +
             "|");
  }

  void party(const std::string& name, const std::string& town, const std::vector<pending_row>& rows,
             bool montot) {
    // A count of 0 makes the first row print a heading, so each party starts under its own.
    out.set_lines(0);
    decimal pa, pr, ma, mr;
    int month = rows.empty() ? 0 : rows.front().date.month();
    for (size_t i = 0; i < rows.size(); ++i) {
      const pending_row& x = rows[i];
      // Tested before the row is written, so pa and pr cover the rows already printed, and the
      // total carried forward equals the one brought forward.
      if (out.above(58)) {
        out.line(rule);
        totals("   Total C/F : ", pa, pr);
        head(true);
        totals("   Total B/F : ", pa, pr);
        out.count(1);
      }
      if (out.lines() == 0) head(false);
      if (i == 0) {
        out.line("Party : " + alltrim(name) + " Town " + alltrim(town));
        out.count(1);
      }
      const std::string bill = x.opening ? x.bno : x.abc + " " + x.bno;
      // A bill of 1 April listed as on 11 April shows 10 days; a missing date on either side shows
      // 0.
      const long days = x.date.empty() || ason.empty() ? 0 : ason - x.date;
      // "|date|bill|amount |received |balance| days |", made in one string kept for the next.
      line_.assign("|");
      put_right(line_, x.date.dmy(), 10);
      line_ += '|';
      put_right(line_, bill, 10);
      line_ += '|';
      put_amount(line_, x.amt);
      line_ += " |";
      put_amount(line_, x.rec);
      line_ += " |";
      put_amount(line_, x.amt - x.rec);
      line_ += "| ";
      put_left(line_, std::to_string(days), 4);
      line_ += " |";
      out.line(line_);
      out.count(1);
      pa += x.amt;
      pr += x.rec;
      ma += x.amt;
      mr += x.rec;
      if (montot) {
        // The last-row test comes first and keeps rows[i + 1] in range. It also closes the final
        // month, which has no following row to end it.
        const bool change = i + 1 == rows.size() || rows[i + 1].date.month() != month;
        if (change) {
          if (!(ma + mr).is_zero()) {
            out.line(rule);
            out.line("|" + std::string(10, ' ') + "|" + padr("TOTAL ", 10) + "|" + amount(ma) + " |" +
                     amount(mr) + " |" + amount(ma - mr) + "| " + std::string(4, ' ') + " |");
            out.line(rule);
            out.count(3);
          }
          ma = mr = decimal();
          if (i + 1 < rows.size()) month = rows[i + 1].date.month();
        }
      }
    }
    if (!(pa + pr).is_zero()) {
      out.line(rule);
      out.line("|             TOTAL   |" + amount(pa) + " |" + amount(pr) + " |" + amount(pa - pr) +
               "|");
      out.line(rule);
      out.count(3);
    }
  }
};

}  // namespace

std::vector<pending_row> pending_rows(table::session& s, const runtime::context& ctx,
                                      const std::string& code, base::date ason) {
  using namespace data::row_bytes;
  std::vector<pending_row> rows;
  // Padded to the 4 places of the key, so a short code does not also match longer ones that begin
  // with it.
  const std::string key = padr(alltrim(code), 4);
  area& act = open_table(s, "actmst", table::disk());
  if (const uint32_t r = row_of_code(act, "act_code", alltrim(code))) {
    act.go(r);
    const decimal ob = act.number("am_obal");
    // A balance of zero adds no row. Otherwise this is the first row of the list, dated at the
    // start of the year, and the code below relies on that place.
    if (!ob.is_zero()) rows.push_back({ctx.year.org_fdt, "", "Opening", ob, {}, true});
  }
  // Both runs read each row's columns from its bytes in place.
  std::string k1, k2, k3;
  area& v = open_table(s, "vou_trn", table::disk());
  const table::structure& l = v.layout();
  const trimmed_text dc(field_of(v, "vou_dc"), l), abc(field_of(v, "vou_abc"), l),
      bno(field_of(v, "vou_bno"), l), sr(field_of(v, "vou_sr"), l);
  const day_reader day(column_of(v, "vou_date"), l);
  const number_reader amt(column_of(v, "vou_amt"), l);
  bill_lookup bills;
  // Places in the lookup and in `rows` differ by one when there is an opening row: bill 0 is then
  // row 1.
  std::vector<size_t> bill_rows;  // the row of each bill of the lookup
  for_each_bytes_with_prefix(v, "acdtn", key, [&](uint32_t, std::string_view rec) {
    if (dc(rec, k1) != "D") return;
    const base::date d = day(rec);
    if (d > ason) return;
    // The abbreviation, number and series are in use together, so each reads through its own
    // buffer; k1 is free again once the side has been tested.
    const std::string_view a = abc(rec, k1), n = bno(rec, k2);
    rows.push_back({d, std::string(a), std::string(n), amt(rec), {}, false});
    bills.add({a, sr(rec, k3), n, d});
    bill_rows.push_back(rows.size() - 1);
  });
  // The place of the opening row, or -1 when the party has none.
  int opening = !rows.empty() && rows.front().opening ? 0 : -1;
  area& d = open_table(s, "rec_det", table::disk());
  const table::structure& dl = d.layout();
  const trimmed_text r_abc(field_of(d, "r_abc"), dl), r_bno(field_of(d, "r_bno"), dl),
      r_sr(field_of(d, "r_sr"), dl);
  const day_reader r_date(column_of(d, "r_date"), dl);
  const number_reader r_amt(column_of(d, "r_amt"), dl);
  const table::field* pbdt = field_of(d, "r_pbdt");
  std::optional<day_reader> r_pbdt;
  if (pbdt) r_pbdt.emplace(*pbdt, dl);
  std::vector<pending_row> loose;
  for_each_bytes_with_prefix(d, "rpcdt", key, [&](uint32_t, std::string_view rec) {
    const base::date rd = r_date(rec);
    if (rd > ason) return;
    const decimal x = r_amt(rec);
    const std::string_view n = r_bno(rec, k2);
    // A receipt without a bill number pays the opening balance: 200 against an opening of 500
    // leaves 300. Without an opening row it falls through to the loose ones.
    if (n.empty()) {
      if (opening >= 0) {
        rows[static_cast<size_t>(opening)].rec += x;
        return;
      }
    } else if (const int b = bills.find(
                   {r_abc(rec, k1), r_sr(rec, k3), n, r_pbdt ? (*r_pbdt)(rec) : base::date()});
               b >= 0) {
      rows[bill_rows[static_cast<size_t>(b)]].rec += x;
      return;
    }
    // Receipts that fit no row are still listed, with amount 0, so their balance is negative and
    // the party's total stays complete.
    loose.push_back({rd, "", "", {}, x, false});
  });
  rows.insert(rows.end(), loose.begin(), loose.end());
  return rows;
}

namespace {

void write_pending(table::session& s, const runtime::context& ctx, const pending_options& o,
                   platform::text_report& out) {
  block_writer w{out, ctx, o.ason};
  area& act = open_table(s, "actmst", table::disk());
  std::vector<uint32_t> parties;
  if (!alltrim(o.actcd).empty()) {
    if (const uint32_t r = row_of_code(act, "act_code", alltrim(o.actcd))) parties.push_back(r);
  } else {
    // Row numbers are gathered first because the loop below moves actmst, directly and through
    // pending_rows, which would disturb a walk still under way.
    for_each_with_prefix(act, "act_name", "",
                         [&](uint32_t r, const std::string&) { parties.push_back(r); });
  }
  for (uint32_t at : parties) {
    act.go(at);
    if (act.deleted()) continue;
    const std::string t = alltrim(act.text("am_type"));
    // The type test also applies to a single chosen code, so a party of another type gives a
    // report without rows.
    if (t != "1004" && t != "0602") continue;
    // Copied out before pending_rows is called, since that moves actmst itself.
    const std::string code = act.text("am_code"), name = act.text("am_name"),
                      town = act.text("am_town");
    const std::vector<pending_row> rows = pending_rows(s, ctx, code, o.ason);
    if (!rows.empty()) w.party(name, town, rows, o.montot);
  }
  // The closing form feed is left out for the screen and when org_ptr is "L".
  if (alltrim(ctx.year.org_ptr) != "L" && !o.screen) out.form_feed();
}

}  // namespace

std::string pending_text(table::session& s, const runtime::context& ctx, const pending_options& o) {
  platform::text_report out;
  write_pending(s, ctx, o, out);
  return out.bytes();
}

std::filesystem::path pending_file(table::session& s, const runtime::context& ctx,
                                   const pending_options& o) {
  platform::text_report out;
  write_pending(s, ctx, o, out);
  const auto path = platform::report_path("PendBill", alltrim(ctx.company.org_prn));
  out.save(path);
  return path;
}

std::string ason_refusal(base::date d, const runtime::context& ctx) {
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  // Both ends are allowed. In a year from 1 April to 31 March, 31 March passes and the following 1
  // April is refused, unless org_end sets a later end.
  return d.empty() || d < ctx.year.org_fdt || d > end ? "Invalid Date Range" : "";
}

std::string montot_refusal(const std::string& yn) {
  const std::string t = base::upper(alltrim(yn));
  // Small letters and surrounding spaces are accepted; a blank is refused.
  return t == "Y" || t == "N" ? "" : "Y or N";
}

base::date ason_default(const runtime::context& ctx) {
  const base::date today = base::date::today();
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  // Once the year is over its last day is proposed, because today would be refused by
  // ason_refusal. With no end date known, today stands.
  return !end.empty() && today > end ? end : today;
}

}  // namespace vemo::ledger::receipts
