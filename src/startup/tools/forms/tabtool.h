#pragma once
// The administrator's table tool `foxhelp`: opens a table of the program or year
// folder exclusively in a chosen order (code 1), shows it in an editable grid
// (2), changes its structure (3), moves to its last row (4). The tool's table is
// the one recorded in `fl` (its name followed by ".dbf") with the order `ord`;
// once another form has closed it, codes 2 to 4 report "No Data base in Used ".
//
// Code 1 takes the typed name only as a table name: a name with a folder, a
// wildcard or an extension is not looked for and reports "File Not Found", as a
// name found nowhere on the search path does. An order that names no tag of the
// table, and an exclusive opening that another user's use refuses, are reported
// with the table engine's message and leave no table of the tool open. A user
// other than the administrator is refused with a message.
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "table/alter.h"
#include "table/store.h"
#include "table/session.h"

namespace Ui {
class structure_editor;
}

namespace vemo::startup {

void foxhelp(platform::program& prog, table::session& s, int code, const std::string& name,
             QWidget* caller);

// One row of the structure editor: the column as it was (empty for a new one)
// and as it is to be (an empty name removes it).
struct column_edit {
  std::string was;
  std::string name;
  char type = 'C';
  int len = 0;
  int dec = 0;
};
// The table's columns as editor rows.
std::vector<column_edit> columns_of(const table::table_file& t);
// Carries out the edits: removals, renames, changes of type or width, then the
// new columns, each through the table engine's structure changes. Throws
// table_error (the table as far as changed) when one is refused.
void apply_structure(table::table_file& t, const std::vector<column_edit>& edits);

// The structure editor window over an exclusively open table.
class structure_editor : public platform::form {
  Q_OBJECT

 public:
  structure_editor(platform::program& prog, table::table_file& t, QWidget* parent);
  ~structure_editor() override;
  Ui::structure_editor& ui() { return *ui_; }
  platform::grid* grid() const { return grid_; }
  std::vector<column_edit>& rows() { return rows_; }
  void add_row();
  void remove_row();
  bool save();  // applies the edits; false (with the message shown) when refused

 private:
  class model;
  std::unique_ptr<Ui::structure_editor> ui_;
  table::table_file& t_;
  std::vector<column_edit> rows_;
  model* model_;
  platform::grid* grid_;
};

}  // namespace vemo::startup
