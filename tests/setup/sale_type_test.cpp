// The rules of the GST sale type form.
#include "setup/sale_type.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "table/session.h"

namespace vemo::setup {
namespace {

using table::value;

// Empty is judged field by field: inv_vr, gs and sl_code refuse it, igst_yn and pre_fix accept it.
// E is good for igst_yn but not for rev_chg or pre_fix, and predet is not checked here.
TEST(sale_type_rules, field_checks) {
  struct c {
    const char *field, *text, *message;  // message "" passes
  } cases[] = {
      {"sl_code", "", "Enter Sale Type Code"},
      {"sl_code", "GTX", ""},
      {"sl_name", " ", "Enter Sale Description"},
      {"inv_vr", "X", "G,U,O,B"},
      {"inv_vr", "", "G,U,O,B"},
      {"inv_vr", "B", ""},
      {"sc", "O", ""},
      {"sc", "X", "S-Sale within State C-Central Sale or O-Out of India"},
      {"gs", "G", ""},
      {"gs", "", "G-Goods Sale ,S-Service"},
      {"igst_yn", "", ""},
      {"igst_yn", "E", ""},
      {"igst_yn", "X", "Y-yes ,N-No E-Exempted "},
      {"rev_chg", "Y", ""},
      {"rev_chg", "E", "Reverse Charges Applicable Y/N"},
      {"margin_yn", "Q", "Margin Tax Column in Invoice Y or N"},
      {"pre_fix", "E", "Y-yes ,N-No "},
      {"pre_fix", "", ""},
      {"predet", "anything", ""},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(std::string(k.field) + "=" + k.text);
    EXPECT_EQ(sale_type_field_refusal(k.field, k.text).value_or(""), k.message);
  }
  // A new row must pass as it comes. The steps below then spoil one field at a time and mend it
  // before the next, so each message has a single cause.
  table::row ok = new_sale_type();
  EXPECT_EQ(sale_type_save_refusal(ok), std::nullopt);
  ok["SC"] = value("X");
  // For sc the save has its own wording, not that of the field check; for inv_vr the two are the
  // same.
  EXPECT_EQ(sale_type_save_refusal(ok),
            "Enter Sale Within (S)tate or (C)entral or (O)ut of India ");
  ok["SC"] = value("C");
  ok["GS"] = value("");
  EXPECT_EQ(sale_type_save_refusal(ok), "Enter Goods or Service ");
  ok["GS"] = value("S");
  ok["INV_VR"] = value(" ");
  EXPECT_EQ(sale_type_save_refusal(ok), "G,U,O,B");
  ASSERT_EQ(remark_phrases().size(), 3u);
}

// The last two arguments choose the case: true and 0 add a row, false and a record number modify
// that row. The result is the number of the row written.
TEST(sale_type_rules, codes_are_unique_among_gst_types_on_add_and_modify) {
  table::session s{"."};
  table::structure l;
  l.add("sl_code", 'C', 3);
  l.add("sl_name", 'C', 40);
  l.add("vatgst", 'C', 1);
  l.add("tax_rt", 'N', 5, 2);
  table::area& inv = s.create_cursor("invsetup", l);
  inv.append({{"sl_code", value("VTX")}, {"vatgst", value("V")}, {"tax_rt", value(5)}});
  inv.append({{"sl_code", value("GTX")}, {"vatgst", value("G")}});
  inv.append({{"sl_code", value("GTU")}, {"vatgst", value("G")}});

  // GTX already belongs to the GST type in row 2.
  EXPECT_THROW(save_sale_type(inv, {{"sl_code", value("GTX")}}, true, 0), base::failure);
  // VTX is found in row 1, but that row has family V and does not count as a clash. With three
  // rows present, the new one is number 4.
  EXPECT_EQ(save_sale_type(inv, {{"sl_code", value("VTX")}, {"sl_name", value("A")}}, true, 0), 4u)
      << "a code only a VAT-era type has is taken";
  inv.go(4);
  // The family was not among the values given; the save sets it to G itself.
  EXPECT_EQ(base::rtrim(inv.get("vatgst").text()), "G");
  try {
    // Row 3 is GTU, and GTX is the code of row 2, so the change must fail.
    save_sale_type(inv, {{"sl_code", value("GTX")}}, false, 3);
    ADD_FAILURE() << "modify took another type's code";
  } catch (const base::failure& e) {
    EXPECT_STREQ(e.what(), sale_type_exists);
  }
  EXPECT_EQ(save_sale_type(inv, {{"sl_code", value("GTU")}, {"sl_name", value("KEPT")}}, false, 3),
            3u)
      << "its own code is no clash";
  // Only the code is given. The name KEPT from the call before must stay, which the joined text
  // below shows.
  EXPECT_EQ(save_sale_type(inv, {{"sl_code", value("GTN")}}, false, 3), 3u);
  inv.go(3);
  EXPECT_EQ(base::rtrim(inv.get("sl_code").text()) + base::rtrim(inv.get("sl_name").text()),
            "GTNKEPT");
  inv.go(1);
  // Row 1 shared its code with the added type, so a save that wrote by code alone would have
  // changed it.
  EXPECT_EQ(inv.get("tax_rt").number(), base::decimal(5)) << "untouched";
}

}  // namespace
}  // namespace vemo::setup
