// The document behind a statement line: the sale bill of the voucher's first leg
// by kind, series and number, a deleted one as 0, and a sale-side note.
#include "ledger/books/invview.h"

#include <gtest/gtest.h>

#include "data/open.h"
#include "data/upkeep/indexing.h"
#include "direct_books.h"

namespace vemo::ledger::books {
namespace {

using base::date;
using base::decimal;
using table::value;

// Stores vouchers and documents in small tables, then checks which document find_document returns
// for a date, type and number. The voucher's first leg supplies the kind, series and document
// number, and these lead to a row in the bill table or the note table. The one printset row is
// shared state: a lookup depends on its mul_sr, so each case sets that before it asks.
class invview_test : public ::testing::Test {
 protected:
  vemo::testing::direct_books b{"vemo_invview"};
  std::unique_ptr<table::session> s;

  invview_test() {
    b.tables({{"billmst", {}, {"imvrnum"}}});
    b.own_table("srmst", {{"im_vr", 'C', 1}, {"im_num", 'N', 5}, {"im_date", 'D'}});
    // This table is made by hand, so its tag is built here too. STR pads the number to five
    // places, so kind C and number 7 give the key "C    7".
    data::rebuild_tags(table::disk(), (b.year / "srmst.dbf").string(),
                       {{"imvrnum", "im_vr+STR(im_num,5)"}});
    b.own_table("printset", {{"mul_sr", 'C', 1}, {"itemshow", 'C', 1}});
    s = b.session();
    // The later tests replace fields in this row, so it must exist before they run.
    data::open(*s, "printset").append({{"mul_sr", value("N")}, {"itemshow", value("Y")}});
    s->close("printset");
  }
  void leg(const char* type, int no, const char* abc, const char* sr, const char* bno) {
    b.rows(*s, "vou_trn",
           {{{"vou_date", value(date(2024, 5, 2))}, {"vou_type", value(type)},
             {"vou_no", value(no)}, {"vou_acode", value("0100")}, {"vou_dc", value("D")},
             {"vou_amt", decimal(100)}, {"vou_abc", value(abc)}, {"vou_sr", value(sr)},
             {"vou_bno", value(bno)}}});
  }
  void doc(const char* table, const char* vr, const char* sr, int num) {
    table::changes c = {{"im_vr", value(vr)}, {"im_num", value(num)}};
    // The note table has no series field, so the series is written only for bills.
    if (std::string(table) == "billmst") c.push_back({"im_sr", value(sr)});
    b.rows(*s, table, {c});
  }
};

TEST_F(invview_test, the_document_of_the_edge_cases) {
  leg("SL", 1, "G", "A", "12");
  leg("SL", 2, "G", "B", "12");
  leg("SL", 3, "G", "A", "99");  // its bill deleted
  leg("SR", 4, "C", "", "7");
  doc("billmst", "G", "A", 12);
  doc("billmst", "G", "B", 12);
  // Stored under kind R while the voucher's leg carries G, so looking for G, A, 99 finds no bill.
  doc("billmst", "R", "A", 99);
  doc("srmst", "C", "", 7);
  // bn is the number carried by the voucher's leg and number the one on the document found. They
  // differ for the deleted bill: 99 against 0.
  struct kase {
    const char* what;
    const char* mul_sr;
    const char* type;
    long no;
    std::string vr, sr;
    long bn, number;
  } cases[] = {
      {"a sale's bill", "N", "SL", 1, "G", "A", 12, 12},
      {"a deleted bill opens with number 0", "N", "SL", 3, "G", "A", 99, 0},
      {"the voucher's own series", "Y", "SL", 2, "G", "B", 12, 12},
      {"a sale-side note", "N", "SR", 4, "C", " ", 7, 7},
      {"no voucher", "N", "SL", 9, "", "", 0, 0},
  };
  for (const kase& k : cases) {
    table::area& ps = data::open(*s, "printset");
    ps.go_top();
    // Set before the lookup, since the case with series B needs the voucher's own series to be
    // used.
    ps.replace("mul_sr", value(k.mul_sr));
    const document_found f = find_document(*s, date(2024, 5, 2), k.type, k.no);
    EXPECT_EQ(f.vr, k.vr) << k.what;
    // An empty expected series means it is not checked. The note's series was given as empty but
    // is expected as one blank.
    if (!k.sr.empty()) {
      EXPECT_EQ(f.invsr, k.sr) << k.what;
    }
    EXPECT_EQ(f.bn, k.bn) << k.what;
    EXPECT_EQ(f.number, k.number) << k.what;
    // Expected to be 1 once a voucher is found, even when its bill is gone. Without a voucher the
    // value is compared with itself, so it is left open.
    EXPECT_EQ(f.showdet, k.vr.empty() ? f.showdet : 1) << k.what;
  }
  // With one series the bill of another series with the same kind and number
  // is the one found.
  table::area& ps = data::open(*s, "printset");
  ps.go_top();
  ps.replace("mul_sr", value("N"));
  EXPECT_EQ(find_document(*s, date(2024, 5, 2), "SL", 2).number, 12);
}

}  // namespace
}  // namespace vemo::ledger::books
