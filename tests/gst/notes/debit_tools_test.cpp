// The purchase-side note tools without windows: the stickers of the lines, the
// HSN summary of the stored lines with the freight row, the note's voucher and the
// QR picture written whole.
#include "gst/notes/debit_tools.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/failure.h"
#include "base/paths.h"
#include "gst/notes/debit_books.h"

namespace vemo::gst::notes {
namespace {

using base::decimal;
using strings = std::vector<std::string>;
using table::value;
using testing::debit_books;

decimal d(const char* s) { return decimal::parse(s); }

struct debit_tools_test : ::testing::Test {
  debit_books b{"vemo_debit_tools"};
  debit_tools_test() {
    // The program folder is set for the whole process, not for one session, so the destructor has
    // to put it back or later tests would look in this fixture's folder.
    base::set_program_folder(b.program);
    // The padding is deliberate: the QR path below must contain "ABC" without the blanks. The bank
    // " DLS " likewise has to come out trimmed on the stickers.
    b.ctx.company.org_code = "ABC     ";
    b.area("actmst").locate([](const table::area& a) { return a.text("am_code") == "0100"; });
    b.area("actmst").replace({{"am_bank", " DLS "}, {"am_email", "supplier@example.com"}});
  }
  ~debit_tools_test() override { base::set_program_folder(std::filesystem::current_path()); }
  // The rows of a cursor by columns, numbers without trailing zeros.
  strings rows(const char* alias, const strings& cols) {
    strings out;
    b.s->select(alias).scan([&](table::area& a) {
      std::string r;
      for (const auto& c : cols) {
        const value v = a.get(c);
        // The bar is added only once r has text, so an empty first column would leave no trace.
        // The lists used here begin with a column that is filled. An empty column further on shows
        // as "||".
        r += (r.empty() ? "" : "|") + (v.type() == value::kind::number
                                           ? v.number().normalized().str()
                                           : base::alltrim(v.text()));
      }
      out.push_back(r);
    });
    return out;
  }
  // A header of kind D straight into prmst, left on it.
  void header(long long num, const table::changes& more) {
    table::changes c = {{"im_vr", "D"},
                        {"im_num", value(num)},
                        {"im_date", base::date(2025, 7, 5)},
                        {"im_ccode", "0100"}};
    c.insert(c.end(), more.begin(), more.end());
    b.area("prmst").append(c);
    b.s->select("prmst");
  }
  static std::string read(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// The expected counts fit half the quantity plus 0.99 with the fraction cut off: 7 gives 3.5 +
// 0.99 = 4.49, so 4; 0.02 gives 0.01 + 0.99, so 1; 2 gives 1.99, so 1; and 2.5 gives 2.24, so 2. A
// quantity of 0 gives 0.
TEST_F(debit_tools_test, stickers_count_half_the_quantity_rounded_up_from_ninety_nine_paise) {
  b.make("D", 12, "PSR", {{"0010", "7", "100"}, {"0011", "1", "100"}, {"0012", "0", "100"}});
  table::area& tmp = b.s->select("purtmp");
  tmp.go_top();
  tmp.replace({{"id_mrp", d("120")}, {"id_idesc", "LONG GRAIN"}});
  tmp.skip();
  // With id_discrs filled, the sticker price is 99.5 and not the MRP of 120. The first line has no
  // such value and keeps 120.
  tmp.replace({{"id_mrp", d("120")}, {"id_discrs", d("99.50")}});
  header(12, {});
  // The number is passed with blanks around it, as a text box may hold it, and must still print as
  // BN-12.
  table::area& bar = debit_stickers(*b.s, {"D", " 12 ", ""});
  // barstk holds one row per note line, with the number of stickers in irow. The line with
  // quantity 0 keeps its row, with irow 0.
  EXPECT_EQ(bar.reccount(), 3u);
  EXPECT_EQ(rows("barstk", {"icode", "iname", "imrp", "isize", "irow", "iqty", "mrp2", "wgt"}),
            (strings{"0010|RICE LONG GRAIN|120|BN-12 DLS|4||0|0", "0011|OIL|99.5|BN-12 DLS|1||0|0",
                     "0012|SERVICE|0|BN-12 DLS|0||0|0"}));
  EXPECT_EQ(b.s->find("tmpbar")->reccount(), 1u);
  for (const auto& [qty, n] : std::vector<std::pair<const char*, long long>>{
           {"7", 4}, {"1", 1}, {"0", 0}, {"0.02", 1}, {"2", 1}, {"2.5", 2}})
    EXPECT_EQ(debit_sticker_rows(d(qty)), decimal(n)) << qty;
}

// Both items carry HSN 1006, so the rate must be part of the key. The two lines of 0010 merge into
// 15 pieces and 1000 + 500 = 1500, with 37.50 for each half at 2.5 %. 0011 stays apart with 200 at
// 6 %.
TEST_F(debit_tools_test, the_summary_of_the_stored_lines_by_hsn_and_rates) {
  purchase_note n =
      b.make("D", 1, "PSR", {{"0010", "10", "100"}, {"0010", "5", "100"}, {"0011", "2", "100"}});
  ASSERT_TRUE(b.post(n));
  b.s->select("purtmp").zap();  // the summary reads prdata, not the grid
  const debit_summary sum = debit_hsn_summary(*b.s, b.ctx);
  EXPECT_EQ(rows("billsum", {"it_hsn", "qty", "amt", "sgrt", "sgamt", "cgrt", "cgamt", "igamt"}),
            (strings{"1006|15|1500|2.5|37.5|2.5|37.5|0", "1006|2|200|6|12|6|12|0"}));
  EXPECT_EQ(sum.email, "supplier@example.com");
  EXPECT_EQ(base::alltrim(sum.vars.at("AM_NAME").text()), "DELHI SUPPLIER");
  EXPECT_EQ(sum.vars.at("AM_NAMES").text(), "");
  EXPECT_EQ(sum.vars.at("COUNTRY1").text(), "");
}

// The header's own tax decides the form: with im_psgst the rate and amount are halved, with
// im_pigst they go whole to IGST. An odd paisa goes to SGST: 90.05 / 2 = 45.025 becomes 45.03, and
// CGST takes the remaining 45.02, so the halves still add up to 90.05.
TEST_F(debit_tools_test, the_freight_row_splits_its_gst_to_the_paisa) {
  struct tcase {
    table::changes header;
    std::string row;
  };
  const std::vector<tcase> cases = {
      {{{"im_frtamt", d("500")},
        {"im_gstrt", d("18")},
        {"im_gstamt", d("90")},
        {"im_psgst", d("10")}},
       "996791|1|500|9|45|9|45|0|0"},
      {{{"im_frtamt", d("500.25")},
        {"im_gstrt", d("18")},
        {"im_gstamt", d("90.05")},
        {"im_psgst", d("10")}},
       "996791|1|500.25|9|45.03|9|45.02|0|0"},
      {{{"im_frtamt", d("500")},
        {"im_gstrt", d("18")},
        {"im_gstamt", d("90")},
        {"im_pigst", d("10")}},
       "996791|1|500|0|0|0|0|18|90"},
  };
  long long num = 20;
  for (const tcase& c : cases) {
    header(num++, c.header);
    debit_hsn_summary(*b.s, b.ctx);
    EXPECT_EQ(rows("billsum",
                   {"it_hsn", "qty", "amt", "sgrt", "sgamt", "cgrt", "cgamt", "igrt", "igamt"}),
              (strings{c.row}));
  }
  header(num, {{"im_frtamt", d("500")}, {"im_gstamt", d("90")}});  // no rate: no row
  debit_hsn_summary(*b.s, b.ctx);
  EXPECT_EQ(b.s->find("billsum")->reccount(), 0u);
}

TEST_F(debit_tools_test, the_mail_subject_and_the_cash_party) {
  header(12, {});
  EXPECT_EQ(debit_hsn_summary(*b.s, b.ctx).subject, "P.Dnote D12 Dated 05/07/2025 HSN SUMMARY");
  // For the cash account the name is the fixed text CASH SALE, not the party typed in the header,
  // but the town does come from the header.
  header(13, {{"im_ccode", "0001"}, {"im_pty", "CASH IN HAND"}, {"im_ptytown", "AGRA"}});
  const debit_summary cash = debit_hsn_summary(*b.s, b.ctx);
  EXPECT_EQ(cash.vars.at("AM_NAME").text(), "CASH SALE");
  EXPECT_EQ(cash.vars.at("AM_TOWN").text(), "AGRA");
  // An account code that doesn't exist gives a blank name and no failure.
  header(14, {{"im_ccode", "0999"}});
  EXPECT_EQ(base::alltrim(debit_hsn_summary(*b.s, b.ctx).vars.at("AM_NAME").text()), "");
}

TEST_F(debit_tools_test, the_voucher_of_the_note_and_none_once_cancelled) {
  purchase_note n = b.make("D", 1, "PSR", {{"0010", "10", "100"}});
  ASSERT_TRUE(b.post(n));
  const entry::names::voucher_key k = debit_note_voucher(*b.s);
  EXPECT_EQ(k.type, "DN");
  EXPECT_EQ(k.day, base::date(2025, 10, 10));
  EXPECT_GT(k.number, 0);
  purchase_note c;
  c.kind = "D";
  c.addmod = 7;
  // The cancel works on the whole stored header, so it is read back from the prmst row that
  // posting left current, and the reason is then added to it.
  c.header = b.s->select("prmst").scatter();
  c.header["IM_REASON"] = value("WRONG");
  ASSERT_TRUE(debpost2(*b.s, b.ctx, c, nullptr));
  // Checked first, since the empty voucher key expected below proves nothing unless the cancel
  // really reached the header.
  ASSERT_EQ(base::alltrim(b.s->select("prmst").text("im_cancel")), "Y");
  const entry::names::voucher_key none = debit_note_voucher(*b.s);
  EXPECT_EQ(none.number, 0);
  EXPECT_TRUE(none.day.empty());
  EXPECT_EQ(none.type, "");
}

TEST_F(debit_tools_test, the_qr_picture_is_written_whole) {
  const debit_shown shown{"D", "12", "  IRN123  "};
  const auto file = debit_qr_file(b.ctx, shown);
  EXPECT_EQ(file, b.program / "tools" / "QRCODE" / "ABC" / "2025" / "D12.png");
  std::vector<std::string> texts;
  auto draw = [&](const std::string& text, const std::filesystem::path& f) {
    texts.push_back(text);
    // `draw` must be handed some other file than the final one. The finished picture is then moved
    // into place, which is why a draw that breaks off halfway can't damage the older picture.
    EXPECT_NE(f, file);
    std::ofstream(f, std::ios::binary) << "PNG:" << text;
  };
  EXPECT_EQ(write_debit_qr(b.ctx, shown, draw), file);
  EXPECT_EQ(texts, (strings{"IRN123"}));
  EXPECT_EQ(read(file), "PNG:IRN123");
  // A failing draw leaves the older picture and no temporary file.
  auto failing = [](const std::string&, const std::filesystem::path& f) {
    std::ofstream(f, std::ios::binary) << "half";
    throw base::failure("disk full");
  };
  EXPECT_THROW(write_debit_qr(b.ctx, {"D", "12", "OTHER"}, failing), base::failure);
  EXPECT_EQ(read(file), "PNG:IRN123");
  // A picture that cannot take the new one's place: said, nothing left behind.
  const auto blocked = debit_qr_file(b.ctx, {"D", "13", ""});
  // A directory with something in it stands where the picture belongs, and a file can't be renamed
  // over that. This makes the last step fail after the drawing itself has succeeded.
  std::filesystem::create_directories(blocked / "inside");
  try {
    write_debit_qr(b.ctx, {"D", "13", "IRN"}, draw);
    ADD_FAILURE() << "no failure";
  } catch (const base::failure& e) {
    EXPECT_NE(std::string(e.what()).find("D13.png cannot be written"), std::string::npos)
        << e.what();
  }
  strings left;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    left.push_back(e.path().filename().string());
  // directory_iterator gives names in no fixed order, so they are sorted before comparing. D13.png
  // is the directory made above; a leftover temporary file would show up as a third name.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (strings{"D12.png", "D13.png"}));
  // Add mode: the kind and the number box.
  EXPECT_EQ(debit_qr_file(b.ctx, {"C", "0", ""}).filename(), "C0.png");
}

}  // namespace
}  // namespace vemo::gst::notes
