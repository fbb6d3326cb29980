// The store of proformas, quotations and sale orders, checked row by row.
#include "gst/proforma/propost1.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "gst/proforma/delpro.h"
#include "gst/side/copy.h"
#include "pro_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::gst::proforma {
namespace {

using namespace vemo::testing;

// Documents are stored through propost1, or deleted through it or delpro, and the tables are then
// read back as text, one string of values joined by "|" for each row. Rows are expected in the
// order they were stored, not by number, so the lists also show which rows were replaced. The
// fixture's save fills the line cursor and posts; add builds a plain bill on top of it and hands
// back the number given. Tests about a modify, a delete or a refusal first add documents and then
// check that the neighbours stand.
const base::date day1(2024, 6, 10), day2(2024, 6, 12);

struct pro_store : ::testing::Test {
  pro_books b{"pro_store"};
  std::unique_ptr<table::session> s = b.session();
  // Initialised from the session, which comes from the books, so the three members must stay
  // declared in this order.
  table::area& tmp = pro_tmpbill(*s);

  // The bill is taken by reference because propost1 writes into its header, which a test reads
  // back afterwards.
  pro_result save(sale_bill& bill, std::vector<pro_line> ls) {
    put_pro_lines(tmp, ls);
    return propost1(*s, b.ctx, bill, &tmp);
  }
  // Returns the number stored, which differs from the one asked when that is taken.
  long add(const char* kind, long num, std::vector<pro_line> ls, const char* party = "0200") {
    sale_bill bill = pro_bill(kind, num, party, day1);
    return save(bill, ls).num;
  }
  table::area& saleret() { return data::open(*s, "saleret"); }
  std::vector<std::string> docs() { return pro_columns(*s, "saleret", {"im_vr", "im_num"}); }
  std::vector<std::string> lines_of() {
    return pro_columns(*s, "saletrn", {"id_vr", "id_num", "id_icode", "id_qty", "id_free"});
  }
};

TEST_F(pro_store, numbers_run_per_kind_and_a_taken_number_becomes_the_highest_plus_one) {
  EXPECT_EQ(add("F", 1, {{"0012", "1", "10"}}), 1);
  EXPECT_EQ(add("Q", 1, {{"0012", "1", "10"}}), 1);  // beside F 1
  EXPECT_EQ(add("F", 15, {{"0012", "1", "10"}}), 15);
  EXPECT_EQ(add("F", 12, {{"0012", "1", "10"}}), 12);
  EXPECT_EQ(add("F", 12, {{"0012", "2", "10"}}), 16);  // F 12 taken, F 15 highest
  EXPECT_EQ(add("D", 0, {{"0012", "1", "10"}}), 1);
  // Looks at the kind's own highest number: 16 for F gives 17, while Q, holding only 1, gives 2.
  EXPECT_EQ(next_pro_number(saleret(), "F"), 17);
  EXPECT_EQ(next_pro_number(saleret(), "Q"), 2);
  EXPECT_EQ(docs(), (std::vector<std::string>{"F|1", "Q|1", "F|15", "F|12", "F|16", "D|1"}));
  EXPECT_EQ(pro_columns(*s, "saletrn", {"id_vr", "id_num", "id_qty"}),
            (std::vector<std::string>{"F|1|1", "Q|1|1", "F|15|1", "F|12|1", "F|16|2", "D|1|1"}));
}

TEST_F(pro_store, the_header_and_the_lines_with_quantity_or_free_quantity) {
  sale_bill bill = pro_bill("F", 3, "0200", day1, "236");
  bill.header["IM_AGCODE"] = value("A002");
  bill.totals.sgst = pd("18");
  bill.totals.cgst = pd("18");
  bill.totals.extcess = pd("5");  // not the proforma's: left out
  bill.consignee.notepad = "DELIVER BY MONDAY";
  // 0013 has neither quantity nor free quantity and is dropped in spite of its rate; 0014 stays
  // for its 2 free.
  ASSERT_EQ(save(bill, {{"0012", "2", "100"}, {"0013", "0", "5"}, {"0014", "0", "0", "2"}}).outcome,
            pro_outcome::stored);
  EXPECT_EQ(pro_columns(*s, "saleret",
                        {"im_vr", "im_num", "im_sr", "im_date", "im_ccode", "im_net_amt",
                         "im_sgstamt", "im_tpt", "im_agcode", "im_gs", "im_ok", "im_user",
                         "ext_cess", "im_pos", "im_notpad"}),
            (std::vector<std::string>{"F|3||10/06/2024|0200|236|18|NEW TPT|A002|G|Y|TESTER|0|"
                                      "27-Maharashtra|DELIVER BY MONDAY"}));
  // The lines take the document's keys, not the cursor's.
  EXPECT_EQ(pro_columns(*s, "saletrn",
                        {"id_vr", "id_num", "id_sr", "id_date", "id_ccode", "id_icode", "id_qty",
                         "id_free", "id_gs"}),
            (std::vector<std::string>{"F|3||10/06/2024|0200|0012|2|0|G",
                                      "F|3||10/06/2024|0200|0014|0|2|G"}));
  EXPECT_EQ(b.ctx.doc.invsr, " ");
  // The mark is set in the caller's bill too, not just in the stored row.
  EXPECT_EQ(bill.header["IM_OK"].text(), "Y");
}

TEST_F(pro_store, a_modify_replaces_the_document_shown_wherever_saleret_stands) {
  add("F", 1, {{"0012", "1", "10"}});
  add("F", 2,
      {{"0012", "1", "1"},
       {"0012", "2", "2"},
       {"0012", "3", "3"},
       {"0012", "4", "4"},
       {"0012", "5", "5"}});
  add("Q", 2, {{"0013", "7", "1"}});
  // Row 1 is F 1. A modify that trusted the current row would replace that document instead of F
  // 2.
  saleret().go(1);  // the table stands elsewhere
  sale_bill bill = pro_bill("F", 2, "0200", day2, "50");
  bill.addmod = 2;
  ASSERT_EQ(save(bill, {{"0012", "1", "1"},
                        {"0012", "0", "2"},
                        {"0013", "3", "3"},
                        {"0012", "0", "4"},
                        {"0012", "5", "5"}})
                .outcome,
            pro_outcome::stored);
  // F 2 now stands after Q 2: its old rows are gone and the new ones come last. Q 2 shares the
  // number but not the kind, so it is untouched.
  EXPECT_EQ(
      pro_columns(*s, "saleret", {"im_vr", "im_num", "im_date", "im_net_amt"}),
      (std::vector<std::string>{"F|1|10/06/2024|100", "Q|2|10/06/2024|100", "F|2|12/06/2024|50"}));
  // Of the five lines handed over, the two with quantity 0 are left out, and none of the five old
  // lines remains.
  EXPECT_EQ(lines_of(), (std::vector<std::string>{"F|1|0012|1|0", "Q|2|0013|7|0", "F|2|0012|1|0",
                                                  "F|2|0013|3|0", "F|2|0012|5|0"}));
}

// A rate of three decimals and a second description as long as the invoice's are
// stored as entered, and a copy into the invoice takes them so.
TEST_F(pro_store, a_three_decimal_rate_and_a_long_description_reach_the_invoice_whole) {
  // 150 characters ending in a different letter, so a cut at the end would show.
  const std::string desc2 = std::string(149, 'D') + "E";
  put_pro_lines(tmp, {{"0012", "4", "12.345"}});
  tmp.replace("id_idesc2", value(desc2));
  sale_bill bill = pro_bill("F", 1, "0200", day1);
  ASSERT_EQ(propost1(*s, b.ctx, bill, &tmp).outcome, pro_outcome::stored);
  // 4 x 12.345 = 49.38; a rate cut to two decimals, 12.34, would no longer match.
  EXPECT_EQ(pro_columns(*s, "saletrn", {"id_rate", "id_amt", "id_idesc2"}),
            (std::vector<std::string>{"12.345|49.38|" + desc2}));

  table::area& inv = gst::create_tmpbill(*s, gst::sale_layout::tax_invoice, 3);
  inv.append_blank();
  ASSERT_TRUE(side::copy_document(*s, side::copy_from::proforma, "F", "", 1));
  EXPECT_EQ(inv.number("id_rate"), pd("12.345"));
  EXPECT_EQ(inv.number("id_amt"), pd("49.38"));
  EXPECT_EQ(base::rtrim(inv.text("id_idesc2")), desc2);
}

TEST_F(pro_store, a_net_amount_of_zero_stores_and_removes_nothing) {
  add("F", 1, {{"0012", "1", "10"}});
  const auto before = pro_rows_of(*s, "saleret");
  // The right is looked at before the amount: without it the answer is not_authorised even though
  // the net is zero as well.
  for (const char* right : {"Y", "N"}) {
    b.ctx.user.org_indel = right;
    sale_bill bill = pro_bill("F", 1, "0200", day2, "0");
    bill.addmod = 2;
    EXPECT_EQ(save(bill, {{"0012", "9", "0"}}).outcome,
              std::string(right) == "N" ? pro_outcome::not_authorised : pro_outcome::zero_net);
  }
  EXPECT_EQ(pro_rows_of(*s, "saleret"), before);
  EXPECT_EQ(lines_of(), (std::vector<std::string>{"F|1|0012|1|0"}));
}

TEST_F(pro_store, the_party_takes_transporter_agent_and_sale_type_an_empty_agent_clears) {
  add("F", 1, {{"0012", "1", "10"}}, "0200");
  EXPECT_EQ(pro_columns(*s, "actmst", {"am_code", "am_tran", "am_agcode", "am_sltype"}),
            (std::vector<std::string>{"0001|||", "0200|NEW TPT||GST", "0300|||"}));
  add("Q", 1, {{"0012", "1", "10"}}, "0001");  // the cash account too
  EXPECT_EQ(pro_columns(*s, "actmst", {"am_code", "am_tran", "am_sltype"})[0], "0001|NEW TPT|GST");
  add("Q", 2, {{"0012", "1", "10"}}, "0999");  // no such account: nothing to write
  EXPECT_EQ(pro_columns(*s, "actmst", {"am_code"}).size(), 3u);
}

// 0300 gets the consignee on F but not on Q or D; Q stores it for 0200. The empty columns read
// "||".
TEST_F(pro_store, the_consignee_for_a_proforma_or_a_debtor_only) {
  struct row {
    const char* kind;
    const char* party;
    const char* stored;
  } cases[] = {{"F", "0300", "MOHAN|27-Maharashtra|PO-7"},
               {"Q", "0300", "||"},
               {"Q", "0200", "MOHAN|27-Maharashtra|PO-7"},
               {"D", "0300", "||"}};
  for (const auto& c : cases) {
    // Number 0 lets each kind number itself, so the second Q doesn't collide with the first.
    sale_bill bill = pro_bill(c.kind, 0, c.party, day1);
    bill.consignee.cname = "MOHAN";
    bill.consignee.cstate = "27-Maharashtra";
    bill.consignee.corder = "PO-7";
    save(bill, {{"0012", "1", "10"}});
  }
  EXPECT_EQ(pro_columns(*s, "saleret", {"c_name", "c_state", "c_order"}),
            (std::vector<std::string>{cases[0].stored, cases[1].stored, cases[2].stored,
                                      cases[3].stored}));
}

TEST_F(pro_store, delete_removes_the_kinds_rows_only) {
  add("F", 1, {{"0012", "1", "10"}, {"0013", "2", "10"}});
  add("Q", 1, {{"0012", "3", "10"}});
  sale_bill bill = pro_bill("F", 1, "0200", day1);
  bill.addmod = 3;
  EXPECT_EQ(propost1(*s, b.ctx, bill, nullptr).outcome, pro_outcome::stored);
  // The same delete again finds nothing, as the first took F 1 away. Q 1, with the same number,
  // must not be taken for it.
  EXPECT_EQ(propost1(*s, b.ctx, bill, nullptr).outcome, pro_outcome::not_found);
  EXPECT_EQ(docs(), (std::vector<std::string>{"Q|1"}));
  EXPECT_EQ(lines_of(), (std::vector<std::string>{"Q|1|0012|3|0"}));
}

TEST_F(pro_store, delpro_asks_and_shows_the_document_below_or_the_first) {
  // F 4 is left out on purpose, so that deleting F 5 finds no document directly below.
  for (long n : {1L, 2L, 3L, 5L}) add("F", n, {{"0012", "1", "10"}});
  add("Q", 1, {{"0012", "1", "10"}});
  runtime::scripted_messages msg;
  // The cases build on each other and must keep their order. F 3 goes and shows 2, F 5 goes and
  // shows 1; F 7 is not there and its number stays shown. Number 0 removes nothing yet counts as
  // done, and with F 1 gone the first left is 2.
  struct {
    const char* right;
    const char* answer;  // the question's answer; nullptr: not asked
    int choice;
    long num;
    bool done;
    long show;
    const char* said;
  } cases[] = {
      {"N", nullptr, 1, 3, false, 3, "You Are Not Authorised to Use This Command"},
      {"Y", "N", 1, 3, false, 3, "Are You Sure to Erase Invoice F -3"},
      {"Y", "Y", 1, 3, true, 2, "Are You Sure to Erase Invoice F -3"},
      {"Y", "Y", 1, 5, true, 1, "Are You Sure to Erase Invoice F -5"},  // no F 4: the first
      {"Y", "Y", 2, 7, false, 7, "PRO-Invoice Not Found"},
      {"Y", "Y", 1, 0, true, 1, "Are You Sure to Erase Invoice F -0"},  // nothing shown
      {"Y", "Y", 2, 1, true, 2, "Are You Sure to Erase Invoice F -1"},
  };
  b.ctx.doc.invsr = " ";
  for (const auto& c : cases) {
    b.ctx.user.org_indel = c.right;
    if (c.answer)
      msg.answer(std::string(c.answer) == "Y" ? runtime::choice::yes : runtime::choice::no);
    // A refusal or a not-found notice needs its own ok. The case of F 7 therefore queues two
    // answers, yes to the question and then ok.
    if (!c.answer || std::string(c.said) == pro_not_found) msg.answer(runtime::choice::ok);
    const size_t before = msg.log().size();
    const delpro_result r = delpro(*s, b.ctx, msg, c.choice, "F", c.num);
    SCOPED_TRACE(std::to_string(c.num) + " " + c.right);
    EXPECT_EQ(r.done, c.done);
    EXPECT_EQ(r.show, c.show);
    // Without a new entry, back() would be the message of an earlier case.
    ASSERT_GT(msg.log().size(), before);
    EXPECT_EQ(msg.log().back().text, c.said);
  }
  EXPECT_EQ(docs(), (std::vector<std::string>{"F|2", "Q|1"}));
  EXPECT_EQ(lines_of(), (std::vector<std::string>{"F|2|0012|1|0", "Q|1|0012|1|0"}));
}

// Reads every file of the folder whole and in binary, keyed by lower-case name so that the case of
// a name on disk doesn't matter.
std::map<std::string, std::string> files_of(const fsys::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fsys::directory_iterator(folder)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    out[base::lower(e.path().filename().string())] = all.str();
  }
  return out;
}

TEST_F(pro_store, no_row_in_any_other_table) {
  add("F", 1, {{"0012", "1", "10"}});
  // Tables are closed before each reading, so the files are compared with no table still open on
  // them.
  s->close_all();
  auto before = files_of(b.year);
  s = b.session();
  // The old session is gone once s is assigned, so the fixture's tmp must not be used from here
  // on; t belongs to the new one.
  table::area& t = pro_tmpbill(*s);
  sale_bill bill = pro_bill("F", 1, "0300", day2);
  bill.addmod = 2;
  put_pro_lines(t, {{"0012", "4", "10"}});
  propost1(*s, b.ctx, bill, &t);
  bill = pro_bill("Q", 0, "0300", day2);
  propost1(*s, b.ctx, bill, &t);
  s->close_all();
  auto after = files_of(b.year);
  // These may differ and are taken out of both maps. What is left must match byte for byte, and a
  // file added or removed would fail too.
  for (const char* changed : {"saleret.dbf", "saleret.cdx", "saleret.fpt", "saletrn.dbf",
                              "saletrn.cdx", "saletrn.fpt", "actmst.dbf", "actmst.cdx"}) {
    before.erase(changed);
    after.erase(changed);
  }
  EXPECT_EQ(before, after);
}

}  // namespace
}  // namespace vemo::gst::proforma
