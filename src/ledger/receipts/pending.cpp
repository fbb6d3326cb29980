#include "ledger/receipts/pending.h"

#include "base/text.h"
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

std::string decoded(const table::field* f, const std::string& rec, const table::structure& l) {
  return f ? alltrim(table::decode(*f, rec, l).text()) : std::string();
}

// 13 characters, two decimals, blank when zero.
std::string amount(const decimal& x) {
  return x.is_zero() ? std::string(13, ' ') : padl(x.str(2), 13);
}

const std::string rule(74, '-');

struct block_writer {
  platform::text_report& out;
  const runtime::context& ctx;
  base::date ason;

  void head(bool feed) {
    out.new_page(feed);
    const std::string name = alltrim(ctx.company.org_name);
    const int left = std::max(0, (80 - static_cast<int>(name.size())) / 2);
    out.line(std::string(static_cast<size_t>(left), ' ') + name);
    out.line("");
    out.line("Pending Payment List as on : " + ason.dmy());
    out.line(rule);
    out.line("|  Date    | Bill No  |    Amount    |    Rec.Amt   |   Balance   | Days |");
    out.line(rule);
    out.set_lines(6);
  }
  void totals(const std::string& caption, const decimal& a, const decimal& r) {
    out.line("|" + padr(caption, 21) + "|" + amount(a) + " |" + amount(r) + " |" + amount(a - r) +
             "|");
  }

  void party(const std::string& name, const std::string& town, const std::vector<pending_row>& rows,
             bool montot) {
    out.set_lines(0);
    decimal pa, pr, ma, mr;
    int month = rows.empty() ? 0 : rows.front().date.month();
    for (size_t i = 0; i < rows.size(); ++i) {
      const pending_row& x = rows[i];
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
      const long days = x.date.empty() || ason.empty() ? 0 : ason - x.date;
      out.line("|" + padr(x.date.dmy(), 10) + "|" + padr(bill, 10) +
               "|" + amount(x.amt) + " |" + amount(x.rec) + " |" + amount(x.amt - x.rec) + "| " +
               padl(std::to_string(days), 4) + " |");
      out.count(1);
      pa += x.amt;
      pr += x.rec;
      ma += x.amt;
      mr += x.rec;
      if (montot) {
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
  std::vector<pending_row> rows;
  const std::string key = padr(alltrim(code), 4);
  area& act = open_table(s, "actmst", table::disk());
  if (const uint32_t r = row_of_code(act, "act_code", alltrim(code))) {
    act.go(r);
    const decimal ob = act.number("am_obal");
    if (!ob.is_zero()) rows.push_back({ctx.year.org_fdt, "", "Opening", ob, {}, true});
  }
  area& v = open_table(s, "vou_trn", table::disk());
  const table::structure& l = v.layout();
  const table::field *dc = field_of(v, "vou_dc"), *day = field_of(v, "vou_date"),
                     *amt = field_of(v, "vou_amt"), *abc = field_of(v, "vou_abc"),
                     *bno = field_of(v, "vou_bno"), *sr = field_of(v, "vou_sr");
  bill_lookup bills;
  std::vector<size_t> bill_rows;  // the row of each bill of the lookup
  for_each_bytes_with_prefix(v, "acdtn", key, [&](uint32_t, std::string_view bytes) {
    const std::string rec(bytes);
    if (decoded(dc, rec, l) != "D") return;
    const base::date d = table::decode(*day, rec, l).day();
    if (d > ason) return;
    rows.push_back({d, decoded(abc, rec, l), decoded(bno, rec, l),
                    table::decode(*amt, rec, l).number(), {}, false});
    bills.add({rows.back().abc, decoded(sr, rec, l), rows.back().bno, d});
    bill_rows.push_back(rows.size() - 1);
  });
  int opening = !rows.empty() && rows.front().opening ? 0 : -1;
  area& d = open_table(s, "rec_det", table::disk());
  const table::structure& dl = d.layout();
  const table::field *r_abc = field_of(d, "r_abc"), *r_bno = field_of(d, "r_bno"),
                     *r_amt = field_of(d, "r_amt"), *r_date = field_of(d, "r_date"),
                     *r_sr = field_of(d, "r_sr"), *r_pbdt = field_of(d, "r_pbdt");
  std::vector<pending_row> loose;
  for_each_bytes_with_prefix(d, "rpcdt", key, [&](uint32_t, std::string_view bytes) {
    const std::string rec(bytes);
    const base::date rd = table::decode(*r_date, rec, dl).day();
    if (rd > ason) return;
    const decimal x = table::decode(*r_amt, rec, dl).number();
    const std::string a = decoded(r_abc, rec, dl), n = decoded(r_bno, rec, dl);
    if (n.empty()) {
      if (opening >= 0) {
        rows[static_cast<size_t>(opening)].rec += x;
        return;
      }
    } else if (const int b =
                   bills.find({a, decoded(r_sr, rec, dl), n,
                               r_pbdt ? table::decode(*r_pbdt, rec, dl).day() : base::date()});
               b >= 0) {
      rows[bill_rows[static_cast<size_t>(b)]].rec += x;
      return;
    }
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
    for_each_with_prefix(act, "act_name", "",
                         [&](uint32_t r, const std::string&) { parties.push_back(r); });
  }
  for (uint32_t at : parties) {
    act.go(at);
    if (act.deleted()) continue;
    const std::string t = alltrim(act.text("am_type"));
    if (t != "1004" && t != "0602") continue;
    const std::string code = act.text("am_code"), name = act.text("am_name"),
                      town = act.text("am_town");
    const std::vector<pending_row> rows = pending_rows(s, ctx, code, o.ason);
    if (!rows.empty()) w.party(name, town, rows, o.montot);
  }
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
  return d.empty() || d < ctx.year.org_fdt || d > end ? "Invalid Date Range" : "";
}

std::string montot_refusal(const std::string& yn) {
  const std::string t = base::upper(alltrim(yn));
  return t == "Y" || t == "N" ? "" : "Y or N";
}

base::date ason_default(const runtime::context& ctx) {
  const base::date today = base::date::today();
  const base::date end = ctx.year.org_end.empty() ? ctx.year.org_tdt : ctx.year.org_end;
  return !end.empty() && today > end ? end : today;
}

}  // namespace vemo::ledger::receipts
