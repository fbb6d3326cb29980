// The print data of a sale-side note: merged lines, the totals lines, the HSN
// summary, the balance lines, the words and the copy captions.
#include "gst/notes/print.h"

#include <gtest/gtest.h>

#include "common/amount_words.h"
#include "gst/notes/note_books.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;
using testing::note_books;

decimal d(const char* s) { return decimal::parse(s); }
std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// The used totals lines, trailing blanks dropped.
strings used(const std::vector<std::string>& ad) {
  // Blank lines are dropped, so positions used in the tests, such as at(4), count the lines that
  // hold text and not the slots of the array.
  strings out;
  for (const auto& l : ad)
    if (!rtrim(l).empty()) out.push_back(rtrim(l));
  return out;
}

struct note_print_data_test : ::testing::Test {
  note_books b{"vemo_note_print"};
  note_print_data_test() {
    // Switches the balance lines on and names the four copies; the tests on balances and captions
    // rely on this row.
    b.printset({{"lgrbal", "Y"},
                {"fst_copy", "ORIGINAL"},
                {"snd_copy", "DUPLICATE"},
                {"trd_copy", "TRIPLICATE"},
                {"frt_copy", "EXTRA"}});
    // An item with unit and HSN, to show what the print takes from items when the note's line has
    // no HSN of its own.
    b.area("items").append(
        {{"item_code", "0013"}, {"item_desc", "SUGAR"}, {"hsn", "1701"}, {"item_unit", "KG"}});
    b.fill({});
  }
  // A note with its header columns and its srdata rows (icode, qty, amt, tax, taxamt).
  void note(const std::string& kind, long num, const table::changes& head,
            const std::vector<
                std::tuple<const char*, const char*, const char*, const char*, const char*>>& rows,
            const char* hsn = "") {
    // The defaults come first and the caller's columns after them, so a column may appear twice,
    // as im_ccode does in the cash sale. The tests count on the later entry winning, so keep this
    // order.
    table::changes c = {{"im_ccode", "0100"}, {"im_sltype", "NTX"}};
    c.insert(c.end(), head.begin(), head.end());
    b.note(kind, num, date(2024, 6, 10), c);
    for (const auto& [ic, q, a, t, ta] : rows)
      b.area("srdata").append({{"id_vr", kind},
                               {"id_num", value(static_cast<long long>(num))},
                               {"id_icode", ic},
                               {"id_qty", d(q)},
                               {"id_rate", d("10")},
                               {"id_amt", d(a)},
                               {"id_tax", d(t)},
                               {"id_taxamt", d(ta)},
                               {"id_hsn", hsn}});
  }
  // A cursor's rows as "a|b|...", texts trimmed, numbers normalized.
  strings cursor(const char* name, const strings& cols) {
    strings out;
    // Reads a cursor left in the session by the last run, so it has to be called before another
    // run prints a different note.
    b.s->select(name).scan([&](table::area& a) {
      std::string r;
      for (const auto& c : cols) {
        const value v = a.get(c);
        // The bar is left out by the column's place, not by whether the text so far is empty. An
        // empty first column thus keeps its bar: "" and "OIL" give "|OIL".
        r += (r.empty() && &c == &cols.front() ? "" : "|") + (v.type() == value::kind::number
                                                                  ? v.number().normalized().str()
                                                                  : base::alltrim(v.text()));
      }
      out.push_back(r);
    });
    return out;
  }
  note_print run(const std::string& kind, long num, print_action route = print_action::screen) {
    note_print_options o;
    o.route = route;
    return note_print_data(*b.s, b.ctx, kind, num, o);
  }
};

TEST_F(note_print_data_test, balance_lines_of_a_credit_and_a_debit_note) {
  // Balance 400.00 Dr with the note's own voucher in the books.
  b.leg("0100", "D", "500");
  // 500 debit less 100 credit leaves 400 Dr. The credit leg plays the part of the note's own
  // voucher, as note() itself writes none.
  b.leg("0100", "C", "100");
  const table::changes head = {{"im_grs_amt", d("100")}, {"im_net_amt", d("100")}};
  note("C", 1, head, {{"0010", "1", "100", "0", "0"}});
  note("D", 1, head, {{"0010", "1", "100", "0", "0"}});
  // The balance before the note is worked back from 400: a credit note of 100 had lowered it, so
  // it was 500. For the debit note further down, which raised it, it was 300.
  const note_print c = run("C", 1);
  ASSERT_TRUE(c.found);
  EXPECT_EQ(
      used(c.ad),
      (strings{"TOTAL                     100.00",
               "                     ===========", "NET AMOUNT                100.00",
               "                     ===========", "Last Bal 500.00 Dr", "NET  Bal 400.00 Dr"}));
  EXPECT_EQ(c.vars.at("LGRBAL").number(), d("400"));
  EXPECT_EQ(used(run("D", 1).ad).at(4), "Last Bal 300.00 Dr");
  // The Print route shows the same 400 under another label, on the sixth used line.
  EXPECT_EQ(used(run("C", 1, print_action::print).ad).at(5), "Ledger Bal 400.00 Dr");
  EXPECT_EQ(c.vars.at("RUPEES").text(), common::conv(d("100")));
}

TEST_F(note_print_data_test, cash_sale_without_balance_and_merged_lines) {
  // The note's party is the company's own org_cc account, which makes it a cash sale. The leg of
  // 900 gives that account a balance, so the missing balance lines are not due to an empty ledger.
  b.ctx.company.org_cc = "0001";
  b.leg("0001", "D", "900");
  note(
      "C", 2, {{"im_ccode", "0001"}, {"im_net_amt", d("30")}, {"im_grs_amt", d("30")}},
      {{"0013", "1", "10", "0", "0"}, {"0011", "2", "5", "0", "0"}, {"0013", "2", "15", "0", "0"}});
  const note_print p = run("C", 2);
  EXPECT_EQ(p.vars.at("AM_NAME").text(), "CASH SALE");
  EXPECT_TRUE(p.vars.at("LGRBAL").number().is_zero());
  for (const auto& l : p.ad) EXPECT_EQ(l.find("Bal "), std::string::npos) << l;
  // Rows of one item are merged where it first appeared: 0013 has 1 + 2 = 3 and 10 + 15 = 25 and
  // stays ahead of 0011. Its HSN 1701 comes from items, as srdata holds none.
  EXPECT_EQ(cursor("tmpbill", {"id_icode", "id_iname", "id_unit", "id_hsn", "id_qty", "id_amt"}),
            (strings{"0013|SUGAR|KG|1701|3|25", "0011|OIL|||2|5"}));
  EXPECT_EQ(p.vars.at("TTQTY").number(), d("5"));
  EXPECT_EQ(p.vars.at("TTAMT").number(), d("30"));
  // The Print route leaves an empty HSN empty.
  run("C", 2, print_action::print);
  EXPECT_EQ(cursor("tmpbill", {"id_hsn"}).front(), "");
}

TEST_F(note_print_data_test, totals_lines_by_kind_of_note) {
  // One note per row: its sale type, its header amounts and the complete list of used lines, so an
  // unexpected extra line fails as well.
  struct row {
    const char* name;
    const char* sltype;
    table::changes head;
    strings ad;
  };
  // Worked figures. Tax of 0.05 within the state splits into 0.03 SGST, half rounded up, and the
  // remaining 0.02 CGST. The exempted type prints no tax line though im_taxamt is 18. The
  // inclusive note prints a total of 118.00 in spite of a gross of 1, moves the tax below the net
  // and omits the rounding. With TCS, 100 + 18 + 0.12 = 118.12.
  const std::vector<row> cases = {
      {"exclusive within the state, odd paisa",
       "NTX",
       {{"im_grs_amt", d("100")},
        {"im_dis1amt", d("10")},
        {"im_disc1", d("10")},
        {"im_txb_amt", d("90")},
        {"im_taxamt", d("0.05")},
        {"im_ro", d("-0.05")},
        {"im_net_amt", d("90")}},
       {"TOTAL                     100.00", "TRADE DISC10.00%           10.00",
        "                     ===========", "Taxable Amount             90.00",
        "       SGST AMT :           0.03", "       CGST AMT :           0.02",
        "                           -0.05", "                     ===========",
        "NET AMOUNT                 90.00", "                     ==========="}},
      {"exempted sale type",
       "NTE",
       {{"im_grs_amt", d("100")},
        {"im_taxamt", d("18")},
        {"schg_amt", d("1")},
        {"im_net_amt", d("100")}},
       {"TOTAL                     100.00", "       CESS AMT :           1.00",
        "                     ===========", "NET AMOUNT                100.00",
        "                     ==========="}},
      {"inclusive note",
       "NTI",
       {{"im_incl", "Y"},
        {"im_grs_amt", d("1")},
        {"im_txb_amt", d("100")},
        {"im_taxamt", d("18")},
        {"im_ro", d("0.4")},
        {"im_net_amt", d("118")}},
       {"TOTAL                     118.00",
        "                     ===========", "NET AMOUNT                118.00",
        "                     ===========", "Taxable Amount            100.00",
        "       SGST AMT :           9.00", "       CGST AMT :           9.00"}},
      {"inter-state with TCS",
       "NTC",
       {{"im_grs_amt", d("100")},
        {"im_taxamt", d("18")},
        {"im_tcsrt", d("0.1")},
        {"im_tcsamt", d("0.12")},
        {"im_net_amt", d("118.12")}},
       {"TOTAL                     100.00", "       IGST AMT :          18.00",
        "TCS @  0.100%               0.12", "                     ===========",
        "NET AMOUNT                118.12", "                     ==========="}},
  };
  long n = 10;
  for (const row& c : cases) {
    table::changes h = c.head;
    // Added last so that it overrides the "NTX" that note() puts first.
    h.push_back({"im_sltype", c.sltype});
    note("C", ++n, h, {{"0010", "1", "118", "18", "18"}});
    const note_print p = run("C", n);
    EXPECT_EQ(used(p.ad), c.ad) << c.name;
    // The array has 16 slots whatever the number of lines used; unused ones are blank.
    EXPECT_EQ(p.ad.size(), 16u) << c.name;
  }
  // The Print route writes TCS after the totals, 5.2 wide.
  const note_print p = run("C", 14, print_action::print);
  EXPECT_EQ(used(p.ad).back(), "TCS @  0.10%                0.12");
}

TEST_F(note_print_data_test, hsn_summary_lines) {
  struct row {
    const char* name;
    const char* sltype;
    std::vector<std::tuple<const char*, const char*, const char*, const char*, const char*>> lines;
    strings ad2;
  };
  // Worked figures. Two rows of one HSN add up to 150 and a tax of 27.01, half of which is 13.505:
  // SGST gets 13.51 and CGST the remaining 13.50. A rate of 0.25 halves to 0.125, which needs a
  // third decimal, and its tax splits into 0.13 and 0.12. For the inclusive type, 118 at 18% gives
  // back 100 taxable and 18 of tax.
  const std::vector<row> cases = {
      {"odd paisa split, two rows of one HSN",
       "NTX",
       {{"0010", "1", "100", "18", "18.01"}, {"0011", "1", "50", "18", "9"}},
       {"HSN            TAXABLE   SGST%     AMOUNT     CGST%     AMOUNT",
        "1006             150.00  9.00%      13.51     9.00%      13.50", std::string(62, '='),
        "TOTAL--->        150.00             13.51                13.50"}},
      {"an SGST rate of 0.125",
       "NTX",
       {{"0010", "1", "100", "0.25", "0.25"}},
       {"HSN            TAXABLE   SGST%     AMOUNT     CGST%     AMOUNT",
        "1006             100.00  0.125%       0.13     0.125%       0.12", std::string(62, '='),
        "TOTAL--->        100.00              0.13                 0.12"}},
      {"inter-state",
       "NTC",
       {{"0010", "2", "100", "18", "18"}},
       {"HSN             TAXABLE    IGST %    IGST AMOUNT",
        "1006             100.00     18.00          18.00", std::string(62, '='),
        "TOTAL--->        100.00                    18.00"}},
      {"tax backed out of the amount",
       "NTI",
       {{"0010", "1", "118", "18", "18"}},
       {"HSN            TAXABLE   SGST%     AMOUNT     CGST%     AMOUNT",
        "1006             100.00  9.00%       9.00     9.00%       9.00", std::string(62, '='),
        "TOTAL--->        100.00              9.00                 9.00"}},
  };
  long n = 20;
  for (const row& c : cases) {
    note("C", ++n, {{"im_sltype", c.sltype}}, c.lines, "1006");
    const note_print p = run("C", n);
    EXPECT_EQ(used(p.ad2), c.ad2) << c.name;
    // The summary has a fixed 100 slots, most of them blank here.
    EXPECT_EQ(p.ad2.size(), 100u);
  }
}

TEST_F(note_print_data_test, more_than_89_hsn_rows) {
  b.note("C", 30, date(2024, 6, 10), {{"im_ccode", "0100"}, {"im_sltype", "NTX"}});
  // Each row gets its own HSN, 1000 to 1094, so nothing is merged and the summary has more entries
  // than the print has room for.
  for (int i = 0; i < 95; ++i)
    b.area("srdata").append({{"id_vr", "C"},
                             {"id_num", value(30)},
                             {"id_icode", "0010"},
                             {"id_qty", d("1")},
                             {"id_amt", d("1")},
                             {"id_tax", d("0")},
                             {"id_hsn", std::to_string(1000 + i)}});
  const note_print p = run("C", 30);
  EXPECT_EQ(cursor("billsum", {"it_hsn"}).size(), 95u);
  // Slot 0 is the heading, so slots 1 to 89 hold the first 89 codes and slot 89 holds 1000 + 88 =
  // 1088. The rule and the total follow at once.
  EXPECT_EQ(rtrim(p.ad2[89]), "1088               1.00");
  EXPECT_EQ(p.ad2[90], std::string(62, '='));
  // The total covers all 95 rows, not the 89 printed: 95 times 1. The comparison ends with the
  // taxable column, which is 23 characters in.
  EXPECT_EQ(rtrim(p.ad2[91]).substr(0, 23), "TOTAL--->         95.00");
  EXPECT_EQ(p.vars.at("TTXB1").number(), d("95"));
}

TEST_F(note_print_data_test, missing_note_agent_and_captions) {
  EXPECT_FALSE(run("C", 99).found);
  EXPECT_FALSE(run("C", 0).found);
  b.area("agtmst").append({{"agt_code", "A1"}, {"agt_name", "RAM"}});
  note("C", 40, {{"im_agcode", "A1"}, {"im_form", "C"}}, {{"0010", "1", "1", "0", "0"}});
  // Agent, party and item are all unknown here. The note must still be found and printed, with
  // empty names in their place.
  note("C", 41, {{"im_agcode", "A9"}, {"im_ccode", "9999"}}, {{"0099", "1", "1", "0", "0"}});
  EXPECT_EQ(base::alltrim(run("C", 40).vars.at("AGTNM").text()), "RAM");
  // A rfind from position 0 that yields 0 is a test for the beginning of the text. The form's line
  // appears on the screen route, while the Print route leaves it empty.
  EXPECT_EQ(rtrim(run("C", 40).vars.at("AGFORM").text()).rfind("Sale Against Form-\"C", 0), 0u);
  EXPECT_EQ(run("C", 40, print_action::print).vars.at("AGFORM").text(), "");
  const note_print p = run("C", 41);
  EXPECT_EQ(p.vars.at("AGTNM").text(), "");
  EXPECT_EQ(base::alltrim(p.vars.at("AM_NAME").text()), "");
  EXPECT_EQ(cursor("tmpbill", {"id_icode", "id_iname"}), (strings{"0099|"}));
  // Copy 0 has no caption, 1 and 3 take their own columns of printset, and 7, beyond the named
  // copies, falls back to frt_copy.
  const strings captions = {note_copy_caption(*b.s, 0), note_copy_caption(*b.s, 1),
                            note_copy_caption(*b.s, 3), note_copy_caption(*b.s, 7)};
  EXPECT_EQ(captions, (strings{"", "ORIGINAL", "TRIPLICATE", "EXTRA"}));
  EXPECT_EQ(note_pdf_name("C", 12), "CDNOTE-C12.pdf");
  // The prefix depends on the kind: a debit note begins with "DNOTE", a credit note with "CDNOTE".
  EXPECT_EQ(note_whatsapp_prefix("D", 12), "DNOTE-D12");
  EXPECT_EQ(note_whatsapp_prefix("C", 12), "CDNOTE-C12");
}

}  // namespace
}  // namespace vemo::gst::notes
