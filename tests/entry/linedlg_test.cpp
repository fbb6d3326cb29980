// The rules of the voucher line dialogs: TDS amounts, stock rows with their
// bags, the inclusive bills, the excise legs, the commodity split's VAT and the
// dialog columns through a save and a reload.
#include "entry/linedlg.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "entry/voucher_entry.h"
#include "entry_books.h"
#include "runtime/scripted_messages.h"

namespace vemo::entry {
namespace {

using table::value;

decimal d(const char* t) { return decimal::parse(t); }

TEST(tds, rates_fill_amounts_in_whole_rupees_and_a_typed_amount_stays) {
  struct step {
    tds_field f;
    const char* amount;
    const char* sur;
    const char* cess;
    const char* total;
  };
  // 100000 at 2 %, surcharge 10 % of the TDS, cess 3 % of the TDS alone.
  tds_box b{d("100000"), d("2"), {}, d("10"), {}, d("3"), {}, {}};
  for (const step& s : {step{tds_field::rate, "2000", "0", "0", "2000"},
                        step{tds_field::sur_rate, "2000", "200", "0", "2200"},
                        step{tds_field::cess_rate, "2000", "200", "60", "2260"}}) {
    tds_left(b, s.f);
    EXPECT_EQ(b.amount, d(s.amount));
    EXPECT_EQ(b.sur_amount, d(s.sur));
    EXPECT_EQ(b.cess_amount, d(s.cess));
    EXPECT_EQ(b.total, d(s.total));
  }
  // Halves round away from zero; an amount typed before its rate stays.
  tds_box h{d("1025"), d("2"), {}, {}, {}, {}, {}, {}};
  tds_left(h, tds_field::rate);
  EXPECT_EQ(h.amount, d("21"));
  tds_box typed{d("100000"), d("2"), d("1500"), {}, {}, {}, {}, {}};
  tds_left(typed, tds_field::rate);
  EXPECT_EQ(typed.amount, d("1500"));
  EXPECT_EQ(typed.total, d("1500"));

  line l;
  write_tds(l, b);
  EXPECT_EQ(l.dr, d("2260"));
  EXPECT_EQ(l.desc, "TDS DED.");
  line named;
  named.desc = "TDS FOR JUNE";
  write_tds(named, b);
  EXPECT_EQ(named.desc, "TDS FOR JUNE");
  EXPECT_EQ(tds_of(named).total, d("2260"));
}

// Books with a sale account whose tax row has excise accounts, and the cursors.
struct dialog_books : ::testing::Test {
  testing::books_folder b{"entry_dialogs"};
  std::unique_ptr<table::session> s;
  runtime::scripted_messages m;
  item_rates item{d("25.50"), d("20.00"), d("50"), d("40")};

  void SetUp() override {
    testing::make_entry_tables(b.year);
    s = b.session();
    b.rows(*s, "actmst",
           {testing::account("0001", "CASH", "0"), testing::account("0100", "SALES", "0"),
            testing::account("0200", "SHARMA", "0"), testing::account("0500", "VAT", "0"),
            testing::account("0501", "SURCHARGE", "0"), testing::account("0600", "EXCISE", "0"),
            testing::account("0601", "EDU CESS", "0")});
    b.ctx.company.org_cc = "0001";
    b.ctx.year.org_fdt = base::date(2024, 4, 1);
    b.ctx.year.org_tdt = b.ctx.year.org_end = base::date(2025, 3, 31);
    b.ctx.user.org_new = "Y";
  }
  table::area& fresh_itmtmp(const char* sale, const char* pur, const char* rate, const char* disc,
                            const char* amt) {
    table::area& it = create_itmtmp(*s);
    it.append({{"mrt_sale", value(d(sale))},
               {"mrt_pur", value(d(pur))},
               {"mrt_rate", value(d(rate))},
               {"mrt_disc", value(d(disc))},
               {"mrt_amt", value(d(amt))}});
    return it;
  }
  lookups lk() { return table_lookups(*s, "0001"); }
};

TEST_F(dialog_books, stock_cells_make_amounts_rates_and_clear_the_other_quantity) {
  struct cse {
    const char *sale, *pur, *rate, *disc, *amt;
    stock_cell cell;
    const char *want_sale, *want_pur, *want_rate, *want_amt;
  };
  for (const cse& c : {
           // 10 at the item's 25.50 less 5 % = 242.25.
           cse{"10", "0", "0", "5", "0", stock_cell::sale_qty, "10", "0", "25.50", "242.25"},
           // A purchase quantity on the same row clears the sale and takes the purchase rate.
           cse{"10", "3", "0", "0", "0", stock_cell::pur_qty, "0", "3", "20.00", "60.00"},
           // The rate from an amount of 500 on 4; without a quantity it stays 0.
           cse{"4", "0", "0", "0", "500", stock_cell::amount, "4", "0", "125.00", "500"},
           cse{"0", "0", "0", "0", "500", stock_cell::amount, "0", "0", "0", "500"},
           // A rate of 0 empties the amount; a discount takes the default rate.
           cse{"2", "0", "0", "0", "80", stock_cell::rate, "2", "0", "0", "0"},
           cse{"0", "2", "0", "10", "0", stock_cell::disc, "0", "2", "20.00", "36.00"},
           // A quantity of 0 changes nothing.
           cse{"0", "0", "7", "0", "9", stock_cell::sale_qty, "0", "0", "7", "9"},
       }) {
    table::area& it = fresh_itmtmp(c.sale, c.pur, c.rate, c.disc, c.amt);
    stock_left(it, c.cell, item);
    EXPECT_EQ(it.get("mrt_sale").number(), d(c.want_sale)) << c.sale << " " << c.amt;
    EXPECT_EQ(it.get("mrt_pur").number(), d(c.want_pur));
    EXPECT_EQ(it.get("mrt_rate").number(), d(c.want_rate));
    EXPECT_EQ(it.get("mrt_amt").number(), d(c.want_amt)) << c.sale << " " << c.amt;
  }
}

TEST_F(dialog_books, bags_and_weight_set_the_quantity_of_the_stock_type) {
  struct cse {
    char sp;
    const char *bags, *weight;
    bool pelrome;
    const char *sale, *pur;
  };
  for (const cse& c :
       {cse{'S', "3", "50", false, "150", "1"}, cse{'P', "3", "50", false, "7", "150"},
        cse{'S', "0", "50", false, "7", "1"},    // 0 bags: unchanged
        cse{'S', "0", "50", true, "50", "1"},    // pelrome: the typed weight
        cse{'P', "2", "5", true, "7", "85"}}) {  // 2 × item weight 40 + 5
    table::area& it = fresh_itmtmp("7", "1", "0", "0", "0");
    bag_weight(it, c.sp, d(c.bags), d(c.weight), c.pelrome, item.weight);
    EXPECT_EQ(it.get("mrt_sale").number(), d(c.sale)) << c.sp << c.bags << c.pelrome;
    EXPECT_EQ(it.get("mrt_pur").number(), d(c.pur)) << c.sp << c.bags << c.pelrome;
    EXPECT_EQ(it.get("mrt_bags").number(), d(c.bags));
  }
}

TEST_F(dialog_books, stock_question_only_when_a_stock_total_differs) {
  const stock_value sale{d("500"), 'S'}, pur{d("500"), 'P'};
  EXPECT_EQ(stock_question(d("0"), sale), "");
  EXPECT_EQ(stock_question(d("500"), sale), "");
  EXPECT_EQ(stock_question(d("450"), sale),
            "Voucher Sale Amount Not Equal with Enter Stock Value Are You Sure to Save");
  EXPECT_EQ(stock_question(d("450"), pur),
            "Voucher Purchase Amount Not Equal with Enter Stock Value Are You Sure to Save");
}

TEST_F(dialog_books, inclusive_bills_total_and_lose_their_empty_rows) {
  table::area& in = create_incl(*s);
  in.append_blank();
  prune_incl(in);
  EXPECT_EQ(in.count_visible(), 0u);  // only empty rows: incl stays empty
  for (auto [bn, rate, amt] :
       {std::tuple{"12", "5", "105"}, std::tuple{"", "0", "0"}, std::tuple{"13", "12.5", "225"}})
    in.append({{"vou_bn", value(bn)}, {"vou_rate", value(d(rate))}, {"vou_iamt", value(d(amt))}});
  EXPECT_EQ(incl_total(in), d("330"));
  prune_incl(in);
  EXPECT_EQ(in.count_visible(), 2u);
  const std::vector<table::changes> rows = inclusive_rows(in);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0].second.number(), d("13"));  // the bill number's numeric value
  // incltax nets only the bills at the account's rate.
  state st;
  st.lines = {line{}};
  tax_row r;
  r.type = "Sale";
  r.vat_rate = d("5");
  incltax(st, r, bills_of(in));
  EXPECT_EQ(st.current().cr, d("100.00"));
}

TEST_F(dialog_books, excise_legs_are_shared_updated_and_folded) {
  excise_row r;
  r.ex_ac = "0600";
  r.edu_ac = "0601";
  r.tax.type = "Sale";
  r.tax.vat_rate = d("4");
  r.tax.vat_code = "0500";
  r.tax.ro_vat = true;
  auto one = [](const char* acode, const char* cr) {
    line l;
    l.acode = acode;
    l.cr = d(cr);
    l.desc = "SALE";
    return l;
  };
  auto legs = [](const state& st) {
    std::vector<std::string> out;
    for (const line& l : st.lines) out.push_back(l.acode + " " + (l.dr + l.cr).str(2));
    return out;
  };
  // Amount 0: the particulars only, no legs.
  state st;
  st.lines = {one("0100", "0")};
  st.oldnar = "SALE";
  apply_excise(st, lk(), {d("0"), d("100"), d("2"), {}, {}, d("5"), "0007", ""}, r);
  EXPECT_EQ(legs(st), (std::vector<std::string>{"0100 0.00"}));
  EXPECT_EQ(st.current().excise, d("100"));
  EXPECT_EQ(excise_of(st.current()).icode, "0007");

  // 1000 with excise 100 (+ addl 10) and cess 2: legs on both accounts, VAT on the full base.
  st.lines = {one("0100", "1000")};
  apply_excise(st, lk(), {d("1000"), d("100"), d("2"), {}, d("10"), {}, "", ""}, r);
  EXPECT_EQ(legs(st), (std::vector<std::string>{"0100 1000.00", "0600 110.00", "0601 2.00",
                                                "0500 44.00"}));  // 4 % of 1112, whole rupees
  EXPECT_EQ(st.cur, 0u);

  // Reopened with excise 120: the legs it made change, none is added.
  apply_excise(st, lk(), {d("1000"), d("120"), {}, {}, {}, {}, "", ""}, r);
  EXPECT_EQ(legs(st),
            (std::vector<std::string>{"0100 1000.00", "0600 120.00", "0601 2.00", "0500 45.00"}));
  // A second line on the same excise account shares the leg, holding its amount.
  st.lines.push_back(one("0100", "500"));
  st.cur = 4;
  apply_excise(st, lk(), {d("500"), d("50"), {}, {}, {}, {}, "", ""}, r);
  EXPECT_EQ(legs(st), (std::vector<std::string>{"0100 1000.00", "0600 50.00", "0601 2.00",
                                                "0500 22.00", "0100 500.00"}));

  // "Y": the duties go into the line's amount, no excise legs, VAT on the full base.
  state in;
  in.lines = {one("0100", "1000")};
  apply_excise(in, lk(), {d("1000"), d("100"), d("2"), {}, {}, {}, "", "Y"}, r);
  EXPECT_EQ(legs(in), (std::vector<std::string>{"0100 1102.00", "0500 44.00"}));
}

TEST(commodity, vat_and_surcharge_by_rounding_kept_within_one_of_the_typed) {
  tax_row r;
  r.vat_rate = d("5");
  r.sur_per = d("10");
  struct cse {
    bool ro_vat, ro_sur;
    const char *amount, *rate, *typed_vat, *typed_sur, *vat, *sur;
  };
  for (const cse& c : {cse{false, false, "1234.50", "5", "0", "0", "61.73", "6.17"},
                       cse{true, true, "1234.50", "5", "0", "0", "62", "6"},
                       cse{false, false, "1234.50", "5", "62.50", "5.50", "62.50", "5.50"},
                       cse{false, false, "1234.50", "5", "63.00", "0", "61.73", "6.17"},
                       cse{false, false, "1000", "12.5", "0", "0", "125.00", "12.50"}}) {
    r.ro_vat = c.ro_vat;
    r.ro_sur = c.ro_sur;
    const comm_tax t = comm_tax_of(d(c.amount), d(c.rate), r, d(c.typed_vat), d(c.typed_sur));
    EXPECT_EQ(t.vat, d(c.vat)) << c.amount << c.typed_vat;
    EXPECT_EQ(t.surcharge, d(c.sur)) << c.amount << c.typed_sur;
  }
}

TEST(builder_tds, the_certificate_date_is_text_and_empty_stays_empty) {
  EXPECT_EQ(date_text(base::date(2024, 6, 5)), "05/06/2024");
  EXPECT_EQ(text_date("05/06/2024"), base::date(2024, 6, 5));
  EXPECT_TRUE(text_date(date_text(base::date())).empty());
  EXPECT_TRUE(text_date("  ").empty());
}

TEST_F(dialog_books, dialog_columns_bill_reference_and_stock_rows_are_saved_and_read_back) {
  voucher_entry e(*s, b.ctx, m, base::date(2024, 6, 30));
  ASSERT_TRUE(e.add());
  ASSERT_TRUE(e.accept_date(base::date(2024, 6, 5)));
  ASSERT_TRUE(e.accept_type("C"));
  state& st = e.lines();
  line& l = st.current();
  l.acode = "0200";
  l.desc = "FREIGHT";
  l.dr = d("300");
  l.more["vou_tpt"] = std::string("ROADWAYS");
  l.more["vou_tdsamt"] = d("6");
  l.more["vou_nosuch"] = std::string("X");  // a column vou_trn lacks is dropped
  l.excise = d("12");
  st.voubno = "77";
  st.voubdt = base::date(2024, 6, 1);
  st.itcyn = "N";
  table::area& it = create_itmtmp(*s);
  it.append(
      {{"mrt_icode", value("0001")}, {"mrt_pur", value(d("4"))}, {"mrt_amt", value(d("300"))}});
  it.append_blank();  // no quantity: not a movement
  const save_result r = e.save();
  ASSERT_EQ(r.what, saved::written);

  table::area& t = data::open(*s, "vou_trn");
  int legs = 0;
  for (t.go_top(); !t.eof(); t.skip()) {
    ++legs;
    EXPECT_EQ(t.get("vou_bdt").day(), base::date(2024, 6, 1));  // on every leg, cash one too
    EXPECT_EQ(base::rtrim(t.get("vou_tpt").text()), "ROADWAYS");
    EXPECT_EQ(t.get("vou_excise").number(), d("12"));
  }
  EXPECT_EQ(legs, 2);
  table::area& mr = data::open(*s, "mr_trn");
  ASSERT_EQ(mr.count_visible(), 1u);
  mr.go_top();
  EXPECT_EQ(base::rtrim(mr.get("mrt_io").text()), "I");
  EXPECT_EQ(mr.get("mrt_qty").number(), d("4"));
  EXPECT_EQ(base::rtrim(mr.get("mrt_nart").text()), "FREIGHT");

  // Shown again, the line holds what the dialogs wrote.
  e.show(r.key);
  ASSERT_EQ(e.lines().lines.size(), 1u);
  const line& back = e.lines().lines[0];
  EXPECT_EQ(base::rtrim(back.more.at("vou_tpt").text()), "ROADWAYS");
  EXPECT_EQ(back.more.at("vou_tdsamt").number(), d("6"));
  EXPECT_EQ(back.excise, d("12"));
  EXPECT_EQ(e.lines().voubdt, base::date(2024, 6, 1));
  // The books have no vou_itcyn (a later structure level adds it): the flag is not kept.
  EXPECT_EQ(e.lines().itcyn, t.column("vou_itcyn") >= 0 ? "N" : "");
  // The stored movement loads back as a purchase quantity.
  s->close("itmtmp");
  table::area& again = create_itmtmp(*s);
  load_itmtmp(again,
              {{{"mrt_icode", value("0001")}, {"mrt_qty", value(d("4"))}, {"mrt_io", value("I")}}});
  again.go_top();
  EXPECT_EQ(again.get("mrt_pur").number(), d("4"));
  EXPECT_EQ(again.get("mrt_sale").number(), d("0"));
}

TEST_F(dialog_books, earlier_legs_of_the_same_bill) {
  ledger::postings p(*s, b.ctx);
  auto leg = [](const char* code, const char* dc, const char* desc, const char* abc) {
    ledger::entry_line l = testing::line(code, dc, "100", desc);
    l.more.push_back({"vou_abc", value(abc)});
    return l;
  };
  for (auto [day, abc] : {std::pair{3, "A"}, std::pair{4, "B"}}) {
    const std::string desc = std::string("BILL NO. ") + abc + " 45";
    ledger::voucher v = ledger::entry_voucher(
        'J', base::date(2024, 6, day),
        {leg("0200", "D", desc.c_str(), abc), leg("0100", "C", desc.c_str(), abc)}, "0001");
    p.add(v);
  }
  table::area& t = data::open(*s, "vou_trn");
  auto acodes = [&](const std::vector<uint32_t>& recs) {
    std::vector<std::string> out;
    for (uint32_t r : recs) {
      t.go(r);
      out.push_back(base::rtrim(t.get("vou_acode").text()) + base::rtrim(t.get("vou_abc").text()));
    }
    return out;
  };
  // A sale: credits on the account with the series.
  EXPECT_EQ(acodes(same_bill_legs(t, true, "0100", "A", "45", {})),
            (std::vector<std::string>{"0100A"}));
  EXPECT_TRUE(same_bill_legs(t, true, "0200", "A", "45", {}).empty());
  // A purchase: debits with the series on the bill date.
  EXPECT_EQ(acodes(same_bill_legs(t, false, "0300", "B", "45", base::date(2024, 6, 4))),
            (std::vector<std::string>{"0200B"}));
  EXPECT_TRUE(same_bill_legs(t, false, "0300", "B", "45", base::date(2024, 6, 3)).empty());
}

}  // namespace
}  // namespace vemo::entry
