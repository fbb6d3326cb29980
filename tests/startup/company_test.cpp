/*
 * Tests the adding and changing of companies in a fresh program folder. Most cases go the way of
 * the company form: globals are filled for the mode A or M, copied into a set of fields, altered
 * and handed to save_company, which returns an empty text or the refusal. They then look at both
 * results of a save, the row in the company table and the folder beside it, since a refusal must
 * leave neither. Passwords are checked through the credentials object, which can reveal what is
 * stored in protected form.
 */
#include "startup/company/company.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "data/schema/schema.h"
#include "program_folder.h"
#include "startup/company/selection.h"

namespace vemo::startup {
namespace {

namespace fs = std::filesystem;

// Each test gets its own session and folder from the base class and opens the company table on top
// of them.
class company_test : public testing::program_folder_test {
 protected:
  company_test() { company = &s->use("company"); }

  // Adds a company as the form would, with just the code, name and password differing from the
  // blank globals. Returns the refusal, or an empty text when the company was saved. Its result
  // has to be looked at: a refused add does not fail the test by itself.
  std::string add(const std::string& code, const std::string& name, const std::string& pswd = "") {
    company_globals(ctx, *company, 'A');
    company_fields f = fields_from(ctx);
    f.org_code = code;
    f.org_name = name;
    f.org_efpswd = pswd;
    return save_company(*s, ctx, f, 'A', cred);
  }

  // Points into the session, so it must be fetched again after close_all.
  table::area* company = nullptr;
};

// Code and name are typed in small letters and stored in capitals, and the folder takes the name
// ALPHA as well.
TEST_F(company_test, adding_makes_the_folder_and_the_row) {
  EXPECT_EQ(add("alpha", "Alpha Traders", "efile#1"), "");
  EXPECT_TRUE(fs::is_directory(root / "ALPHA"));
  ASSERT_EQ(company->reccount(), 1u);
  company->go(1);
  EXPECT_EQ(base::rtrim(company->get("org_name").text()), "ALPHA TRADERS");
  EXPECT_EQ(base::rtrim(company->get("org_code").text()), "ALPHA");
  EXPECT_EQ(company->get("org_cc").text(), "0001");
  EXPECT_EQ(company->get("org_pvt").text(), "N");
  EXPECT_EQ(company->get("org_prn").text(), "PRN");
  std::string stored = company->get("org_efpswd").text();
  // The stored text must not contain the typed password, and revealing it must give back the whole
  // of it.
  EXPECT_EQ(stored.find("efile"), std::string::npos);
  EXPECT_EQ(cred.reveal(stored), "efile#1");
}

TEST_F(company_test, folder_names_are_checked_before_anything_is_written) {
  // Needed first: the cases alpha and " ALPHA " are refused because this company exists.
  ASSERT_EQ(add("ALPHA", "A"), "");
  // Device names are refused whatever their case or extension (nul.txt, "AUX .txt"), and COM or
  // LPT also with a superscript digit, the last case. The match is on the whole name: COM, COM10
  // and CONS are ordinary names. ALPH and ALPHA2 merely resemble the existing code and pass.
  struct {
    const char* typed;
    bool refused;
  } cases[] = {{"", true},     {"alpha", true},   {" ALPHA ", true},    {"..", true},
               {".", true},    {"A/B", true},     {"A\\B", true},       {"C:", true},
               {"CON", true},  {"nul.txt", true}, {"COM1", true},       {"lpt9", true},
               {"AB.", true},  {"A*", true},      {"ALPH", false},      {"ALPHA2", false},
               {"COM", false}, {"COM10", false},  {"CONS", false},      {"AUX .txt", true},
               {"COM0", true}, {"CONIN$", true},  {"LPT\xC2\xB9", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(!folder_refusal(*company, c.typed).empty(), c.refused);
  }
  EXPECT_EQ(folder_refusal(*company, ""), "Enter Company Directory Name");
  EXPECT_EQ(folder_refusal(*company, "alpha"), "This Company Directory Already Exist");
  // The same checks must hold on the way through the save, whose wording for an empty code is its
  // own.
  EXPECT_EQ(add("..", "Bad"), "The Directory Name cannot be \".\" or \"..\"");
  EXPECT_EQ(add("", "B"), "Enter Company Directory");
  EXPECT_EQ(add("BETA", ""), "Enter Company Name");
  fs::create_directory(root / "beta");  // a stray folder is not taken over
  EXPECT_NE(add("BETA", "B"), "");
  // ALPHA is still the one row, so none of the refused adds left a row behind.
  EXPECT_EQ(company->reccount(), 1u);
  EXPECT_FALSE(fs::exists(root / ".." / "Bad"));
}

// Changing a company takes the current row as its target, which is why go(1) comes before the
// globals are filled.
TEST_F(company_test, modify_keeps_the_code_and_sets_the_cash_account) {
  ASSERT_EQ(add("ALPHA", "A", "old"), "");
  company->go(1);
  // A value other than 0001, to show that the save sets the cash account back and does not simply
  // leave it alone.
  company->replace("org_cc", "0099");
  company_globals(ctx, *company, 'M');
  EXPECT_EQ(ctx.doc.ch, "M");
  company_fields f = fields_from(ctx);
  EXPECT_TRUE(f.org_efpswd.empty());  // never handed to the form
  // The typed code is ignored in a change, as the row and its folder belong together: ALPHA must
  // still stand afterwards.
  f.org_code = "OTHER";
  f.org_name = "Alpha Two";
  f.org_stk = "y";
  ctx.company.org_dlno = "DL-1";  // as compinfo leaves it
  EXPECT_EQ(save_company(*s, ctx, f, 'M', cred), "");
  company->go(1);
  EXPECT_EQ(base::rtrim(company->get("org_code").text()), "ALPHA");
  EXPECT_EQ(base::rtrim(company->get("org_name").text()), "ALPHA TWO");
  EXPECT_EQ(company->get("org_cc").text(), "0001");
  EXPECT_EQ(company->get("org_stk").text(), "Y");
  EXPECT_EQ(base::rtrim(company->get("org_dlno").text()), "DL-1");
  EXPECT_EQ(cred.reveal(company->get("org_efpswd").text()), "old");  // kept when not typed
  // Blank passes as well as Y or N; another letter is refused.
  EXPECT_EQ(stock_refusal("x"), "Inventory Control Y or N");
  EXPECT_EQ(stock_refusal(" "), "");
}

// Columns are matched without regard to case or outer blanks, as ORG_ADD1 and " org_code " show.
// Columns that the form does not edit, and an empty name, give a null pointer, which a caller must
// expect.
TEST_F(company_test, the_form_finds_each_of_its_fields_by_column) {
  company_fields f;
  const std::pair<const char*, std::string*> cases[] = {{"org_name", &f.org_name},
                                                        {"ORG_ADD1", &f.org_add1},
                                                        {"org_add2", &f.org_add2},
                                                        {"org_add3", &f.org_add3},
                                                        {"org_state", &f.org_state},
                                                        {"org_pin", &f.org_pin},
                                                        {"org_ph1", &f.org_ph1},
                                                        {"org_ph2", &f.org_ph2},
                                                        {"org_ph3", &f.org_ph3},
                                                        {"org_place", &f.org_place},
                                                        {"org_distt", &f.org_distt},
                                                        {"org_tin", &f.org_tin},
                                                        {"org_auth", &f.org_auth},
                                                        {"org_status", &f.org_status},
                                                        {"org_range", &f.org_range},
                                                        {"org_pan", &f.org_pan},
                                                        {"org_tan", &f.org_tan},
                                                        {"org_sertax", &f.org_sertax},
                                                        {" org_code ", &f.org_code},
                                                        {"org_stk", &f.org_stk},
                                                        {"org_gstin", &f.org_gstin},
                                                        {"org_efpswd", &f.org_efpswd},
                                                        {"org_cc", nullptr},
                                                        {"org_dlno", nullptr},
                                                        {"", nullptr}};
  // Compares addresses, not texts: all members are empty here, so equal contents would prove
  // nothing.
  for (const auto& [col, member] : cases) EXPECT_EQ(company_field(f, col), member) << col;
}

TEST_F(company_test, clear_passwords_of_earlier_rows_are_protected) {
  // The column is about to be changed, so the table must not be open; the pointer held by the
  // fixture is renewed below.
  s->close_all();  // an earlier program's narrow column
  // Goes from protected_width, the one width it acts on, down to 15, and the next check makes sure
  // that it did.
  data::widen(*s, "company", {"org_efpswd", 'C', 15}, data::widen_when::exactly,
              data::protected_width);
  ASSERT_EQ(data::width_of(*s, "company", "org_efpswd"), 15);
  company = &s->use("company");
  // Appended straight to the table, past save_company, so the password is stored in the clear.
  company->append({{"org_code", "OLD"}, {"org_name", "OLD CO"}, {"org_efpswd", "plain"}});
  EXPECT_NE(add("NARROW", "N", "p1"), "");  // refused, never cut
  EXPECT_EQ(company->reccount(), 1u);
  EXPECT_FALSE(fs::exists(root / "NARROW"));
  // Closed again before the conversion, which has to change the column as well as the rows: the
  // add of NEW after it succeeds where NARROW failed.
  s->close_all();
  EXPECT_EQ(protect_clear_passwords(*s, cred), 1);
  company = &s->select("company");
  ASSERT_EQ(add("NEW", "N", "p2"), "");
  // A second run finds nothing to do. Both the converted row and the one saved since are already
  // protected and must not be protected twice.
  EXPECT_EQ(protect_clear_passwords(*s, cred), 0);
  company->go(1);
  EXPECT_TRUE(platform::credentials::is_protected(company->get("org_efpswd").text()));
  EXPECT_EQ(cred.reveal(company->get("org_efpswd").text()), "plain");
}

}  // namespace
}  // namespace vemo::startup
