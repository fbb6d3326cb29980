/*
 * Runs four grid forms that edit their tables directly, with no save step. Each form opens its
 * table, wraps it in a master_rows model and shows that through a master_grid built by
 * make_grid(). Grid rows and table records are numbered separately, so code that touches a record
 * first calls rows_->go(), and code that adds or deletes one reloads the model afterwards. A cell
 * check that stores its own result sets `written`, which makes the following set_text() refresh
 * the row and store nothing.
 */
#include "setup/forms/masters.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "data/open.h"
#include "setup/forms/account_field.h"
#include "setup/masters.h"
#include "ui_gpmast.h"
#include "ui_lgrsetup.h"
#include "ui_sertax.h"
#include "ui_tptmast.h"

namespace vemo::setup {

master_rows::master_rows(table::area& a, std::set<QString> upper, QObject* parent)
    : area_rows(a, parent), upper_(std::move(upper)) {
  set_trim(trim::right);
}

bool master_rows::set_text(int row, const QString& field, const QString& value) {
  if (written) {
    // The flag serves one store only, so it is cleared at once; left set, it would swallow the
    // next edit. The signal covers the whole row because the check may have changed other columns,
    // such as the account name beside a code.
    written = false;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    return true;
  }
  return area_rows::set_text(row, field, upper_.count(field) ? value.toUpper() : value);
}

void master_grid::keyPressEvent(QKeyEvent* e) {
  // Down is left to the base grid while a cell is being edited. An empty grid has no valid current
  // index and also counts as being at the end.
  if (grow && e->key() == Qt::Key_Down && state() != EditingState &&
      (!currentIndex().isValid() || currentIndex().row() + 1 >= model()->rowCount())) {
    grow();
    e->accept();
    return;
  }
  grid::keyPressEvent(e);
}

namespace {

// A template because the Ui classes are unrelated types that merely share the members grid_place
// and grid_layout. The grid is a child of grid_place, so Qt deletes it and the forms hold plain
// pointers.
template <class U>
master_grid* make_grid(U& u, master_rows* rows, std::vector<platform::grid_column> cols) {
  auto* g = new master_grid(u.grid_place);
  u.grid_layout->addWidget(g);
  g->bind(rows, std::move(cols));
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return g;
}

void go_row(master_grid* g, master_rows* rows, int row, int col = 0) {
  rows->reload();
  // With no rows the upper bound below would be -1, and std::clamp is undefined when the upper
  // bound is less than the lower.
  if (rows->row_total() == 0) return;
  // If row 4 is asked for and the reload leaves 4 rows, the cursor lands on row 3. A row of -1
  // becomes 0.
  row = std::clamp(row, 0, rows->row_total() - 1);
  g->setCurrentIndex(rows->index(row, col));
  g->setFocus();
}

}  // namespace

// --- lgrsetup

lgrsetup::lgrsetup(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), a_(data::open(s, "lgr_type")), ui_(std::make_unique<Ui::lgrsetup>()) {
  ui_->setupUi(this);
  data::set_order(a_, "ord");
  a_.go_top();
  rows_ = new master_rows(a_, {"type"}, this);
  rows_->allow_edits(msg());
  grid_ = make_grid(*ui_, rows_,
                    {{"Type", "type", true, 6, {}},
                     {"Nature", "particular", false, 40, {}},
                     {"Serial", "order", true, 6, {}}});
  // A changed serial moves the row within the order.
  on(rows_, &QAbstractItemModel::dataChanged,
     [this](const QModelIndex& at, const QModelIndex&, const QList<int>&) {
       if (rows_->column(at.column()).field != "order") return;
       // The record number is taken before the reload, because afterwards the same row number may
       // belong to another record. row_of() then finds where the record went, and the cursor
       // follows it.
       const uint32_t rec = rows_->recno(at.row());
       rows_->reload();
       const int row = rows_->row_of(rec);
       if (row >= 0) grid_->setCurrentIndex(rows_->index(row, at.column()));
     });
  on_click(ui_->btnclose, [this] { reject(); });
  set_cancel(ui_->btnclose);
  grid_->setFocus();
}

lgrsetup::~lgrsetup() = default;

// --- sertax

sertax::sertax(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), a_(data::open(s, "ser_tax")), ui_(std::make_unique<Ui::sertax>()) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  data::open_if_exists(s_, "actmst");
  a_.set_order("");
  a_.go_top();
  rows_ =
      new master_rows(a_, {"acode", "srcode", "sccode", "edcode", "sr_ro", "sc_ro", "ed_ro"}, this);
  rows_->allow_edits(msg());
  // Builds the check for one of the four account columns. `which` runs from 0 to 3 and picks the
  // entry of service_accounts that account_left() fills.
  auto acc = [this](int which) {
    return [this, which](int row, const QString& t, Qt::Key k) {
      return account_left(row, which, t, k);
    };
  };
  grid_ = make_grid(*ui_, rows_,
                    {{"Code", "acode", true, 5, acc(0)},
                     {"A/c Head ", "aname", false, 30, {}},
                     {"Sr.Code", "srcode", true, 5, acc(1)},
                     {"Service Tax A/c", "srname", false, 25, {}},
                     {"S.Tax%", "srrt", true, 6, {}},
                     {"R/Off", "sr_ro", true, 3, {}},
                     {"Sur.Code", "sccode", true, 5, acc(2)},
                     {"Surcharge A/c", "scname", false, 25, {}},
                     {"Tax%", "scrt", true, 6, {}},
                     {"R/Off", "sc_ro", true, 3, {}},
                     {"Edu.Code", "edcode", true, 5, acc(3)},
                     {"Edu.Cess A/c", "edname", false, 25, {}},
                     {"Tax%", "edrt", true, 6, {}},
                     {"R/Off", "ed_ro", true, 3, {}}});
  on_click(ui_->btnadd, [this] { add(); });
  on_click(ui_->btndel, [this] { remove(); });
  on_click(ui_->btnexit, [this] { reject(); });
  set_cancel(ui_->btnexit);
  go_row(grid_, rows_, 0);
}

sertax::~sertax() = default;

void sertax::rebind(int row) { go_row(grid_, rows_, row); }

void sertax::add() {
  a_.append_blank();
  const uint32_t rec = a_.recno();
  // row_of() below is evaluated before rebind() does its own reload, so the model must already
  // know the new record here.
  rows_->reload();
  rebind(rows_->row_of(rec));
}

void sertax::remove() {
  const QModelIndex at = grid_->currentIndex();
  // go() moves the table to the record behind the grid row; delete_row() acts on the table's
  // current record, so it must not run if that move fails.
  if (!at.isValid() || !rows_->go(at.row())) return;
  a_.delete_row();
  // Asking for the same row number puts the cursor on the row that followed the deleted one, or on
  // the last row.
  rebind(at.row());
}

// Never refuses the cell. With another key, or when no account is taken, `written` stays false and
// set_text() stores the typed text in upper case.
bool sertax::account_left(int row, int which, const QString& text, Qt::Key key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return true;
  const auto found = look_up_account(prog(), s_, this, text.toUpper().toStdString());
  if (!found || !rows_->go(row)) return true;
  take_service_account(a_, service_accounts[which], found->first, found->second);
  // Without this, set_text() would put the typed text over the code just taken from the lookup.
  rows_->written = true;
  return true;
}

// --- tptmast

tptmast::tptmast(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), a_(data::open(s, "tpt_mast")), ui_(std::make_unique<Ui::tptmast>()) {
  ui_->setupUi(this);
  setModal(true);
  a_.set_order("");
  a_.go_top();
  rows_ = new master_rows(a_, {"tpt_name", "tpt_gstin", "tpt_pan", "tpt_place", "tpt_prop"}, this);
  rows_->allow_edits(msg());
  std::vector<platform::grid_column> cols = {
      {"TRANSPORT NAME", "tpt_name", true, 30, {}},
      {"GSTIN", "tpt_gstin", true, 16, [this](int row, const QString& t, Qt::Key) {
         // The table must stand on the edited row before transporter_gstin() is given it. The key
         // is ignored, so this runs however the cell is left.
         if (!rows_->go(row)) return true;
         transporter_gstin(a_, t.toUpper().toStdString(), msg());
         rows_->written = true;
         return true;
       }}};
  // These columns are shown only if the table has them, so the grid has from two to five columns.
  for (auto [h, f, w] : {std::tuple{"PAN NO.", "tpt_pan", 12},
                         {"PLACE", "tpt_place", 25},
                         {"OWNER NAME", "tpt_prop", 25}})
    if (a_.column(f) >= 0) cols.push_back({h, f, true, w, {}});
  grid_ = make_grid(*ui_, rows_, std::move(cols));
  on_click(ui_->btnadd, [this] { add(); });
  on_click(ui_->btndel, [this] { remove(); });
  on_click(ui_->btnexit, [this] { reject(); });
  set_cancel(ui_->btnexit);
  go_row(grid_, rows_, 0);
}

tptmast::~tptmast() = default;

void tptmast::rebind(int row) { go_row(grid_, rows_, row); }

void tptmast::add() {
  a_.append_blank();
  rows_->reload();
  // Takes the last row to be the new one, which holds only while the table's order puts appended
  // records at the end. sertax::add() searches by record number instead.
  const QModelIndex at = rows_->index(rows_->row_total() - 1, 0);
  grid_->setCurrentIndex(at);
  grid_->setFocus();
  grid_->edit(at);
}

void tptmast::remove() {
  const QModelIndex at = grid_->currentIndex();
  if (!at.isValid() || !rows_->go(at.row())) return;
  a_.delete_row();
  rebind(at.row());
}

// --- gpmast

gpmast::gpmast(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), a_(data::open(s, "gp_mast")), ui_(std::make_unique<Ui::gpmast>()) {
  ui_->setupUi(this);
  a_.set_order("");
  rows_ = new master_rows(a_, {"gp_name"}, this);
  rows_->allow_edits(msg());
  grid_ = make_grid(*ui_, rows_, {{"Group Name", "gp_name", true, 40, {}}});
  // Down on the last row adds another blank group; the call at the end of the constructor gives
  // the user a first one to type into.
  grid_->grow = [this] { add_row(); };
  on_click(ui_->btnclose, [this] { reject(); });
  set_cancel(ui_->btnclose);
  add_row();
}

gpmast::~gpmast() = default;

void gpmast::add_row() {
  a_.append_blank();
  rows_->reload();
  go_row(grid_, rows_, rows_->row_total() - 1);
}

// QDialog's accept() and reject() both end in done(), so the clean-up of rows left without a name
// happens on either way out. closed_ keeps it to one run, and it comes before the base class
// closes the form.
void gpmast::done(int r) {
  if (!closed_) {
    closed_ = true;
    drop_empty(a_, "gp_name");
  }
  form::done(r);
}

}  // namespace vemo::setup
