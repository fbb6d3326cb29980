// The sale posting in every save mode, on a year without series and on one
// re-indexed with several series (the series then part of the bill, line, stock
// and voucher keys): after each mode the rows of the bill are exactly the ones
// expected, the bills of the same number in another kind or series are left as
// they were, and the item totals agree with the stock rows. The purchase posting
// likewise finds its stock rows and legs on such a year.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data/schema/schema.h"
#include "gst/purchase/purchase_books.h"
#include "post_books.h"
#include "table/expr.h"

namespace vemo::gst {
namespace {

using namespace vemo::testing;
using strings = std::vector<std::string>;

// The tags of the tables rebuilt as re-indexing builds them for the series switch.
void reindex(const fsys::path& year, bool mul_sr,
             std::initializer_list<const char*> tables = {"billmst", "billdata", "mr_trn",
                                                          "vou_trn", "vou_mst"}) {
  auto& fs = table::disk();
  for (const char* t : tables) {
    const std::string path = (year / (std::string(t) + ".dbf")).string();
    std::vector<table::tag_def> usable;
    {
      table::area a(t, table::dbf_store::open(fs, path, true));
      auto has = [&](std::string_view c) { return a.column(c) >= 0; };
      auto present = [&](std::string_view f) {
        return fsys::exists(year / (std::string(f) + ".dbf"));
      };
      for (table::tag_def& d : data::tags_for(t, mul_sr, has, present)) {
        try {
          table::expr::compile(d.key, a);
          if (!d.for_expr.empty()) table::expr::compile(d.for_expr, a);
          usable.push_back(std::move(d));
        } catch (const table::table_error&) {
          // A key over a column this folder lacks is left out, as re-indexing does.
        }
      }
    }
    data::rebuild_tags(fs, path, usable);
  }
}

strings sorted(strings v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The key columns of every row of the five tables, table by table.
std::map<std::string, strings> books_rows(table::session& s) {
  return {
      {"billmst", sorted(rows_of(s, "billmst", {"im_vr", "im_sr", "im_num", "im_cancel"}))},
      {"billdata",
       sorted(rows_of(s, "billdata",
                      {"id_vr", "id_sr", "id_num", "id_icode", "id_qty", "id_cancel"}))},
      {"mr_trn", sorted(rows_of(s, "mr_trn",
                                {"mrt_type", "mrt_vr", "mrt_sr", "mrt_ref", "mrt_icode", "mrt_qty",
                                 "mrt_num"}))},
      {"vou_trn", sorted(rows_of(s, "vou_trn",
                                 {"vou_type", "vou_abc", "vou_sr", "vou_bno", "vou_no", "vou_acode",
                                  "vou_dc", "vou_amt"}))},
      {"vou_mst", sorted(rows_of(s, "vou_mst", {"vm_date", "vm_type", "vm_no"}))},
  };
}

// Items whose totals disagree with the rows: an item kept in stock against its
// stock rows (sold = outward quantities, closing = opening + inward - sold), an
// item without stock (showstk "N") against the bill lines that are not cancelled,
// with no stock row and a closing of 0.
strings totals_off(table::session& s, const strings& codes) {
  std::map<std::string, decimal> out_qty, in_qty, line_qty;
  int hidden_rows = 0;
  std::map<std::string, bool> hidden;
  for (const auto& r : rows_of(s, "items", {"item_code", "showstk"}))
    hidden[r.substr(0, 4)] = r.substr(5) == "N";
  for (const auto& r : rows_of(s, "mr_trn", {"mrt_icode", "mrt_io", "mrt_qty"})) {
    const std::string code = r.substr(0, 4);
    (r.substr(5, 1) == "I" ? in_qty : out_qty)[code] += decimal::parse(r.substr(7));
    if (hidden[code]) ++hidden_rows;
  }
  for (const auto& r : rows_of(s, "billdata", {"id_icode", "id_cancel", "id_qty", "id_free"})) {
    const size_t a = r.find('|', 5), b = r.find('|', a + 1);
    if (r.substr(5, a - 5) == "Y") continue;
    line_qty[r.substr(0, 4)] +=
        decimal::parse(r.substr(a + 1, b - a - 1)) + decimal::parse(r.substr(b + 1));
  }
  strings off;
  if (hidden_rows) off.push_back("stock rows of an item without stock");
  for (const auto& r : rows_of(s, "items", {"item_code", "item_oqty", "item_sale", "item_cls"})) {
    const std::string code = r.substr(0, 4);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
    const size_t a = r.find('|', 5), b = r.find('|', a + 1);
    const decimal oqty = decimal::parse(r.substr(5, a - 5));
    const decimal sale = decimal::parse(r.substr(a + 1, b - a - 1));
    const decimal cls = decimal::parse(r.substr(b + 1));
    const decimal want_sale = hidden[code] ? line_qty[code] : out_qty[code];
    const decimal want_cls = hidden[code] ? decimal() : oqty + in_qty[code] - out_qty[code];
    if (sale != want_sale || cls != want_cls)
      off.push_back(code + " sale " + sale.str(2) + " cls " + cls.str(2) + ", rows say " +
                    want_sale.str(2) + " and " + want_cls.str(2));
  }
  return off;
}

struct series_case {
  int mode;  // 1 add, 2 modify, 3 delete, 6 renumber, 7 cancel
  bool series;
  bool stock;  // goods with stock rows, or an item without stock
};

TEST(post_series, every_mode_with_and_without_series_leaves_exactly_the_bills_rows) {
  std::vector<series_case> cases;
  for (int mode : {1, 2, 3, 6, 7})
    for (bool series : {false, true})
      for (bool stock : {true, false}) cases.push_back({mode, series, stock});

  for (const series_case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.series ? ", series" : ", no series") +
                 (c.stock ? ", goods" : ", no stock"));
    sale_books books("gst_post_series");
    {
      auto s = books.session();
      books.set_printset(*s, {{"mul_sr", value(c.series ? "Y" : "N")}});
    }
    reindex(books.year, c.series);
    auto s = books.session();
    runtime::context& ctx = books.ctx;
    {
      table::area& bd = data::use_indexed(*s, "billdata", "probe");
      ASSERT_NE(bd.find_order("idvrnum"), nullptr);
      EXPECT_EQ(base::upper(bd.find_order("idvrnum")->def().key).find("ID_SR") != std::string::npos,
                c.series);
      s->close("probe");
    }
    const std::string sr = c.series ? "A" : "";
    auto post = [&](sale_bill& b, const std::vector<bill_line>& lines) {
      fill_tmpbill(*s, lines);
      gstpost1(*s, ctx, b, s->find("tmpbill"));
    };

    // Beside the bill: kind U of the same number and series, and kind G of the same
    // number in series B (with series) or of the next number (without).
    const std::vector<bill_line> three = {{"0010", "3", "0", "30.00", "9", "2.70"}};
    sale_bill u = sale("GTX", 12, "B", "30.00", "2.70", "35.40");
    u.kind = "U";
    u.series = sr;
    u.header["IM_VR"] = value("U");
    post(u, three);
    sale_bill other = sale("GTX", c.series ? 12 : 13, "B", "30.00", "2.70", "35.40");
    other.series = c.series ? "B" : "";
    post(other, three);
    const std::map<std::string, strings> beside = books_rows(*s);

    const char* item = c.stock ? "0010" : "0012";
    const std::vector<bill_line> first = {{item, "10", "2", "100.00", "9", "9.00"}};
    const std::vector<bill_line> changed = {{item, "5", "0", "50.00", "9", "4.50"}};
    sale_bill b = sale("GTX", 12, "B", "100.00", "9.00", "118.00");
    b.series = sr;
    post(b, first);

    long long num = 12;
    bool modified = false, cancelled = false, gone = false;
    switch (c.mode) {
      case 2: {
        sale_bill m = sale("GTX", 12, "B", "50.00", "4.50", "59.00");
        m.series = sr;
        m.addmod = 2;
        post(m, changed);
        modified = true;
        break;
      }
      case 3: {
        sale_bill del;
        del.kind = "G";
        del.series = sr;
        del.addmod = 3;
        del.header = {{"IM_NUM", value(12)}, {"IM_NET_AMT", d("118.00")}};
        gstpost1(*s, ctx, del, s->find("tmpbill"));
        gone = true;
        break;
      }
      case 6: {
        sale_bill r = b;
        r.addmod = 6;
        r.newnum = 15;
        r.header["IM_NET_AMT"] = d("118.00");
        post(r, first);
        num = 15;
        break;
      }
      case 7: {
        sale_bill can;
        can.kind = "G";
        can.series = sr;
        can.addmod = 7;
        can.header = {{"IM_NUM", value(12)},
                      {"IM_NET_AMT", d("118.00")},
                      {"IM_REASON", value("WRONG PARTY")},
                      {"IM_SLTYPE", value("GTX")}};
        gstpost1(*s, ctx, can, s->find("tmpbill"));
        cancelled = true;
        break;
      }
      default:
        break;
    }

    // The bill's own rows after the mode.
    std::map<std::string, strings> want = beside;
    auto add = [&](const char* t, const std::string& row) { want[t].push_back(row); };
    const std::string n = std::to_string(num);
    const std::string key = "G|" + sr + "|" + n;
    const std::string qty = modified ? "5" : "10";
    if (!gone) {
      add("billmst", key + "|" + (cancelled ? "Y" : ""));
      add("billdata", key + "|" + item + "|" + qty + "|" + (cancelled ? "Y" : ""));
    }
    if (!gone && !cancelled) {
      const std::string ref = "SL|G|" + sr + "|" + base::padl(n, 10, '0') + "|" + item + "|";
      if (c.stock) {
        add("mr_trn", ref + qty + "|3");
        if (!modified) add("mr_trn", ref + "2|3");
      }
      const std::string leg = "SL|G|" + sr + "|" + n + "|3|";
      add("vou_trn", leg + "0200|C|" + (modified ? "50" : "100"));
      add("vou_trn", leg + "0201|C|" + (modified ? "4.5" : "9"));
      add("vou_trn", leg + "0202|C|" + (modified ? "4.5" : "9"));
      add("vou_trn", leg + "0100|D|" + (modified ? "59" : "118"));
      add("vou_mst", "20240610|SL|3");
    }
    const std::map<std::string, strings> got = books_rows(*s);
    for (const auto& [t, rows] : want) EXPECT_EQ(got.at(t), sorted(rows)) << t;
    EXPECT_EQ(totals_off(*s, {"0010", "0012"}), strings{});
  }
}

TEST(post_series, a_purchase_finds_its_stock_rows_and_legs_with_and_without_series) {
  using namespace gst::purchase;
  for (bool series : {false, true}) {
    SCOPED_TRACE(series ? "series" : "no series");
    purchase_books books("gst_purchase_series");
    {
      auto s = books.session();
      // The series columns of the year's stock rows and legs.
      ASSERT_GT(data::width_of(*s, "mr_trn", "mrt_sr"), 0);
      ASSERT_GT(data::width_of(*s, "vou_trn", "vou_sr"), 0);
      s->close_all();
    }
    reindex(books.year, series, {"mr_trn", "vou_trn"});
    auto s = books.session();
    auto count = [&](const char* t) { return live_rows(*s, t).size(); };

    purchase_save p = psr_purchase(*s, {{"0010", "10", "100", "5"}, {"0011", "2", "50", "18"}});
    gstppost2(*s, books.ctx, p);
    ASSERT_EQ(count("mr_trn"), 2u);
    const size_t legs = count("vou_trn");

    purchase_save m = psr_purchase(*s, {{"0010", "12", "100", "5"}, {"0011", "2", "50", "18"}});
    m.addmod = 2;
    m.pno = p.pno;
    gstppost2(*s, books.ctx, m);
    EXPECT_EQ(count("purdata"), 2u);
    EXPECT_EQ(count("mr_trn"), 2u);
    EXPECT_EQ(count("vou_trn"), legs);
    EXPECT_EQ(count("vou_mst"), 1u);

    purchase_save del;
    del.addmod = 3;
    del.pno = p.pno;
    del.header = {{"IM_VR", value("G")}};
    gstppost2(*s, books.ctx, del);
    EXPECT_EQ(
        count("purmst") + count("purdata") + count("mr_trn") + count("vou_trn") + count("vou_mst"),
        0u);
    for (auto& r : live_rows(*s, "items")) EXPECT_EQ(r["ITEM_ADD"], "0.00") << r["ITEM_CODE"];
  }
}

}  // namespace
}  // namespace vemo::gst
