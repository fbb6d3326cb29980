#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/forms/grid.h"
#include "support/harness.h"

namespace vemo::platform::testing {
namespace {

// Rows of named text fields, as a cursor would give them.
class rows_in_memory : public row_model {
 public:
  std::vector<std::map<QString, QString>> rows;

  int row_total() const override { return static_cast<int>(rows.size()); }
  QString text(int row, const QString& field) const override {
    return rows.at(static_cast<std::size_t>(row)).at(field);
  }
  bool set_text(int row, const QString& field, const QString& value) override {
    rows.at(static_cast<std::size_t>(row))[field] = value;
    if (rebuild_on_store) refresh();  // a look-up that fills other cells
    return true;
  }
  bool rebuild_on_store = false;
};

class grid_test : public vemo::testing::harness {
 protected:
  grid_test() {
    data.rows = {{{"item_code", "0001"}, {"item_name", "RICE"}, {"qty", "10.000"}},
                 {{"item_code", "0002"}, {"item_name", "WHEAT"}, {"qty", "5.000"}}};
    auto* lay = new QVBoxLayout(&f);
    lay->addWidget(g = new grid(&f));
    lay->addWidget(after = new QLineEdit(&f));
  }
  std::vector<grid_column> columns() {
    return {{"Code", "item_code"},
            {"Item", "item_name"},
            {"Qty", "qty", true, 10, [this](int row, const QString& text, Qt::Key key) {
               checked.push_back({row, text, key});
               if (text.toDouble() > 0) return true;
               msg.alert("Enter Quantity");
               return false;
             }}};
  }
  // The open editor (one the grid let go may wait for its deletion).
  QLineEdit* editor() const {
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
      if (!e->isHidden()) return e;
    return nullptr;
  }
  void type_in_cell(const QString& text) {
    QWidget* e = editor();
    ASSERT_TRUE(e);
    static_cast<QLineEdit*>(e)->setText(text);
  }

  struct check {
    int row;
    QString text;
    Qt::Key key;
    bool operator==(const check&) const = default;
  };
  rows_in_memory data;
  std::vector<check> checked;  // outlives f: closing an open editor runs the column's Valid
  form f{prog};
  grid* g;
  QLineEdit* after;
};

TEST_F(grid_test, columns_bound_at_run_time_show_their_fields) {
  g->bind(&data, columns());
  EXPECT_EQ(data.columnCount(), 3);
  EXPECT_EQ(data.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Item");
  EXPECT_EQ(data.index(1, 1).data().toString(), "WHEAT");
  EXPECT_FALSE(data.flags(data.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(data.flags(data.index(0, 2)) & Qt::ItemIsEditable);

  g->bind(&data, {{"Name", "item_name"}});
  EXPECT_EQ(data.columnCount(), 1);
  EXPECT_EQ(data.index(0, 0).data().toString(), "RICE");
}

// A heading wider than its column's default or bound width widens the column,
// so that it is never shown cut.
TEST_F(grid_test, every_heading_shows_whole) {
  g->bind(&data, {{"Description of Goods", "item_name"},
                  {"Qty of the goods supplied", "qty", true, 4},
                  {"Code", "item_code"}});
  f.show();
  const QFontMetrics m(g->horizontalHeader()->font());
  for (int c = 0; c < data.columnCount(); ++c) {
    const QString head = data.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_GT(g->columnWidth(c), m.horizontalAdvance(head)) << head.toStdString();
  }
  EXPECT_EQ(g->columnWidth(2), g->horizontalHeader()->defaultSectionSize())
      << "a short one keeps its width";
}

TEST_F(grid_test, a_refusing_column_valid_keeps_the_cell_in_edit) {
  g->bind(&data, columns());
  show(f);
  g->setFocus();
  g->setCurrentIndex(data.index(0, 2));
  g->edit(data.index(0, 2));
  type_in_cell("0");
  QTest::keyClick(editor(), Qt::Key_Return);
  ASSERT_TRUE(editor());  // still editing
  EXPECT_EQ(data.rows[0]["qty"], "10.000");
  EXPECT_EQ(msg.alerts(), std::vector<std::string>{"Enter Quantity"});

  type_in_cell("12.5");
  QTest::keyClick(editor(), Qt::Key_Return);
  EXPECT_EQ(data.rows[0]["qty"], "12.5");
  EXPECT_EQ(checked, (std::vector<check>{{0, "0", Qt::Key_Return}, {0, "12.5", Qt::Key_Return}}));
}

TEST_F(grid_test, enter_moves_to_the_next_cell_and_stays_inside_the_grid) {
  g->bind(&data, columns());
  show(f);
  g->setFocus();
  g->setCurrentIndex(data.index(0, 0));
  press(f, Qt::Key_Return);
  EXPECT_EQ(g->currentIndex(), data.index(0, 1));
  press(f, Qt::Key_Return);  // into the editable Qty: its editor opens
  EXPECT_EQ(g->currentIndex(), data.index(0, 2));
  EXPECT_TRUE(editor());
  EXPECT_NE(f.focusWidget(), after);
}

// A Valid may rebuild the grid and then run a dialog, whose event loop deletes the
// released editor: the delegate hands the deleted editor to the view no more (no
// commit, and a close without it), and the grid still opens editors.
TEST_F(grid_test, a_valid_that_rebuilds_the_grid_deletes_the_editor_under_the_key) {
  std::vector<grid_column> cols = columns();
  cols[2].valid = [this](int row, const QString& text, Qt::Key key) {
    checked.push_back({row, text, key});
    data.refresh();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as a dialog's loop
    return true;
  };
  g->bind(&data, cols);
  show(f);
  g->setFocus();
  g->setCurrentIndex(data.index(0, 2));
  g->edit(data.index(0, 2));
  QPointer<QWidget> first = editor();
  const QWidget* address = first.data();
  std::vector<const QWidget*> handed;  // what the delegate gave the view
  QObject watch;
  QObject::connect(g->itemDelegate(), &QAbstractItemDelegate::commitData, &watch,
                   [&](QWidget* e) { handed.push_back(e); });
  QObject::connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, &watch,
                   [&](QWidget* e) { handed.push_back(e); });
  type_in_cell("7");
  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_FALSE(first);
  EXPECT_EQ(checked, (std::vector<check>{{0, "7", Qt::Key_Return}}));
  EXPECT_EQ(handed, std::vector<const QWidget*>{nullptr}) << "the deleted editor " << address;

  g->setCurrentIndex(data.index(1, 2));
  g->edit(data.index(1, 2));
  ASSERT_TRUE(editor());
  QTest::keyClick(editor(), Qt::Key_Escape);
  EXPECT_EQ(checked.size(), 1u);
}

// A Valid that opens a window (a pick list) takes the focus from the editor: the
// editor's focus-out must not run the Valid a second time nor close the editor
// under it; the key that left the cell commits once the Valid is done.
TEST_F(grid_test, a_valid_that_opens_a_window_runs_once) {
  std::vector<grid_column> cols = columns();
  cols[2].valid = [this](int row, const QString& text, Qt::Key key) {
    checked.push_back({row, text, key});
    QLineEdit list;  // the window a Valid opens, which takes the keyboard
    list.show();
    QApplication::setActiveWindow(&list);
    list.setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    return true;
  };
  g->bind(&data, cols);
  show(f);
  g->setFocus();
  g->setCurrentIndex(data.index(0, 2));
  g->edit(data.index(0, 2));
  type_in_cell("7");
  QTest::keyClick(editor(), Qt::Key_Return);
  EXPECT_EQ(checked, (std::vector<check>{{0, "7", Qt::Key_Return}}));
  EXPECT_EQ(data.rows[0]["qty"], "7");
}

// The arrows leave an open editor as they move on a closed cell, after the
// column's Valid with the arrow; the cell moved to opens when editable; at the
// grid's edge and inside the text they do nothing of the kind; the focus never
// leaves the grid.
TEST_F(grid_test, arrows_move_from_an_open_editor_as_from_a_closed_cell) {
  struct move {
    int row, column;
    QString text;
    int cursor;  // -1: the text selected, as on entry
    Qt::Key key;
    int to_row, to_column;
    bool stored, editing_after;
  } const moves[] = {
      {0, 2, "12", 2, Qt::Key_Down, 1, 2, true, true},
      {1, 2, "12", 2, Qt::Key_Up, 0, 2, true, true},
      {0, 2, "12", 0, Qt::Key_Left, 0, 1, true, false},  // Item: not editable
      {0, 0, "0009", 4, Qt::Key_Right, 0, 1, true, false},
      {0, 2, "12", 2, Qt::Key_Right, 0, 2, false, true},  // the last column
      {0, 2, "12", 1, Qt::Key_Left, 0, 2, false, true},   // inside the text
      {0, 2, "12", -1, Qt::Key_Left, 0, 2, false, true},  // the selection goes first
      {0, 2, "0", 1, Qt::Key_Down, 0, 2, false, true},    // the Valid refuses
      {0, 2, "12", 2, Qt::Key_Up, 0, 2, false, true},     // the first row
  };
  std::vector<grid_column> cols = columns();
  cols[0].editable = true;
  g->bind(&data, cols);
  show(f);
  for (const move& m : moves) {
    SCOPED_TRACE(std::to_string(m.row) + "," + std::to_string(m.column) + " " +
                 std::to_string(m.key));
    data.rows[0]["qty"] = data.rows[1]["qty"] = "10.000";
    data.rows[0]["item_code"] = "0001";
    if (editor()) QTest::keyClick(editor(), Qt::Key_Escape);
    g->setFocus();
    g->setCurrentIndex(data.index(m.row, m.column));
    g->edit(data.index(m.row, m.column));
    type_in_cell(m.text);
    QLineEdit* line = editor();
    if (m.cursor < 0)
      line->selectAll();
    else
      line->setCursorPosition(m.cursor);
    QTest::keyClick(editor(), m.key);
    EXPECT_EQ(g->currentIndex(), data.index(m.to_row, m.to_column));
    const QString field = m.column == 0 ? "item_code" : "qty";
    EXPECT_EQ(data.rows[size_t(m.row)][field] == m.text, m.stored);
    EXPECT_EQ(editor() != nullptr, m.editing_after);
    EXPECT_TRUE(f.focusWidget() == g || g->isAncestorOf(f.focusWidget()));
  }
}

// Enter on a closed, empty cell of a column that asks for it leaves the cell as
// Enter from its editor: the Valid with the empty text (refusing keeps the cell),
// then the value stored and the next cell. A cell holding text, or another
// column, just moves on.
TEST_F(grid_test, enter_on_an_empty_closed_cell_runs_its_valid_when_the_column_asks) {
  std::vector<grid_column> cols = columns();
  cols[2].enter_on_empty = true;
  bool refuse = true;
  cols[2].valid = [&](int row, const QString& text, Qt::Key key) {
    checked.push_back({row, text, key});
    return !refuse;
  };
  g->bind(&data, cols);
  show(f);
  g->setFocus();
  data.rows[0]["qty"] = "";
  g->setCurrentIndex(data.index(0, 2));
  press(f, Qt::Key_Return);
  EXPECT_EQ(g->currentIndex(), data.index(0, 2));
  refuse = false;
  press(f, Qt::Key_Return);
  EXPECT_EQ(g->currentIndex(), data.index(1, 0));
  EXPECT_EQ(checked, (std::vector<check>{{0, "", Qt::Key_Return}, {0, "", Qt::Key_Return}}));

  g->setCurrentIndex(data.index(1, 2));  // "5.000"
  press(f, Qt::Key_Return);
  EXPECT_EQ(checked.size(), 2u);
}

// Tab from a closed cell opens the editor of the editable cell it reaches, as
// from an open editor, so the first key typed goes into the cell. A store that
// rebuilds the rows under the editor Tab leaves keeps the keys in the grid.
TEST_F(grid_test, tab_opens_the_cell_it_reaches_and_a_rebuilding_store_keeps_the_keys) {
  std::vector<grid_column> cols = columns();
  cols[0].editable = true;
  g->bind(&data, cols);
  show(f);
  g->setFocus();
  g->setCurrentIndex(data.index(0, 1));
  press(f, Qt::Key_Tab);
  EXPECT_EQ(g->currentIndex(), data.index(0, 2));
  ASSERT_TRUE(editor());
  QTest::keyClicks(editor(), "7");
  press(f, Qt::Key_Return);
  EXPECT_EQ(data.rows[0]["qty"], "7");

  data.rebuild_on_store = true;
  if (editor()) QTest::keyClick(editor(), Qt::Key_Escape);
  g->setCurrentIndex(data.index(1, 0));
  g->edit(data.index(1, 0));
  type_in_cell("0009");
  press(f, Qt::Key_Tab);
  EXPECT_EQ(data.rows[1]["item_code"], "0009");
  EXPECT_EQ(g->currentIndex(), data.index(1, 1));
  EXPECT_EQ(f.focusWidget(), g);
  press(f, Qt::Key_Right);
  EXPECT_EQ(g->currentIndex(), data.index(1, 2));
}

// Rows rebuilt under an open editor (a line appended by the store) release the
// editor: the focus stays in the grid, never on the form's next control, and
// the key that left the cell still moves on.
TEST_F(grid_test, rows_rebuilt_under_an_open_editor_keep_the_focus_in_the_grid) {
  std::vector<grid_column> cols = columns();
  cols[2].valid = [this](int, const QString&, Qt::Key) {
    data.refresh();
    return true;
  };
  g->bind(&data, cols);
  show(f);
  g->setFocus();
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Down}) {
    SCOPED_TRACE(k);
    g->setCurrentIndex(data.index(0, 2));
    g->edit(data.index(0, 2));
    type_in_cell("7");
    QTest::keyClick(editor(), k);
    EXPECT_TRUE(f.focusWidget() == g || g->isAncestorOf(f.focusWidget()));
    EXPECT_TRUE(g->currentIndex().isValid());
  }
}

// A store that rebuilds the rows (a code's look-up filling its name) keeps the
// stored cell current: the key that left it goes on from it, as without the
// rebuild. A rebuild by the form itself, under an open editor, is not kept.
TEST_F(grid_test, a_store_that_rebuilds_the_rows_keeps_its_cell_current) {
  class rebuilt_on_store : public rows_in_memory {
    bool set_text(int row, const QString& field, const QString& value) override {
      rows_in_memory::set_text(row, field, value);
      refresh();
      return true;
    }
  } rebuilt;
  rebuilt.rows = data.rows;
  std::vector<grid_column> cols = columns();
  cols[1].editable = true;
  cols[1].enter_on_empty = true;
  cols[2].valid = {};
  g->bind(&rebuilt, cols);
  show(f);
  g->setFocus();
  struct step {
    int row, column;
    const char* typed;  // null: Enter on the closed cell
    Qt::Key key;
    int to_row, to_column;
  };
  for (const step& s :
       {step{1, 1, "OATS", Qt::Key_Return, 1, 2}, step{1, 1, "OATS", Qt::Key_Tab, 1, 2},
        step{0, 2, "3", Qt::Key_Return, 1, 0}, step{1, 2, "3", Qt::Key_Backtab, 1, 1},
        step{1, 2, "3", Qt::Key_Left, 1, 1}, step{1, 1, nullptr, Qt::Key_Return, 1, 2}}) {
    SCOPED_TRACE(QString("%1,%2 by %3").arg(s.row).arg(s.column).arg(s.key).toStdString());
    g->setCurrentIndex(rebuilt.index(s.row, s.column));
    if (s.typed) {
      g->edit(rebuilt.index(s.row, s.column));
      type_in_cell(s.typed);
      if (s.key == Qt::Key_Left) editor()->setCursorPosition(0);
      QTest::keyClick(editor(), s.key);
    } else {
      rebuilt.rows[1]["item_name"] = "";
      press(f, s.key);
    }
    EXPECT_EQ(g->currentIndex(), rebuilt.index(s.to_row, s.to_column));
    EXPECT_EQ(bool(editor()), cols[size_t(s.to_column)].editable) << "its editor opens";
    if (editor()) QTest::keyClick(editor(), Qt::Key_Escape);
  }

  // The form's own rebuild (a document loaded) while a cell is open: the
  // current cell is the form's to set, none kept from before.
  g->setCurrentIndex(rebuilt.index(1, 1));
  g->edit(rebuilt.index(1, 1));
  ASSERT_TRUE(editor());
  rebuilt.refresh();
  EXPECT_FALSE(g->currentIndex().isValid());
}

// A store that fails (the value does not fit its column, a record held, a disk
// error) in the form's boundary: the error is shown, the value is not stored, the
// editor stays open, and the next store, by any key, goes through.
TEST_F(grid_test, a_failed_store_is_shown_keeps_the_editor_and_the_next_store_works) {
  class failing : public rows_in_memory {
   public:
    int fail = 0;  // stores to fail: thrown while > 0, refused (false) at -1
    bool set_text(int row, const QString& field, const QString& value) override {
      if (fail > 0) {
        --fail;
        throw std::runtime_error("Numeric overflow: the value does not fit column QTY");
      }
      if (fail < 0) {
        fail = 0;
        return false;
      }
      return rows_in_memory::set_text(row, field, value);
    }
  } rows;
  rows.rows = data.rows;
  std::vector<grid_column> cols = columns();
  cols[1].editable = true;
  cols[2].valid = {};
  g->bind(&rows, cols);
  show(f);
  g->setFocus();
  struct step {
    int fail;
    Qt::Key key;
  };
  for (const step& s : {step{1, Qt::Key_Return}, step{1, Qt::Key_Tab}, step{1, Qt::Key_Down},
                        step{-1, Qt::Key_Return}}) {
    SCOPED_TRACE(s.key);
    msg.clear();
    rows.rows[0]["qty"] = "10.000";
    g->setCurrentIndex(rows.index(0, 2));
    g->edit(rows.index(0, 2));
    rows.fail = s.fail;
    type_in_cell("180");
    QTest::keyClick(editor(), s.key);
    ASSERT_TRUE(editor()) << "the editor stays open";
    EXPECT_EQ(rows.rows[0]["qty"], "10.000");
    if (s.fail > 0) {
      ASSERT_EQ(msg.log().size(), 1u);
      EXPECT_EQ(msg.log().back().text, "Numeric overflow: the value does not fit column QTY");
    }
    type_in_cell("6");
    QTest::keyClick(editor(), s.key);
    EXPECT_EQ(rows.rows[0]["qty"], "6");
    if (editor()) QTest::keyClick(editor(), Qt::Key_Escape);
    // The next cell's store goes through as well.
    g->setCurrentIndex(rows.index(1, 1));
    g->edit(rows.index(1, 1));
    type_in_cell("OATS");
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(rows.rows[1]["item_name"], "OATS");
    if (editor()) QTest::keyClick(editor(), Qt::Key_Escape);
    rows.rows[1]["item_name"] = "WHEAT";
  }
}

}  // namespace
}  // namespace vemo::platform::testing
