/*
 * Shows the check lists and the account TINs in modal grids laid over table areas. A check grid
 * picks its cursor, columns and tax column from a fixed shape, creates the cursor if it is not
 * there, and keeps the current cell in the tax column; Enter passes the row's voucher keys to the
 * voucher form. The TIN grid works the same way over actmst, with one editable column. In both,
 * the row adapter is owned by the form and has to be detached from the grid before it goes.
 */
#include "vat/returns/forms/check_grids.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

#include "base/text.h"
#include "data/open.h"
#include "startup/names.h"
#include "ui_checkgrid.h"
#include "ui_filltin.h"
#include "vat/returns/check_lists.h"

namespace vemo::vat {

namespace {

// Enter goes to the form; other keys move as in every grid.
class entered_grid : public platform::grid {
 public:
  entered_grid(QWidget* parent, std::function<void()> enter)
      : grid(parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter. Returning here keeps
    // the base grid from handling the key as well.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      enter_();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  std::function<void()> enter_;
};

// What differs between the lists. tax must equal one of the field names in columns, or the cursor
// column stays at 0; voucher_date names the field that gives the date when the voucher is opened.
struct list_shape {
  const char* cursor;
  std::vector<std::pair<const char*, const char*>> columns;  // header, field
  const char* tax;                                             // the column that takes the cursor
  const char* voucher_date;
};

const list_shape& shape_of(check_grid::list l) {
  static const list_shape errvat{"errvat",
                                 {{"Date", "date"},
                                  {"Description", "bno"},
                                  {"Party Name", "party"},
                                  {"Taxable Amt.", "sale"},
                                  {"Tax%", "rate"},
                                  {"Tax In Books", "vat"},
                                  {"Tax Required", "actvat"}},
                                 "actvat",
                                 "date"};
  static const std::vector<std::pair<const char*, const char*>> bills = {
      {"Date", "bndt"},    {"Description", "bn"}, {"Tax Free", "taxf1"}, {"Exempted", "expm1"},
      {"Taxable", "taxb1"}, {"H_form", "hform"},  {"Tax", "tax1"}};
  static const list_shape cusdet{"cusdet", bills, "tax1", "vdate"};
  // Copies the shared bill columns and adds the rate at the end, so the tax column has the same
  // place in both bill lists. The lambda runs once, on first use.
  static const list_shape prdet = [] {
    list_shape p{"prdet", bills, "tax1", "vdate"};
    p.columns.push_back({"Tax%", "rate"});
    return p;
  }();
  switch (l) {
    case check_grid::list::errvat: return errvat;
    case check_grid::list::cusdet: return cusdet;
    default: return prdet;
  }
}

}  // namespace

QString check_grid::error_heading(int form) {
  // Form 18 gives "Tax Error in Vat Form 18"; any number other than these three gives the plain
  // heading.
  if (form == 18 || form == 23 || form == 24)
    return QStringLiteral("Tax Error in Vat Form %1").arg(form);
  return QStringLiteral("Tax Error");
}

QString check_grid::party_heading(const std::string& party) {
  return QStringLiteral("Invoice Detail of Party   ") + QString::fromStdString(party);
}

check_grid::check_grid(platform::program& prog, table::session& s, list l, const QString& heading,
                       QWidget* parent)
    : form(prog, parent), s_(s), list_(l), ui_(std::make_unique<Ui::checkgrid>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  u.heading->setText(heading);
  const list_shape& shape = shape_of(l);
  // Opened before its opener filled it: an empty list.
  if (!s_.used(shape.cursor)) {
    if (l == list::errvat) create_errvat(s_);
    else if (l == list::cusdet) create_cusdet(s_);
    else create_prdet(s_);
  }
  table::area& cursor = s_.select(shape.cursor);
  // Remembers the record the opener left current, before the row adapter is built, so the grid can
  // start there. Zero stands for no record.
  const uint32_t at = cursor.eof() ? 0 : cursor.recno();
  rows_ = std::make_unique<platform::area_rows>(cursor);
  std::vector<platform::grid_column> columns;
  for (size_t i = 0; i < shape.columns.size(); ++i) {
    columns.push_back({shape.columns[i].first, shape.columns[i].second});
    // The string_view makes this a comparison of text; two plain char pointers would compare by
    // address.
    if (std::string_view(shape.columns[i].second) == shape.tax) tax_column_ = int(i);
  }
  grid_ = new entered_grid(this, [this] { run([this] { enter(); }); });
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->bind(rows_.get(), std::move(columns));
  u.grid_place->addWidget(grid_);
  // Only the tax column takes the cursor.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            // Setting the index fires this signal again; the second time the column is already the
            // tax column, so it stops there.
            if (now.isValid() && now.column() != tax_column_)
              grid_->setCurrentIndex(rows_->index(now.row(), tax_column_));
          });
  // A record that has no row in the grid falls back to the first row. With no rows at all, no
  // index is set.
  const int start = at ? std::max(rows_->row_of(at), 0) : 0;
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(start, tax_column_));
  on_click(u.exit_button, [this] { close(); });
  set_cancel(u.exit_button);
  grid_->setFocus();
}

// rows_ is destroyed with the members, but the grid is a child widget, deleted later by the
// QWidget base. Detaching the model first keeps the grid from touching destroyed rows.
check_grid::~check_grid() { grid_->setModel(nullptr); }

void check_grid::enter() {
  const QModelIndex i = grid_->currentIndex();
  // go() puts the cursor on the grid's row, so the fields below are read from the row the user
  // sees.
  if (!i.isValid() || i.column() != tax_column_ || !rows_->go(i.row())) return;
  table::area& row = rows_->area();
  const long vno = static_cast<long>(row.number("vno").to_ll());
  if (vno == 0) return;
  if (!prog().forms().has(startup::names::voucher)) return;
  prog().forms().open(startup::names::voucher, this,
                      {vno, row.day(shape_of(list_).voucher_date), base::rtrim(row.text("vtype"))});
}

filltin::filltin(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::filltin>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  table::area& act = data::open(s, "actmst");
  const uint32_t at = act.eof() || act.bof() ? 0 : act.recno();
  rows_ = std::make_unique<platform::area_rows>(act);
  rows_->allow_edits(prog.msg());
  grid_ = new platform::grid(this);
  grid_->verticalHeader()->hide();
  grid_->bind(rows_.get(), {{"Code", "am_code", false, 6},
                            {"A/c Name", "am_name", false, 40},
                            {"Town", "am_town", false, 20},
                            {"Tin No.", "am_tin", true, 16}});
  u.grid_place->addWidget(grid_);
  // Column 3 is the TIN's place in the list bound above. Adding or moving a column means changing
  // the 3 here and in the starting index below.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            if (now.isValid() && now.column() != 3) grid_->setCurrentIndex(rows_->index(now.row(), 3));
          });
  // On the account the opener stood on, else the first.
  const int row = at ? rows_->row_of(at) : -1;
  if (rows_->row_total() > 0) grid_->setCurrentIndex(rows_->index(row >= 0 ? row : 0, 3));
  on_click(u.exit_button, [this] { close(); });
  set_cancel(u.exit_button);
  grid_->setFocus();
}

// Detached for the same reason as in check_grid: the rows go before the child grid does.
filltin::~filltin() { grid_->setModel(nullptr); }

}  // namespace vemo::vat
