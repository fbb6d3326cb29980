// The note lists without windows: the period proposed, the rows of one kind in
// number order for a period or a party, the party rule, the totals of each side,
// the purchase side's supplier-note text and the row chosen.
#include "gst/notes/note_lists.h"

#include <gtest/gtest.h>

#include "gst/notes/debit_header.h"
#include "gst/notes/note_year.h"

namespace vemo::gst::notes {
namespace {

using base::date;
using base::decimal;
using strings = std::vector<std::string>;
using table::value;

struct note_lists : ::testing::Test {
  testing::note_year b{"vemo_note_lists"};

  void SetUp() override {
    b.account("0001", "CASH");
    b.account("0100", "ABC TRADERS", {{"am_town", "DELHI"}});
    b.account("0101", std::string(45, 'L') + "ONG NAME", {{"am_town", "AGRA"}});
  }
  void sale(const char* kind, long num, date d, const char* party, const char* net,
            const table::changes& more = {}) {
    table::changes c = {{"im_ccode", party},
                        {"im_pty", "TYPED NAME"},
                        {"im_ptytown", "TYPED TOWN"},
                        {"im_txb_amt", decimal::parse(net)},
                        {"im_taxamt", decimal(1)},
                        {"im_net_amt", decimal::parse(net) + decimal(1)},
                        {"im_dis1amt", decimal(2)},
                        {"im_dis3amt", decimal(3)},
                        {"im_refno", "G5/2024-2025"},
                        {"im_sltype", "NTX"}};
    c.insert(c.end(), more.begin(), more.end());
    b.note(kind, num, d, c);
  }
  void purchase(const char* kind, long long num, date d, const char* party,
                const table::changes& more = {}) {
    table::changes c = {{"im_vr", kind},
                        {"im_num", value(num)},
                        {"im_date", d},
                        {"im_ccode", party},
                        {"im_bc", "B"},
                        {"im_sltype", "PSR"},
                        {"im_txb_amt", decimal(100)},
                        {"im_psgst", decimal(3)},
                        {"im_pcgst", decimal(3)},
                        {"im_pigst", decimal(0)},
                        {"im_pagst", decimal(1)},
                        {"im_net_amt", decimal(107)}};
    c.insert(c.end(), more.begin(), more.end());
    b.area("prmst").append(c);
  }
  // salelst's rows (a cursor: read in place, not through a second alias).
  strings list(const std::vector<std::string>& cols) {
    strings out;
    table::area& l = b.s->select("salelst");
    const uint32_t at = l.eof() ? 0 : l.recno();
    l.scan([&](table::area& r) {
      std::string line;
      for (const std::string& c : cols) {
        const value v = r.get(c);
        if (&c != &cols.front()) line += "|";
        line += v.type() == value::kind::text     ? base::rtrim(v.text())
                : v.type() == value::kind::number ? v.number().normalized().str()
                : v.type() == value::kind::date   ? base::rtrim(v.day().ymd())
                                                  : std::string();
      }
      out.push_back(line);
    });
    if (at) l.go(at);
    return out;
  }
  note_list_totals fill(list_side side, const char* vr, date from = {}, date to = {},
                        const char* party = nullptr) {
    note_list_request r;
    r.side = side;
    r.vr = vr;
    r.from = from;
    r.to = to;
    if (party) {
      r.by_party = true;
      r.party = party;
    }
    return build_note_list(*b.s, b.ctx, r);
  }
};

TEST_F(note_lists, no_note_of_the_kind) {
  sale("D", 1, date(2024, 6, 1), "0100", "10");
  for (list_side side : {list_side::sale, list_side::purchase}) {
    const note_list_opening o = note_list_period(*b.s, side, "C");
    EXPECT_TRUE(o.from.empty());
    EXPECT_TRUE(o.to.empty());
    EXPECT_EQ(o.last, 0);
    const note_list_totals t = fill(side, "C");
    EXPECT_EQ(t.count, 0);
    EXPECT_TRUE(t.netamt.is_zero());
    EXPECT_TRUE(list({"num"}).empty());
  }
}

TEST_F(note_lists, sale_side_rows_of_one_kind_in_number_order) {
  // Stored out of order; C and D share numbers; the first note by number is dated last.
  sale("C", 3, date(2024, 7, 31), "0100", "30");
  sale("D", 1, date(2024, 6, 15), "0100", "99");
  sale("C", 1, date(2024, 8, 20), "0001", "10");  // a cash memo: the typed name and town
  sale("C", 2, date(2024, 6, 1), "0999", "20",
       {{"im_cancel", "Y"}});                     // cancelled, its account gone
  sale("C", 4, date(2024, 5, 31), "0101", "40");  // a name longer than the field
  const note_list_opening o = note_list_period(*b.s, list_side::sale, "C");
  EXPECT_EQ(o.from, date(2024, 8, 20));  // the first note by number, the last one
  EXPECT_EQ(o.to, date(2024, 5, 31));
  EXPECT_EQ(o.last, 4);
  EXPECT_EQ(last_note_number(*b.s, list_side::sale, "C"), 4);

  note_list_totals t = fill(list_side::sale, "C", date(2024, 6, 1), date(2024, 8, 20));
  EXPECT_EQ(list({"num", "date", "party", "town", "code", "sale", "tax", "netamt", "disc",
                  "agtbno", "rv", "numvr"}),
            (strings{"1|20240820|TYPED NAME|TYPED TOWN|0001|10|1|11|5|G5/2024-2025|C|",
                     "2|20240601||||20|1|21|5|G5/2024-2025|C|",
                     "3|20240731|ABC TRADERS|DELHI|0100|30|1|31|5|G5/2024-2025|C|"}));
  EXPECT_EQ(t.count, 3);  // both ends of the period, the cancelled note counted
  EXPECT_EQ(t.sale, decimal(60));
  EXPECT_EQ(t.tax, decimal(3));
  EXPECT_EQ(t.netamt, decimal(63));
  EXPECT_EQ(b.s->select("salelst").recno(), 1u);

  t = fill(list_side::sale, "C", date(2024, 4, 1), date(2025, 3, 31), "0101");
  EXPECT_EQ(list({"num", "party"}), (strings{"4|" + std::string(40, 'L')}));
  EXPECT_EQ(t.count, 1);
  t = fill(list_side::sale, "D");
  EXPECT_EQ(list({"num", "netamt"}), (strings{"1|100"}));
}

TEST_F(note_lists, purchase_side_rows_totals_and_the_row_chosen) {
  purchase("D", 12, date(2025, 1, 5), "0100",
           {{"im_pcrno", " PC-7 "}, {"im_pcrdt", date(2025, 1, 2)}, {"im_itcdt", date(2025, 2, 1)}});
  purchase("D", 3, date(2024, 12, 1), "0100", {{"im_pcrno", "PC-9"}});  // no supplier date
  purchase("C", 3, date(2024, 11, 1), "0100");
  const note_list_opening o = note_list_period(*b.s, list_side::purchase, "D");
  EXPECT_EQ(o.from, date(2024, 12, 1));  // the earliest and latest date
  EXPECT_EQ(o.to, date(2025, 1, 5));

  note_list_totals t = fill(list_side::purchase, "D");
  EXPECT_EQ(list({"srnum", "num", "agtbno", "itcdt", "party", "sgst", "igst", "agst", "numvr"}),
                        // A supplier's note without a date: the number trimmed and a blank.
            (strings{"3|3|PC-9||ABC TRADERS|3|0|1|",
                     "12|12|PC-7 DT. 02/01/2025|20250201|ABC TRADERS|3|0|1|"}));
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.sgst, decimal(6));
  EXPECT_EQ(t.cgst, decimal(6));
  EXPECT_EQ(t.agst, decimal(2));
  EXPECT_EQ(t.netamt, decimal(214));
  t = fill(list_side::purchase, "D", {}, {}, "0100");  // by party: the kind in numvr
  EXPECT_EQ(list({"srnum", "numvr"}), (strings{"3|D", "12|D"}));

  // The row chosen: prmst on the note of the row's number and the list's kind.
  table::area& l = b.s->select("salelst");
  l.go(2);
  EXPECT_EQ(choose_debit_row(*b.s, "D"), 12);
  EXPECT_EQ(b.area("prmst").recno(), find_debit(*b.s, "D", 12));
  l.go(1);
  EXPECT_EQ(choose_debit_row(*b.s, "D"), 3);
  EXPECT_EQ(b.area("prmst").text("im_vr"), "D");
  // A sale-side list made afterwards replaces the cursor with its own layout.
  fill(list_side::sale, "C");
  EXPECT_LT(b.s->select("salelst").column("srnum"), 0);
  EXPECT_EQ(choose_debit_row(*b.s, "D"), 0);
}

}  // namespace
}  // namespace vemo::gst::notes
