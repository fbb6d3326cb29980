/*
 * Lists a bank account's cheques for a period, finding for each the party and clearing date from
 * the other legs of its voucher. The account's legs are first gathered into a vector, filtered,
 * freed of duplicates and sorted; the print loop then drops those whose narration names no cheque
 * and looks up the voucher of the rest. Headings, serial numbers and the total come from that
 * loop, so a period without cheques prints none of them.
 */
#include "ledger/books/chqrpt.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "base/text.h"
#include "data/open.h"
#include "ledger/books/bank_legs.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "platform/report_text.h"

namespace vemo::ledger::books {

using base::decimal;
using base::padl;
using base::padr;

bool bank_nature(std::string_view t) { return t == "0401" || t == "1003"; }

namespace {

// The words are matched in capitals and anywhere in the narration: "BY CHQ 12" counts, "by chq 12"
// does not.
bool cheque_words(std::string_view desc) {
  for (const char* w : {"CH.", "CHEQUE", "CHQ", "D/D", "DD.", "DRAFT"})
    if (desc.find(w) != std::string_view::npos) return true;
  return false;
}

std::string str(long n, int width) { return padl(std::to_string(n), width); }
std::string amount(const decimal& a) { return padl(a.str(2), 12); }

}  // namespace

std::filesystem::path chqrpt(table::session& s, const runtime::context& ctx,
                             const cheque_options& o) {
  const platform::report_codes c = platform::codes_for(platform::printer_codes(), o.psf != "P");
  table::area& vou = data::open(s, "vou_trn");
  const leg_reader rd(vou);
  const std::string bank = padr(base::rtrim(o.wcode), 4);
  const std::string cash = padr(base::rtrim(ctx.company.org_cc), 4);

  // bankcd: the period's legs on the chosen side, distinct, by date and number.
  std::vector<bank_leg> bankcd;
  {
    std::set<std::tuple<long, std::string, long, std::string, decimal>> seen;
    prefix_run run(vou, "acdtn", bank);
    run.each([&](uint32_t recno, std::string_view rec) {
      bank_leg l = rd.leg(rec, false);
      if (l.date < o.fdt || o.tdt < l.date) return;
      // Choice 2 keeps the debit legs; any other value keeps the credit legs.
      if (l.debit != (o.choice == 2)) return;
      // Legs alike in number, type, date, narration and amount are taken once, so two equal
      // cheques in one voucher make one line unless their narrations differ.
      if (!seen.emplace(l.no, l.type, l.date.jdn(), l.desc, l.amt).second) return;
      l.recno = recno;
      bankcd.push_back(std::move(l));
    });
    // Sorting is stable, so legs of the same date and number stay in the order the run gave them.
    std::stable_sort(bankcd.begin(), bankcd.end(), [](const bank_leg& a, const bank_leg& b) {
      return std::tie(a.date, a.no) < std::tie(b.date, b.no);
    });
  }

  platform::text_report r;
  const std::string rule = "|" + std::string(94, '-') + "|";
  auto hdr = [&] {
    const int page = r.new_page(true);
    r.line(c.nrl + c.boldon + c.doubon + centre(base::alltrim(ctx.company.org_name), 40) +
           c.boldoff + c.douboff + c.nrl);
    r.line(padl("Page # " + str(page, 4), 75));
    r.line(centre(std::string(o.choice == 2 ? "Cheque Collect Register From : "
                                            : "Cheque Issue Register From : ") +
                      o.fdt.dmy() + " To " + o.tdt.dmy(),
                  80));
    r.line("");
    r.line(centre("Bank Name : " + base::rtrim(o.wname), 80));
    r.line(c.elon);
    r.line(rule);
    r.line(
        "| Sr.|   Date    | Party Name                    | Cheque No.|  Amount    |"
        "      Remarks       |");
    r.line(rule);
    r.set_lines(9);
  };

  table::area& other = voucher_lines(s);
  const leg_reader ord(other);
  account_names names(s);
  int sr = 0;
  decimal total;
  for (const bank_leg& l : bankcd) {
    if (!cheque_words(l.desc)) continue;
    std::string party;
    base::date cleared;
    bool stopped = false;
    for_each_bytes_with_prefix(other, "vtdtypno", voucher_text(l.date, l.type, l.no),
                               [&](uint32_t, std::string_view rec) {
                                 const bank_leg x = ord.leg(rec, false);
                                 // The bank's own leg supplies the clearing date. This test comes
                                 // before the stopped test, so the date is still picked up once
                                 // the party is settled.
                                 if (x.acode == bank) {
                                   cleared = x.cleaon;
                                   return;
                                 }
                                 // A leg belongs to this cheque only when both narration and
                                 // amount agree, which keeps apart several cheques in one voucher.
                                 // A later matching leg replaces the party found earlier, until an
                                 // account without a name stops the search.
                                 if (stopped || x.desc != l.desc || x.amt != l.amt) return;
                                 if (x.acode == cash) {
                                   party = "SELF";
                                 } else if (const auto& n = names(x.acode)) {
                                   party = *n;
                                 } else {
                                   party = "Your Self";
                                   stopped = true;
                                 }
                               });
    const std::string trimmed = base::alltrim(l.desc);
    // The number is taken by position, up to ten characters after the first seven: "CHEQUE 123456"
    // gives "123456". A narration of seven characters or fewer leaves it blank.
    const std::string chq = trimmed.size() > 7 ? trimmed.substr(7, 10) : std::string();
    if (sr == 0) hdr();
    ++sr;
    r.line("|" + str(sr, 3) + " |" + l.date.dmy() + " | " + padr(party.substr(0, 30), 30) + "| " +
           padr(chq, 10) + "|" + amount(l.amt) + "|" +
           centre(cleared.empty() ? std::string() : cleared.dmy(), 20) + "|" + str(l.no, 6) +
           padr(l.type, 2) + l.date.ymd());
    r.count();
    total += l.amt;
    if (sr % 5 == 0) {
      r.line(
          "|    |           |                               |           |            |"
          "                    |");
      r.count();
    }
    if (r.above(58)) {
      r.line("|" + padl("Contd. Page # " + str(r.page() + 1, 4), 94, '-') + "|");
      hdr();
    }
  }
  if (!total.is_zero()) {
    r.line(rule);
    r.line("|            T O T A L                                       |" + amount(total) +
           "|                    |");
    r.line(rule);
  }
  if (ctx.year.org_ptr != "L") r.form_feed();
  const auto path = platform::report_path("CHQ_ISS", "PRN");
  r.save(path);
  return path;
}

}  // namespace vemo::ledger::books
