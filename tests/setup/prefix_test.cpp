// Prefix formulas: what stored formulas give, and what they may not call.
#include "setup/prefix.h"

#include <gtest/gtest.h>

#include "table/session.h"

namespace vemo::setup {
namespace {

using table::value;

// Two bills alike in all but the date, 31/03/2019 in row 1 and 01/04/2019 in row 2. Any difference
// between the two results of a formula therefore comes from its use of the date.
class prefix_test : public ::testing::Test {
 protected:
  prefix_test() {
    table::structure h;
    h.add("im_vr", 'C', 1);
    h.add("im_sr", 'C', 1);
    h.add("im_num", 'N', 5);
    h.add("im_date", 'D', 8);
    table::area& b = s.create_cursor("billmst", h);
    b.append({{"im_vr", value("G")},
              {"im_sr", value("A")},
              {"im_num", value(12)},
              {"im_date", value(*base::date::parse_dmy("31/03/2019"))}});
    b.append({{"im_vr", value("G")},
              {"im_sr", value("A")},
              {"im_num", value(12)},
              {"im_date", value(*base::date::parse_dmy("01/04/2019"))}});
  }
  // Compiles the formula against the layout of billmst and evaluates it on the given row. The year
  // is handed in at compile time, and the last argument names the owner in error messages.
  std::string printed(const std::string& f, uint32_t row) {
    table::area& b = *s.find("billmst");
    b.go(row);
    return prefix_formula::compile(f, b, "2019-20", "Sale Type GTX").eval(b);
  }
  table::session s{"."};
};

TEST_F(prefix_test, stored_formulas_give_the_printed_numbers) {
  // Numbers change their form on 1 April 2019. Row 1 fails the comparison and gives G and 12, thus
  // G12; row 2 passes it and gives G, A, 12, a slash and the year, thus GA12/2019-20.
  const char* year_split =
      "IIF(im_date>=CTOD(\"01/04/2019\"),im_vr+im_sr+ALLTRIM(STR(im_num,5))+\"/\"+org_fy,"
      "im_vr+ALLTRIM(STR(im_num)))";
  // The cases also fix the accepted spellings: either quote or square brackets around text, a dot
  // or an arrow after the table name, m. before org_fy, and function names in small letters. STR
  // pads on the left, so 12 in width 4 keeps two blanks unless it is trimmed.
  struct c {
    const char* formula;
    const char* before;  // dated 31/03/2019
    const char* after;   // dated 01/04/2019
  } cases[] = {
      {year_split, "G12", "GA12/2019-20"},
      {"  billmst.im_vr+'-'+LTRIM(STR(billmst.im_num,6))  ", "G-12", "G-12"},
      {"[INV/]+TRIM(m.org_fy)+\"/\"+ALLTRIM(STR(im_num))", "INV/2019-20/12", "INV/2019-20/12"},
      {"billmst->im_sr+DTOC(im_date)", "A31/03/2019", "A01/04/2019"},
      {"iif(dtoc(im_date)=\"01/04/2019\",\"NEW\",\"OLD\")", "OLD", "NEW"},
      {"STR(im_num,4)", "  12", "  12"},
      {"", "", ""},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.formula);
    EXPECT_EQ(printed(k.formula, 1), k.before);
    EXPECT_EQ(printed(k.formula, 2), k.after);
  }
}

// No case gets as far as eval: the refusal must come from compile, before any bill is read. Names
// in the reasons are in capitals however the formula spells them.
TEST_F(prefix_test, formulas_outside_the_list_are_refused_when_compiled) {
  // The reason is given without the owner, which the comparison below puts in front. A minus sign
  // between names is an operator and refused, although the same sign inside quotes is plain text.
  struct c {
    const char* formula;
    const char* reason;
  } cases[] = {
      {"UPPER(im_vr)", "Function not allowed: UPPER"},
      {"FILE(\"x\")+im_vr", "Function not allowed: FILE"},
      {"&cmd", "Macro not allowed"},
      {"im_vr+&cmd", "Macro not allowed"},
      {"im_vr-im_sr", "Operator not allowed: -"},
      {"STR(im_num*2)", "Operator not allowed: *"},
      {"IIF(im_vr=\"G\" .and. im_sr=\"A\",\"X\",\"Y\")", "Operator not allowed: .AND."},
      {"IIF(.T.,\"X\",\"Y\")", "Operator not allowed: .T."},
      {"DTOC({01/04/2019})", "Date literal not allowed"},
      {"im_vr $ \"GU\"", "Operator not allowed: $"},
      {"org_code+im_vr", "Name not allowed: ORG_CODE"},
      {"vou_trn.vou_type", "Name not allowed: VOU_TRN.VOU_TYPE"},
      {"billmst.im_vr+x.org_fy", "Name not allowed: X.ORG_FY"},
      {"billmst.UPPER(im_vr)", "Function not allowed: BILLMST.UPPER"},
      {"\"A", "Missing closing \""},
  };
  table::area& b = *s.find("billmst");
  for (const c& k : cases) {
    SCOPED_TRACE(k.formula);
    try {
      prefix_formula::compile(k.formula, b, "2019-20", "Sale Type GTX");
      ADD_FAILURE() << "compiled";
    } catch (const prefix_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Sale Type GTX: ") + k.reason);
    }
  }
  // What the engine refuses names the owner too.
  for (const char* f : {"im_num+\"A\"", "STR(im_vr)", "im_vr=\"G\"", "IIF(im_vr,1)"}) {
    SCOPED_TRACE(f);
    try {
      prefix_formula::compile(f, b, "2019-20", "Sale Type GTX");
      ADD_FAILURE() << "compiled";
    } catch (const prefix_error& e) {
      // The rest of the wording belongs to the engine, so the start alone is compared: rfind with
      // position 0 can match nowhere but at the beginning.
      EXPECT_EQ(std::string(e.what()).rfind("Sale Type GTX: ", 0), 0u) << e.what();
    }
  }
}

// The number depends on the current row of both tables, the sale type and the bill. It is empty
// when pre_fix is N or the formula is blank.
TEST_F(prefix_test, the_printed_number_of_a_sale_type) {
  table::structure t;
  t.add("sl_code", 'C', 3);
  t.add("pre_fix", 'C', 1);
  t.add("predet", 'C', 120);
  table::area& inv = s.create_cursor("invsetup", t);
  table::area& b = *s.find("billmst");
  // The bill of 01/04/2019 stays current for all cases.
  b.go(2);
  // The last case gives a text of 63 characters, of which the first 60 are kept: the final G12
  // falls away.
  struct c {
    const char* pre_fix;
    const char* predet;
    const char* number;
  } cases[] = {
      {"Y", "im_vr+im_sr+ALLTRIM(STR(im_num))+\"/\"+org_fy", "GA12/2019-20"},
      {"N", "im_vr+im_sr", ""},
      {"Y", "   ", ""},
      {"Y", "\"A123456789B123456789C123456789D123456789E123456789F123456789G12\"",
       "A123456789B123456789C123456789D123456789E123456789F123456789"},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(k.predet);
    // Each case adds a row, which becomes the current one and so the one that the next call reads.
    inv.append(
        {{"sl_code", value("GTX")}, {"pre_fix", value(k.pre_fix)}, {"predet", value(k.predet)}});
    EXPECT_EQ(printed_number(inv, b, "2019-20"), k.number);
  }
  // A different code from the rows above, to show that the owner in the message is taken from the
  // current row.
  inv.append({{"sl_code", value("GTU")}, {"pre_fix", value("Y")}, {"predet", value("SYS(0)")}});
  // The inner catch checks the text and throws again, since EXPECT_THROW has to see the exception
  // itself.
  EXPECT_THROW(
      {
        try {
          printed_number(inv, b, "2019-20");
        } catch (const prefix_error& e) {
          EXPECT_STREQ(e.what(), "Sale Type GTU: Function not allowed: SYS");
          throw;
        }
      },
      prefix_error);
}

}  // namespace
}  // namespace vemo::setup
