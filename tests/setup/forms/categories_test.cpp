// The category pop-ups: where they open, what they write, and Esc.
#include "setup/forms/categories.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include "base/text.h"
#include "platform/forms/choice_list.h"
#include "support/harness.h"
#include "support/modal.h"

namespace vemo::setup {
namespace {

using table::value;
using vemo::testing::when_modal;

// Fixture with a vatsetup cursor of a single row. That row stays current through all the cases, so
// col() reads whatever the last pop-up stored in it.
class categories_form_test : public vemo::testing::harness {
 protected:
  categories_form_test() : harness("vemo_gst_categories") {
    table::structure v;
    v.add("ac_code", 'C', 4);
    v.add("group", 'C', 50);
    v.add("group_code", 'C', 3);
    ses.create_cursor("vatsetup", v).append({{"ac_code", value("0001")}});
  }
  // Trims the trailing blanks, so an emptied column compares equal to "".
  std::string col(const char* c) { return base::rtrim(ses.find("vatsetup")->get(c).text()); }
};

TEST_F(categories_form_test, the_pop_ups_open_on_the_rows_category_and_write_the_choice) {
  struct c {
    bool sale;
    const char* code;
    const char* name;
    const char* title;
    const char* highlighted;
    // From 0 up it is the list row selected before Enter: 16 in the third case has to store GXP.
    int pick;  // -1: Enter on the highlight; -2: Esc
    const char* stored_code;
    const char* stored_name;
  } cases[] = {
      {true, "GNC", "NON GST SUPPLY Central", "GST Sale Category", "NON GST SUPPLY Central", -1,
       "GNC", "NON GST SUPPLY Central"},
      {true, "GXM", "Exempted SUPPLY Within State", "GST Sale Category",
       "Goods Exempted Sale (State)", -1, "GXM", "Goods Exempted Sale (State)"},
      {true, "", "", "GST Sale Category", "Goods T/Free Within State Regd.", 16, "GXP",
       "Export Sale with Pay IGST"},
      {true, "GTR", "Goods Taxable Within State Regd.", "GST Sale Category",
       "Goods Taxable Within State Regd.", -2, "", ""},
      {false, "GXP", "Export Sale with Pay IGST", "GST Purchase Category",
       "Goods T/Free Within State Regd.", -1, "GFR", "Goods T/Free Within State Regd."},
      {false, "PIM", "Import Purchase", "GST Purchase Category", "Import Purchase", 23, "NOT",
       "Not for Return"},
  };
  for (const c& k : cases) {
    SCOPED_TRACE(std::string(k.code) + " " + std::to_string(k.pick));
    // Both columns are rewritten for each case, so a choice stored by the case before cannot
    // influence the next highlight.
    ses.find("vatsetup")->replace({{"group", value(k.name)}, {"group_code", value(k.code)}});
    // The handler must be in place before the call below, which opens the modal list; the columns
    // are read as soon as that call returns.
    when_modal([&](QWidget* w) {
      auto* pop = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(pop);
      EXPECT_EQ(pop->windowTitle(), k.title);
      EXPECT_EQ(pop->list()->currentItem()->text(), k.highlighted);
      if (k.pick >= 0) pop->list()->setCurrentRow(k.pick);
      QTest::keyClick(pop->list(), k.pick == -2 ? Qt::Key_Escape : Qt::Key_Return);
    });
    if (k.sale)
      gsal_gp(prog, ses);
    else
      gpur_gp(prog, ses);
    // Esc does not keep the old values: the GTR case ends with code and name both empty. The GXM
    // case shows that the name is rewritten from the list even when the code stays the same.
    EXPECT_EQ(col("group_code"), k.stored_code);
    EXPECT_EQ(col("group"), k.stored_name);
  }
}

}  // namespace
}  // namespace vemo::setup
