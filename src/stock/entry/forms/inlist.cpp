/*
 * Lets the user list stock entries for a period, party and item, put the list out and pick one
 * entry from it. The boxes and pickers fill choice_; screen() passes it to entry::fill_list, which
 * fills the session cursor `tmplist` (list_) and returns the totals. The grid reads that same
 * cursor through rows_, and print(), pdf() and excel() work on the rows it holds, so screen() has
 * to run before they have rows to put out. choose() hands the picked number to the caller through
 * result_.
 */
#include "stock/entry/forms/inlist.h"

#include <QKeyEvent>
#include <filesystem>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "platform/forms/date_box.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_xlsx.h"
#include "ui_inlist.h"

namespace vemo::stock {

using base::alltrim;
using table::value;

namespace {

// Must stay the position of "Num" in the columns given to bind(): screen() puts the grid there and
// eventFilter() takes Enter only there.
constexpr int num_column = 0;

table::area& list_cursor(table::session& s) {
  // A cursor left in the session by an earlier opening is used again; the constructor empties it.
  if (table::area* a = s.find("tmplist")) return *a;
  using C = data::column;
  return s.create_cursor(
      "tmplist",
      data::layout({C{"srn", 'N', 6},      C{"icode", 'C', 6},      C{"iname", 'C', 50},
                    C{"iqty", 'N', 12, 3}, C{"oqty", 'N', 12, 3},   C{"unit", 'C', 4},
                    C{"rack", 'N', 2},     C{"netamt", 'N', 12, 2}, C{"short1", 'C', 25},
                    C{"num", 'N', 6},      C{"date", 'D'},          C{"chl", 'N', 6},
                    C{"pcode", 'C', 4},    C{"pname", 'C', 50},     C{"rate", 'N', 10, 2},
                    C{"pamt", 'N', 12, 2}, C{"tag", 'N', 1},        C{"rem", 'C', 120},
                    C{"oamt", 'N', 10, 2}, C{"iamt", 'N', 10, 2}}));
}

QString amount_text(const base::decimal& d, int dec) {
  return d.is_zero() ? QString() : QString::fromStdString(d.str(dec));
}

// The list's rows: zeros and empty dates blank in the numbered columns, the
// header rows' particulars and net amount in red.
class list_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const QString field = column(index.column()).field;
    const auto number = [&](const char* f) {
      const table::value v = value_at(index.row(), f);
      // Null counts as zero, so a row without a net amount is not taken for a header.
      return v.is_null() ? base::decimal() : v.number();
    };
    if (role == Qt::DisplayRole) {
      if (field == "num" || field == "iqty" || field == "oqty" || field == "netamt") {
        const base::decimal d = number(field.toUtf8().constData());
        if (d.is_zero()) return QString();
      }
    }
    // A header row is known by its nonzero netamt. The net amount is enlarged on such a row, the
    // particulars only when the amount is negative: at 250.00 one cell gets 12 points, at -250.00
    // both do.
    const bool header = (field == "iname" || field == "netamt") && !number("netamt").is_zero();
    if (role == Qt::ForegroundRole && header) return QColor(Qt::red);
    if (role == Qt::FontRole && header && (field == "netamt" || number("netamt").sign() < 0)) {
      QFont f;
      f.setPointSize(12);
      return f;
    }
    return area_rows::data(index, role);
  }
};

// Creates the target's folder when it does not exist yet; an existing one is no error.
std::string host_file(const char* name) {
  const std::filesystem::path out = base::to_host(name);
  std::filesystem::create_directories(out.parent_path());
  return out.string();
}

}  // namespace

inlist::inlist(platform::program& prog, table::session& s, long& result, QWidget* parent)
    : form(prog, parent),
      s_(s),
      result_(result),
      ui_(std::make_unique<Ui::inlist>()),
      list_(list_cursor(s)) {
  ui_->setupUi(this);
  setModal(true);
  set_maximised(true);
  auto& u = *ui_;
  const auto& year = ctx().year;
  const base::date today = base::date::today();
  choice_.from = year.org_fdt;
  // The period ends today, but not after the financial year. With org_end 31-03-2024, opening on
  // 10-01-2024 gives 10-01-2024 and opening on 10-05-2024 gives 31-03-2024. An empty org_end sets
  // no limit.
  choice_.to = !year.org_end.empty() && today.ymd() > year.org_end.ymd() ? year.org_end : today;
  for (QLineEdit* e : {u.from, u.to}) platform::make_date_box(e);
  u.from->setText(QString::fromStdString(choice_.from.empty() ? "" : choice_.from.dmy()));
  u.to->setText(QString::fromStdString(choice_.to.empty() ? "" : choice_.to.dmy()));
  // Emptied before rows_ is built on it, so the grid does not open with the rows of an earlier
  // listing.
  list_.zap();
  rows_ = std::make_unique<list_rows>(list_);
  u.grid->bind(rows_.get(), {{"Num", "num", false, 6},
                             {"Date", "date", false, 10},
                             {"Chl.No.", "chl", false, 6},
                             {"Particulars", "iname", false, 30},
                             {"Remarks", "rem", false, 20},
                             {"Inward", "iqty", false, 10},
                             {"Outward", "oqty", false, 10},
                             {"Unit", "unit", false, 5},
                             {"Rate", "rate", false, 10},
                             {"Amount", "pamt", false, 12},
                             {"Net Amount", "netamt", false, 12}});
  u.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  u.grid->installEventFilter(this);
  on(u.allparty, &QRadioButton::clicked, [this](bool) { all_parties(); });
  on(u.selparty, &QRadioButton::clicked, [this](bool) { one_party(); });
  on(u.allitem, &QRadioButton::clicked, [this](bool) { all_items(); });
  on(u.selitem, &QRadioButton::clicked, [this](bool) { one_item(); });
  on_click(u.screen, [this] { screen(); });
  on_click(u.print, [this] { print(); });
  on_click(u.pdf, [this] { pdf(); });
  on_click(u.excel, [this] { excel(); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

inlist::~inlist() = default;

void inlist::all_parties() {
  choice_.party.clear();
  ui_->allparty->setChecked(true);
  ui_->partyname->setText("All Party");
}

void inlist::one_party() {
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_name");
  act.go_top();
  // The picker gets no result variable: its choice is read back as the current row of the shared
  // area actmst. When that area stands off its rows, the earlier party is kept.
  prog().forms().open(common::names::actlst, this, std::string());
  if (act.eof() || act.bof()) return;
  choice_.party = alltrim(act.get("am_code").text());
  ui_->partyname->setText(platform::shown(alltrim(act.get("am_name").text()), act));
}

void inlist::all_items() {
  choice_.item.clear();
  ui_->allitem->setChecked(true);
  ui_->itemname->setText("All Item");
}

void inlist::one_item() {
  table::area& items = data::open(s_, "items");
  data::set_order(items, "item_desc");
  items.go_top();
  prog().forms().open(common::names::itemlst, this, std::string());
  if (items.eof() || items.bof()) return;
  choice_.item = alltrim(items.get("item_code").text());
  // The item_size column may be absent from the table; the size is then left empty instead of
  // being read.
  const std::string size =
      items.column("item_size") >= 0 ? alltrim(items.get("item_size").text()) : std::string();
  ui_->itemname->setText(
      platform::shown(alltrim(items.get("item_desc").text()) + " " + size, items));
}

base::date inlist::typed(const QLineEdit* e) const {
  // Text that gives no date becomes the empty date.
  return platform::typed_date(e).value_or(base::date());
}

void inlist::screen() {
  choice_.from = typed(ui_->from);
  choice_.to = typed(ui_->to);
  totals_ = entry::fill_list(s_, list_, choice_);
  // The cursor was refilled underneath the grid, so the rows are loaded anew before their number
  // is asked for below.
  rows_->reload();
  ui_->tin->setText(amount_text(totals_.in, 3));
  ui_->tout->setText(amount_text(totals_.out, 3));
  ui_->tamt->setText(amount_text(totals_.amount, 2));
  if (rows_->row_total() > 0) {
    // Landing in "Num" lets Enter pick an entry at once.
    ui_->grid->setCurrentIndex(rows_->index(0, num_column));
    ui_->grid->setFocus();
  }
}

// Runs the layout over the rows already in list_, without filling them again. A missing layout
// throws, and as pdf() and excel() call this first, they write no file in that case.
platform::report_document inlist::document() {
  const auto file = platform::find_layout(platform::layout_folder(), "listin", "listin1");
  if (!file) throw base::failure("Report layout listin is not found");
  platform::report_input in;
  list_.go_top();
  in.cursor = &list_;
  in.variables = {{"DT", value(typed(ui_->from))}, {"DT1", value(typed(ui_->to))}};
  if (table::area* hd = s_.find("stkin")) in.codepage = platform::codepage_of(*hd);
  platform::report_document doc = platform::run_report(platform::report_layout::load(*file), in);
  list_.go_top();
  return doc;
}

void inlist::print() { platform::preview_report(document(), "Stock Inward /Outward List", this); }

void inlist::pdf() {
  const platform::report_document doc = document();
  platform::write_report_pdf(doc, host_file("\\xlsfile\\listin.pdf"));
  platform::preview_report(doc, "Stock Inward /Outward List", this);
}

void inlist::excel() {
  const platform::report_document doc = document();
  // Stands when stkin is not open in the session; otherwise that table's codepage is taken.
  base::codepage cp = base::codepage::cp1252;
  if (table::area* hd = s_.find("stkin")) cp = platform::codepage_of(*hd);
  platform::write_cursor_xlsx(list_, host_file("\\xlsfile\\listin.xlsx"), "Sheet1", cp);
  list_.go_top();
  platform::preview_report(doc, "Stock Inward /Outward List", this);
}

void inlist::choose(int row) {
  // Moves list_ to the grid's row, from which `num` is read next. If that fails, the form stays
  // open and result_ is unchanged.
  if (!rows_->go(row)) return;
  result_ = static_cast<long>(list_.get("num").number().to_ll());
  accept();
}

bool inlist::eventFilter(QObject* watched, QEvent* e) {
  if (watched == ui_->grid && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const QModelIndex at = ui_->grid->currentIndex();
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
        k->modifiers() == Qt::NoModifier && at.isValid() && at.column() == num_column) {
      run([this, at] { choose(at.row()); });
      // The key ends here and does not reach the grid as well. Enter in another column, or with
      // Shift or Ctrl, goes on to the form's own filter.
      return true;
    }
  }
  return form::eventFilter(watched, e);
}

}  // namespace vemo::stock
