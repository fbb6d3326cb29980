/*
 * Builds the transport list and the transport report as text from the voucher legs of a period.
 * read_period walks the legs once and fills three collections: the debit legs for the list, the
 * merged entries for the report, and the transporter names. tpt_report then lays out one of the
 * two, breaking pages by the line counter of its text frame and carrying running totals across the
 * break. tptrep_text chooses between them and tptrep1 saves the result; freight_entries exposes
 * the merged entries without any layout.
 */
#include "vat/registers/tptrep.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "base/text.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"
#include "vat/registers/report_parts.h"

namespace vemo::vat {

namespace {

using base::date;
using base::decimal;

// Cuts before padding, so an overlong value cannot push the later columns out of line.
std::string fit(const std::string& s, size_t w) {
  return base::padr(s.substr(0, std::min(s.size(), w)), int(w));
}
// For columns that a transporter table may lack; a missing one reads as empty.
std::string text_or_blank(const table::area& a, const char* col) {
  return a.column(col) >= 0 ? a.text(col) : std::string();
}
// Unlike parts::money, this prints a zero amount as 0.00, which the total lines rely on.
std::string amount(const decimal& x, int w) { return base::padl(x.str(2), w); }

// A leg on an account of another type leaves the voucher's party as it is.
bool party_nature(const std::string& t) { return t == "1002" || t == "1004" || t == "0602"; }

struct list_line {
  date day;
  std::string tpt, grno;
  decimal frt;
};

// One entry of the report: a voucher's legs sharing these particulars.
using entry_key =
    std::tuple<std::string, date, long, std::string, decimal, std::string, std::string,
               std::string>;  // tpt, date, no, type, freight, mark, G.R., bno
// Kept as the map's value and not in the key, so the party has no part in telling entries apart.
struct entry_party {
  std::string party, bill;
};

struct transporter {
  std::string pan, place, owner;
};

// The period's legs, read once.
struct period_data {
  std::vector<list_line> list;
  // Legs with equal keys collapse into one entry. Two legs of one voucher with freight 5000 and
  // the same mark, G.R. and bill count once, while 5000 and 6000 give two entries. The key's field
  // order is also the order in which the report prints.
  std::map<entry_key, entry_party> entries;
  std::set<std::string> names;
};

period_data read_period(table::session& s, date fdt, date tdt, table::filesystem& fs) {
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  parts::accounts acts(ledger::open_table(s, "actmst", fs));
  period_data out;
  const int c_tpt = vou.column("vou_tpt");
  // Without a transporter column there is nothing to report, and the result is empty.
  if (c_tpt < 0) return out;
  auto at = [&](const char* c) { return vou.column(c); };
  const int c_type = at("vou_type"), c_no = at("vou_no"), c_acode = at("vou_acode"),
            c_dc = at("vou_dc"), c_desc = at("vou_desc"), c_frt = at("vou_frtamt"),
            c_mark = at("vou_sertax"), c_grno = at("vou_grno"), c_bno = at("vou_bno");
  auto text = [&](const table::area& v, int c) {
    return c < 0 ? std::string() : base::rtrim(v.get(size_t(c)).text());
  };
  // The voucher being read: its key and its entries so far.
  date day;
  std::string type;
  long no = -1;
  // Keys wait here until the voucher ends, because the leg that names the party may come after the
  // legs that name the transporter.
  std::vector<entry_key> open;
  entry_party party;
  auto close = [&] {
    for (entry_key& k : open) out.entries.emplace(std::move(k), party);
    open.clear();
    party = {};
  };
  // The party accounts by their codes as stored; nullptr for the others.
  std::unordered_map<std::string, const parts::account*> parties;
  // Caches by the code as stored, so repeated codes skip both the trimming and the account lookup.
  // Accounts of other types are remembered as nullptr.
  auto party_of = [&](const std::string& code) {
    auto it = parties.find(code);
    if (it == parties.end()) {
      const parts::account* a = acts.find(base::rtrim(code));
      it = parties.emplace(code, a && party_nature(a->type) ? a : nullptr).first;
    }
    return it->second;
  };
  std::string raw_type;  // as stored
  parts::period_legs(s, vou, fdt, tdt, [&](table::area& v, date d) {
    const long n = static_cast<long>(v.get(size_t(c_no)).number().to_ll());
    std::string t = v.get(size_t(c_type)).text();
    // A voucher is a run of neighbouring legs with the same number, date and type, so this depends
    // on the tag keeping its legs together.
    if (n != no || d != day || t != raw_type) {
      // Must come before this leg's party is read: close() clears the party, and the new voucher
      // would lose its own.
      close();
      day = d, no = n, type = base::rtrim(t), raw_type = std::move(t);
    }
    // Done before the transporter test, so a leg without a transporter can still supply the party.
    // Each later party leg overwrites the earlier one. A narration of "BILL NO 12345 X" gives the
    // bill "12345"; one of eight characters or fewer gives an empty bill.
    if (const parts::account* a = party_of(v.get(size_t(c_acode)).text())) {
      const std::string desc = text(v, c_desc);
      party = {a->name, desc.size() > 8 ? desc.substr(8, 5) : std::string()};
    }
    const std::string raw = v.get(size_t(c_tpt)).text();
    if (raw.find_first_not_of(' ') == std::string::npos) return;
    std::string tpt = base::alltrim(raw);
    out.names.insert(tpt);
    const decimal frt = c_frt < 0 ? decimal() : v.get(size_t(c_frt)).number();
    std::string grno = text(v, c_grno);
    // The list takes debit legs with a freight, while the entries below take every leg with a
    // transporter. This push copies tpt and grno, so it has to stay ahead of the moves into the
    // key.
    if (!frt.is_zero() && base::upper(text(v, c_dc)) == "D")
      out.list.push_back({d, tpt, grno, frt});
    open.emplace_back(std::move(tpt), d, n, type, frt, text(v, c_mark), std::move(grno),
                      text(v, c_bno));
  });
  // No further leg follows the last voucher to trigger its closing, so it is stored here.
  close();
  return out;
}

// Names are trimmed on both sides so that they match those from the legs. When a name occurs
// twice, emplace keeps the first record in table order.
std::map<std::string, transporter> read_transporters(table::session& s, table::filesystem& fs) {
  table::area& t = ledger::open_table(s, "tpt_mast", fs);
  std::map<std::string, transporter> out;
  table::place_kept keep(t, true);
  t.set_order("");
  t.scan([&](table::area& a) {
    out.emplace(base::alltrim(a.text("tpt_name")),
                transporter{text_or_blank(a, "tpt_pan"), text_or_blank(a, "tpt_place"),
                            text_or_blank(a, "tpt_prop")});
  });
  return out;
}

class tpt_report {
 public:
  // The context and the request are held by reference and must outlive the object. Output other
  // than to the printer asks for the plain set of codes.
  tpt_report(const runtime::context& ctx, const tpt_request& q)
      : ctx_(ctx), q_(q), c_(platform::codes_for(platform::printer_codes(), q.psf != 2)) {}

  std::string list(const period_data& p, const std::map<std::string, transporter>& masters) {
    static const std::string rule = "|" + std::string(141, '=') + "|";
    decimal total;
    int serial = 0;
    for (const list_line& l : p.list) {
      // The total carried forward and brought forward excludes the current row, whose freight is
      // added only after it is printed. The heading resets the counter to 0, so the count of 1
      // stands for the brought-forward line.
      if (out_.above(58)) {
        out_.line(rule);
        out_.line(list_total(total));
        out_.line(rule);
        list_heading();
        out_.line(list_total(total));
        out_.count(1);
      } else if (out_.lines() == 0) {
        list_heading();
      }
      const auto m = masters.find(l.tpt);
      // A transporter without a master record is still listed, with blank PAN, place and owner.
      const transporter t = m == masters.end() ? transporter{} : m->second;
      out_.line(list_row(base::padl(std::to_string(++serial), 4), l.day.dmy(), l.tpt, t.pan,
                         t.place, t.owner, l.grno, amount(l.frt, 11)));
      out_.count(1);
      total += l.frt;
      // The empty ruled row takes a line on the page, so it is counted as well.
      if (serial % 5 == 0) {
        out_.line(list_row("", "", "", "", "", "", "", ""));
        out_.count(1);
      }
    }
    // With no rows there is no heading, total or closing feed.
    if (serial > 0) {
      out_.line(rule);
      out_.line(list_total(total));
      out_.line(rule);
      out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    }
    return out_.bytes();
  }

  std::string report(const period_data& p) {
    static const std::string rule = "!" + std::string(94, '-') + "!";
    for (const std::string& name : p.names) {
      if (q_.ch_sa == 1 && name != base::alltrim(q_.tpt)) continue;
      decimal frt, ser, tds;
      int serial = 0;
      auto totals = [&] {
        return amount(frt, 12) + "!" + amount(ser, 12) + "!" + amount(tds, 10) + "!";
      };
      // The search key has empty values after the name, so the walk starts at that transporter's
      // first entry and stops when the name changes.
      for (auto it = p.entries.lower_bound(entry_key{name, {}, 0, {}, {}, {}, {}, {}});
           it != p.entries.end() && std::get<0>(it->first) == name; ++it) {
        const auto& [tpt, day, no, type, freight, mark, grno, bno] = it->first;
        if (day < q_.fdt || day > q_.tdt) continue;
        // As in the list, the totals carried over do not yet include the entry about to be
        // printed.
        if (out_.above(58)) {
          out_.line(rule);
          out_.line("!                                 TOTAL  C/F              !" + totals());
          out_.line(rule);
          report_heading();
          out_.line("!                                 TOTAL  B/F              !" + totals());
          out_.count(1);
        } else if (out_.lines() == 0) {
          report_heading();
        }
        if (freight.is_zero()) continue;
        // The serial is still 0 only before the first printed entry, so the title appears once,
        // and not at all for a transporter whose entries have no freight.
        if (serial == 0)
          out_.line(c_.boldon + ledger::books::centre(c_.ulineon + tpt + c_.ulineoff, 96) +
                    c_.boldoff);
        // The scale leaves room for the whole quotient. A freight of 12345.00 at 2.25 % gives
        // 277.7625, printed as 277.76.
        const decimal t = (freight * q_.tdsrt).div(100, freight.scale() + q_.tdsrt.scale() + 2);
        // The limit itself is included: 20000.00 is underlined, 19999.99 is not. The codes stand
        // outside the padded amount, so they do not count towards its 12 columns.
        const bool big = freight >= decimal(20000);
        const bool taxed = mark == "Y";
        out_.line("!" + base::padl(std::to_string(++serial), 3) + "!" + fit(it->second.bill, 10) +
                  " " + day.dmy() + "! " + fit(it->second.party, 30) + "!" +
                  (big ? c_.ulineon : "") + parts::money(freight, 12) + (big ? c_.ulineoff : "") +
                  "!" + (taxed ? parts::money(freight, 12) : std::string(12, ' ')) + "!" +
                  parts::money(t.rescale(2), 10) + "!");
        // The second line keeps the column borders: 21 spans bill, space and date, and 31 spans
        // the space and the party name.
        out_.line("!   !" + fit("GR/NO. " + grno, 21) + "!" + std::string(31, ' ') + "!" +
                  std::string(12, ' ') + "!" + std::string(12, ' ') + "!" + std::string(10, ' ') +
                  "!");
        out_.count(2);
        frt += freight;
        if (taxed) ser += freight;
        // The unrounded tax is added, so the total can differ from the sum of the printed figures:
        // four entries of 277.7625 total 1111.05, while their printed amounts add up to 1111.04.
        tds += t;
      }
      if (!(frt + ser).is_zero()) {
        out_.line(rule);
        out_.line("!                                 TOTAL                   !" + totals());
        out_.line(rule);
        out_.count(3);
        // A zero count makes the next transporter's first entry print a heading without carried
        // totals, so it starts on a new page instead of near the foot of this one.
        if (out_.above(50)) out_.set_lines(0);
      }
    }
    out_.close(platform::closing_feed::not_windows_printer, ctx_.year.org_ptr);
    return out_.bytes();
  }

 private:
  // The fitted fields and borders add up to 143 columns, the same as the rule and the total line.
  // A new width here must be matched in those and in the heading.
  static std::string list_row(const std::string& sr, const std::string& day, const std::string& tpt,
                              const std::string& pan, const std::string& place,
                              const std::string& owner, const std::string& grno,
                              const std::string& frt) {
    return "|" + fit(sr, 4) + "|" + fit(day, 10) + "|" + fit(tpt, 30) + "|" + fit(pan, 10) + "| " +
           fit(place, 20) + "| " + fit(owner, 25) + "|" + fit(grno, 20) + "| " + fit(frt, 11) +
           " |";
  }
  static std::string list_total(const decimal& total) {
    return "|" + base::padl("TOTAL      ", 127) + "| " + amount(total, 11) + " |";
  }

  void list_heading() {
    out_.new_page();
    const auto& co = ctx_.company;
    out_.line(c_.nrl + c_.boldon + co.org_name);
    for (const std::string* a : {&co.org_add1, &co.org_add2, &co.org_add3}) out_.line(*a);
    out_.line("Tin No " + base::padr(base::alltrim(co.org_tin), 15) + " Pan : " + co.org_pan +
              " Tan : " + base::alltrim(co.org_tan));
    out_.line(ledger::books::centre("List from : " + q_.fdt.dmy() + " To " + q_.tdt.dmy(), 80) +
              c_.elon + c_.comp_on);
    out_.line("|" + std::string(141, '=') + "|");
    out_.line(
        "| Sr |  Date    | Transport                    | Pan No   | Place               | Owner  "
        "                  | Gr.No              | Frieght     |");
    out_.line("|" + std::string(141, '=') + "|");
    // The list counts only what follows its heading, whereas the report's heading counts itself.
    // The limit of 58 therefore means different page lengths in the two.
    out_.set_lines(0);
  }

  void report_heading() {
    const int pg = out_.new_page();
    out_.line(c_.nrl + c_.doubon + c_.boldon +
              ledger::books::centre(base::alltrim(ctx_.company.org_name), 40) + c_.boldoff +
              c_.douboff);
    out_.line(ledger::books::centre(
        "TRANSPORT WISE REPORT FROM " + q_.fdt.dmy() + " TO " + q_.tdt.dmy(), 80));
    out_.line(base::padl("PAGE # " + base::padl(std::to_string(pg), 4), 80));
    out_.line(c_.elon);
    out_.line("!" + std::string(94, '-') + "!");
    out_.line(
        "!SR ! BNO       DATE      ! PARTY NAME                    ! FREIGHT(RS)! SERVICE TAX! "
        "TDS AMT  !");
    out_.line("!" + std::string(94, '-') + "!");
    // Equals the seven lines written above, so the page limit includes them.
    out_.set_lines(7);
  }

  const runtime::context& ctx_;
  const tpt_request& q_;
  platform::report_codes c_;
  platform::text_report out_;
};

}  // namespace

// Reads the legs alone, without the accounts or the merging of read_period. The set provides both
// the order and the removal of duplicates.
std::vector<std::string> period_transporters(table::session& s, date fdt, date tdt,
                                             table::filesystem& fs) {
  std::vector<std::string> out;
  table::area& vou = ledger::open_table(s, "vou_trn", fs);
  if (vou.column("vou_tpt") < 0) return out;
  std::set<std::string> names;
  parts::period_legs(s, vou, fdt, tdt, [&](table::area& v, date) {
    std::string t = base::alltrim(v.text("vou_tpt"));
    if (!t.empty()) names.insert(std::move(t));
  });
  return {names.begin(), names.end()};
}

std::vector<freight_entry> freight_entries(table::session& s, date fdt, date tdt,
                                           table::filesystem& fs) {
  const period_data p = read_period(s, fdt, tdt, fs);
  std::vector<freight_entry> out;
  out.reserve(p.entries.size());
  // The map is already in key order, so the copy needs no sorting.
  for (const auto& [k, who] : p.entries) {
    const auto& [tpt, day, no, type, frt, mark, grno, bno] = k;
    out.push_back({tpt, day, no, type, frt, mark, grno, bno, who.party, who.bill});
  }
  return out;
}

std::string tptrep_text(table::session& s, const runtime::context& ctx, const tpt_request& q,
                        table::filesystem& fs) {
  const period_data p = read_period(s, q.fdt, q.tdt, fs);
  tpt_report r(ctx, q);
  // The transporter table is opened for the list alone; a cho other than 1 gives the report.
  if (q.cho == 1) return r.list(p, read_transporters(s, fs));
  return r.report(p);
}

std::string tptrep1(table::session& s, const runtime::context& ctx, const tpt_request& q,
                    table::filesystem& fs) {
  // The text is complete before the file is saved, so a failure while reading the tables leaves an
  // earlier report file untouched.
  const std::string text = tptrep_text(s, ctx, q, fs);
  const std::string file = platform::report_path("TPT_REP", ctx.company.org_prn).string();
  platform::text_report out;
  out.put(text);
  out.save(file);
  return file;
}

}  // namespace vemo::vat
