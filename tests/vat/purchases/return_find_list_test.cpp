// The debit notes' find and list without windows: find_return over GST notes of the
// same table, the purchase bills of one supplier's bill number, and the list's rows
// and totals as a table of cases against a recompute from the fixture's rows.
#include <gtest/gtest.h>

#include "runtime/scripted_messages.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/vat_return_books.h"

namespace vemo::vat::purchases {
namespace {

using namespace vemo::testing;

// prmst rows as the postings leave them: returns 3 (cash, 02/06), 5 (a party missing
// from the accounts, 04/06) and 4 (01/06), a GST debit note 8 and a GST credit note 9.
void fill(table::session& s) {
  // Tax, surcharge, typed name and typed town are the same in every row, so a list row showing the
  // typed name took it from prmst and not from the accounts.
  auto row = [&](const char* vr, long num, base::date d, const char* party, const char* type,
                 const char* bc, const char* txb, const char* net, const char* dis1,
                 const char* dis2, const char* frt) {
    data::open(s, "prmst").append({{"im_vr", value(vr)},
                                   {"im_num", value(decimal(static_cast<long long>(num)))},
                                   {"im_date", value(d)},
                                   {"im_ccode", value(party)},
                                   {"im_pty", value("TYPED NAME")},
                                   {"im_ptytown", value("TYPED TOWN")},
                                   {"im_sltype", value(type)},
                                   {"im_bc", value(bc)},
                                   {"im_txb_amt", value(pd(txb))},
                                   {"im_taxamt", value(pd("4"))},
                                   {"schg_amt", value(pd("0.40"))},
                                   {"im_net_amt", value(pd(net))},
                                   {"im_dis1amt", value(pd(dis1))},
                                   {"im_dis2amt", value(pd(dis2))},
                                   {"im_frtamt", value(pd(frt))}});
  };
  // Number order and date order differ on purpose of the checks: 4 is dated before 3, so a list
  // sorted by falling number would give 5, 4, 3 instead of the expected 5, 3, 4.
  row("D", 4, base::date(2024, 6, 1), "0100", "PST", "B", "100", "104", "0", "0", "0");
  row("D", 3, base::date(2024, 6, 2), "0001", "TPD", "C", "200", "204", "5", "2", "30");
  // The GPR notes carry 999 in both amounts and lie inside the period, so one slipping into the
  // list would change its numbers, count and sums.
  row("D", 8, base::date(2024, 6, 3), "0100", "GPR", "B", "999", "999", "0", "0", "0");
  row("C", 9, base::date(2024, 6, 3), "0100", "GPR", "B", "999", "999", "0", "0", "0");
  row("D", 5, base::date(2024, 6, 4), "0999", "PIS", "B", "300", "304", "0", "0", "0");
}

// When the number is not one of this form's returns, the search answers false and moves to the
// highest number of letter D. That is 8, the GST debit note, although 5 was appended last; the
// credit note 9 belongs to letter C and is passed over.
TEST(vat_return_find, own_returns_only_and_the_last_row_when_not_found) {
  vat_return_books b("vat_pr_find");
  auto s = b.session();
  fill(*s);
  runtime::scripted_messages msg;
  // Two answers are queued for the two searches that fail, 8 and 9. The search for 0 returns
  // before any message, which the log size of 2 confirms.
  msg.answer(runtime::choice::ok);
  msg.answer(runtime::choice::ok);
  struct find_case {
    const char* name;
    long long num;
    bool found;
    long long left_on;  // ctx.doc.num afterwards
  } cases[] = {
      {"a return", 3, true, 3},
      {"a number only a GST debit note has", 8, false, 8},
      {"a number only a GST credit note has", 9, false, 8},
      {"0 does nothing", 0, false, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset before each search, so that the 0 case can show the document number was left
    // untouched.
    b.ctx.doc.num = 77;
    EXPECT_EQ(find_return(*s, b.ctx, msg, c.num), c.found);
    EXPECT_EQ(b.ctx.doc.num, c.left_on);
    if (c.num) {
      // The table must stand on the same row as the context, after a failed search too.
      EXPECT_EQ(data::open(*s, "prmst").number("im_num").to_ll(), c.left_on);
    }
  }
  ASSERT_EQ(msg.log().size(), 2u);
  EXPECT_EQ(msg.log()[0].text, "Invoice Not Found");
}

// im_pno is the purchase's own serial and im_num the supplier's bill number, which may repeat
// between suppliers. Number 77 therefore finds serials 1 and 3, and a number nobody used gives an
// empty list.
TEST(vat_return_find, bills_of_one_number_of_two_suppliers) {
  vat_return_books b("vat_pv_find");
  auto s = b.session();
  // The serial doubles as the day in June, so serial 3 is dated 03/06/2024 in the bar below.
  auto bill = [&](long pno, long num, const char* party, const char* name) {
    data::open(*s, "purmst").append({{"im_vr", value("P")},
                                     {"im_pno", value(decimal(static_cast<long long>(pno)))},
                                     {"im_num", value(decimal(static_cast<long long>(num)))},
                                     {"im_ccode", value(party)},
                                     {"im_pty", value(name)},
                                     {"im_date", value(base::date(2024, 6, pno))}});
  };
  bill(1, 77, "0100", "SUPPLIER CO");
  bill(2, 78, "0100", "SUPPLIER CO");
  bill(3, 77, "0101", "OTHER SUPPLIER");
  table::area& pm = data::open(*s, "purmst");
  EXPECT_EQ(bills_of_number(pm, "P", 77).size(), 2u);
  EXPECT_EQ(bills_of_number(pm, "P", 78).size(), 1u);
  EXPECT_TRUE(bills_of_number(pm, "P", 79).empty());
  // bill_bar reads the row the table stands on, so the table is moved first. The last match is
  // serial 3, of the other supplier.
  pm.go(bills_of_number(pm, "P", 77).back());
  EXPECT_EQ(bill_bar(pm), "OTHER SUPPLIER                 |         77 | 03/06/2024");
}

TEST(vat_return_list, rows_and_totals) {
  struct list_case {
    const char* name;
    bool empty_table;
    const char* party;
    std::vector<long long> numbers;  // in the list's order
  } cases[] = {
      {"all: newest first, GST notes left out", false, "", {5, 3, 4}},
      {"one party", false, "0100", {4}},
      {"an empty table", true, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one name and the empty one runs last, so it holds only if a new
    // vat_return_books starts with blank tables.
    vat_return_books b("vat_pr_list");
    auto s = b.session();
    if (!c.empty_table) fill(*s);
    const auto [first, last] = list_period(*s, "D", list_doc::debit_note);
    // An empty table gives an empty first date instead of a made-up period.
    EXPECT_EQ(first.empty(), c.empty_table);
    if (!c.empty_table) {
      EXPECT_EQ(first, base::date(2024, 6, 1));
      EXPECT_EQ(last, base::date(2024, 6, 4));
    }
    // The range is the whole year from April to March, so no fixture row is left out because of
    // its date; only type and party filter here.
    const list_totals t = build_list(*s, b.ctx, "D", base::date(2024, 4, 1),
                                     base::date(2025, 3, 31), c.party, list_doc::debit_note);
    // The cursor's rows by upper-case column, as texts.
    std::vector<std::map<std::string, std::string>> rows;
    // Rows are copied out as text so the checks can look them up by column name. Numbers get two
    // decimals, which is why 7 is compared as "7.00", and a value that is neither number nor text,
    // such as a date, becomes an empty string.
    s->select("salelst").scan([&](table::area& a) {
      std::map<std::string, std::string> r;
      for (const auto& [col, v] : a.scatter())
        r[col] = v.type() == value::kind::number ? v.number().str(2)
                 : v.type() == value::kind::text ? base::alltrim(v.text())
                                                 : std::string();
      rows.push_back(r);
    });
    std::vector<long long> numbers;
    // These sums come from the cursor's rows and are compared with the totals build_list returned,
    // so the list and its footer must agree. For the empty table both sides are 0.
    decimal sale, tax, schg, net;
    for (auto& r : rows) {
      numbers.push_back(pd(r["SRNUM"].c_str()).to_ll());
      EXPECT_EQ(r["NUM"], r["SRNUM"]);
      EXPECT_EQ(r["NUMVR"], "D");
      sale += pd(r["SALE"].c_str());
      tax += pd(r["TAX"].c_str());
      schg += pd(r["SCHG"].c_str());
      net += pd(r["NETAMT"].c_str());
    }
    // Compared as a sequence, so the order counts as well as the choice of documents.
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(t.count, static_cast<int>(rows.size()));
    EXPECT_EQ(t.sale, sale);
    EXPECT_EQ(t.tax, tax);
    EXPECT_EQ(t.schg, schg);
    EXPECT_EQ(t.netamt, net);
    for (auto& r : rows) {
      const long long n = pd(r["SRNUM"].c_str()).to_ll();
      if (n == 3) {  // the cash return: its typed name and town, the cash code
        EXPECT_EQ(r["PARTY"], "TYPED NAME");
        EXPECT_EQ(r["TOWN"], "TYPED TOWN");
        EXPECT_EQ(r["CODE"], "0001");
        // DISC joins both discounts of the document, 5 + 2 = 7.00, and FOC carries its freight of
        // 30.
        EXPECT_EQ(r["DISC"], "7.00");
        EXPECT_EQ(r["FOC"], "30.00");
      }
      if (n == 5) {  // a party missing from the accounts
        // Only the cash return falls back on the typed name. For a credit document whose party is
        // not in the accounts, name and code stay empty even though prmst holds "TYPED NAME".
        EXPECT_EQ(r["PARTY"], "");
        EXPECT_EQ(r["CODE"], "");
      }
      if (n == 4) {
        // The name comes from the accounts by party code, in place of the typed one stored with
        // the document.
        EXPECT_EQ(r["PARTY"], "SUPPLIER CO");
      }
    }
  }
}

}  // namespace
}  // namespace vemo::vat::purchases
