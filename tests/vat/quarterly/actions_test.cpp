// What lies behind the return's lines (the narrowed account lists, a party's
// bills) and the transfer of the tax balances into one journal voucher, on a
// small hand-made quarter; the transfer killed at each of its writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "../returns/return_book.h"
#include "data/balance.h"
#include "ledger/journal.h"
#include "runtime/scripted_messages.h"
#include "support/kill_at_write.h"
#include "support/save_walks.h"
#include "vat/quarterly/drill.h"
#include "vat/quarterly/transfer.h"

namespace vemo::vat::quarterly {
namespace {

using table::value;
using vemo::vat::testing::leg;
using vemo::vat::testing::return_book;
namespace fsys = std::filesystem;

// Both ends belong to the quarter: legs dated 1 July and 30 September are expected in the lists,
// those of 30 June and 1 October are not.
const date q2_from(2024, 7, 1), q2_to(2024, 9, 30);

// Sale and purchase accounts of every kind the drills tell apart, their tax
// accounts, the entry-tax account, and quarter 2's legs on them (with legs of
// the day before and after the quarter).
struct action_book : return_book {
  explicit action_book(const std::string& prefix) : return_book(prefix) {
    tables({{"vatsetup", {}},
            {"actmst", {}, {}, true},
            {"setup", {}}});
    auto s = session();
    auto vs = [](const char* ac, const char* type, const char* grp, int rate, const char* vat,
                 const char* form = "", const char* sur = "") {
      return table::changes{{"ac_code", value(ac)},     {"type", value(type)},
                            {"group_code", value(grp)}, {"vat_rate", value(decimal(rate))},
                            {"vat_code", value(vat)},   {"form", value(form)},
                            {"sur_ac", value(sur)}};
    };
    // 0201 is the tax account of both 0200 and 0230, yet the transfer has to list it once. 0311 is
    // named here but gets no actmst row below, which is what gives the transfer its missing
    // account. 0202 is the one surcharge account.
    rows(*s, "vatsetup",
         {vs("0200", "Sale", "STX", 5, "0201", "", "0202"), vs("0210", "Sale", "STF", 0, ""),
          vs("0220", "Sale", "SCC", 0, ""), vs("0230", "Sale", "SCT", 5, "0201"),
          vs("0400", "Sale", "SIS", 2, "0401"), vs("0410", "Sale", "SIS", 0, ""),
          vs("0420", "Sale", "SET", 0, ""), vs("0300", "Purc", "PST", 5, "0301"),
          vs("0310", "Purc", "POT", 5, "0311", "H"), vs("0320", "Purc", "POF", 0, "", "C")});
    std::vector<table::changes> acts;
    for (auto [code, name] :
         std::initializer_list<std::pair<const char*, const char*>>{{"0100", "RAM TRADERS"},
                                                                    {"0200", "SALE 5%"},
                                                                    {"0201", "OUTPUT VAT"},
                                                                    {"0202", "SURCHARGE"},
                                                                    {"0210", "SALE FREE"},
                                                                    {"0220", "CONSIGNMENT"},
                                                                    {"0230", "RETAIL 5%"},
                                                                    {"0400", "CST SALE 2%"},
                                                                    {"0401", "CST"},
                                                                    {"0410", "CST SALE FREE"},
                                                                    {"0420", "EXPORT"},
                                                                    {"0300", "PURCHASE 5%"},
                                                                    {"0301", "INPUT VAT"},
                                                                    {"0310", "PURCHASE OUT"},
                                                                    {"0320", "PURCHASE FREE"},
                                                                    {"0500", "ENTRY TAX A/C"},
                                                                    {"0900", "VAT PAYABLE"}})
      acts.push_back({{"am_code", value(code)}, {"am_name", value(name)}});
    rows(*s, "actmst", acts);
    // No vatsetup row names 0500; this setting is what marks it as the entry-tax account.
    rows(*s, "setup", {{{"ent_tax", value("0500")}}});
    // The first day, a middle day and the last day of the quarter, so that legs on d1 and d3 try
    // both bounds.
    const date d1(2024, 7, 1), d2(2024, 8, 1), d3(2024, 9, 30);
    // The voucher numbers matter as well as the amounts. On 30 September the highest ordinary
    // number is SL 4, so a transfer of that day is expected to become 5; the 9999 belongs to the
    // closing journal. A new leg on that day with a higher number would change the numbers
    // expected below.
    rows(*s, "vou_trn",
         {leg(d1, "SL", 1, "0200", "C", 1000), leg(d2, "SR", 1, "0200", "D", 100),
          leg(d1, "SL", 2, "0210", "C", 300), leg(d1, "SL", 3, "0220", "C", 400),
          leg(d2, "SL", 4, "0230", "C", 250), leg(d2, "SL", 5, "0400", "C", 1000),
          leg(d2, "SL", 6, "0410", "C", 250), leg(d3, "SL", 4, "0420", "C", 600),
          leg(d1, "PV", 1, "0300", "D", 600), leg(d2, "PV", 2, "0310", "D", 800),
          leg(d3, "PV", 3, "0320", "D", 90),
          // Outside the quarter.
          leg(date(2024, 6, 30), "SL", 1, "0200", "C", 77),
          leg(date(2024, 10, 1), "SL", 1, "0200", "C", 55),
          leg(date(2024, 10, 1), "JV", 1, "0201", "C", 33),
          // The tax accounts: 1200 less 200, a deposit left out; a surcharge; the
          // input tax; the CST; an entry-tax book-closing line; a vanished code.
          leg(d1, "SL", 1, "0201", "C", 1200), leg(d2, "JV", 1, "0201", "D", 200),
          leg(d3, "JV", 2, "0201", "D", 300, "VAT DEP. Q2"), leg(d1, "SL", 1, "0202", "C", 30),
          leg(d1, "PV", 1, "0301", "D", 700), leg(d3, "JV", 3, "0301", "C", 40, "CST DEP."),
          leg(d2, "SL", 5, "0401", "C", 20), leg(d3, "JV", 9999, "0500", "D", 40, "", "AT"),
          leg(d2, "PV", 2, "0311", "D", 15)});
  }
};

// Reads the `detail` cursor the last account_list left in the session, so it has to follow that
// call. Amounts are added up by code: an account listed twice shows up as a wrong amount, not as a
// second entry.
std::map<std::string, decimal> listed(table::session& s) {
  std::map<std::string, decimal> out;
  s.select("detail").scan(
      [&](table::area& a) { out[base::rtrim(a.text("code"))] += a.number("amount"); });
  return out;
}

// Each case checks the accounts listed, the total returned and, where one is given, the caption.
// All cases share one session, so a row left over from the case before would show up as a
// difference.
TEST(return_drill, each_tag_lists_the_accounts_of_its_line) {
  action_book b("qtr_drill");
  auto s = b.session();
  runtime::scripted_messages msg;
  using codes = std::map<std::string, decimal>;
  const decimal k(1000);
  struct c {
    const char* tag;
    codes want;
    const char* caption;
  };
  // Amounts are net and positive on the account's own side: sales as credit less debit, purchases
  // as debit less credit. 0200 has 1000 credited and 100 debited by the return, so it lists 900.
  // For OUT, 0201 is 1200 less 200, with the 300 deposit left out.
  const c cases[] = {
      {"S18",
       {{"0400", k}, {"0410", decimal(250)}, {"0420", decimal(600)}},
       "Sale Interstate Detail For Quarter 2"},
      {"S23",
       {{"0200", decimal(900)}, {"0210", decimal(300)}, {"0230", decimal(250)}},
       "Sale Local Detail For Quarter 2"},
      {"F18", {{"0410", decimal(250)}}, nullptr},
      {"SIS", {{"0400", k}}, nullptr},
      {"STX", {{"0200", decimal(900)}, {"0230", decimal(250)}}, nullptr},
      {"F23", {{"0210", decimal(300)}}, "Sale Tax Free Within State Detail For Quarter 2"},
      {"H19", {{"0310", decimal(800)}}, nullptr},
      {"PIS", {{"0310", decimal(800)}, {"0320", decimal(90)}}, nullptr},
      {"P24", {{"0300", decimal(600)}}, "Purchase Within State Detail For Quarter 2"},
      {"GRP", {{"0300", decimal(600)}, {"0310", decimal(800)}, {"0320", decimal(90)}}, nullptr},
      {"OUT", {{"0201", k}, {"0202", decimal(30)}}, " Output Vat & Surcharge Detail For Quarter 2"},
      {"CST", {{"0401", decimal(20)}}, nullptr},
      {"ENT", {}, nullptr},  // its only line closes the books
      {"EXV", {}, nullptr},  // no such account: an empty list
  };
  for (const c& x : cases) {
    SCOPED_TRACE(x.tag);
    // A tag of another kind ends the test here, before the result of tag_drill is dereferenced.
    ASSERT_EQ(kind_of_tag(x.tag), drill_kind::accounts);
    const decimal total = account_list(*s, b.ctx, msg, *tag_drill(x.tag), 2, q2_from, q2_to);
    EXPECT_EQ(listed(*s), x.want);
    // The total has to agree with the rows: S18 gives 1000 + 250 + 600 = 1850, and the tags with
    // an empty list give zero.
    decimal sum;
    for (const auto& [code, amt] : x.want) sum += amt;
    EXPECT_EQ(total, sum);
    // A null caption means the case does not check it.
    if (x.caption) {
      EXPECT_EQ(b.ctx.status.detcap, x.caption);
    }
    // Holds after each list, the empty ones included.
    EXPECT_EQ(b.ctx.doc.preop, "N");
  }
  // F18 and SIS together make up every inter-state account.
  for (const char* t : {"PAY"}) EXPECT_EQ(kind_of_tag(t), drill_kind::quarter_info);
  // A tag with no list behind it, the empty tag among them, is answered with none.
  for (const char* t : {"JOB", "PET", "HDR", "", "IMP"})
    EXPECT_EQ(kind_of_tag(t), drill_kind::none) << t;
  // A narrower period of the last Get Data: its list's total is its figure.
  EXPECT_EQ(account_list(*s, b.ctx, msg, *tag_drill("GRS"), 2, q2_from, date(2024, 7, 31)),
            decimal(1700));
  // July alone holds 1000, 300 and 400, which make the 1700. The return of 100 is dated August, so
  // 0200 shows its full 1000 here.
  EXPECT_EQ(listed(*s), (codes{{"0200", k}, {"0210", decimal(300)}, {"0220", decimal(400)}}));
}

// The first argument of worksheet_drill picks the kind of line, as the captions show: 0 local
// sales, 1 purchases, 2 inter-state sales. The second narrows it to the accounts set up at that
// rate.
TEST(return_drill, worksheet_lines_list_their_rate) {
  action_book b("qtr_drill_ws");
  auto s = b.session();
  runtime::scripted_messages msg;
  account_list(*s, b.ctx, msg, worksheet_drill(0, decimal(5)), 2, q2_from, q2_to);
  // The captions are compared to the blank, and they differ: two blanks stand before Tax in both
  // sale captions, one in the purchase caption.
  EXPECT_EQ(b.ctx.status.detcap, "Sale Subject to VAT Within State For Quarter 2  Tax  5.00%");
  // 0200 and 0230 belong to different groups, STX and SCT, but share the 5 % rate, so both are
  // listed. 0210 and 0220 are at 0 and stay out.
  EXPECT_EQ(listed(*s),
            (std::map<std::string, decimal>{{"0200", decimal(900)}, {"0230", decimal(250)}}));
  account_list(*s, b.ctx, msg, worksheet_drill(1, decimal(5)), 2, q2_from, q2_to);
  EXPECT_EQ(b.ctx.status.detcap, "Purchase Liable for ITC Detail For Quarter 2 Tax  5.00%");
  // Two purchase accounts are set up at 5 %, 0300 and 0310, but the ITC line lists a single one.
  EXPECT_EQ(listed(*s).size(), 1u);
  account_list(*s, b.ctx, msg, worksheet_drill(2, decimal(2)), 2, q2_from, q2_to);
  EXPECT_EQ(b.ctx.status.detcap, "Sale Interstate Detail For Quarter 2  Tax  2.00%");
  // 0410 is in the same group as 0400 but at rate 0, so it is left out.
  EXPECT_EQ(listed(*s), (std::map<std::string, decimal>{{"0400", decimal(1000)}}));
}

TEST(return_drill, a_partys_bills_one_line_a_voucher) {
  action_book b("qtr_drill_bills");
  auto s = b.session();
  auto row = [](date d, const char* type, long no, const char* tag, const char* party,
                const char* slcd, int amt, int vat, int schg = 0) {
    split_row r;
    r.com_vdt = d, r.com_type = type, r.com_vno = no, r.com_sptag = tag, r.com_ptycd = party;
    r.com_slcd = slcd, r.sale_amt = decimal(amt), r.vat_amt = decimal(vat),
    r.schgamt = decimal(schg);
    return r;
  };
  // The bills come from these rows in memory, not from the book's vou_trn. The first two share
  // date, type and number, so they have to merge into one bill.
  const std::vector<split_row> comtrn = {
      row(date(2024, 7, 1), "SL", 1, "SL", "0100", "0200", 1000, 50, 5),
      row(date(2024, 7, 1), "SL", 1, "SL", "0100", "0210", 300, 0),
      row(date(2024, 8, 1), "SR", 1, "SR", "0100", "0200", 100, 5),
      row(date(2024, 8, 2), "SL", 2, "SL", "0101", "0200", 700, 35),   // another party
      row(date(2024, 10, 1), "SL", 1, "SL", "0100", "0200", 500, 25),  // after the period
      row(date(2024, 8, 3), "PV", 3, "PV", "0100", "0300", 600, 30)};  // a purchase
  party_bills(*s, comtrn, "0100", q2_from, q2_to, true);
  std::vector<std::string> got;
  s->select("cusdet").scan([&](table::area& a) {
    // Joining the columns into one text a row lets a single comparison cover the number of bills,
    // their order and each value.
    got.push_back(a.day("bndt").dmy() + " " + base::rtrim(a.text("bn")) + " " +
                  a.number("taxf1").str() + " " + a.number("taxb1").str() + " " +
                  a.number("tax1").str() + " " + a.number("vno").str() +
                  base::rtrim(a.text("vtype")));
  });
  // For SL 1 the untaxed 300 goes to taxf1, the taxed 1000 to taxb1, and tax1 is 50 VAT plus 5
  // surcharge. The return comes out negative: -100 and -5.
  EXPECT_EQ(got, (std::vector<std::string>{"01/07/2024 SL 1 300.00 1000.00 55.00 1SL",
                                           "01/08/2024 SR 1 0.00 -100.00 -5.00 1SR"}));
  // With the flag off, the purchases are taken instead, and PV 3 is the party's only one. A count
  // of 1 also shows that the two sale bills of the call before are gone from `cusdet`.
  party_bills(*s, comtrn, "0100", q2_from, q2_to, false);
  EXPECT_EQ(s->select("cusdet").count_visible(), 1u);
}

// --- the transfer

std::map<std::string, std::pair<decimal, decimal>> list_of(const std::vector<transfer_row>& rows) {
  // Keyed by code, so the order is lost and a repeated code would overwrite the earlier one; the
  // test checks size and order on the vector itself.
  std::map<std::string, std::pair<decimal, decimal>> out;
  for (const transfer_row& r : rows) out[r.code] = {r.debit, r.credit};
  return out;
}

// The steps build on one another: refusals first, then a real posting, then checks on what it
// wrote, then further transfers whose numbers depend on it.
TEST(tax_transfer, the_list_posting_and_balances) {
  action_book b("qtr_trf");
  auto s = b.session();
  std::vector<transfer_row> rows = transfer_list(*s, q2_from, q2_to);
  using dc = std::pair<decimal, decimal>;
  // 1200 - 200 credit (the deposit left out), 30 surcharge, 700 input (its CST
  // deposit left out), CST 20, the vanished 0311; no entry tax (a closing line).
  EXPECT_EQ(list_of(rows), (std::map<std::string, dc>{{"0201", {decimal(), decimal(1000)}},
                                                      {"0202", {decimal(), decimal(30)}},
                                                      {"0401", {decimal(), decimal(20)}},
                                                      {"0301", {decimal(700), decimal()}},
                                                      {"0311", {decimal(15), decimal()}}}));
  // An assert, because the lines below index up to rows[4].
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].code, "0201");  // sale VAT, sale surcharge, purchase VAT
  // Index 1 is therefore 0401: both sale tax accounts come before the surcharge account. The marks
  // set further down rely on these positions.
  EXPECT_EQ(rows[2].code, "0202");
  EXPECT_EQ(rows[3].code, "0301");
  EXPECT_EQ(rows[4].acname, "");
  // 0311 has legs but no account record, so it is listed without a name and starts out unmarked
  // for posting.
  EXPECT_TRUE(rows[4].missing);
  EXPECT_EQ(rows[4].yn, "N");
  EXPECT_EQ(rows[0].acname, "OUTPUT VAT");

  // Refusals.
  struct r {
    const char* account;
    date day;
    const char* refusal;
  };
  // Each entry has one thing wrong: no account, no date, the first day after the financial year,
  // and a code not in actmst.
  for (const r& x : {r{"", q2_to, "Transfer A/c Name"}, r{"0900", date(), "Enter Trf. date"},
                     r{"0900", date(2025, 4, 1), "Date is Out of Financial Year"},
                     r{"0999", q2_to, "Account not found"}})
    EXPECT_EQ(post_transfer(*s, b.ctx, rows, x.account, x.day).refusal, x.refusal) << x.refusal;
  std::vector<transfer_row> marked = rows;
  // Marking the missing row makes the whole posting refused; it is not skipped quietly. Left at N,
  // as in the posting below, it does no harm.
  marked[4].yn = "Y";
  EXPECT_EQ(post_transfer(*s, b.ctx, marked, "0900", q2_to).refusal, "Account not found");
  std::vector<transfer_row> none = rows;
  // The accounts and date are valid here, so the refusal comes from the marks alone.
  for (transfer_row& t : none) t.yn = "N";
  EXPECT_EQ(post_transfer(*s, b.ctx, none, "0900", q2_to).refusal, "Nothing to Post");
  EXPECT_EQ(transfer_date_refusal(b.ctx, date(2025, 4, 1)), "Date is Out of Financial Year");
  // The answer may be blank or in lower case; another letter is refused.
  EXPECT_EQ(yn_refusal("x"), "Enter Y or N ");
  EXPECT_EQ(yn_refusal(" "), "");
  EXPECT_EQ(yn_refusal("n"), "");

  // 0202 and the CST left out: 1000 and 700 give four lines and 500 on 0900.
  rows[1].yn = "N";
  // The two rows are dropped by different marks, N and blank, and neither may reach the voucher.
  rows[2].yn = "";
  const transfer_outcome o = post_transfer(*s, b.ctx, rows, "0900", q2_to);
  ASSERT_EQ(o.refusal, "");
  EXPECT_EQ(o.number,
            5);  // 30/09 holds vouchers up to 4 of any type (the closing journal left out)
  // A pair is one tax account's leg and its counter leg on 0900, so two accounts make four legs.
  EXPECT_EQ(o.pairs, 2u);
  std::vector<std::string> legs;
  table::area& vou = data::open(*s, "vou_trn");
  // The legs are compared in the order they were written, each tax leg followed by its counter
  // leg; an index would sort them by its key.
  vou.set_order("");  // record order
  vou.scan([&](table::area& a) {
    // VT marks the transfer's own legs and keeps out the other journal legs of the same day.
    if (base::rtrim(a.text("vou_sptag")) != "VT") return;
    legs.push_back(a.number("vou_no").str() + a.text("vou_type") + " " + a.text("vou_acode") + " " +
                   a.text("vou_dc") + " " + a.number("vou_amt").str() + " " +
                   base::rtrim(a.text("vou_desc")));
  });
  // Each account is posted on the side opposite its balance to bring it to nil: 0201 stood 1000 in
  // credit and is debited, 0301 stood 700 in debit and is credited.
  EXPECT_EQ(legs, (std::vector<std::string>{"5JV 0201 D 1000.00 AMT TRF. TO VAT PAYABLE",
                                            "5JV 0900 C 1000.00 AMT TRF. FROM OUTPUT VAT",
                                            "5JV 0301 C 700.00 AMT TRF. TO VAT PAYABLE",
                                            "5JV 0900 D 700.00 AMT TRF. FROM INPUT VAT"}));
  table::area& mst = data::open(*s, "vou_mst");
  // One header for all four legs; it also shows that the refused calls above wrote none.
  EXPECT_EQ(mst.count_visible(), 1u);
  table::area& setup = data::open(*s, "setup");
  setup.go_top();
  // The posting remembers the account it was given, and stored_transfer_account gives it back with
  // its name.
  EXPECT_EQ(setup.text("vat_trfcd"), "0900");
  EXPECT_EQ(stored_transfer_account(*s)->second, "VAT PAYABLE");
  // Every stored balance equals a recompute from the legs.
  table::area& act = data::open(*s, "actmst");
  // Debits count as plus and credits as minus, so 0900 comes to -1000 + 700 = -300. Legs of any
  // date count, unlike in the transfer list: for 0201 the deposit of 300 and the 33 of 1 October
  // are part of the balance.
  act.scan([&](table::area& a) {
    const std::string code = a.text("am_code");
    decimal bal = a.number("am_obal");
    vou.scan([&](table::area& v) {
      if (v.text("vou_acode") != code) return;
      bal += base::rtrim(v.text("vou_dc")) == "D" ? v.number("vou_amt") : -v.number("vou_amt");
    });
    // Only the accounts this transfer moved are compared.
    if (code == "0900" || code == "0201" || code == "0301") {
      EXPECT_EQ(a.number("am_clbal"), bal) << code;
    }
  });
  // Moved within the period, the accounts list no more.
  EXPECT_EQ(list_of(transfer_list(*s, q2_from, q2_to)).count("0201"), 0u);
  // A second transfer of the day takes the next number.
  std::vector<transfer_row> again = transfer_list(*s, q2_from, q2_to);
  // 0201 and 0301 are cleared by now, so this marks the surcharge and the CST left out before;
  // 0311 still has no account.
  for (transfer_row& t : again) t.yn = t.missing ? "N" : "Y";
  // The first transfer's 5 is now the highest number on 30 September.
  EXPECT_EQ(post_transfer(*s, b.ctx, again, "0900", q2_to).number, 6);
  // Numbers run by day, and 1 September has no voucher yet, so this one starts at 1.
  EXPECT_EQ(post_transfer(*s, b.ctx, rows, "0900", date(2024, 9, 1)).number, 1);
}

// Killed at each write, the transfer leaves all of its voucher or none of it.
TEST(tax_transfer, a_killed_transfer_leaves_all_or_nothing) {
  action_book b("qtr_trf_kill");
  {
    // Opened and closed in a scope of its own, so that no table of the book is open when the
    // folder is copied.
    auto s = b.session();
    s->close_all();
  }
  // The walk works on a copy beside the program folder, so the book stays as it was built for each
  // new run.
  const fsys::path work = b.program.parent_path() / (b.program.filename().string() + "_kill");
  // Sums up a folder as legs/headers/balance of 0900/stored account. One text makes a mixed
  // result, such as legs without their header, differ from both permitted states.
  auto state = [&](const fsys::path& folder) {
    auto t = vemo::testing::session_over(folder, table::disk(), "ABC/2024");
    // Recovery comes before the counting, since a killed transfer may stand half written until
    // then. Closing the tables afterwards makes the counts below open them afresh.
    ledger::recover(*t);
    t->close_all();
    size_t legs = 0, headers = 0;
    data::open(*t, "vou_trn").scan([&](table::area& a) {
      legs += base::rtrim(a.text("vou_sptag")) == "VT";
    });
    headers = data::open(*t, "vou_mst").count_visible();
    table::area& act = data::open(*t, "actmst");
    decimal payable;
    act.scan([&](table::area& a) {
      if (base::rtrim(a.text("am_code")) == "0900") payable = a.number("am_clbal");
    });
    data::open(*t, "setup").go_top();
    const std::string trf = base::rtrim(data::open(*t, "setup").text("vat_trfcd"));
    return std::to_string(legs) + "/" + std::to_string(headers) + "/" + payable.str() + "/" + trf;
  };
  vemo::testing::kill_walk w;
  w.prepare = [&](uint64_t) {
    // The old copy has to go first: a plain recursive copy reports an error on files that already
    // exist.
    fsys::remove_all(work);
    fsys::copy(b.program, work, fsys::copy_options::recursive);
  };
  w.work = [&](table::filesystem& fs) {
    // The walk's filesystem goes to the session, the list and the posting alike, so that their
    // writes are ones it can cut off. state reads through the ordinary disk instead.
    auto t = vemo::testing::session_over(work, fs, "ABC/2024");
    std::vector<transfer_row> rows = transfer_list(*t, q2_from, q2_to, fs);
    // The four accounts that exist are posted, 0201, 0401, 0202 and 0301, which gives the eight
    // legs expected below.
    for (transfer_row& r : rows) r.yn = r.missing ? "N" : "Y";
    post_transfer(*t, b.ctx, rows, "0900", q2_to, fs);
  };
  w.check = [&](uint64_t n, bool completed) {
    const std::string now = state(work);
    // 1000 + 30 + 20 credited, 700 debited: 350 to the payable account.
    if (completed) {
      // A run that went through has to show the whole voucher; an empty book is no valid result
      // here.
      EXPECT_EQ(now, "8/1/-350.00/0900") << n;
    } else {
      // After a kill either end is right, depending on how far the writing had come, but nothing
      // in between.
      EXPECT_TRUE(now == "0/0/0.00/" || now == "8/1/-350.00/0900") << n << " " << now;
    }
  };
  // Guards against a walk that stops after a few steps and so proves little.
  EXPECT_GT(w.run(), 5);
  std::error_code ec;
  // After a failure the folder is kept to be looked into. The error code keeps a failed removal
  // from throwing.
  if (!::testing::Test::HasFailure()) fsys::remove_all(work, ec);
}

}  // namespace
}  // namespace vemo::vat::quarterly
