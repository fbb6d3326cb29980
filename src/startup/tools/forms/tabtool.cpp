/*
 * Serves the table tool's numbered requests and supplies the two windows it shows. Code 1 opens a
 * table and records its name in the shared context; the later codes find the same area again
 * through that name, so code 1 has to succeed first. For a structure change, the columns are
 * copied into editor rows, the user edits the copies, and on saving each row is compared with the
 * table's layout and carried out. The grid window has no such copy step: it shows the open area
 * itself and allows edits there.
 */
#include "startup/tools/forms/tabtool.h"

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/area_rows.h"
#include "platform/boundary.h"
#include "runtime/rights.h"
#include "startup/billing/billwork.h"
#include "table/alter.h"
#include "ui_browse.h"
#include "ui_tabtool.h"

namespace vemo::startup {

namespace {

bool plain_table_name(const std::string& n) {
  if (n.empty()) return false;
  // The cast is needed because std::isalnum is undefined for negative char values, which letters
  // outside ASCII can have.
  for (char ch : n)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) return false;
  return true;
}

// The tool's table, when it is still open as the tool opened it.
table::area* tool_table(table::session& s, const runtime::context& c) {
  // Four characters are the length of ".dbf": "gatein.dbf" gives "gatein", while a text of four
  // characters or fewer holds no name.
  if (c.upkeep.fl.size() <= 4) return nullptr;
  table::area* a = s.find(c.upkeep.fl.substr(0, c.upkeep.fl.size() - 4));
  // An area of the same name that another form opened shared is not taken for the tool's own.
  return a && a->data().exclusive() ? a : nullptr;
}

// The editable grid window over a whole table.
class browse_window : public platform::form {
 public:
  browse_window(platform::program& prog, table::area& a, QWidget* parent)
      : form(prog, parent), ui_(std::make_unique<Ui::browse>()) {
    ui_->setupUi(this);
    setModal(true);
    setWindowTitle(QString::fromStdString(a.alias()));
    // The position is read before area_rows is attached, so the first row shown rests on where the
    // area stood when the window was asked for.
    uint32_t start = a.recno();
    bool at_end = a.eof();
    rows_ = new platform::area_rows(a, this);
    rows_->set_trim(platform::area_rows::trim::both);
    rows_->allow_edits(msg());
    std::vector<platform::grid_column> cols;
    // Fields of type '0' are left out here and in columns_of, so neither window offers them for
    // editing.
    for (const auto& f : a.layout().fields())
      if (f.type != '0')
        cols.push_back(
            {QString::fromStdString(f.name), QString::fromStdString(f.name), true, 0, {}});
    grid_ = new platform::grid(this);
    grid_->bind(rows_, cols);
    // At end of file there is no current record, so the last row is taken. An empty table gives 0
    // - 1 = -1, which the next line turns into 0.
    int row = at_end ? rows_->row_total() - 1 : rows_->row_of(start);
    grid_->setCurrentIndex(rows_->index(row < 0 ? 0 : row, 0));
    ui_->grid_place->addWidget(grid_);
    set_cancel(ui_->close);
    on_click(ui_->close, [this] { reject(); });
  }

 private:
  std::unique_ptr<Ui::browse> ui_;
  platform::grid* grid_;
  platform::area_rows* rows_;
};

}  // namespace

void foxhelp(platform::program& prog, table::session& s, int code, const std::string& name,
             QWidget* caller) {
  runtime::context& c = prog.ctx();
  runtime::messages& msg = prog.msg();
  if (!runtime::is_administrator(c)) {
    msg.alert("Only the ADMINISTRATOR may use the table tool", "");
    return;
  }
  if (code == 1) {
    std::string n = base::alltrim(name);
    // Cleared before the name is checked and set again only once the order is in place, so after
    // any failure codes 2 to 4 find no table.
    c.upkeep.fl.clear();
    if (!plain_table_name(n) || !s.exists(n)) {
      msg.alert("File Not Found", "");
      return;
    }
    table::area& a = s.use(n, n, true);
    try {
      std::string o = base::alltrim(c.upkeep.ord);
      if (o.empty())
        a.set_order("");
      else
        data::set_order(a, o);
    } catch (...) {
      s.close(n);
      throw;
    }
    a.go_top();
    c.upkeep.fl = n + ".dbf";
    return;
  }
  table::area* a = tool_table(s, c);
  if (!a) {
    msg.alert("No Data base in Used ", "");
    return;
  }
  if (code == 2) {
    browse_window w(prog, *a, caller);
    w.launch();
  } else if (code == 3) {
    auto* t = dynamic_cast<table::table_file*>(&a->data());
    if (!t) return;
    // Both are copied now because the area they come from is closed before they are used.
    std::string alias = a->alias();
    std::string order = a->current_order() ? a->current_order()->name() : std::string();
    {
      // The editor keeps a reference to the table, so the inner block destroys it before the area
      // is closed.
      structure_editor e(prog, *t, caller);
      e.launch();
    }
    // The area reads the changed table afresh, in its order when that still reads.
    s.close(alias);
    // Opened exclusively under the same alias, so that tool_table still finds it by the unchanged
    // `fl`. This happens after a cancelled edit too, as the outcome of launch is not looked at.
    table::area& again = s.use(alias, alias, true);
    if (!order.empty()) platform::guarded(msg, [&] { data::set_order(again, order); });
  } else if (code == 4) {
    a->go_bottom();
  }
}

std::vector<column_edit> columns_of(const table::table_file& t) {
  std::vector<column_edit> out;
  // The name goes into both `was` and `name`, so a row left alone is not taken for a rename.
  for (const auto& f : t.layout().fields())
    if (f.type != '0') out.push_back({f.name, f.name, f.type, f.len, f.dec});
  return out;
}

// The order of the passes matters. Removals come first, so that dropping CITY and renaming TOWN to
// CITY can be done in one save; new columns come last and may take any name freed before them.
void apply_structure(table::table_file& t, const std::vector<column_edit>& edits) {
  auto current = [&t](const std::string& n) -> const table::field* {
    int i = t.layout().find(n);
    return i < 0 ? nullptr : &t.layout()[static_cast<size_t>(i)];
  };
  for (const auto& e : edits)
    if (!e.was.empty() && base::alltrim(e.name).empty()) table::remove_column(t, e.was);
  for (const auto& e : edits) {
    std::string n = base::alltrim(e.name);
    if (e.was.empty() || n.empty()) continue;
    // Case is ignored: "Rate" against "RATE" is no rename.
    if (base::upper(n) != base::upper(e.was)) table::rename_column(t, e.was, n);
    // Looked up after the rename, hence under the new name.
    const table::field* f = current(n);
    // The widths of D, L and M follow from the type, so a different width typed for them is no
    // change by itself. C 10 to C 15 does call change_column.
    if (f &&
        (f->type != e.type ||
         (f->len != e.len && e.type != 'D' && e.type != 'L' && e.type != 'M') || f->dec != e.dec))
      table::change_column(t, n, e.type, e.len, e.dec);
  }
  for (const auto& e : edits) {
    std::string n = base::alltrim(e.name);
    if (!e.was.empty() || n.empty()) continue;
    table::field f;
    f.name = base::upper(n);
    f.type = e.type;
    f.len = e.len;
    f.dec = e.dec;
    table::add_column(t, table::checked_column(f, t.format()));
  }
}

// Works on the editor's own rows by reference, so a cell edit lands directly in what save will
// apply, and the table is untouched until then.
class structure_editor::model : public platform::row_model {
 public:
  model(std::vector<column_edit>& rows, QObject* parent) : row_model(parent), rows_(rows) {}
  int row_total() const override { return static_cast<int>(rows_.size()); }
  QString text(int row, const QString& field) const override {
    const column_edit& e = rows_[static_cast<size_t>(row)];
    if (field == "name") return QString::fromStdString(e.name);
    if (field == "type") return QString(QChar(e.type));
    if (field == "len") return QString::number(e.len);
    return QString::number(e.dec);
  }
  bool set_text(int row, const QString& field, const QString& value) override {
    column_edit& e = rows_[static_cast<size_t>(row)];
    bool ok = true;
    if (field == "name") {
      e.name = value.trimmed().toUpper().toStdString();
    } else if (field == "type") {
      QString t = value.trimmed().toUpper();
      // The length test is needed because contains also accepts an empty text and a run such as
      // "CN".
      if (t.size() != 1 || !QString("CNFDLM").contains(t)) return false;
      e.type = static_cast<char>(t[0].unicode());  // one of CNFDLM
    } else if (field == "len") {
      e.len = value.trimmed().toInt(&ok);
    } else {
      e.dec = value.trimmed().toInt(&ok);
    }
    return ok;
  }

 private:
  std::vector<column_edit>& rows_;
};

structure_editor::structure_editor(platform::program& prog, table::table_file& t, QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::structure_editor>()),
      t_(t),
      rows_(columns_of(t)) {
  ui_->setupUi(this);
  setModal(true);
  setWindowTitle(QString::fromStdString("Structure: " + t.name()));
  model_ = new model(rows_, this);
  grid_ = new platform::grid(this);
  grid_->bind(model_, {{"Name", "name", true, 10, {}},
                       {"Type", "type", true, 2, {}},
                       {"Width", "len", true, 4, {}},
                       {"Dec", "dec", true, 3, {}}});
  ui_->grid_place->addWidget(grid_);
  on_click(ui_->insert, [this] { add_row(); });
  on_click(ui_->remove, [this] { remove_row(); });
  on_click(ui_->ok, [this] {
    if (save()) accept();
  });
  set_cancel(ui_->cancel);
  on_click(ui_->cancel, [this] { reject(); });
}

// The header only declares the Ui class, so the destructor has to be defined here, where
// unique_ptr can see the complete type.
structure_editor::~structure_editor() = default;

void structure_editor::add_row() {
  // The empty `was` is what marks the row as a new column for apply_structure.
  rows_.push_back({"", "", 'C', 10, 0});
  model_->refresh();
  grid_->setCurrentIndex(model_->index(static_cast<int>(rows_.size()) - 1, 0));
}

void structure_editor::remove_row() {
  int r = grid_->currentIndex().row();
  if (r < 0 || r >= static_cast<int>(rows_.size())) return;
  // A row that was never in the table simply goes. One for an existing column must stay with its
  // name cleared, since apply_structure reads exactly that as a removal.
  if (rows_[static_cast<size_t>(r)].was.empty())
    rows_.erase(rows_.begin() + r);
  else
    rows_[static_cast<size_t>(r)].name.clear();
  model_->refresh();
}

bool structure_editor::save() {
  return run([this] { apply_structure(t_, rows_); });
}

}  // namespace vemo::startup
