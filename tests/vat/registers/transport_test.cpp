// The transport particulars over a small book: the vouchers collected for sales
// and purchases as a table of cases, the same range twice, and the particulars
// written into every leg of each voucher, also when killed part way.
#include "vat/registers/transport.h"

#include <gtest/gtest.h>

#include <memory>

#include "ledger/journal.h"
#include "support/kill_at_write.h"
#include "tax_books.h"

namespace vemo::vat {
namespace {

using namespace vemo::vat::testing;

const date jun1(2024, 6, 1), jun5(2024, 6, 5), jun10(2024, 6, 10), jun30(2024, 6, 30),
    jul1(2024, 7, 1);

// Goes through leg_of because the short form of leg takes no supplier; the transporter is
// appended, as leg does not set that column.
changes l(long no, date d, const char* type, const std::string& code, const char* dc,
          const char* amt, const char* desc = "BILL", const char* supp = "", const char* tpt = "") {
  leg_of g;
  g.no = no;
  g.day = d;
  g.type = type;
  g.code = code;
  g.dc = dc;
  g.amt = amt;
  g.desc = desc;
  g.supp = supp;
  changes c = leg(g);
  c.push_back({"vou_tpt", value(tpt)});
  return c;
}

void fill(tax_book& b, table::session& s) {
  b.rows(s, "actmst",
         {acct("0001", "CASH", "1002", "", "LUDHIANA"), acct("0600", "SALE IS"),
          acct("0601", "SALE H"), acct("0602", "SALE LOCAL"), acct("0700", "CST", "0603"),
          acct("0800", "RAM TRADERS", "1004", "", "DELHI"),
          acct("0900", "SUPPLY HOUSE", "0602", "", "JAIPUR"), acct("0500", "IMPORT", "1500")});
  // The expected rows show which groups qualify: SIS and SHO for sales and PIF for purchases.
  // Voucher 4 has just an STX account and must not be collected.
  b.rows(s, "vatsetup",
         {vrow("Sale", "SIS", "0600", "0700"), vrow("Sale", "SHO", "0601", "0700"),
          vrow("Sale", "STX", "0602", "0700"), vrow("Purc", "PIF", "0500", "0700")});
  // In voucher 1 the leg of 0601 is entered before that of 0600, yet the row expected is "A" of
  // 0600, so the order of the legs does not decide. That leg also brings its old transporter, OLD
  // LINES, into the row.
  b.rows(s, "vou_trn",
         {// two qualifying sale accounts: one row, from the account met first
          l(1, jun1, "SL", "0800", "D", "1100.00"), l(1, jun1, "SL", "0601", "C", "500.00", "B"),
          l(1, jun1, "SL", "0600", "C", "500.00", "A", "", "OLD LINES"),
          l(1, jun1, "SL", "0700", "C", "100.00", "TAX"),
          // a debtor and then cash: the cash party
          l(2, jun30, "SL", "0800", "D", "600.00"), l(2, jun30, "SL", "0001", "D", "400.00"),
          l(2, jun30, "SL", "0601", "C", "1000.00", "C"), l(3, jul1, "SL", "0800", "D", "10.00"),
          l(3, jul1, "SL", "0600", "C", "10.00", "LATE"), l(4, jun10, "SL", "0800", "D", "20.00"),
          l(4, jun10, "SL", "0602", "C", "20.00"),
          // a purchase whose line names its supplier
          l(5, jun5, "PV", "0500", "D", "800.00", "IMP", "0900"),
          l(5, jun5, "PV", "0900", "C", "800.00", "IMP")});
}

std::vector<std::string> shown(const std::vector<transport_row>& rows) {
  std::vector<std::string> out;
  for (const transport_row& r : rows)
    out.push_back(r.type + std::to_string(r.no) + ":" + r.desc + ":" + r.amt.str(2) + ":" + r.tpt +
                  ":" + r.supp + ":" + r.name + ":" + r.town);
  return out;
}

TEST(transport, the_vouchers_collected) {
  struct collect_case {
    const char* name;
    transport_side side;
    date from, to;
    std::vector<std::string> want;
  };
  const std::vector<collect_case> cases = {
      {"sales_from_and_to_inclusive",
       transport_side::sale,
       jun1,
       jun30,
       {"SL1:A:500.00:OLD LINES:0800:RAM TRADERS:DELHI", "SL2:C:1000.00::0001:CASH:LUDHIANA"}},
      {"one_day", transport_side::sale, jun30, jun30, {"SL2:C:1000.00::0001:CASH:LUDHIANA"}},
      {"purchase_with_its_supplier",
       transport_side::purchase,
       jun1,
       jun30,
       {"PV5:IMP:800.00::0900:SUPPLY HOUSE:JAIPUR"}},
  };
  tax_book b("transport_collect");
  auto s = b.session();
  fill(b, *s);
  for (const collect_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh list for each case, since collect_transport adds to the rows it is given.
    std::vector<transport_row> rows;
    collect_transport(*s, c.side, c.from, c.to, rows);
    EXPECT_EQ(shown(rows), c.want);
  }
  // The same range twice adds nothing; a wider one adds the later voucher after.
  std::vector<transport_row> rows;
  EXPECT_EQ(collect_transport(*s, transport_side::sale, jun30, jun30, rows), 1u);
  EXPECT_EQ(collect_transport(*s, transport_side::sale, jun30, jun30, rows), 0u);
  // The wider range finds vouchers 1, 2 and 3, but 2 is in the list already, so two are added.
  EXPECT_EQ(collect_transport(*s, transport_side::sale, jun1, jul1, rows), 2u);
  EXPECT_EQ(rows.size(), 3u);
  // Voucher 1 stands first although voucher 2 was collected before it: the list is put in order
  // and not just appended to.
  EXPECT_EQ(rows[0].no, 1);
  EXPECT_EQ(rows[2].no, 3);
}

// The columns of every leg of the listed vouchers, by voucher number.
std::vector<std::string> legs_now(tax_book& b) {
  auto s = b.session();
  // A killed save can leave work half done, so recovery has to run before the legs are read;
  // otherwise the kill test would compare an unsettled state.
  ledger::recover(*s);
  std::vector<std::string> out;
  auto& vou = s->use("vou_trn", "check");
  vou.scan([&](table::area& a) {
    // Vouchers 1 and 2 are the ones the June sales range collects; together they have 4 + 3 = 7
    // legs.
    if (a.number("vou_no").to_ll() <= 2)
      out.push_back(a.text("vou_tpt") + "|" + a.text("vou_grno") + "|" + a.text("vou_vat36") + "|" +
                    a.text("vou_desgd") + "|" + a.number("vou_qty").str(3));
  });
  return out;
}

std::vector<transport_row> edited(table::session& s) {
  std::vector<transport_row> rows;
  collect_transport(s, transport_side::sale, jun1, jun30, rows);
  // Just voucher 1 is edited. Voucher 2 stays in the list with blank particulars, which are
  // written to its legs as well.
  rows[0].tpt = "ROADWAYS";
  rows[0].grno = "GR 12 01/06/24";
  rows[0].vat36 = "F36-9";
  rows[0].desgd = "CLOTH";
  rows[0].qty = decimal::parse("12.500");
  return rows;
}

// Four legs of voucher 1, then three of voucher 2. OLD LINES stood on a single leg of voucher 1
// and is replaced there too.
const std::vector<std::string> after = {"ROADWAYS|GR 12 01/06/24|F36-9|CLOTH|12.500",
                                        "ROADWAYS|GR 12 01/06/24|F36-9|CLOTH|12.500",
                                        "ROADWAYS|GR 12 01/06/24|F36-9|CLOTH|12.500",
                                        "ROADWAYS|GR 12 01/06/24|F36-9|CLOTH|12.500",
                                        "||||0.000",
                                        "||||0.000",
                                        "||||0.000"};

TEST(transport, every_leg_of_each_voucher_written) {
  tax_book b("transport_save");
  {
    // The inner block closes this session before legs_now opens its own on the same book.
    auto s = b.session();
    fill(b, *s);
    EXPECT_EQ(save_transport(*s, edited(*s)), 7u);
  }
  EXPECT_EQ(legs_now(b), after);
}

TEST(transport, a_killed_save_leaves_all_or_nothing) {
  std::unique_ptr<tax_book> b;
  std::vector<std::string> before;
  vemo::testing::kill_walk w;
  w.prepare = [&](uint64_t) {
    // The old book must be gone before the new one is made under the same prefix; assigning alone
    // would build the new one first.
    b.reset();
    b = std::make_unique<tax_book>("transport_kill");
    {
      auto s = b->session();
      fill(*b, *s);
    }
    before = legs_now(*b);
  };
  w.work = [&](table::filesystem& fs) {
    auto s = b->session(fs);
    std::vector<transport_row> rows;
    // Collecting and saving both get the walk's file system, so a kill can fall in either step.
    collect_transport(*s, transport_side::sale, jun1, jun30, rows, fs);
    rows[0].tpt = "ROADWAYS";
    rows[0].grno = "GR 12 01/06/24";
    rows[0].vat36 = "F36-9";
    rows[0].desgd = "CLOTH";
    rows[0].qty = decimal::parse("12.500");
    save_transport(*s, rows, fs);
  };
  w.check = [&](uint64_t n, bool completed) {
    const auto now = legs_now(*b);
    // A completed save must show the new particulars. After a kill the old state or the new one
    // will do, but not some legs written and others not.
    if (completed)
      EXPECT_EQ(now, after) << n;
    else
      EXPECT_TRUE(now == before || now == after) << n;
  };
  EXPECT_GT(w.run(), 3);
  b.reset();
}

}  // namespace
}  // namespace vemo::vat
