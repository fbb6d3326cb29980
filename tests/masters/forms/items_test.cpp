/*
 * Tests the item master together with the lists and windows it opens: an item is added from the
 * pick list, copied, printed and deleted, and the item table is read afterwards. Form, list and
 * test work on one shared table area, so its current row and index order carry the result from one
 * to the next. Windows are modal: the handler for the next one and the answers to messages are
 * queued before the call that needs them, and handlers nest when one window opens another. The
 * Min.Level test builds its own table and uses a second process as the other user.
 */
#include "masters/forms/items.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../item_fixture.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/forms/itemlst.h"
#include "common/forms/register.h"
#include "common/itemsearch.h"
#include "data/open.h"
#include "masters/forms/itemcopy.h"
#include "masters/forms/pesti.h"
#include "masters/forms/register.h"
#include "platform/forms/choice_list.h"
#include "platform/report_layout.h"
#include "support/harness.h"
#include "support/pick_keys.h"
#include "support/services.h"
#include "table/format/dbf.h"
#include "table/format/file.h"
#include "ui_itemcopy.h"
#include "ui_itemlst.h"
#include "ui_items.h"
#include "ui_pesti.h"

namespace vemo::masters {
namespace {

using table::value;
using vemo::testing::when_modal;

std::string text(const table::area& a, const char* c) { return base::rtrim(a.get(c).text()); }

class items_test : public vemo::testing::harness, public vemo::testing::with_services {
 protected:
  items_test() : with_services(ses), it(vemo::testing::make_items(ses)) {
    vemo::testing::make_item_tables(ses);
    // The placeholder row of the item lists. Its name begins with a small letter, which sorts
    // after the capitals, so by name it is the last row, not the first.
    vemo::testing::add_item(it, "0001", "a.<<CREATE NEW ITEMS>>", {{"showstk", value("")}});
    vemo::testing::add_item(it, "0002", "SOAP LUX",
                            {{"item_short", value("LUX")},
                             {"item_grpcd", value("0001")},
                             {"item_grpnm", value("TOILETRIES")},
                             {"item_unit", value("PCS")},
                             {"item_rate", value(base::decimal(30))},
                             {"item_oqty", value(base::decimal(40))},
                             {"hsn", value("3401")},
                             {"sgst", value(base::decimal(9))},
                             {"cgst", value(base::decimal(9))},
                             {"igst", value(base::decimal(18))}});
    // The highest code, so the next new item is 0013; the stock of -2 is what the list has to show
    // in red.
    vemo::testing::add_item(it, "0012", "MUSTARD OIL", {{"item_cls", value(base::decimal(-2))}});
    ses.select("items");
    it.go_top();
    ctx.user.org_mas = "Y";
    ctx.company.org_stk = "Y";
    // R searches inside the text, S from its beginning.
    ctx.year.srch_item = "R";
    ctx.year.org_fdt = base::date(2025, 4, 1);
    common::register_names(prog, sv);
    register_names(prog, sv);
  }
  void set_alpha(const char* a) { ses.find("printset")->replace("item_alpha", value(a)); }
  // The next modal choice list takes the row for which `pick` holds.
  static void choose_when(std::function<bool(const QString&)> pick) {
    when_modal([pick](QWidget* w) {
      auto* l = qobject_cast<platform::choice_list*>(w);
      ASSERT_TRUE(l);
      // Rows are tried to the end, so of several matches the last is taken; with no match the
      // current row stays and is taken.
      for (int i = 0; i < l->list()->count(); ++i)
        if (pick(l->list()->item(i)->text())) l->list()->setCurrentRow(i);
      l->take();
    });
  }
  table::area& it;
};

TEST_F(items_test, an_item_created_from_the_list_placeholder_is_found_again) {
  // No item matches ZZZ, so the list shows the placeholder alone, and Enter on it opens the item
  // form.
  common::itemlst list(prog, ses, "ZZZ");
  show(list);
  ASSERT_TRUE(list.list().on_placeholder());
  EXPECT_EQ(list.list().rows().size(), 1u);
  when_modal([&](QWidget* w) {
    auto* f = qobject_cast<items*>(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "ITEM MASTER");
    f->add();
    EXPECT_EQ(f->ui().code->text(), "0013");
    EXPECT_EQ(f->ui().packrate->text(), "N");
    EXPECT_EQ(f->ui().showstk->text(), "Y");
    EXPECT_EQ(f->ui().rate1->text(), "");
    QTest::keyClicks(f->ui().itemname, "new soap");
    EXPECT_EQ(f->ui().itemname->text(), "NEW SOAP") << "capitals as typed";
    EXPECT_TRUE(f->name_left(Qt::Key_Return));
    f->ui().short1->setText("NSP");
    // unit_left opens the unit list while the unit is empty; the row begins with the three-letter
    // unit.
    choose_when([](const QString& t) { return t.startsWith("KGS"); });
    f->unit_left();
    EXPECT_EQ(f->ui().unit->text(), "KGS");
    f->ui().rate1->setText("12.5");
    f->ui().oqty->setText("10");
    f->ui().purrate->setText("2.5");
    f->purrate_left();
    EXPECT_EQ(f->ui().opval->text(), "25.00");
    // A leading "=" searches the HSN list by name; the row chosen puts its code 3401 in the field.
    f->ui().hsn->setText("=soap");
    choose_when([](const QString& t) { return t.startsWith("Soap"); });
    f->hsn_left();
    EXPECT_EQ(f->ui().hsn->text(), "3401");
    // The SGST typed is copied to CGST and doubled for IGST: 2.5 gives 2.5 and 5.0. The osgst
    // field works the same way, 9 giving 18.
    QTest::keyClicks(f->ui().sgst, "2.5");
    EXPECT_EQ(f->ui().cgst->text(), "2.5");
    EXPECT_EQ(f->ui().igst->text(), "5.0");
    QTest::keyClicks(f->ui().osgst, "9");
    EXPECT_EQ(f->ui().oigst->text(), "18");
    // IGST may be set apart from the halves: 12 is saved although SGST and CGST add up to 5.
    f->ui().igst->setText("12");
    f->save();
    EXPECT_EQ(f->state(), items::mode::view) << "the form stays open after Save";
    EXPECT_EQ(text(it, "item_code"), "0013");
    EXPECT_EQ(text(it, "desc_new"), "NEWSOAP");
    EXPECT_EQ(it.get("igst").number(), base::decimal(12));
    EXPECT_EQ(it.get("oigst").number(), base::decimal(18));
    EXPECT_EQ(it.get("item_opval").number(), base::decimal(25));
    EXPECT_EQ(it.get("item_cls").number(), base::decimal()) << "no stock totals at save";
    // Ends the modal form, so that the press of Enter below can return.
    f->reject();
  });
  // This one key runs the whole handler above before it returns; the list must then bind its keys
  // again, or the second Enter would not choose the item.
  press(list, Qt::Key_Return);
  EXPECT_EQ(text(it, "item_desc"), "NEW SOAP") << "the list stands on the new item";
  EXPECT_TRUE(list.keys_bound());
  press(list, Qt::Key_Return);
  EXPECT_EQ(list.result(), QDialog::Accepted);
  EXPECT_EQ(text(it, "item_code"), "0013");

  // Found again by code, short name, name and contained text, in both modes.
  const std::pair<const char*, common::search_mode> finds[] = {
      {"0013", common::search_mode::contains},
      {"NSP", common::search_mode::contains},
      {"NEW SOAP", common::search_mode::contains},
      {"W SO", common::search_mode::contains},
      {"NEW", common::search_mode::prefix}};
  for (auto [t, mode] : finds) {
    it.go_top();
    common::picklist p(it, common::itemsearch(false), mode);
    p.open(t);
    ASSERT_FALSE(it.eof()) << t;
    EXPECT_EQ(text(it, "item_desc"), "NEW SOAP") << t;
    p.release();
  }
}

TEST_F(items_test, codes_by_prefix_and_the_changed_code_at_save) {
  items f(prog, ses);
  // Prefix and number share four places: with no prefix the count goes on from 0012, while A and
  // AB have no codes yet and start at A001 and AB01.
  const std::pair<const char*, const char*> cases[] = {{"", "0013"}, {"A", "A001"}, {"AB", "AB01"}};
  for (auto [alpha, code] : cases) {
    set_alpha(alpha);
    f.add();
    EXPECT_EQ(f.ui().code->text(), code) << alpha;
    f.cancel();
  }
  set_alpha("A");
  f.add();
  f.ui().itemname->setText("FIRST");
  // A001 was only proposed, not stored, so another row can still take it; Save then moves on to
  // A002.
  vemo::testing::add_item(it, "A001", "TAKEN MEANWHILE");
  f.save();
  EXPECT_EQ(text(it, "item_code"), "A002");
  EXPECT_EQ(msg.alerts().back(), "Item Code A001 is already taken|Item saved with Code A002");
  // A wrong IGST keeps the mode and the typed values.
  f.add();
  f.ui().itemname->setText("SECOND");
  // 2.5 is refused as a rate for IGST. The answer is queued first, because save() waits on the
  // message, and the form stays in add mode for a correction.
  f.ui().igst->setText("2.5");
  msg.answer(runtime::choice::ok);
  f.save();
  EXPECT_EQ(f.state(), items::mode::add);
  EXPECT_EQ(f.ui().itemname->text(), "SECOND");
  EXPECT_EQ(msg.log().back().text, "Wrong GST Rate Please Check");
  f.ui().igst->setText("0");
  f.ui().sgst->setText("7");
  f.save();
  EXPECT_EQ(f.state(), items::mode::view) << "IGST 0 whatever SGST holds";
  // The save says so, as the other masters do.
  EXPECT_EQ(msg.log().back().what, runtime::shown::kind::notice);
  EXPECT_EQ(msg.log().back().text, "Record Saved....");
}

TEST_F(items_test, copy_item_next_prior_and_delete) {
  items f(prog, ses);
  msg.answer(runtime::choice::ok);
  f.copy_item();
  EXPECT_EQ(msg.log().back().text, "This Option Works only For New Item Addition");
  f.add();
  const QString code = f.ui().code->text();
  when_modal([](QWidget* w) {
    auto* d = qobject_cast<itemcopy*>(w);
    ASSERT_TRUE(d);
    // The code may be typed short: 2 finds item 0002.
    QTest::keyClicks(d->ui().code, "2");
    QTest::keyClick(d->ui().code, Qt::Key_Return);
  });
  f.copy_item();
  EXPECT_EQ(f.ui().itemname->text(), "SOAP LUX");
  EXPECT_EQ(f.ui().grpnm->text(), "TOILETRIES");
  EXPECT_EQ(f.ui().igst->text(), "18.00");
  EXPECT_EQ(f.ui().oqty->text(), "") << "the opening stock is not copied";
  EXPECT_EQ(f.ui().short1->text(), "") << "the short name is not copied";
  EXPECT_EQ(f.ui().code->text(), code);
  msg.answer(runtime::choice::ok);
  // The copied name is a duplicate now: the form warns, yet the field may be left.
  EXPECT_TRUE(f.name_left(Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "This Item Name Already Enter....");
  // The group by code, or from the list when the code is not found; a twin short name warns.
  f.ui().grpcd->setText("0001");
  f.group_left();
  EXPECT_EQ(f.ui().grpnm->text(), "TOILETRIES");
  // 99 is no group, so the list opens and the choice replaces both code and name.
  f.ui().grpcd->setText("99");
  choose_when([](const QString& t) { return t == "EDIBLE"; });
  f.group_left();
  EXPECT_EQ(f.ui().grpcd->text(), "0002");
  EXPECT_EQ(f.ui().grpnm->text(), "EDIBLE");
  f.ui().short1->setText("LUX");
  msg.answer(runtime::choice::ok);
  f.short_left();
  EXPECT_EQ(msg.log().back().text, "This Short Name Already Enter with SOAP LUX");
  f.cancel();
  EXPECT_EQ(text(it, "item_desc"), "a.<<CREATE NEW ITEMS>>") << "Cancel: the last by name";

  // Next on the last row and Prior on the first stay.
  f.next();
  EXPECT_EQ(text(it, "item_desc"), "a.<<CREATE NEW ITEMS>>");
  it.go_top();
  // By name the order is MUSTARD OIL, SOAP LUX, placeholder, so Prior has nowhere to go from the
  // top.
  f.prior();
  EXPECT_EQ(f.ui().itemname->text(), "MUSTARD OIL");
  f.next();
  EXPECT_EQ(f.ui().itemname->text(), "SOAP LUX");

  // Delete: refused while a sale line, purchase line or stock row names the item.
  struct use {
    const char* table;
    const char* column;
    const char* message;
  };
  // One table for each kind of use; the message differs, so it shows which table caused the
  // refusal.
  const use uses[] = {
      {"billdata", "id_icode", "This items is issue in Invoice Hence this item Can't be Deleted "},
      {"purdata", "id_icode", "Entry Already Exist in Purchase Hence no Deletion "},
      {"mr_trn", "mrt_icode", "Entry Already Exist in  Hence no Deletion "}};
  auto pick = [this](const char* name) {
    when_modal([name](QWidget* w) {
      auto* l = qobject_cast<common::itemlst*>(w);
      ASSERT_TRUE(l);
      // Highlighting a row moves the list's area to it, so the name is read from the area and the
      // loop stops with the right row current.
      for (int i = 0; i < static_cast<int>(l->list().rows().size()); ++i) {
        l->list().highlight(i);
        if (base::rtrim(l->list().area().get("item_desc").text()) == name) break;
      }
      l->enter();
    });
  };
  for (const use& u : uses) {
    ses.find(u.table)->append({{u.column, value("0012")}});
    pick("MUSTARD OIL");
    msg.answer(runtime::choice::yes);
    msg.answer(runtime::choice::ok);
    f.remove();
    EXPECT_EQ(msg.log().back().text, u.message);
    // Without this the next round would be refused by an earlier table, and the last removal would
    // fail.
    ses.find(u.table)->delete_row();
  }
  pick("MUSTARD OIL");
  msg.answer(runtime::choice::yes);
  f.remove();
  EXPECT_EQ(f.ui().itemname->text(), "SOAP LUX") << "the next by name";
  data::set_order(it, "item_code");
  EXPECT_FALSE(it.seek(value("0012")));
}

TEST_F(items_test, list_goes_to_pdf_and_a_workbook_without_the_placeholder) {
  // Output goes to xlsfile under the drive root, so it is pointed at the test folder; the print
  // layouts come from the source tree.
  base::set_drive_root(dir);
  base::set_program_folder(VEMO_SOURCE_DIR);
  platform::set_installed_layouts(std::filesystem::path(VEMO_SOURCE_DIR) / "layouts");
  items f(prog, ses);
  // 2 prints to PDF, 4 to a workbook and 0 is Close.
  f.print_to(2, false, false);
  const auto pdf = dir / "xlsfile" / "itemlist.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string txt = (dir / "itemlist.txt").string();
  // The PDF is read back through pdftotext, which has to be installed; the workbook is a zip
  // archive and is unpacked the same way with unzip.
  ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt + "'").c_str()), 0);
  std::stringstream read;
  read << std::ifstream(txt).rdbuf();
  EXPECT_NE(read.str().find("SOAP LUX"), std::string::npos);
  EXPECT_NE(read.str().find("MUSTARD OIL"), std::string::npos);
  EXPECT_EQ(read.str().find("CREATE NEW"), std::string::npos);
  f.print_to(4, false, false);
  const auto xlsx = dir / "xlsfile" / "itemlist.xlsx";
  ASSERT_TRUE(std::filesystem::exists(xlsx));
  const std::string dump = (dir / "sheet.txt").string();
  ASSERT_EQ(std::system(("unzip -p '" + xlsx.string() + "' > '" + dump + "'").c_str()), 0);
  std::stringstream sheet;
  sheet << std::ifstream(dump).rdbuf();
  EXPECT_NE(sheet.str().find("SOAP LUX"), std::string::npos);
  EXPECT_EQ(sheet.str().find("CREATE NEW"), std::string::npos);
  EXPECT_EQ(text(it, "item_desc"), "a.<<CREATE NEW ITEMS>>") << "the last by name after printing";
  // Close writes nothing.
  std::filesystem::remove_all(dir / "xlsfile");
  f.print_to(0, false, false);
  EXPECT_FALSE(std::filesystem::exists(dir / "xlsfile"));
  // The drive root is shared by the whole process and is put back for the tests after this one.
  base::set_drive_root({});
}

TEST_F(items_test, item_lists_show_negative_stock_in_red) {
  ctx.year.srch_item = "S";
  // SOAP LUX gets 3 and MUSTARD OIL keeps -2; the placeholder has no stock, so two rows remain and
  // only the negative one is marked.
  table::changes c = {{"item_cls", value(base::decimal(3))}};
  data::set_order(it, "item_code");
  ASSERT_TRUE(it.seek(value("0002")));
  it.replace(c);
  it.go_top();
  common::itemlst one(prog, ses, "", true);
  EXPECT_EQ(one.windowTitle(), "ITEM LIST1");
  ASSERT_EQ(one.list().rows().size(), 2u) << "stock only, negative too";
  EXPECT_EQ(one.column_header(0), "YN");
  EXPECT_EQ(one.column_header(9), "Stock");
  for (int r = 0; r < 2; ++r) EXPECT_EQ(one.warns(r), one.cell(r, 3) == "MUSTARD OIL") << r;
  one.leave();
  EXPECT_EQ(ctx.doc.preop, "Y") << "the sequential mode sets preop";
}

TEST_F(items_test, trade_modes_locks_checks_and_the_rate_document) {
  // This setting locks the opening stock while an item is modified, but not while it is added.
  ses.create_cursor("setup", data::layout({{"op_it_lock", 'C', 1}}))
      .append({{"op_it_lock", value("Y")}});
  ses.find("printset")->replace("pesticide", value("Y"));
  ses.find("printset")->replace("barcode", value("Y"));
  uint32_t queued = 0;
  // Takes the place of the sticker form and only counts the rows waiting: one in each of the two
  // cursors, 2 in all.
  prog.forms().add_routine("barcode", [&](platform::program&, QWidget*) {
    queued = ses.find("barstk")->reccount() + ses.find("tmpbar")->reccount();
  });
  ctx.year.org_fdt = base::date(2017, 4, 1);
  std::string opened;
  // The third argument opens a document; here it just records the path, so no viewer starts.
  items f(prog, ses, [&](const std::string& path) {
    opened = path;
    return true;
  });
  EXPECT_FALSE(f.ui().vat->isHidden()) << "the year of 01/04/2017 shows Vat %";
  ASSERT_FALSE(f.ui().btnbar->isHidden());
  f.ui().btnbar->click();
  EXPECT_EQ(queued, 2u) << "one blank row in each sticker cursor";
  f.add();
  EXPECT_FALSE(f.ui().oqty->isReadOnly()) << "opening stock typed while adding";
  f.ui().itemname->setText("NEEM OIL");
  // With pesticide set to Y, leaving the name opens this window.
  when_modal([](QWidget* w) {
    auto* d = qobject_cast<pesti*>(w);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Pesticide & Fertilizer Detail");
    QTest::keyClicks(d->ui().crop, "cotton");
    QTest::keyClick(d->ui().crop, Qt::Key_Escape);
  });
  EXPECT_TRUE(f.name_left(Qt::Key_Return));
  EXPECT_EQ(f.pesticide().item_crop, "COTTON") << "Esc keeps what was typed";
  // The one-letter checks refuse a wrong letter.
  f.ui().showstk->setText("X");
  msg.answer(runtime::choice::ok);
  f.ui().showstk->setFocus();
  EXPECT_FALSE(f.move_focus(true, Qt::Key_Return));
  EXPECT_EQ(msg.log().back().text, "Y or N (Y- Maintain Stock  N- Not for Stock");
  f.ui().showstk->setText("Y");
  f.save();
  EXPECT_EQ(text(it, "item_crop"), "COTTON");
  when_modal([](QWidget* w) {
    auto* l = qobject_cast<common::itemlst*>(w);
    ASSERT_TRUE(l);
    l->enter();
  });
  f.modify();
  EXPECT_EQ(f.state(), items::mode::modify);
  EXPECT_TRUE(f.ui().oqty->isReadOnly()) << "locked while modifying";
  EXPECT_TRUE(f.ui().opval->isReadOnly());
  EXPECT_FALSE(f.ui().rate1->isReadOnly());
  f.cancel();
  // "NEWGST.pdf" of the program folder, or a message when it is missing.
  msg.answer(runtime::choice::ok);
  f.newgst();
  EXPECT_EQ(msg.log().back().text, "NEWGST.pdf is not found in the program folder");
  EXPECT_EQ(opened, "");
  std::ofstream(dir / "NEWGST.pdf") << "%PDF-1.4";
  f.newgst();
  EXPECT_EQ(std::filesystem::path(opened), dir / "NEWGST.pdf");
  ctx.year.org_fdt = base::date(2018, 4, 1);
  // The form looks at the year again when it shows a row, so moving on hides Vat %.
  f.next();
  EXPECT_TRUE(f.ui().vat->isHidden());
}

TEST_F(items_test, item_list_keys_marks_escape_and_search_mode) {
  ses.create_cursor("stamp", data::layout({{"srch_item", 'C', 1}}));
  data::set_order(it, "item_desc");
  common::itemlst l(prog, ses, "");
  show(l);
  EXPECT_EQ(l.column_header(0), "Stock");
  EXPECT_EQ(l.list().rows().size(), 3u);
  press(l, Qt::Key_M);
  EXPECT_EQ(l.ui().search->text(), "M");
  ASSERT_EQ(l.list().rows().size(), 2u) << "MUSTARD OIL and the placeholder";
  EXPECT_EQ(text(it, "item_desc"), "MUSTARD OIL");
  // Alt+T marks the row and steps to the next; the mark is read from it_sel at the end.
  press(l, QKeyCombination(Qt::AltModifier, Qt::Key_T));
  EXPECT_EQ(text(it, "item_desc"), "a.<<CREATE NEW ITEMS>>") << "Alt+T moves on";
  msg.answer(runtime::choice::ok);
  l.set_mode(false);
  EXPECT_EQ(msg.log().back().text, "This Search Will Activate Next Time Open This Window");
  EXPECT_EQ(ctx.year.srch_item, "S");
  EXPECT_EQ(text(*ses.find("stamp"), "srch_item"), "S");
  EXPECT_EQ(l.list().mode(), common::search_mode::contains) << "the open list keeps its mode";
  press(l, Qt::Key_Escape);
  EXPECT_EQ(l.result(), QDialog::Rejected);
  EXPECT_FALSE(l.keys_bound());
  EXPECT_TRUE(it.eof()) << "Esc: no row chosen, the marks kept";
  it.go_top();
  EXPECT_EQ(it.count_visible(), 3u) << "no filter";
  // A short key is enough: MUSTARD finds MUSTARD OIL in name order.
  ASSERT_TRUE(it.seek(value("MUSTARD")));
  EXPECT_EQ(text(it, "it_sel"), "Y");
}

// A table without Min.Level gets the column when no other user has it open;
// otherwise the form opens without the field and says so.
TEST_F(items_test, min_level_is_added_only_with_exclusive_use) {
  // The fixture's table is closed so that the name can stand for a file without the Min.Level
  // column; the reference to the old area is not used after this.
  ses.close("items");
  const std::string file = (dir / "items.dbf").string();
  table::dbf_store::create(table::disk(), file,
                           data::layout({{"item_code", 'C', 4},
                                         {"item_desc", 'C', 40},
                                         {"desc_new", 'C', 40},
                                         {"igst", 'N', 5, 2}}),
                           table::table_format::older);
  {
    table::area& a = ses.use("items");
    a.append({{"item_code", value("0001")}, {"item_desc", value("BORAX")}});
    a.append({{"item_code", value("0002")}, {"item_desc", value("ALUM")}});
    // ALUM in row 2 is the caller's row; the form has to keep showing it whether or not the column
    // is added.
    a.go(2);
  }
  {
    // Another user: a process holding the table open, shared, until told to stop.
    int ready[2], stop[2];
    // The child reports on ready that the table is open; the parent writes to stop to let it go.
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(stop), 0);
    const pid_t other = ::fork();
    if (other == 0) {
      char c = 0;
      {
        auto held = table::dbf_store::open(table::disk(), file, false);
        // _exit leaves the child without running the test program's own cleanup, which belongs to
        // the parent.
        if (::write(ready[1], "r", 1) != 1) ::_exit(1);
        if (::read(stop[0], &c, 1) < 0) ::_exit(1);
      }
      ::_exit(0);
    }
    char c = 0;
    // Waits until the child holds the table. Otherwise the form could get exclusive use first and
    // add the column.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    auto done = [&] {
      if (::write(stop[1], "s", 1) != 1) ADD_FAILURE() << "cannot stop the other process";
      int status = 0;
      ::waitpid(other, &status, 0);
      for (int fd : {ready[0], ready[1], stop[0], stop[1]}) ::close(fd);
    };
    items f(prog, ses);
    // The constructor has already tried for exclusive use, so the child can go now; waiting for
    // its end frees the table for the second form below.
    done();
    EXPECT_FALSE(f.has_min_level());
    EXPECT_TRUE(f.ui().minlvl->isHidden());
    EXPECT_EQ(msg.alerts().back(),
              "The item table is in use elsewhere: Min.Level cannot be added now|The form "
              "opens without it");
    EXPECT_EQ(f.ui().itemname->text(), "ALUM") << "the caller's row";
  }
  items f(prog, ses);
  EXPECT_TRUE(f.has_min_level());
  EXPECT_FALSE(f.ui().minlvl->isHidden());
  EXPECT_EQ(f.ui().itemname->text(), "ALUM") << "the caller's row, kept over the change";
  EXPECT_EQ(ses.find("items")->layout()[size_t(ses.find("items")->column("item_min"))].len, 10);
}

// The group list (a code not found) and the unit list (the unit left empty),
// the highlight moved: Esc takes nothing (the field as it was); Enter takes the
// highlighted row, and Save stores it.
TEST_F(items_test, esc_on_the_group_and_unit_lists_keeps_the_field) {
  items f(prog, ses);
  show(f);
  f.add();
  const QString code = f.ui().code->text();
  f.ui().itemname->setText("NEW SOAP");
  QString group, unit;
  // Esc comes first and leaves the fields as they were; the Enter round then fills the values that
  // Save stores.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    SCOPED_TRACE(key == Qt::Key_Escape ? "Esc" : "Enter");
    f.ui().grpcd->setFocus();
    f.ui().grpcd->setText("ZZ");
    f.ui().grpnm->clear();
    vemo::testing::down_then(key, &group);
    press(f, Qt::Key_Return);
    f.ui().unit->setFocus();
    f.ui().unit->clear();
    vemo::testing::down_then(key, &unit);
    press(f, Qt::Key_Return);
    if (key == Qt::Key_Escape) {
      EXPECT_EQ(f.ui().grpcd->text(), "ZZ");
      EXPECT_EQ(f.ui().grpnm->text(), "");
      EXPECT_EQ(f.ui().unit->text(), "");
    } else {
      EXPECT_EQ(f.ui().grpnm->text(), group);
      EXPECT_EQ(f.ui().grpcd->text(), "0001");
      ASSERT_FALSE(unit.isEmpty());
      // The unit row holds more than the unit; its first three letters are what the field takes.
      EXPECT_EQ(f.ui().unit->text(), unit.left(3));
    }
  }
  f.save();
  EXPECT_EQ(text(it, "item_code"), code.toStdString());
  EXPECT_EQ(text(it, "item_grpcd"), "0001");
  EXPECT_EQ(text(it, "item_grpnm"), group.toStdString());
  EXPECT_EQ(text(it, "item_unit"), unit.left(3).toStdString());
}

}  // namespace
}  // namespace vemo::masters
