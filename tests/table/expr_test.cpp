/*
 * Checks xBase expressions from source text to result. A text and a row, the test_env, go to
 * expr::compile, which binds the names and fixes the kind and width; eval then reads the row and
 * its value is compared with the expected one. sample() hands out the common row by value, so a
 * test can change settings such as exact_on without touching another test. Further tests cover the
 * rules for comparing text, the compiled widths, the messages raised by compiling and by
 * evaluating, and copies that share one compiled tree.
 */
#include "table/expr.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "../../fuzz/expr_input.h"
#include "expr_test_env.h"

namespace vemo::table {
namespace {

using testing::test_env;

value num(const char* text) { return value(decimal::parse(text)); }

// Three columns carry edge cases: NO_DATE is the empty date, NULLCOL is null, and AM_NAME has
// leading blanks. RATE and NAME are variables and not columns; an expression can reach RATE as
// m.rate or as plain rate.
test_env sample() {
  test_env env;
  env.text("AM_CODE", 4, "A001")
      .text("AM_NAME", 60, "   Ramesh Kumar")
      .text("AM_DC", 1, "D")
      .num("AM_BEAT", 3, 0, "-5")
      .num("VOU_AMT", 12, 2, "1234.50")
      .num("VOU_NO", 6, 0, "123")
      .day("VOU_DATE", date(2024, 4, 5))
      .day("NO_DATE", date())
      .logic("POSTED", true)
      .null_text("NULLCOL", 5)
      .var("RATE", num("2.5"))
      .var("NAME", value("abc"));
  return env;
}

// Compiles anew on every call, so a setting changed in env between two calls counts for both
// compiling and evaluating.
value eval(const std::string& text, const test_env& env) {
  return expr::compile(text, env).eval(env);
}

struct eval_case {
  const char* text;
  value want;
};

void check_all(const std::vector<eval_case>& cases, const test_env& env) {
  for (const eval_case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      EXPECT_EQ(eval(c.text, env), c.want);
    } catch (const table_error& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(expr, literals_and_operators) {
  // The results pin down order and typing. 2 ** 3 + 2 ^ 2 is 8 + 4, as both signs mean power, and
  // 2 ^ 3 ^ 2 is 8 ^ 2 = 64. A number added to a date counts days, so 5 April + 30 is 5 May, but
  // the empty date stays empty. $ does not find an empty text. The last case is true because, with
  // exact off, = compares up to the length of its right side and "20240405" begins with "2024".
  check_all(
      {
          {"12.50", num("12.5")},
          {".5 + 1", num("1.5")},
          {"\"ab\" + 'cd' + [e'f]", value("abcde'f")},
          {"{05/04/2024}", value(date(2024, 4, 5))},
          {"{^2024-04-05}", value(date(2024, 4, 5))},
          {"{}", value(date())},
          {"{  /  /    }", value(date())},
          {".T. .AND. .y.", value(true)},
          {".f. .OR. .N.", value(false)},
          {"1 + 2 * 3", num("7")},
          {"(1 + 2) * 3", num("9")},
          {"10 - 2 - 3", num("5")},
          {"2 ** 3 + 2 ^ 2", num("12")},
          {"2 ^ 3 ^ 2", num("64")},  // left to right
          {"-2 ^ 2", num("4")},      // the sign binds tighter than the power
          {"- - 3 + +1", num("4")},
          {"7 / 2", num("3.5")},
          {"2 ^ -2", num("0.25")},
          {"7 % 3", num("1")},
          {"-7 % 3", num("2")},  // the sign of the divisor
          {"VOU_AMT * 2", num("2469")},
          {"m.rate * 2 + rate", num("7.5")},
          {"'AB  ' + 'C'", value("AB  C")},
          {"'AB  ' - 'C'", value("ABC  ")},  // trailing blanks move to the end
          {"VOU_DATE + 30", value(date(2024, 5, 5))},
          {"30 + VOU_DATE", value(date(2024, 5, 5))},
          {"VOU_DATE - 5", value(date(2024, 3, 31))},
          {"VOU_DATE - {01/04/2024}", num("4")},
          {"NO_DATE + 3", value(date())},
          {"'BC' $ 'ABCD'", value(true)},
          {"'X' $ 'ABCD'", value(false)},
          {"'' $ 'ABCD'", value(false)},
          {".NOT. .T. .OR. .T.", value(true)},
          {".NOT. 1 = 2", value(true)},
          {"!.F. .AND. .T.", value(true)},
          {".T. .OR. .F. .AND. .F.", value(true)},  // .AND. before .OR.
          {"1 != 2 .AND. 1 <> 2 .AND. 1 # 2", value(true)},
          {"1 <= 1 .AND. 2 >= 3", value(false)},
          {"1 < 2 .AND. 2 > 1", value(true)},
          {"NO_DATE < VOU_DATE", value(true)},  // the empty date is lowest
          {"VOU_DATE = {05/04/2024}", value(true)},
          {".F. < .T.", value(true)},
          {"t.am_code + T->AM_DC + t -> am_dc", value("A001DD")},
          {"dtos(vou_date) = '2024'", value(true)},
      },
      sample());
}

TEST(expr, functions) {
  test_env env = sample();
  // The lookup ignores the case of the table name. The 49 expected below is this 42 plus 7 from
  // the environment's own row.
  env.other_recno["ACTMST"] = 42;
  // Some cases pack several results into one number. AT gives 2 for the first b, 5 for the second,
  // times 10, and 0 for a miss: 52. MOD takes the sign of the divisor, so 2 * 10 - 2 is 18. YEAR
  // of the empty date is 0, leaving 2024 + 4 + 5 = 2033. STR(123.456, 5, 2) would need six columns
  // for 123.46 and falls back to 123.5. -12,345 needs seven columns where the picture '99,999'
  // leaves six, hence the stars. ALLT, SUBS, TRAN and REPL are accepted short forms.
  check_all(
      {
          {"DTOS(VOU_DATE)", value("20240405")},
          {"DTOS(NO_DATE)", value("        ")},
          {"DTOC(VOU_DATE)", value("05/04/2024")},
          {"DTOC(NO_DATE)", value("  /  /    ")},
          {"DTOC(VOU_DATE, 1)", value("20240405")},
          {"CTOD('5/4/2024')", value(date(2024, 4, 5))},
          {"CTOD('31/02/2024')", value(date())},
          {"STR(12.5, 10)", value("        13")},
          {"STR(-12.5, 10)", value("       -13")},
          {"STR(2.45, 5, 1)", value("  2.5")},
          {"STR(1234.5)", value("      1235")},
          {"STR(VOU_AMT, 12, 2)", value("     1234.50")},
          {"STR(-0.4, 3)", value("  0")},
          {"STR(123456, 5)", value("*****")},
          {"STR(123.456, 5, 2)", value("123.5")},  // fewer decimals before stars
          {"STR(AM_BEAT, 3)", value(" -5")},
          {"STR(0.5, 3, 2) + STR(-0.5, 4, 2)", value(".50-.50")},
          {"VAL('12.5')", num("12.5")},
          {"VAL('  -45abc')", num("-45")},
          {"VAL('INV/23')", num("0")},
          {"VAL('23/INV')", num("23")},
          {"VAL('')", num("0")},
          {"ALLTRIM('  a b  ')", value("a b")},
          {"TRIM('  a  ') + RTRIM(' b ') + '|'", value("  a b|")},
          {"LTRIM('  a  ') + '|'", value("a  |")},
          {"ALLT(AM_NAME)", value("Ramesh Kumar")},
          {"LEFT('ABCDE', 2) + LEFT('AB', 5) + LEFT('AB', -1)", value("ABAB")},
          {"RIGHT('ABCDE', 2) + RIGHT('AB', 5)", value("DEAB")},
          {"SUBSTR('ABCDE', 2, 3)", value("BCD")},
          {"SUBS('ABCDE', 4)", value("DE")},
          {"LEFT(AM_CODE, 99999999999999999999) + TRAN(1) + REPL('x', 2)", value("A0011xx")},
          {"SUBSTR('ABCDE', 9) + SUBSTR('ABCDE', 2, 0)", value("")},
          {"UPPER('aBc1é')", value("ABC1é")},
          {"LOWER('AbC')", value("abc")},
          {"PADL('ab', 4) + PADR('ab', 4, '*') + PADC('ab', 5, '.')", value("  abab**.ab..")},
          {"PADL(VOU_NO, 8, '0')", value("00000123")},
          {"PADR('abcdef', 3)", value("abc")},
          {"SPACE(3) + '|'", value("   |")},
          {"REPLICATE('ab', 3)", value("ababab")},
          {"LEN(AM_CODE) + LEN('')", num("4")},
          {"AT('b', 'abcabc') + AT('b', 'abcabc', 2) * 10 + AT('x', 'abc')", num("52")},
          {"IIF(AM_DC = 'D', 'Dr', 'Cr')", value("Dr")},
          {"IIF(.F., 1, VOU_AMT)", num("1234.5")},
          {"IIF(POSTED, VOU_DATE, NO_DATE)", value(date(2024, 4, 5))},
          {"EMPTY('   ') .AND. EMPTY(0) .AND. EMPTY(NO_DATE) .AND. EMPTY(.F.)", value(true)},
          {"EMPTY(AM_CODE) .OR. EMPTY(0.01) .OR. EMPTY(VOU_DATE)", value(false)},
          {"DELETED()", value(false)},
          {"RECNO() + RECNO('actmst')", num("49")},
          {"ROUND(2.345, 2)", num("2.35")},
          {"ROUND(-2.5, 0)", num("-3")},
          {"ROUND(1250, -2)", num("1300")},
          {"INT(-3.7) + INT(3.7)", num("0")},
          {"ABS(-2.5)", num("2.5")},
          {"MAX(1, 5, 3) + MIN(4, 2, 8)", num("7")},
          {"MAX('AB', 'ABC') + MIN('b', 'a')", value("ABCa")},
          {"MAX(VOU_DATE, NO_DATE)", value(date(2024, 4, 5))},
          {"MOD(-7, 3) * 10 + MOD(7, -3)", num("18")},
          {"MOD(5.5, 2)", num("1.5")},
          {"YEAR(VOU_DATE) + MONTH(VOU_DATE) + DAY(VOU_DATE) + YEAR(NO_DATE)", num("2033")},
          {"DATE(2024, 2, 29)", value(date(2024, 2, 29))},
          {"DOW(VOU_DATE)", num("6")},  // a Friday
          {"CMONTH(VOU_DATE) + CMONTH(NO_DATE)", value("April")},
          {"TRANSFORM(1234.5, '99,999.99')", value(" 1,234.50")},
          {"TRANSFORM(12.5, '99,999.99')", value("    12.50")},
          {"TRANSFORM(-5, '999')", value(" -5")},
          {"TRANSFORM(-1234.5, '99,999.99')", value("-1,234.50")},
          {"TRANSFORM(-12345, '99,999')", value("******")},  // no room for the sign
          {"TRANSFORM(123456, '999')", value("***")},
          {"TRANSFORM(0, '@Z 999')", value("   ")},
          {"TRANSFORM(5, '@B 999') + '|'", value("5  |")},
          {"TRANSFORM('abc', '@!')", value("ABC")},
          {"TRANSFORM('ab12', '!X-99')", value("Ab-12")},
          {"TRANSFORM(VOU_AMT) + TRANSFORM(VOU_DATE) + TRANSFORM(.T.)",
           value("1234.5005/04/2024.T.")},
          {"NVL(NULLCOL, 'none')", value("none")},
          {"NVL(AM_CODE, 'none')", value("A001")},
          {"ISNULL(NULLCOL) .AND. !ISNULL(AM_CODE)", value(true)},
          {"NULLCOL + '|'", value("     |")},  // null reads as blanks
          {"BETWEEN(5, 1, 10) .AND. !BETWEEN(VOU_DATE, {01/01/2025}, {31/12/2025})", value(true)},
          {"INLIST(AM_DC, 'C', 'D') .AND. !INLIST(2, 1, 3)", value(true)},
          {"STRTRAN('a-b-c', '-', '+') + STRTRAN('a-b', '-')", value("a+b+cab")},
          {"CHR(65) + CHR(ASC('b'))", value("Ab")},
          {"ASC('')", num("0")},
      },
      env);
  EXPECT_EQ(eval("DATE()", env), value(date::today()));
}

TEST(expr, nvl_of_numbers_dates_and_logicals_works_inside_operators_and_functions) {
  // NVL has to keep the kind of its null column at compile time, or the operators around it would
  // report a type mismatch. NVL(DAY,DAY) is null on both sides and acts as the empty date, which
  // adding 1 leaves empty. In the last case AMT is null, so VOU_AMT is written instead, as 1234.5
  // in eight columns.
  test_env env = sample();
  env.null_of("AMT", {value::kind::number, 10, 2})
      .null_of("DAY", {value::kind::date, 8, 0})
      .null_of("OK", {value::kind::logical, 1, 0});
  check_all(
      {
          {"NVL(AMT,1)>0", value(true)},
          {"STR(NVL(AMT,0),10,2)", value("      0.00")},
          {"NVL(DAY,DAY)+1", value(date())},
          {"NVL(DAY,VOU_DATE)+1", value(date(2024, 4, 6))},
          {"NVL(VOU_AMT,0)*2", num("2469")},
          {"NVL(VOU_DATE,NO_DATE)-1", value(date(2024, 4, 4))},
          {"NVL(OK,.T.) .AND. NVL(POSTED,.F.)", value(true)},
          {"DTOS(NVL(DAY,VOU_DATE)) + STR(NVL(AMT,VOU_AMT),8,1)", value("20240405  1234.5")},
      },
      env);
}

// The seeds of the expression fuzz target are sound expressions: each evaluates.
TEST(expr, the_fuzz_seeds_evaluate) {
  const fuzz::expr_row row;
  for (const std::string& text : fuzz::seed_expressions()) {
    SCOPED_TRACE(text);
    // The test is that neither step throws; the values are not compared.
    EXPECT_NO_THROW(expr::compile(text, row).eval(row));
  }
}

// With exact off the right side sets the length compared: "ABC" equals "AB" and also "", while
// "AB" is less than "ABC". With exact on the shorter side counts as padded with blanks, so "ABC  "
// equals "ABC", and "AB" is greater than "AB\x01" because 0x20 lies above 0x01.
TEST(expr, text_comparison_follows_the_exact_setting) {
  struct cmp_case {
    const char* a;
    const char* b;
    bool exact;
    int want;  // sign of text_compare
  };
  for (const cmp_case& c : std::vector<cmp_case>{
           {"ABC", "AB", false, 0},
           {"AB", "ABC", false, -1},
           {"ABC", "", false, 0},
           {"", "", false, 0},
           {"AB", "AB ", false, -1},  // a shorter left never equals with exact off
           {"ABC", "AB ", false, 1},
           {"ABC", "AB", true, 1},
           {"ABC  ", "ABC", true, 0},
           {"ABC", "ABC  ", true, 0},
           {"", "   ", true, 0},
           {"AB", "AB\x01", true, 1},  // blank padding sorts above control bytes
           {"\xC9", "A", true, 1},     // bytes compare unsigned
           {"ABD", "ABCZ", false, 1},
       }) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    int r = text_compare(c.a, c.b, c.exact);
    EXPECT_EQ((r > 0) - (r < 0), c.want);
    // Equality must agree with a comparison result of 0, or = and >= could contradict each other.
    EXPECT_EQ(text_equal(c.a, c.b, c.exact), c.want == 0);
  }

  test_env env = sample();
  // The same rule through the operators. AM_CODE is "A001", so = 'A0' is true and > 'A0' is false,
  // because texts that count as equal are not greater. Swapping the sides changes the answer: 'A0'
  // = AM_CODE is false. == compares the length as well.
  std::vector<std::pair<const char*, bool>> off = {
      {"AM_CODE = 'A0'", true},   {"AM_CODE = ''", true},         {"'A0' = AM_CODE", false},
      {"AM_CODE > 'A0'", false},  {"AM_CODE >= 'A0'", true},      {"'AB' < 'ABC'", true},
      {"AM_CODE != 'A0'", false}, {"AM_CODE == 'A001'", true},    {"'A0' == 'A0 '", false},
      {"AM_CODE == 'A0'", false}, {"AM_NAME = '   Ramesh'", true}};
  for (auto [text, want] : off) EXPECT_EQ(eval(text, env), value(want)) << text;
  env.exact_on = true;
  // With exact on, 'A0' is padded to four characters and no longer equals "A001", which now counts
  // as greater. Trailing blanks on the right still do not matter to =, but they do to ==.
  std::vector<std::pair<const char*, bool>> on = {
      {"AM_CODE = 'A0'", false}, {"AM_CODE = 'A001   '", true}, {"AM_CODE > 'A0'", true},
      {"AM_CODE != 'A0'", true}, {"'A0' == 'A0 '", false},      {"AM_CODE = ''", false}};
  for (auto [text, want] : on) EXPECT_EQ(eval(text, env), value(want)) << text;
}

TEST(expr, text_operators_are_the_one_rule_of_base) {
  // Operands of every length relation, each way round, blanks and an accented byte.
  const char* texts[] = {"", " ", "  ", "AB", "AB ", "ABC", "ab", "\xe9", "\xe9 "};
  // Nine texts on either side under both settings make 162 pairs, with six operators tried on
  // each. The expected values come from base, so the loop proves agreement with it and not the
  // rule itself. The texts are put between single quotes, so none may contain one.
  for (bool on : {false, true}) {
    test_env env;
    env.exact_on = on;
    for (const char* l : texts) {
      for (const char* r : texts) {
        const std::string a = std::string("'") + l + "'", b = std::string("'") + r + "'";
        SCOPED_TRACE(a + " vs " + b + (on ? " exact" : ""));
        EXPECT_EQ(eval(a + " = " + b, env), value(base::equal(l, r, on)));
        EXPECT_EQ(eval(a + " != " + b, env), value(!base::equal(l, r, on)));
        EXPECT_EQ(eval(a + " == " + b, env), value(base::identical(l, r)));
        EXPECT_EQ(eval(a + " $ " + b, env), value(base::contains(l, r)));
        EXPECT_EQ(eval(a + " < " + b, env), value(base::compare(l, r, on) < 0));
        EXPECT_EQ(eval(a + " >= " + b, env), value(base::compare(l, r, on) >= 0));
      }
    }
  }
  // Fixed answers beside the loop, which would still pass if expr and base changed together. Exact
  // on makes = overlook the trailing blank, while == still sees it.
  test_env env;
  EXPECT_EQ(eval("'AB' = 'AB '", env), value(false));
  env.exact_on = true;
  EXPECT_EQ(eval("'AB' = 'AB '", env), value(true));
  EXPECT_EQ(eval("'AB' == 'AB '", env), value(false));
}

TEST(expr, upper_and_lower_follow_the_code_page) {
  test_env env;
  // Five bytes in a column of six, so the result ends in a blank. In the environment's default
  // page 0xe9 has the capital 0xc9, while 0x82 is no letter and stays.
  env.text("AM_NAME", 6, "caf\xe9\x82");
  EXPECT_EQ(eval("UPPER(AM_NAME)", env), value("CAF\xc9\x82 "));
  EXPECT_EQ(eval("LOWER('CAF\xc9')", env), value("caf\xe9"));
  env.cp = base::codepage::cp437;  // 0x82 is e acute here, 0x90 its capital
  // The two bytes change roles with the page: 0xe9 now stays and 0x82 is raised.
  EXPECT_EQ(eval("UPPER(AM_NAME)", env), value("CAF\xe9\x90 "));
  EXPECT_EQ(eval("LOWER('\x90\x8e')", env), value("\x82\x84"));
}

TEST(expr, types_and_widths) {
  struct type_case {
    const char* text;
    value::kind kind;
    int len;
  };
  using k = value::kind;
  test_env env = sample();
  // Text widths are upper bounds worked out from the columns. Joined parts add up, 4 + 60 = 64,
  // and trimming does not lower them. LEFT(AM_CODE, 9) stays at the column's 4; SUBSTR from 58
  // leaves positions 58 to 60, so 3. IIF takes its wider branch, and CMONTH has 9, the length of
  // "September". The picture '@Z 99,999.99' counts without its @Z part. Numbers and dates have 8
  // whatever their column, logicals 1.
  for (const type_case& c : std::vector<type_case>{
           {"AM_CODE", k::text, 4},
           {"AM_CODE + AM_NAME", k::text, 64},
           {"AM_CODE - AM_NAME", k::text, 64},
           {"STR(AM_BEAT, 3) + AM_NAME", k::text, 63},
           {"ALLTRIM(AM_NAME) + AM_CODE", k::text, 64},  // the widest value, so no key is cut
           {"TRIM(AM_NAME) + LTRIM(AM_CODE)", k::text, 64},
           {"DTOS(VOU_DATE) + AM_CODE + STR(VOU_NO, 6)", k::text, 18},
           {"STR(VOU_NO)", k::text, 10},
           {"STR(VOU_AMT, 12, 2)", k::text, 12},
           {"DTOC(VOU_DATE)", k::text, 10},
           {"LEFT(AM_NAME, 4)", k::text, 4},
           {"LEFT(AM_CODE, 9)", k::text, 4},
           {"RIGHT(AM_NAME, 2)", k::text, 2},
           {"SUBSTR(AM_NAME, 3, 5)", k::text, 5},
           {"SUBSTR(AM_NAME, 58)", k::text, 3},
           {"PADL(AM_CODE, 8)", k::text, 8},
           {"PADR(VOU_NO, 5, '0')", k::text, 5},
           {"UPPER(AM_NAME)", k::text, 60},
           {"IIF(POSTED, 'AB', 'ABCD')", k::text, 4},
           {"SPACE(3) + REPLICATE('ab', 3)", k::text, 9},
           {"TRANSFORM(VOU_AMT, '@Z 99,999.99')", k::text, 9},
           {"CMONTH(VOU_DATE)", k::text, 9},
           {"m.name", k::text, 3},
           {"VOU_AMT", k::number, 8},
           {"VAL(AM_CODE) + 1", k::number, 8},
           {"VOU_DATE", k::date, 8},
           {"VOU_DATE + 1", k::date, 8},
           {"AM_DC = 'D'", k::logical, 1},
       }) {
    SCOPED_TRACE(c.text);
    expr e = expr::compile(c.text, env);
    EXPECT_EQ(e.type().kind, c.kind);
    EXPECT_EQ(e.type().len, c.len);
    if (c.kind == k::text) {
      // The text may fall short of the width, as a trimmed name does, but a longer one would not
      // fit a key sized with it.
      EXPECT_LE(static_cast<int>(e.eval(env).text().size()), c.len);
    }
  }
  EXPECT_EQ(expr::compile("VOU_AMT", env).type().dec, 2);
}

TEST(expr, errors_name_the_expression_and_position) {
  test_env env = sample();
  // Positions count from 1 and point at the part to blame: XYZ in AM_CODE+XYZ starts at 9, a type
  // mismatch is reported at the operator, a bad argument at the argument, and a wrong number of
  // arguments at the function name. When something is missing at the end, the position is one past
  // the text, 9 for the eight characters of "(AM_CODE". A text of blanks has no position.
  // Eleven-digit date parts must be refused as dates and not wrap into a valid number.
  for (auto [text, message] : std::vector<std::pair<const char*, const char*>>{
           {"AM_CODE+XYZ", "Variable 'XYZ' not found in expression \"AM_CODE+XYZ\" at position 9"},
           {"t.XYZ", "Variable 't.XYZ' not found in expression \"t.XYZ\" at position 1"},
           {"FOO(1)", "Function 'FOO' not found in expression \"FOO(1)\" at position 1"},
           {"SUB(AM_CODE, 2)",
            "Function 'SUB' not found in expression \"SUB(AM_CODE, 2)\" at position 1"},
           {"AM_CODE+1",
            "Operator/operand type mismatch in expression \"AM_CODE+1\" at position 8"},
           {"AM_CODE = 1",
            "Operator/operand type mismatch in expression \"AM_CODE = 1\" at position 9"},
           {"1 .AND. .T.",
            "Operator/operand type mismatch in expression \"1 .AND. .T.\" at position 3"},
           {"SUBSTR(AM_CODE)",
            "Wrong number of arguments for SUBSTR() in expression \"SUBSTR(AM_CODE)\" at position "
            "1"},
           {"STR(AM_CODE, 3)",
            "Invalid argument for STR() in expression \"STR(AM_CODE, 3)\" at position 5"},
           {"IIF(POSTED, 1, 'a')",
            "Invalid argument for IIF() in expression \"IIF(POSTED, 1, 'a')\" at position 16"},
           {"(AM_CODE", "Missing ) in expression \"(AM_CODE\" at position 9"},
           {"'abc", "Missing closing ' in expression \"'abc\" at position 1"},
           {"1 + {31/02/2024}", "Invalid date in expression \"1 + {31/02/2024}\" at position 5"},
           {"{^11111111111-01-01}",
            "Invalid date in expression \"{^11111111111-01-01}\" at position 1"},
           {"{^2024-01-99999999999}",
            "Invalid date in expression \"{^2024-01-99999999999}\" at position 1"},
           {"1 +", "Missing operand in expression \"1 +\" at position 4"},
           {"AM_CODE AM_NAME", "Syntax error in expression \"AM_CODE AM_NAME\" at position 9"},
           {"AM_CODE ; 1", "Syntax error in expression \"AM_CODE ; 1\" at position 9"},
           {"  ", "Empty expression"},
       }) {
    SCOPED_TRACE(text);
    try {
      expr::compile(text, env);
      ADD_FAILURE() << "compiled";
    } catch (const table_error& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }

  // Failures while evaluating carry the expression too.
  for (auto [text, message] : std::vector<std::pair<const char*, const char*>>{
           {"VOU_AMT / (VOU_NO - 123)",
            "Division by zero in expression \"VOU_AMT / (VOU_NO - 123)\" at position 9"},
           {"MOD(1, 0)", "Division by zero in expression \"MOD(1, 0)\" at position 1"},
           {"CHR(300)", "Invalid argument for CHR() in expression \"CHR(300)\" at position 5"},
           {"DATE(2023, 2, 29)", "Invalid date in expression \"DATE(2023, 2, 29)\" at position 1"},
           {"DATE(4294969320, 4, 5)",
            "Invalid date in expression \"DATE(4294969320, 4, 5)\" at position 1"},
           {"SPACE(99999999)",
            "String is too long to fit in expression \"SPACE(99999999)\" at position 1"},
       }) {
    SCOPED_TRACE(text);
    // Stands outside the try block, so an error raised while compiling fails the test instead of
    // passing for the evaluation error.
    expr e = expr::compile(text, env);
    try {
      e.eval(env);
      ADD_FAILURE() << "evaluated";
    } catch (const table_error& x) {
      EXPECT_STREQ(x.what(), message);
    }
  }
  // A condition needs a logical result, and AM_CODE is text.
  EXPECT_THROW(expr::compile("AM_CODE", env).test(env), table_error);
  // A default-constructed expr holds no expression, and evaluating it must throw as well.
  EXPECT_THROW(expr().eval(env), table_error);
}

TEST(expr, names_are_bound_once_and_copies_share_the_tree) {
  test_env env = sample();
  expr e = expr::compile("DTOS(VOU_DATE) + AM_CODE + STR(VOU_NO, 6) + AM_CODE", env);
  // Binding goes by mention and not by name: AM_CODE occurs twice, so three different names give
  // four binds.
  EXPECT_EQ(env.binds, 4);
  expr copy = e;
  for (int row = 1; row <= 3; ++row) {
    // The copy was compiled before this change and still sees the new number, because values are
    // fetched at each eval.
    env.set("VOU_NO", value(row));
    EXPECT_EQ(copy.eval(env), value("20240405A001     " + std::to_string(row) + "A001"));
  }
  EXPECT_EQ(env.binds, 4);
  // Three rows times four mentions, so AM_CODE is read twice per row and nothing is carried over
  // from one eval to the next.
  EXPECT_EQ(env.gets, 3 * 4);
  EXPECT_EQ(e.text(), "DTOS(VOU_DATE) + AM_CODE + STR(VOU_NO, 6) + AM_CODE");
  EXPECT_TRUE(expr::compile("AM_DC = 'D'", env).test(env));
}

}  // namespace
}  // namespace vemo::table
