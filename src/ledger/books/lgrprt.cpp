/*
 * Prints the ledgers of the chosen accounts one after another and gathers an index on the way.
 * run() lists the accounts first, then ledger() takes each one's opening balance and legs and
 * writes them while adding up the running balance and the two totals. Those sums are members,
 * reset for each account, so that a page break can print them as carried and brought forward.
 * Headings create the index rows and the end of ledger() fills in their balances, so the index is
 * written last. The checks of the options form at the end stand apart from the printing.
 */
#include "ledger/books/lgrprt.h"

#include <algorithm>

#include "base/text.h"
#include "data/open.h"
#include "ledger/balance.h"
#include "ledger/books/account_legs.h"
#include "ledger/books/actdet.h"
#include "ledger/books/book_text.h"
#include "ledger/rows.h"
#include "ledger/voucher.h"

namespace vemo::ledger::books {

using base::alltrim;
using base::decimal;
using base::padl;
using base::padr;
using base::rtrim;
using table::value;

namespace {

const std::string dash96(96, '-'), dash80(80, '-');
const std::string head_page =
    "| Date     | Particulars                         |        Debit |       Credit |      Balance  |";
const std::string head_account =
    "| Date     | Particulars                         |        Debit |       Credit |     Balance   |";
const std::string ruled =
    "|          |                                     |              |              |               |";
const std::string index_head =
    "|S.No.| Account Head                     | Town           | Page|  Balance      ";
// The blank fillers have the widths of the columns they replace, so a line without an amount,
// balance or date keeps its bars in place.
const std::string no_amount(12, ' ');
const std::string no_balance(15, ' ');
const std::string no_date(10, ' ');

// A line in the book's columns: the bars at 1, 12, 50, 65, 80 and 96.
std::string body(const std::string& date, const std::string& text, const std::string& dr,
                 const std::string& cr, const std::string& bal) {
  // Only the date is padded here; the caller supplies text of 35, amounts of 12 and a balance of
  // 15, which makes 1+10+2+35+3+12+3+12+2+15+1 = 96 characters.
  return "|" + padr(date, 10) + "| " + text + " | " + dr + " | " + cr + " |" + bal + "|";
}

// Values copied out of actmst, so moving the table's record later does not alter the account being
// printed.
struct account {
  std::string code, sub, name, town;
  decimal obal;
  bool detail = false, club = false;
  std::string club_narr, club_side;
};

// The state of a single run. Session, context, messages and options are held by reference and must
// outlive the object.
class book {
 public:
  book(table::session& s, const runtime::context& ctx, runtime::messages& msg,
       const ledger_options& o)
      : s_(s), ctx_(ctx), msg_(msg), o_(o), r_(o.pages), screen_(o.psf == "S") {
    // For the screen the printer codes stay empty strings, so the headings can join them in
    // without testing the output kind.
    if (!screen_) {
      const platform::report_codes p = platform::printer_codes();
      nrl_ = p.nrl;
      boldon_ = p.boldon;
      boldoff_ = p.boldoff;
      doubon_ = p.doubon;
      douboff_ = p.douboff;
      if (alltrim(ctx.year.org_ptr) == "L") {
        elon_ = p.elon;
        eloff_ = p.eloff;
      }
    }
  }

  ledger_book run() {
    table::area& act = data::open(s_, "actmst");
    table::area& vou = data::open(s_, "vou_trn");
    vou_ = &vou;
    spacing_ = line_spacing();
    const balance_reader balances(vou);
    for (const account& a : accounts(act)) ledger(a, balances);
    r_.line(nrl_);
    r_.form_feed();

    // Names are compared at their padded width of 35, and the stable sort leaves accounts of equal
    // name in the order of the book.
    std::stable_sort(index_.begin(), index_.end(), [](const auto& x, const auto& y) {
      return padr(x.a_name, 35) < padr(y.a_name, 35);
    });
    ledger_book out;
    out.file = platform::report_path("LEDGER", "PRN");
    const std::string inx = alltrim(o_.inx);
    // The ledger has been laid out by now even when the index alone is wanted, because page
    // numbers and closing balances come from that pass.
    if (inx == "Y" || inx == "O") {
      platform::text_report ix;
      write_index(ix);
      platform::text_report whole;
      if (inx == "O") whole.put(r_.bytes());
      whole.put(ix.bytes());
      whole.save(out.file);
    } else {
      r_.save(out.file);
    }
    out.index = index_;
    return out;
  }

 private:
  int line_spacing() {
    table::area* setup = data::open_if_exists(s_, "setup");
    // A missing table, column or row gives 0, which entry_done() takes as no ruled lines.
    if (!setup || setup->column("line_spc") < 0) return 0;
    setup->go_top();
    if (setup->eof()) return 0;
    return std::stoi(setup->get("line_spc").number().str(0));
  }

  account read(table::area& act) const {
    account a;
    // Padded to four characters, the form in which voucher_detail() compares leg codes with it.
    a.code = padr(rtrim(act.get("am_code").text()), 4);
    a.sub = act.get("am_sub").text();
    a.name = rtrim(act.get("am_name").text());
    a.town = alltrim(act.get("am_town").text());
    a.obal = act.get("am_obal").number();
    auto letter = [&](const char* col) {
      return act.column(col) >= 0 ? alltrim(act.get(col).text()) : std::string();
    };
    a.detail = letter("am_detail") == "Y";
    a.club = letter("am_clg") == "Y";
    a.club_narr = act.column("am_clgnr") >= 0 ? act.get("am_clgnr").text() : std::string();
    a.club_side = letter("am_clgdc");
    return a;
  }

  // The accounts of the run in their order.
  std::vector<account> accounts(table::area& act) {
    std::vector<account> out;
    // Record numbers are collected before any record is visited, so the filter and read() do not
    // work in the middle of the index walk. Deleted records are dropped afterwards.
    auto take = [&](const char* tag, const std::string& prefix, auto keep) {
      std::vector<uint32_t> rows;
      for_each_with_prefix(act, tag, prefix,
                           [&](uint32_t r, const std::string&) { rows.push_back(r); });
      for (uint32_t r : rows) {
        act.go(r);
        if (act.deleted()) continue;
        if (keep(act)) out.push_back(read(act));
      }
    };
    auto not_cash = [](table::area& a) { return alltrim(a.get("am_type").text()) != "1002"; };
    switch (o_.choice) {
      case 2:
        // The padding makes the prefix a whole code: "02" is searched as "02" and two blanks, and
        // so does not take in "0200". The town below is padded to 25 for the same reason.
        take("act_type", padr(alltrim(o_.am_type), 4), not_cash);
        break;
      case 3:
        take("amtamn", padr(alltrim(o_.cityname), 25), not_cash);
        break;
      case 4: {
        const std::string state = alltrim(o_.cityname);
        // The state is tested record by record over the whole name order; the empty prefix lets
        // every account through to the filter.
        take("act_name", "", [&](table::area& a) {
          return not_cash(a) && alltrim(a.get("am_state").text()) == state;
        });
        break;
      }
      case 5: {
        std::vector<std::string> types;
        if (table::area* lt = data::open_if_exists(s_, "lgr_type")) {
          // Clearing the order gives the stored sequence, and the natures are read completely
          // before the accounts are walked.
          lt->set_order("");
          for (lt->go_top(); !lt->eof(); lt->skip())
            if (!lt->deleted()) types.push_back(padr(alltrim(lt->get("type").text()), 4));
        }
        for (const std::string& t : types) take("act_type", t, [](table::area&) { return true; });
        break;
      }
      default:
        take("act_name", "", not_cash);
    }
    return out;
  }

  // --- headings
  void page_heading(const account& a) {
    const int page = r_.new_page();
    const auto& c = ctx_.company;
    r_.line(nrl_ + boldon_ + doubon_ + centre(alltrim(c.org_name), 40) + douboff_ + boldoff_ + nrl_);
    for (const std::string* add : {&c.org_add1, &c.org_add2, &c.org_add3})
      r_.line(doubon_ + centre(alltrim(*add), 40) + douboff_);
    r_.line(right("Page # " + padl(std::to_string(page), 4), 75));
    r_.line(boldon_ + centre("LEDGER FROM " + o_.fdt.dmy() + " TO " + o_.tdt.dmy(), 80) + boldoff_);
    r_.line("");
    r_.line(doubon_ + centre(a.sub + a.name, 40) + douboff_);
    r_.line(doubon_ + centre(a.town, 40) + douboff_);
    r_.line(elon_);
    r_.line(dash96);
    r_.line(head_page);
    r_.line(dash96);
    // r_.line() alone does not advance the count kept for page breaks, so the heading sets it. A
    // fixed figure starts each page alike, whatever the count was before.
    r_.set_lines(11);
    index_entry(a);
  }

  void account_heading(const account& a) {
    // Low on the page there is little room for entries under a short heading, so the account opens
    // a new page with the full one.
    if (r_.above(52)) return page_heading(a);
    r_.line("");
    r_.line(nrl_ + doubon_ + centre(a.sub + a.name, 40) + douboff_);
    r_.line(doubon_ + centre(a.town, 40) + douboff_);
    r_.line(elon_);
    r_.line(dash96);
    r_.line(head_account);
    r_.line(dash96);
    r_.count(7);
    index_entry(a);
  }

  void index_entry(const account& a) {
    // page_heading() also runs at page breaks within an account; keeping the first row preserves
    // the page on which the account began. The balance stays zero until ledger() sets it.
    for (const auto& row : index_)
      if (row.a_code == a.code) return;
    index_.push_back({a.code, a.name.substr(0, 35), a.town.substr(0, 15), r_.page(), decimal()});
  }

  // --- lines
  void line(const std::string& text) {
    // Entry lines go through here so that they count towards the page limit; rules and headings
    // are written directly and counted in bulk.
    r_.line(text);
    r_.count();
  }
  std::string totals(const char* what) const {
    return body("", padr(what, 35), amount12(dr_), amount12(cr_), balance_text(bal_));
  }
  void page_break(const account& a) {
    // The totals must be printed before page_heading() moves to the next page; the B/F line after
    // it repeats the same sums and is counted there.
    r_.set_lines(0);
    r_.line(dash96);
    r_.line(totals("C/F :"));
    r_.line(dash96);
    page_heading(a);
    line(totals("B/F :"));
  }
  void entry_done() {
    // An entry counts once however many narration lines it takes, and a club line counts as one
    // entry. With a spacing of 5, the ruled line follows the fifth entry and counting starts
    // again.
    if (spacing_ > 0 && ++entries_ >= spacing_) {
      line(ruled);
      entries_ = 0;
    }
  }

  void ledger(const account& a, const balance_reader& balances) {
    const period_balance pb =
        balances.over(a.code, a.obal, {o_.fdt, o_.tdt}, closing_legs::counted);
    std::vector<account_leg> legs;
    each_leg(*vou_, a.code, [&](const account_leg& g) {
      // Both ends of the period are included.
      if (!(g.date < o_.fdt) && !(o_.tdt < g.date)) legs.push_back(g);
    });
    const decimal op = pb.opening;
    // An account with neither legs nor an opening balance gets no heading and therefore no index
    // row.
    if (legs.empty() && op.is_zero()) return;
    // A count of 0 means a new page is due: at the start of the run, or because the previous
    // account ended by clearing it.
    if (r_.lines() == 0)
      page_heading(a);
    else
      account_heading(a);
    bal_ = op;
    dr_ = cr_ = decimal();
    entries_ = 0;
    // The opening joins the total of its own side, so that debits less credits equal the balance:
    // an opening of -200 and a debit of 500 give 500 debit, 200 credit and a balance of 300.
    if (!op.is_zero()) {
      (op.sign() > 0 ? dr_ : cr_) = op.sign() > 0 ? op : -op;
      line(body(o_.fdt.dmy(), padr("OPENING BALANCE :", 35),
                op.sign() > 0 ? amount_text(op) : no_amount,
                op.sign() < 0 ? amount_text(-op) : no_amount, balance_text(op)));
    }
    const bool detail = !screen_ && alltrim(o_.detvou) == "Y" && a.detail;
    // With detail the page is broken earlier, leaving room for the other legs below an entry;
    // voucher_detail() itself goes on to 60.
    const int limit = detail ? 53 : 60;
    bool clubbing = false;
    base::date club_day;
    decimal club_dr, club_cr;
    auto club_line = [&] {
      line(body(club_day.dmy(), padr(a.club_narr, 35), amount12(club_dr), amount12(club_cr),
                balance_text(bal_)));
      entry_done();
    };
    for (const account_leg& g : legs) {
      // Tested before the leg is added, so the carried totals cover just the legs taken before
      // this one.
      if (r_.reached(limit)) page_break(a);
      bal_ += g.debit ? g.amt : -g.amt;
      (g.debit ? dr_ : cr_) += g.amt;
      if (a.club) {
        // A change of date closes the club, so legs of one date must arrive together. With side
        // "D", debits of 100 and 250 and a credit of 40 on one day print the credit by itself and
        // then one club line of 350.
        if (clubbing && !(g.date == club_day)) club_line();
        if (!clubbing || !(g.date == club_day)) {
          clubbing = true;
          club_day = g.date;
          club_dr = club_cr = decimal();
        }
        const bool clubbed = a.club_side == "B" || (a.club_side == "D" && g.debit) ||
                             (a.club_side == "C" && !g.debit);
        if (clubbed) {
          (g.debit ? club_dr : club_cr) += g.amt;
          continue;
        }
      }
      const auto narr = wrap(narration(g), 35);
      // Voucher 42 of type CV on 5 June 2023 gives "    42CV20230605", appended after the closing
      // bar.
      const std::string key = padl(std::to_string(g.no), 6) + padr(g.type, 2) + g.date.ymd();
      line(body(g.date.dmy(), padr(narr.empty() ? "" : narr[0], 35),
                g.debit ? amount_text(g.amt) : no_amount, g.debit ? no_amount : amount_text(g.amt),
                balance_text(bal_)) +
           key);
      // The first narration line shares the row with the amounts; the others follow with those
      // columns blank.
      for (size_t i = 1; i < narr.size(); ++i)
        line(body(no_date, padr(narr[i], 35), no_amount, no_amount, no_balance));
      if (detail) voucher_detail(a, g);
      entry_done();
    }
    // The last day has no later date to close it, so its club line is written after the loop.
    if (clubbing) club_line();
    if (!(dr_ + cr_).is_zero()) {
      r_.line(dash96);
      r_.line(totals("TOTAL/CLOSING BALANCE :"));
      r_.line(dash96);
      r_.count(3);
      // The row was added by the heading and is found again by code; an account whose totals add
      // up to zero skips this block and keeps a zero balance.
      for (auto& row : index_)
        if (row.a_code == a.code) row.a_bal = bal_;
    }
    // Clearing the count makes the next account start with a full page heading.
    if (r_.reached(54) || alltrim(o_.con_yn) == "Y") r_.set_lines(0);
  }

  void voucher_detail(const account& a, const account_leg& g) {
    table::area& trn = data::open(s_, "vou_trn", "tmptrn");
    table::area& master = data::open(s_, "actmst", "master");
    data::set_order(trn, "vtdtypno");
    data::set_order(master, "act_code");
    msg_.wait("Vou_date " + g.date.ymd() + " No " + std::to_string(g.no));
    const voucher_key k{g.date, g.type, g.no};
    std::vector<uint32_t> rows;
    // The seek finds the first leg, and the walk ends as soon as date, type or number differs.
    if (trn.seek(value(k.text())))
      for (; !trn.eof() && trn.get("vou_date").day() == g.date &&
             rtrim(trn.get("vou_type").text()) == g.type &&
             trn.get("vou_no").number() == decimal(static_cast<long long>(g.no));
           trn.skip())
        rows.push_back(trn.recno());
    for (uint32_t r : rows) {
      trn.go(r);
      const std::string code = padr(rtrim(trn.get("vou_acode").text()), 4);
      // Legs on the account being printed are left out, since the entry line already shows that
      // side.
      if (code == a.code) continue;
      const std::string name =
          master.seek(value(code)) ? rtrim(master.get("am_name").text()) : std::string();
      const std::string dc = rtrim(trn.get("vou_dc").text()) == "D" ? "DR" : "CR";
      const std::string text =
          padr(name + " " + amount_text(trn.get("vou_amt").number()) + " " + dc, 50);
      line(body(no_date, "\x1bP\x12\x0f" + text + "\x12\x1bM", no_amount, no_amount, no_balance));
      // The entry's own leg has been added by this point, so a break here carries totals that
      // include it.
      if (r_.reached(60)) page_break(a);
    }
    msg_.wait_done();
  }

  // --- index
  void index_heading(platform::text_report& ix, bool first) {
    const auto& c = ctx_.company;
    ix.line(nrl_ + doubon_ + boldon_ + centre(alltrim(c.org_name), 40) + boldoff_ + douboff_ + nrl_);
    if (first) {
      for (const std::string* add : {&c.org_add1, &c.org_add2, &c.org_add3})
        ix.line(doubon_ + centre(alltrim(*add), 40) + douboff_);
      ix.line(right("Page# " + padl(std::to_string(ix.page()), 3), 80));
      ix.line("");
      ix.line(centre("LEDGER INDEX", 80));
      ix.line("");
      ix.set_lines(11);
    } else {
      ix.line(centre(alltrim(c.org_add1) + " " + alltrim(c.org_add2), 80));
      ix.line(right("Page# " + padl(std::to_string(ix.page()), 3), 80) + boldoff_);
      ix.line("");
      // Later index pages have a shorter heading; starting from 6 instead of 11 against the same
      // limit leaves room for five more rows.
      ix.set_lines(6);
    }
    ix.line(dash80);
    ix.line(index_head);
    ix.line(dash80);
  }

  void write_index(platform::text_report& ix) {
    ix.new_page(false);
    index_heading(ix, true);
    int sno = 0;
    for (const auto& row : index_) {
      const decimal& b = row.a_bal;
      // The sign is turned into a side: -1250 prints as 1250.00 CR, and zero as "-Nil-".
      const std::string bal = b.is_zero() ? centre("-Nil-", 12)
                                          : amount_text(b.sign() < 0 ? -b : b) +
                                                (b.sign() < 0 ? " CR" : " DR");
      ix.line("|" + padl(std::to_string(++sno), 4) + " | " + padr(row.a_name, 33) + "| " +
              padr(row.a_town, 15) + "| " + padl(std::to_string(row.a_page), 4) + "|" + bal);
      ix.count();
      if (ix.reached(58)) {
        ix.line(padl("- Continued to Next Page ---", 80, '-'));
        ix.form_feed();
        ix.new_page(false);
        index_heading(ix, false);
      }
    }
    ix.line(dash80);
    ix.form_feed();
  }

  table::session& s_;
  const runtime::context& ctx_;
  runtime::messages& msg_;
  const ledger_options& o_;
  platform::text_report r_;
  bool screen_;
  std::string nrl_, boldon_, boldoff_, doubon_, douboff_, elon_, eloff_;
  // Set by run() before the first ledger() call, which dereferences it.
  table::area* vou_ = nullptr;
  int spacing_ = 0;
  int entries_ = 0;
  // The balance is positive for debit; the two totals hold the account's sums so far, opening
  // included.
  decimal bal_, dr_, cr_;
  std::vector<ledger_index_row> index_;
};

}  // namespace

ledger_book lgrprt(table::session& s, const runtime::context& ctx, runtime::messages& msg,
                   const ledger_options& o) {
  return book(s, ctx, msg, o).run();
}

}  // namespace vemo::ledger::books

namespace vemo::ledger::books {

// The upper bound is org_tdt, which a direct entry moves to the last voucher date, so the accepted
// range can grow during a session.
std::string ledger_from_error(const base::date& fdt, const runtime::context& ctx) {
  if (fdt.empty()) return "Enter Starting DAte";
  if (fdt < ctx.year.org_fdt || ctx.year.org_tdt < fdt) return "Date is outof Range";
  return {};
}

std::string ledger_to_error(const base::date& fdt, const base::date& tdt,
                            const runtime::context& ctx) {
  if (tdt.empty()) return "Enter Ending DAte";
  // The order of the two dates is tested only once a starting date is present.
  if (!fdt.empty() && tdt < fdt) return "Ending Should Not Less Then Starting DAte";
  if (tdt < ctx.year.org_fdt || ctx.year.org_tdt < tdt) return "Date is outof Range";
  return {};
}

// Blanks around the letter are ignored, but it must be a single capital: " Y " passes while "y"
// and "YN" do not. A field letter without a case of its own is judged as voucher detail.
std::string ledger_letter_error(char field, std::string_view value) {
  const std::string v = base::alltrim(value);
  auto one_of = [&](std::string_view letters) {
    return v.size() == 1 && letters.find(v[0]) != std::string_view::npos;
  };
  switch (field) {
    case 'O':
      return one_of("OEB") ? "" : "Enter Print Page (O)de (E)evan (B)oth";
    case 'N':
      return one_of("YN") ? "" : "Every A/c On New Page Y or N";
    case 'I':
      return one_of("OYN") ? "" : "Enter Print Index Y or N";
    default:
      return one_of("YN") ? "" : "Voucher Detail Print  Y or N";
  }
}

}  // namespace vemo::ledger::books
