// The back side of an iron-and-steel bill: the 28 columns added on the first
// opening and refused while another user has the bills open; the dialog's
// cases ("0" for the company's block, "=V125" copying four blocks and "V125"
// nothing, "Print Copies" 0 and 2, the preview, Close saving nothing, a bill
// not found, a series in use).
#include <QLineEdit>
#include <QPushButton>

#include "../../gst/print_year.h"
#include "support/harness.h"
#include "ui_backinv.h"
#include "vat/billtools/backinv.h"
#include "vat/billtools/forms/backinv.h"

namespace vemo::testing {
namespace {

using vat::billtools::backinv;
using vat::billtools::backinv_columns;

// Checks the column-adding routine and the dialog against a billmst holding bills 125 and 126 in
// the blank series and 127 in series A. The output callbacks replace printer and preview: one
// counts prints, the other keeps the previewed text. Tests open the dialog through a helper that
// adds the columns first, act on its boxes, and read the result back from the table.
class backinv_test : public harness {
 protected:
  backinv_test() : harness("vemo_backinv") {
    y.ctx.company.org_name = "SHREE STEELS";
    y.ctx.company.org_place = "LUDHIANA";
    y.ctx.company.org_tin = "03123456789";
    y.ctx.company.org_items = "IRON RODS";
    // Copied only after the company fields are set, because later changes to y.ctx would not
    // follow into this copy.
    ctx = y.ctx;
    ctx.doc.vr = "V";
    platform::set_installed_layouts(VEMO_SOURCE_DIR "/layouts");
    // The append order matters: the dialog cases reach bill 125 as record 1 and bill 126 as record
    // 2. Tax 40 and schg_amt 2 are kept apart so that their sum, 42, can be told from the tax
    // alone.
    table::area& bm = data::open(*y.s, "billmst");
    for (const auto& [kind, num, sr] :
         {std::tuple{"V", 125, " "}, std::tuple{"V", 126, " "}, std::tuple{"V", 127, "A"}})
      bm.append({{"im_vr", value(kind)},
                 {"im_sr", value(sr)},
                 {"im_num", value(num)},
                 {"im_date", value(base::date(2024, 4, 5))},
                 {"im_taxamt", value(dec("40"))},
                 {"schg_amt", value(dec("2"))}});
    // Each preview becomes one string holding the texts at index 0, so the vector's size is the
    // number of previews.
    out.preview = [this](const platform::report_document& d, const std::string&) {
      std::string all;
      for (const auto& t : d.texts(0)) all += t + "\n";
      previews.push_back(all);
    };
    // Called once per copy, so two copies show as printed == 2. The ask flag must be false.
    out.print = [this](const platform::report_document&, bool ask) {
      EXPECT_FALSE(ask);
      ++printed;
    };
  }
  static void type(QLineEdit* e, const QString& t) {
    e->setFocus();
    // Selecting first makes the typed text replace the old; otherwise "2" typed after "0" in the
    // copies box would be added to it.
    e->selectAll();
    QTest::keyClicks(e, t);
  }
  // A column of bill `num` of kind V.
  std::string stored(long num, const char* col) {
    table::area& a = y.s->select("billmst");
    for (uint32_t r = 1; r <= a.reccount(); ++r) {
      // Record numbers start at 1. The first row with this im_num wins whatever its series, so the
      // bill numbers in the fixture must stay distinct.
      a.go(r);
      if (a.number("im_num") != base::decimal(static_cast<long long>(num))) continue;
      // Numbers are normalized and text is trimmed on the right, so expected values can be written
      // as "40" or "JAIPUR" without scale or padding.
      return a.get(col).type() == value::kind::number ? a.number(col).normalized().str()
                                                      : base::rtrim(a.text(col));
    }
    // Differs from the empty string, so a missing bill cannot pass for an empty column.
    return "?";
  }
  // The caller owns the returned form and deletes it.
  backinv* open(long num, const std::string& series = " ") {
    backinv_columns(*y.s);
    auto* f = new backinv(prog, *y.s, out, {"V", num, series});
    show(*f);
    return f;
  }

  print_year y{"vemo_backinv_year"};
  gst::print_outputs out;
  std::vector<std::string> previews;
  int printed = 0;
};

TEST_F(backinv_test, the_columns_are_added_once_and_refused_while_the_bills_are_in_use) {
  {
    // The second session lives only in this block, so its hold on billmst ends before the call
    // below that must succeed.
    table::session other(y.program.string());
    other.set_path("ABC\\2024\\");
    data::open(other, "billmst");
    try {
      backinv_columns(*y.s);
      ADD_FAILURE() << "not refused";
    } catch (const base::failure& e) {
      EXPECT_EQ(std::string(e.what()), vat::billtools::backinv_in_use);
    }
  }
  // A negative index means the column is absent: the refused call added no imp_name.
  EXPECT_LT(data::open(*y.s, "billmst").column("imp_name"), 0);
  backinv_columns(*y.s);
  table::area& bm = data::open(*y.s, "billmst");
  for (const char* p : vat::billtools::backinv_prefixes)
    for (const char* c : {"name", "town", "tin", "comdty", "wgt", "inv", "tax"})
      EXPECT_GE(bm.column(std::string(p) + c), 0) << p << c;
  EXPECT_EQ(bm.layout()[static_cast<size_t>(bm.column("imp_wgt"))].type, 'N');
  EXPECT_EQ(stored(125, "im_taxamt"), "40");  // the rows are kept
  backinv_columns(*y.s);                      // a second opening changes nothing
}

TEST_F(backinv_test, the_dialog_cases) {
  // Cases that leave out the last two counts expect no print and no preview.
  struct dialog_case {
    const char* name;
    long num;
    std::function<void(backinv&)> act;
    std::vector<std::pair<std::string, std::string>> stored;  // column of bill 125 -> value
    int printed = 0, previews = 0;
  };
  // Bill 126 carries the blocks to copy.
  backinv_columns(*y.s);
  {
    table::area& bm = data::open(*y.s, "billmst");
    bm.go(2);
    bm.replace({{"imp_name", value("TATA STEEL")}, {"fst_name", value("KAPOOR IRON")},
                {"snd_town", value("AMRITSAR")}, {"thd_tax", value(dec("12.5"))}});
  }
  const std::vector<dialog_case> cases = {
      {"0 in the first taxable person's name: the company's block of V-125",
       125,
       [](backinv& f) {
         type(f.ui().fst_name, "0");
         // Typing alone does not run the look-up, so the handler for leaving a name box is called
         // directly: 1 goes with fst_name, 0 with imp_name.
         f.name_left(1);
         f.ui().savepreview->click();
       },
       {{"fst_name", "SHREE STEELS"}, {"fst_town", "LUDHIANA"}, {"fst_tin", "03123456789"},
        {"fst_comdty", "IRON RODS"}, {"fst_inv", "V-125"}, {"fst_tax", "42"}},
       0,
       1},
      {"=V126 copies the four blocks",
       125,
       [](backinv& f) {
         type(f.ui().imp_name, "=V126");
         f.name_left(0);
         // Checked before saving, to show that the copied name has already replaced "=V126" in the
         // box.
         EXPECT_EQ(f.ui().imp_name->text(), "TATA STEEL");
         f.ui().saveprint->click();
       },
       {{"imp_name", "TATA STEEL"}, {"fst_name", "KAPOOR IRON"}, {"snd_town", "AMRITSAR"},
        {"thd_tax", "12.5"}},
       1},
      {"V126 without = copies nothing and is stored as the name",
       125,
       [](backinv& f) {
         type(f.ui().imp_name, "V126");
         f.name_left(0);
         f.ui().saveprint->click();
       },
       {{"imp_name", "V126"}, {"fst_name", ""}},
       1},
      {"Print Copies 0 saves and prints nothing; 2 prints two",
       125,
       [](backinv& f) {
         type(f.ui().imp_town, "JAIPUR");
         type(f.ui().copies, "0");
         // The first click prints nothing and leaves the dialog usable, so the total of 2 comes
         // from the second click alone.
         f.ui().saveprint->click();
         type(f.ui().copies, "2");
         f.ui().saveprint->click();
       },
       {{"imp_town", "JAIPUR"}},
       2},
      {"Close saves nothing",
       125,
       [](backinv& f) {
         type(f.ui().imp_town, "JAIPUR");
         f.ui().close->click();
       },
       {{"imp_town", ""}}},
      {"a bill not found: empty boxes, nothing stored anywhere",
       999,
       [this](backinv& f) {
         // The alert was raised while the dialog was being opened, before this action runs.
         EXPECT_EQ(msg.alerts().back(), "Invoice Not Found| ");
         EXPECT_EQ(f.ui().imp_name->text(), "");
         type(f.ui().imp_town, "JAIPUR");
         f.ui().saveprint->click();
       },
       {{"imp_town", ""}}},
  };
  for (const dialog_case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // All cases share bill 125, so the columns they leave filled are cleared here. Without this,
      // the "JAIPUR" stored by the copies case would fail the Close case, which expects an empty
      // imp_town. A new case that expects an empty column must have that column in this list.
      table::area& bm = data::open(*y.s, "billmst");
      bm.go(1);
      bm.replace({{"imp_name", value("")}, {"imp_town", value("")}, {"fst_name", value("")},
                  {"snd_town", value("")}, {"thd_tax", value(dec("0"))}});
    }
    printed = 0;
    previews.clear();
    backinv* f = open(c.num);
    c.act(*f);
    for (const auto& [col, v] : c.stored) EXPECT_EQ(stored(125, col.c_str()), v) << col;
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(previews.size(), static_cast<size_t>(c.previews));
    delete f;
  }
  EXPECT_EQ(stored(126, "imp_town"), "");  // no case wrote into the bill copied from
}

TEST_F(backinv_test, a_series_in_use_is_sought_with_the_bill) {
  {
    table::area& ps = data::open(*y.s, "printset");
    ps.go_top();
    // replace needs a current record, so an empty printset first gets a blank row.
    if (ps.eof()) ps.append_blank();
    ps.replace("mul_sr", value("Y"));
  }
  {
    backinv* f = open(127, "A");
    EXPECT_TRUE(msg.alerts().empty());
    type(f->ui().imp_name, "STEEL CO");
    f->ui().savepreview->click();
    delete f;
  }
  EXPECT_EQ(stored(127, "imp_name"), "STEEL CO");
  EXPECT_EQ(previews.size(), 1u);
  EXPECT_NE(previews[0].find("STEEL CO"), std::string::npos) << previews[0];
  // The same number under the blank series must not find the bill stored under A.
  backinv* f = open(127, " ");
  EXPECT_EQ(msg.alerts().back(), "Invoice Not Found| ");
  delete f;
}

}  // namespace
}  // namespace vemo::testing
