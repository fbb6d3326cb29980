// Two processes posting purchases into one year at once: every serial and voucher
// number is distinct, no row is lost and the items' inward totals add up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "base/failure.h"
#include "data/open.h"
#include "gst/purchase/entry.h"
#include "gst/purchase/purchase_books.h"

namespace vemo::gst::purchase {
namespace {

using namespace vemo::testing;
using table::value;

TEST(purchase_shared, two_processes_post_200_purchases_each) {
  purchase_books books("gst_pur_shared");
  books.ctx.company.org_pvt = "N";
  constexpr int each = 200;
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = books.session();
        // The other process holds the posting lock for a whole posting, which takes
        // long on a loaded machine under the sanitizers.
        s->set_retry({12000, std::chrono::milliseconds(5)});
        for (int i = 0; i < each; ++i) {
          purchase_save p = psr_purchase(*s, {{k ? "0011" : "0010", "2", "100", "18"}},
                                         std::to_string(k) + "-" + std::to_string(i));
          gstppost2(*s, books.ctx, p);
        }
      } catch (const std::exception& e) {
        fprintf(stderr, "child %d: %s\n", k, e.what());
        code = 1;
      }
      ::_exit(code);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = books.session();
  std::set<std::string> serials;
  for (auto& r : live_rows(*s, "purmst")) serials.insert(r["IM_PNO"]);
  EXPECT_EQ(serials.size(), 2u * each);
  EXPECT_EQ(*serials.begin(), "1.00");
  std::map<std::string, std::set<std::string>> by_voucher;  // number -> serials
  size_t legs = 0;
  for (auto& r : live_rows(*s, "vou_trn")) {
    by_voucher[r["VOU_NO"]].insert(r["VOU_PNO"]);
    ++legs;
  }
  EXPECT_EQ(by_voucher.size(), 2u * each);
  for (const auto& [no, pnos] : by_voucher) EXPECT_EQ(pnos.size(), 1u) << no;
  EXPECT_EQ(legs, 2u * each * 4);
  EXPECT_EQ(live_rows(*s, "vou_mst").size(), 2u * each);
  EXPECT_EQ(live_rows(*s, "mr_trn").size(), 2u * each);
  std::map<std::string, decimal> qty;
  for (auto& r : live_rows(*s, "purdata")) qty[r["ID_ICODE"]] += pd(r["ID_QTY"].c_str());
  EXPECT_EQ(qty.size(), 2u);
  for (auto& r : live_rows(*s, "items"))
    if (qty.count(r["ITEM_CODE"])) {
      EXPECT_EQ(pd(r["ITEM_ADD"].c_str()), qty[r["ITEM_CODE"]]);
    }
}

// Both processes bring the reverse-charge number they drew at entry, the same one:
// the posting draws it again under the append lock, so every purchase keeps its own.
TEST(purchase_shared, reverse_charge_numbers_stay_distinct) {
  purchase_books books("gst_pur_shared_rc");
  books.ctx.company.org_pvt = "N";
  {
    auto s = books.session();
    table::area& st = s->use("setup", "fill_st");
    st.go_top();
    st.replace({{"rev_tax", value("0400")}});
    s->close("fill_st");
  }
  constexpr int each = 40;
  std::vector<pid_t> kids;
  for (int k = 0; k < 2; ++k) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 0;
      try {
        auto s = books.session();
        s->set_retry({12000, std::chrono::milliseconds(5)});
        for (int i = 0; i < each; ++i) {
          purchase_save p =
              reverse_purchase(*s, "2", (std::to_string(k) + "-" + std::to_string(i)).c_str());
          gstppost2(*s, books.ctx, p);
        }
      } catch (const std::exception& e) {
        fprintf(stderr, "child %d: %s\n", k, e.what());
        code = 1;
      }
      ::_exit(code);
    }
    kids.push_back(pid);
  }
  for (pid_t pid : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto s = books.session();
  std::set<std::string> revnos;
  for (auto& r : live_rows(*s, "purmst")) revnos.insert(r["IM_REVNO"]);
  EXPECT_EQ(revnos.size(), 2u * each);
  std::map<std::string, std::set<std::string>> on_legs;  // bill -> reverse-charge numbers
  for (auto& r : live_rows(*s, "vou_trn")) {
    // The year's vou_revno is a number: a leg without one holds 0.
    const std::string n = r["VOU_REVNO"].empty() ? "" : base::decimal::parse(r["VOU_REVNO"]).normalized().str();
    if (!n.empty() && n != "0") on_legs[r["VOU_BNO"]].insert(n);
  }
  EXPECT_EQ(on_legs.size(), 2u * each);
  for (const auto& [bill, nos] : on_legs) EXPECT_EQ(nos.size(), 1u) << bill;
}

// The rows a purchase stands in, each table's live rows in one text.
std::map<std::string, std::string> books_of(table::session& s) {
  std::map<std::string, std::string> out;
  for (const char* t : {"purmst", "purdata", "mr_trn", "vou_trn", "vou_mst", "audit", "items"}) {
    std::string all;
    for (auto& r : live_rows(s, t)) {
      for (const auto& [k, v] : r)
        if (k != "ENT_TIME") all += k + "=" + v + ";";
      all += "\n";
    }
    out[t] = all;
  }
  return out;
}

// A shows purchase 1 as the entry form does; B then saves it with 12 units under
// bill 88, or changes its line alone to 12 units. A's save of the copy it showed,
// and A's delete, are refused and B's purchase stands as B left it, with the audit
// row of B's edit only.
TEST(purchase_shared, a_purchase_changed_after_it_was_shown_is_not_saved_over) {
  for (const auto& [series, line_only] :
       {std::pair{"N", false}, std::pair{"Y", false}, std::pair{"N", true}}) {
    SCOPED_TRACE(std::string(series) + (line_only ? ", its line only" : ""));
    purchase_books books("gst_pur_stale");
    auto a = books.session();
    books.set_row(*a, "printset", {{"mul_sr", value(series)}});
    purchase_save first = psr_purchase(*a, {{"0010", "4", "100", "5"}});
    gstppost2(*a, books.ctx, first);

    auto show = [&](table::session& s) {
      table::area& pm = data::open(s, "purmst");
      pm.go(find_purchase(pm, first.pno, "G"));
      return view_purchase(s, pm, nullptr, false, false).shown;
    };
    const ledger::shown_row seen = show(*a);
    ASSERT_TRUE(seen);

    auto b = books.session();
    if (line_only) {
      table::area& pm = data::open(*b, "purmst");
      pm.go(find_purchase(pm, first.pno, "G"));
      const std::vector<uint32_t> lines =
          purchase_lines(data::open(*b, "purdata"), pm.text("im_ccode"), pm.day("im_date"),
                         first.pno, "G");
      ASSERT_EQ(lines.size(), 1u);
      ledger::post_updates(*b, {{"purdata", lines.front(), {{"id_qty", value(12)}}}});
    } else {
      purchase_save theirs = psr_purchase(*b, {{"0010", "12", "100", "5"}}, "88");
      theirs.addmod = 2;
      theirs.pno = first.pno;
      theirs.shown = show(*b);
      gstppost2(*b, books.ctx, theirs);
    }
    b->close_all();
    const auto after_b = books_of(*b);
    b->close_all();
    EXPECT_NE(after_b.at("purdata").find("ID_QTY=12.00"), std::string::npos);

    for (int mode : {2, 3}) {
      purchase_save mine = psr_purchase(*a, {{"0010", "4", "100", "5"}});
      mine.addmod = mode;
      mine.pno = first.pno;
      mine.shown = seen;
      try {
        gstppost2(*a, books.ctx, mine);
        ADD_FAILURE() << "saved over in mode " << mode;
      } catch (const base::failure& e) {
        EXPECT_STREQ(e.what(), ledger::document_changed);
      }
    }
    a->close_all();
    EXPECT_EQ(books_of(*a), after_b);
    auto audit = live_rows(*a, "audit");
    if (line_only) {
      EXPECT_EQ(audit.size(), 1u);
      continue;
    }
    ASSERT_EQ(audit.size(), 2u);
    EXPECT_EQ(audit[1]["ENT_DOC"], "88");
    EXPECT_EQ(audit[1]["OLD_AMT"], "420.00");
    EXPECT_EQ(audit[1]["NEW_AMT"], "1260.00");
  }
}

}  // namespace
}  // namespace vemo::gst::purchase
