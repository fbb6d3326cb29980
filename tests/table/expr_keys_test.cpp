// The index tag keys and FOR conditions of the year folder's tables, as xBase
// expressions over sample rows: the key bytes, their width and the conditions.
#include <gtest/gtest.h>

#include "expr_test_env.h"
#include "table/expr.h"

namespace vemo::table {
namespace {

using testing::pad;
using testing::test_env;

// One tag to check against the row in the environment. len is the compiled width of the key, which
// can exceed the length of want when the expression trims: ALLTRIM(AM_NAME)+ALLTRIM(AM_TIN) gives
// 20 characters in a key of 75. in is read just when cond is set.
struct key_case {
  const char* tag;
  const char* key;
  value want;
  int len;                     // the key width the tag is sized with
  const char* cond = nullptr;  // FOR condition
  bool in = true;              // whether the row passes it
};

// Compares the value, its kind and the compiled width of each key. The condition is tested
// separately, so a case whose row fails it still has its key checked: voutycdd expects "C   42"
// although VOU_CDTYPE is not "D".
void check_keys(const test_env& env, const std::vector<key_case>& cases) {
  for (const key_case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + ": " + c.key);
    // A table_error becomes a failure of this one case, so the remaining cases still run.
    try {
      expr k = expr::compile(c.key, env);
      EXPECT_EQ(k.eval(env), c.want);
      EXPECT_EQ(k.type().kind, c.want.type());
      EXPECT_EQ(k.type().len, c.len);
      if (c.cond) {
        EXPECT_EQ(expr::compile(c.cond, env).test(env), c.in);
      }
    } catch (const table_error& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Takes text, so no floating-point literal stands between the test and the expected decimal.
value num(const char* text) { return value(decimal::parse(text)); }

// Column widths matter here as much as values, because a joined key is as wide as the sum of its
// parts: vtdtypno is 8 for DTOS, 2 for VOU_TYPE and 6 for STR, 16 together. VOU_SPTAG and
// VOU_CLEAON are empty and enter the keys as two and eight blanks.
TEST(expr_keys, voucher_lines) {
  test_env env;
  env.day("VOU_DATE", date(2024, 4, 5))
      .text("VOU_TYPE", 2, "SB")
      .num("VOU_NO", 6, 0, "123")
      .text("VOU_ABC", 1, "A")
      .text("VOU_SR", 1, "X")
      .text("VOU_BNO", 10, "12.5")
      .text("VOU_ACODE", 4, "A001")
      .text("VOU_TCT", 1, "T")
      .text("VOU_SPTAG", 2, "")
      .text("VOU_DESC", 50, "SALE BILL")
      .text("VOU_SCODE", 4, "S001")
      .text("VOU_DC", 1, "D")
      .num("VOU_AMT", 12, 2, "1234.5")
      .text("VOU_TAX", 2, "V5")
      .text("VOU_CDTYPE", 1, "C")
      .num("VOU_CDNUM", 5, 0, "42")
      .num("VOU_RNO", 5, 0, "7")
      .day("VOU_CLEAON", date())
      .text("VOU_SUPP", 4, "P001")
      .num("VOU_JNUM", 6, 0, "555");
  // Text columns enter a key at full width, so the nine characters of the description are followed
  // by 41 blanks.
  const std::string desc = pad("SALE BILL", 50);
  // acdtn is 4 + 8 + 2 + 10 + 2 + 50 + 6 = 82 wide. VAL reads 12.5 from VOU_BNO and STR rounds it
  // to 13 in ten columns, so two blanks of VOU_SPTAG and eight of STR stand before the digits.
  // accldtn has the same shape, but its empty date adds eight more blanks. The bare VOU_JNUM keys
  // as a number of width 8 although its column has six digits. A tag name may repeat with another
  // key, since it serves just the failure message.
  check_keys(
      env,
      {
          {"vtdtypno", "DTOS(VOU_DATE)+VOU_TYPE+STR(VOU_NO,6)", value("20240405SB   123"), 16},
          {"sbillno", "VOU_TYPE+VOU_ABC+VOU_SR+VOU_BNO", value("SBAX12.5      "), 14},
          {"sbillno", "VOU_TYPE+VOU_ABC+VOU_BNO", value("SBA12.5      "), 13},
          {"sales_bill", "VOU_TYPE+STR(VOU_NO,6)+VOU_ABC+VOU_SR", value("SB   123AX"), 10},
          {"sales_bill", "VOU_TYPE+STR(VOU_NO,6)+VOU_ABC", value("SB   123A"), 9},
          {"vtypdtno", "VOU_TYPE+DTOS(VOU_DATE)+STR(VOU_NO,6)", value("SB20240405   123"), 16},
          {"cb_key", "DTOS(VOU_DATE)+VOU_ACODE+VOU_TCT+VOU_TYPE+STR(VOU_NO,6)",
           value("20240405A001TSB   123"), 21},
          {"acdtn",
           "VOU_ACODE+DTOS(VOU_DATE)+VOU_SPTAG+STR(VAL(VOU_BNO),10)+VOU_TYPE+VOU_DESC+STR(VOU_NO,"
           "6)",
           value("A00120240405          13SB" + desc + "   123"), 82},
          {"acdtn1", "VOU_SCODE+DTOS(VOU_DATE)+VOU_TYPE+VOU_SPTAG+STR(VOU_NO,6)",
           value("S00120240405SB     123"), 22},
          {"vdctacdn", "VOU_DC+VOU_TYPE+VOU_ACODE+DTOS(VOU_DATE)+STR(VOU_NO,6)",
           value("DSBA00120240405   123"), 21},
          {"dup_key", "VOU_ACODE+DTOS(VOU_DATE)+STR(VOU_AMT,12,2)",
           value("A00120240405     1234.50"), 24},
          {"taxcode", "VOU_TAX+DTOS(VOU_DATE)+STR(VOU_NO,6)", value("V520240405   123"), 16},
          {"vtcdbno", "VOU_ACODE+VOU_BNO", value("A00112.5      "), 14},
          {"vouno", "DTOS(VOU_DATE)+STR(VOU_NO,6)", value("20240405   123"), 14},
          {"voutycdc", "VOU_CDTYPE+STR(VOU_CDNUM,5)", value("C   42"), 6, "VOU_CDTYPE=\"C\"", true},
          {"voutycdd", "VOU_CDTYPE+STR(VOU_CDNUM,5)", value("C   42"), 6, "VOU_CDTYPE=\"D\"",
           false},
          {"voudesc", "VOU_DESC", value(desc), 50},
          {"vou_rno", "STR(VOU_RNO,5)", value("    7"), 5},
          {"accldtn",
           "VOU_ACODE+DTOS(VOU_CLEAON)+VOU_SPTAG+STR(VAL(VOU_BNO),10)+VOU_TYPE+VOU_DESC+STR(VOU_NO,"
           "6)",
           value("A001                  13SB" + desc + "   123"), 82},
          {"vtsprno", "VOU_SPTAG+STR(VOU_RNO,5)", value("      7"), 7},
          {"supbill", "VOU_SUPP+VOU_TYPE+VOU_ABC+VOU_BNO", value("P001SBA12.5      "), 17},
          {"voujnum", "VOU_JNUM", num("555"), 8},
          // the frozen lines' shorter keys
          {"acdtn", "VOU_ACODE+DTOS(VOU_DATE)+VOU_TYPE+STR(VOU_NO,6)",
           value("A00120240405SB   123"), 20},
          {"acdtn1", "VOU_SCODE+DTOS(VOU_DATE)+VOU_TYPE+STR(VOU_NO,6)",
           value("S00120240405SB   123"), 20},
      });

  // Bill numbers read as their leading digits, rounded to whole numbers.
  expr bn = expr::compile("STR(VAL(VOU_BNO),10)", env);
  // One compiled expression serves the whole list while the column changes. VAL skips leading
  // blanks, takes a sign and stops at the first character that cannot belong to the number, so
  // "23/INV" gives 23 and "INV/23" gives 0. Halves round away from zero: "12.5" becomes 13 and
  // "-12.5" becomes -13. Ten digits fill the width exactly.
  for (auto [bno, key] :
       std::vector<std::pair<const char*, const char*>>{{"", "         0"},
                                                        {"INV/23", "         0"},
                                                        {"23/INV", "        23"},
                                                        {"12.5", "        13"},
                                                        {"-12", "       -12"},
                                                        {"0012", "        12"},
                                                        {"  45", "        45"},
                                                        {"ABC", "         0"},
                                                        {"9999999999", "9999999999"},
                                                        {"007", "         7"},
                                                        {" 1 ", "         1"},
                                                        {"12345678", "  12345678"},
                                                        {"-12.5", "       -13"},
                                                        {"2.49", "         2"}}) {
    env.set("VOU_BNO", value(bno));
    EXPECT_EQ(bn.eval(env), value(key)) << bno;
  }

  // An empty date keys as eight blanks, before every dated line.
  expr vt = expr::compile("DTOS(VOU_DATE)+VOU_TYPE+STR(VOU_NO,6)", env);
  // Taken before VOU_DATE is cleared, as the same compiled expression reads the new value
  // afterwards.
  std::string dated = vt.eval(env).text();
  env.set("VOU_DATE", value(date()));
  EXPECT_EQ(vt.eval(env), value("        SB   123"));
  // A blank (0x20) sorts below the digits (0x30 to 0x39), which puts the undated key first.
  EXPECT_LT(vt.eval(env).text(), dated);
}

// AM_NAME starts with three blanks and AM_TIN has one at either end, so the row tells trimmed keys
// from plain ones: act_name keeps the leading blanks and amnmtin drops them.
TEST(expr_keys, accounts) {
  test_env env;
  env.text("AM_CODE", 4, "0001")
      .text("AM_NAME", 60, "   M/S. R.K. & CO.")
      .text("AM_TYPE", 4, "CAP")
      .text("AM_TOWN", 20, "PUNE")
      .text("AM_BANK", 30, "SBIN0001234")
      .text("AM_TIN", 15, " 27AAA ")
      .num("AM_BEAT", 3, 0, "-5")
      .text("CONS_CODE", 6, "C00001")
      .text("AM_AGCODE", 4, "G001")
      .text("AM_AGNAME", 40, "AGENT ONE")
      .text("VM_TYPE", 2, "JV")
      .num("VM_NO", 6, 0, "9")
      .day("VM_DATE", date(2025, 3, 31));
  const std::string name = pad("   M/S. R.K. & CO.", 60);
  // The width of amnmtin is 60 + 15 = 75, the most its two columns can hold, though this row fills
  // 20. In ambeatnm the sign takes a column of its own, so -5 in three columns has one blank
  // before it.
  check_keys(env,
             {
                 {"short", "LEFT(AM_BANK,4)", value("SBIN"), 4},
                 {"act_code", "AM_CODE", value("0001"), 4},
                 {"act_name", "AM_NAME", value(name), 60},
                 {"act_type", "AM_TYPE+AM_NAME", value("CAP " + name), 64},
                 {"amtamn", "AM_TOWN+AM_NAME", value(pad("PUNE", 20) + name), 80},
                 {"am_type", "AM_TYPE", value("CAP "), 4},
                 {"amnmtin", "ALLTRIM(AM_NAME)+ALLTRIM(AM_TIN)", value("M/S. R.K. & CO.27AAA"), 75},
                 {"ambeatnm", "STR(AM_BEAT,3)+AM_NAME", value(" -5" + name), 63},
                 {"cons_code", "CONS_CODE", value("C00001"), 6},
                 {"amgtnm", "AM_AGCODE+AM_AGNAME", value("G001" + pad("AGENT ONE", 40)), 44},
                 {"vmdtypno", "DTOS(VM_DATE)+VM_TYPE+STR(VM_NO,6)", value("20250331JV     9"), 16},
             });
}

// DTOC writes day, month and year, and the keys compare as text, so rpcdt does not sort by date
// within a party code. Its date part is ten wide with the separators, against eight for DTOS,
// which makes the key 4 + 10 = 14.
TEST(expr_keys, receipts_order_by_day_first) {
  test_env env;
  env.num("REC_NUM", 6, 0, "31")
      .num("REC_NO", 6, 0, "4")
      .num("R_NO", 6, 0, "15")
      .text("R_PCODE", 4, "P001")
      .day("R_DATE", date(2024, 4, 5));
  check_keys(env, {
                      {"recnum", "STR(REC_NUM,6)", value("    31"), 6},
                      {"recno", "STR(REC_NO,6)", value("     4"), 6},
                      {"rno", "STR(R_NO,6)", value("    15"), 6},
                      {"rnodt", "STR(R_NO,6)+DTOC(R_DATE)", value("    1505/04/2024"), 16},
                      {"rpcdt", "R_PCODE+DTOC(R_DATE)", value("P00105/04/2024"), 14},
                  });
  expr k = expr::compile("R_PCODE+DTOC(R_DATE)", env);
  std::string april5 = k.eval(env).text();
  env.set("R_DATE", value(date(2024, 3, 20)));
  std::string march20 = k.eval(env).text();
  env.set("R_DATE", value(date(2023, 4, 6)));
  std::string april6_earlier_year = k.eval(env).text();
  env.set("R_DATE", value(date()));
  std::string empty = k.eval(env).text();
  // An empty date keeps its separators and still keys ahead of the dated rows, because the blank
  // in the first day column sorts below a digit.
  EXPECT_EQ(empty, "P001  /  /    ");
  EXPECT_LT(empty, april5);
  // The keys first differ in the tens of the day, "0" against "2", so 5 April 2024 comes before 20
  // March 2024.
  EXPECT_LT(april5, march20);              // day 05 before day 20
  EXPECT_LT(april5, april6_earlier_year);  // the year counts last
}

// TO_DT and MRT_SR are empty: frmtodt ends in eight blanks, and mrtvrsrnm has one blank for MRT_SR
// before the five columns of its number.
TEST(expr_keys, notes_stock_and_invoices) {
  test_env env;
  env.text("CD_TYPE", 1, "D")
      .num("CD_NUM", 5, 0, "77")
      .day("CD_DATE", date(2024, 12, 1))
      .text("PCODE", 4, "P009")
      .day("FRM_DT", date(2024, 4, 1))
      .day("TO_DT", date())
      .day("COM_VDT", date(2024, 6, 30))
      .text("COM_TYPE", 2, "CM")
      .num("COM_VNO", 6, 0, "1")
      .text("COM_PTYCD", 4, "X001")
      .day("VOU_IDATE", date(2024, 5, 2))
      .text("VOU_INV", 10, "INV-1")
      .text("VOU_ITYPE", 2, "SI")
      .num("VOU_INO", 6, 0, "88")
      .text("VOU_IABC", 1, "B")
      .num("VOU_RATE", 5, 2, "12.5")
      .text("VOU_SUB", 4, "SUB1")
      .num("VOU_BN", 10, 0, "4500")
      .num("MRT_NUM", 6, 0, "301")
      .text("MRT_TYPE", 2, "PU")
      .day("MRT_DATE", date(2024, 8, 9))
      .day("MRT_STKDT", date(2024, 8, 10))
      .text("MRT_ICODE", 6, "IT0001")
      .text("MRT_IO", 1, "I")
      .text("MRT_NART", 10, "GRN")
      .text("MRT_REF", 2, "PB")
      .text("MRT_VR", 2, "V1")
      .text("MRT_SR", 1, "")
      .num("MRT_SRNUM", 5, 0, "12");
  // cd_numd and cd_numc share a key and differ in the condition; CD_TYPE is "D", so the row passes
  // the first and fails the second. The bare CD_DATE keys as a date, not as text. vinabcnort is 1
  // + 10 + 5 = 16 wide: VOU_INV is padded to ten, and 12.5 is written as 12.50, which fills its
  // five columns.
  check_keys(
      env,
      {
          {"cdtynum", "CD_TYPE+STR(CD_NUM,5)", value("D   77"), 6},
          {"cd_num", "STR(CD_NUM,5)", value("   77"), 5},
          {"cd_numd", "CD_NUM", num("77"), 8, "CD_TYPE = \"D\"", true},
          {"cd_numc", "CD_NUM", num("77"), 8, "CD_TYPE = \"C\"", false},
          {"cd_date", "CD_DATE", value(date(2024, 12, 1)), 8},
          {"cdpcdt", "PCODE+DTOS(CD_DATE)", value("P00920241201"), 12},
          {"frmtodt", "DTOS(FRM_DT)+DTOS(TO_DT)", value("20240401        "), 16},
          {"comdtypno", "DTOS(COM_VDT)+COM_TYPE+STR(COM_VNO,6)", value("20240630CM     1"), 16},
          {"comptdt", "COM_PTYCD+DTOS(COM_VDT)", value("X00120240630"), 12},
          {"vindtnum", "DTOS(VOU_IDATE)+VOU_INV", value("20240502INV-1     "), 18},
          {"vindtypno", "DTOS(VOU_IDATE)+VOU_ITYPE+STR(VOU_INO,6)", value("20240502SI    88"), 16},
          {"vinabcnort", "VOU_IABC+VOU_INV+STR(VOU_RATE,5,2)", value("BINV-1     12.50"), 16},
          {"vsubdtbn", "VOU_SUB+DTOS(VOU_IDATE)+STR(VOU_BN,10)", value("SUB120240502      4500"),
           22},
          {"mrtnumtp", "STR(MRT_NUM,6)+MRT_TYPE", value("   301PU"), 8},
          {"mrtdtnotp", "DTOS(MRT_DATE)+STR(MRT_NUM,6)+MRT_TYPE", value("20240809   301PU"), 16},
          {"mrticst", "MRT_ICODE+DTOS(MRT_STKDT)+MRT_IO+MRT_NART",
           value("IT000120240810IGRN       "), 25},
          {"mrrfvrty", "MRT_REF+MRT_VR+MRT_SR+MRT_TYPE", value("PBV1 PU"), 7},
          {"mrtvrsrnm", "MRT_VR+MRT_SR+STR(MRT_SRNUM,5)", value("V1    12"), 8},
      });
  // A shorter number is set to the right and keeps its two decimals, so 5 and 12.5 line up at the
  // decimal point.
  env.set("VOU_RATE", num("5"));
  EXPECT_EQ(expr::compile("STR(VOU_RATE,5,2)", env).eval(env), value(" 5.00"));
}

// IM_NUM and ID_NUM have 5 digits in the first row and 12 in the second, so the two need
// environments of their own. STR without a width gives ten columns for both, which makes idnumdt
// 10 + 8 = 18 either way.
TEST(expr_keys, documents) {
  test_env sale;
  sale.num("IM_NUM", 5, 0, "101")
      .text("IM_VR", 2, "SA")
      .text("IM_SR", 1, "B")
      .num("IM_SRNUM", 5, 0, "7")
      .day("IM_DATE", date(2024, 4, 5))
      .text("IM_CCODE", 4, "C001")
      .text("IM_DOCTYPE", 1, "V")
      .num("ID_NUM", 5, 0, "101")
      .day("ID_DATE", date(2024, 4, 5))
      .text("ID_DOCTYPE", 1, "S")
      .text("ID_ICODE", 6, "IT0001");
  // imvrnum comes in two shapes, 7 wide without IM_SR and 8 wide with it. IM_DOCTYPE is "V", so
  // the row passes the condition of imnum_v and fails that of imnum_e.
  check_keys(
      sale,
      {
          {"imnum", "IM_NUM", num("101"), 8},
          {"imvrnum", "IM_VR+STR(IM_NUM,5)", value("SA  101"), 7},
          {"imvrnum", "IM_VR+IM_SR+STR(IM_NUM,5)", value("SAB  101"), 8},
          {"imnumdt", "STR(IM_NUM,5)+DTOS(IM_DATE)", value("  10120240405"), 13},
          {"imcdedt", "IM_CCODE+DTOS(IM_DATE)", value("C00120240405"), 12},
          {"imvrsrnumd", "DTOS(IM_DATE)+IM_VR+IM_SR+STR(IM_SRNUM,5)", value("20240405SAB    7"),
           16},
          {"idnumdt", "STR(ID_NUM)+DTOS(ID_DATE)", value("       10120240405"), 18},
          {"iddticd", "DTOS(ID_DATE)+ID_ICODE", value("20240405IT0001"), 14, "ID_DOCTYPE = \"S\"",
           true},
          {"idnum_v", "STR(ID_NUM,5)", value("  101"), 5, "ID_DOCTYPE = \"V\"", false},
          {"imnum_v", "STR(IM_NUM,5)+IM_DOCTYPE", value("  101V"), 6, "IM_DOCTYPE = \"V\"", true},
          {"imnum_e", "STR(IM_NUM,5)+IM_DOCTYPE", value("  101V"), 6, "IM_DOCTYPE = \"E\"", false},
      });

  test_env purchase;
  purchase.num("IM_NUM", 12, 0, "123456789012")
      .text("IM_VR", 2, "PR")
      .text("IM_CCODE", 4, "S001")
      .num("ID_NUM", 12, 0, "42")
      .day("ID_DATE", date(2024, 10, 2))
      .text("ID_ICODE", 6, "IT0002")
      .num("ID_MRP", 10, 2, "99.995")
      .num("ID_PUR", 10, 2, "80");
  // ID_MRP holds 99.995, one decimal more than its column declares; STR rounds the half up and the
  // carry adds a digit, giving 100.00. IM_NUM fills its twelve columns, so no blank stands between
  // IM_VR and the number.
  check_keys(purchase,
             {
                 {"imvrnum", "IM_VR+STR(IM_NUM,12)", value("PR123456789012"), 14},
                 {"imccnum", "IM_CCODE+IM_VR+STR(IM_NUM,12)", value("S001PR123456789012"), 18},
                 {"idnumdt", "STR(ID_NUM)+DTOS(ID_DATE)", value("        4220241002"), 18},
                 {"idicmrpr", "ID_ICODE+STR(ID_MRP,10,2)+STR(ID_PUR,10,2)",
                  value("IT0002    100.00     80.00"), 26},
                 {"idicmr", "ID_ICODE+STR(ID_MRP,10,2)", value("IT0002    100.00"), 16},
             });

  test_env other;
  other.day("JD_DATE", date(2024, 1, 15))
      .text("JD_JCODE", 4, "J001")
      .text("JD_ICODE", 6, "IT0003")
      .num("JD_RATE", 10, 2, "-3.5")
      .text("JD_PCODE", 4, "P002")
      .num("BNO", 6, 0, "12")
      .day("BDT", date(2025, 2, 28))
      .num("TM_NUM", 10, 0, "999999")
      .day("TM_DATE", date(2024, 11, 11));
  // jdjcicrtpc has a negative number in its middle: -3.5 becomes five blanks and -3.50, ten
  // columns, and the parts add up to 8 + 4 + 6 + 10 + 4 = 32.
  check_keys(other,
             {
                 {"jdjcicrtpc", "DTOS(JD_DATE)+JD_JCODE+JD_ICODE+STR(JD_RATE,10,2)+JD_PCODE",
                  value("20240115J001IT0003     -3.50P002"), 32},
                 {"bnodt", "STR(BNO,6)+DTOS(BDT)", value("    1220250228"), 14},
                 {"tmnumdt", "STR(TM_NUM,10)+DTOS(TM_DATE)", value("    99999920241111"), 18},
             });
}

// A number too wide for its key width keys as stars, the same for every such number.
TEST(expr_keys, numbers_too_wide_for_the_key) {
  // The sign counts toward the width. 1234567 and -999999 both need seven columns and give six
  // stars, while -99999 fills the six exactly.
  test_env env;
  env.num("VOU_NO", 7, 0, "1234567");
  EXPECT_EQ(expr::compile("STR(VOU_NO,6)", env).eval(env), value("******"));
  env.set("VOU_NO", num("-99999"));
  EXPECT_EQ(expr::compile("STR(VOU_NO,6)", env).eval(env), value("-99999"));
  env.set("VOU_NO", num("-999999"));
  EXPECT_EQ(expr::compile("STR(VOU_NO,6)", env).eval(env), value("******"));
}

}  // namespace
}  // namespace vemo::table
