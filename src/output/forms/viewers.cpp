/*
 * Shows report lines in a one-column grid and opens what lies behind the highlighted one. The base
 * class builds the grid and sends Return and Enter to the virtual enter(), which each viewer fills
 * in its own way. An enter() first calls current(), which moves the cursor to the highlighted
 * line; only then do the reads through rows_->area() belong to that line. The cursor must already
 * be open in the session under the alias a viewer passes.
 */
#include "output/forms/viewers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "base/text.h"
#include "data/cursors.h"
#include "output/forms/leaser.h"
#include "output/names.h"
#include "platform/report_text.h"

namespace vemo::output {

using table::value;

text_viewer::text_viewer(platform::program& prog, table::session& ses, const std::string& alias,
                         const QString& column, bool red_negative, int font_size, QWidget* parent)
    : form(prog, parent), ses_(ses) {
  auto& cursor = ses.select(alias);
  auto* lay = new QVBoxLayout(this);
  grid_ = new platform::grid(this);
  rows_ = new report_rows(cursor, red_negative, this);
  grid_->bind(rows_, {{QString(), column}});
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  // Zero keeps the default size, as cbdisplay asks for.
  if (font_size > 0) f.setPointSize(font_size);
  grid_->setFont(f);
  // Row height follows the font with two pixels to spare: a font 15 high gives rows of 17.
  grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 2);
  lay->addWidget(grid_);
  buttons_ = new QWidget(this);
  new QHBoxLayout(buttons_);
  lay->addWidget(buttons_);
  set_maximised(true);
  // Qt has separate codes for the main Return key and the keypad's Enter, so both are bound. The
  // virtual call happens at the key press, when the derived viewer is complete.
  bind(Qt::Key_Return, [this] { enter(); });
  bind(Qt::Key_Enter, [this] { enter(); });
  grid_->setFocus();
}

QPushButton* text_viewer::add_button(const QString& caption, std::function<void()> f) {
  auto* b = new QPushButton(caption, buttons_);
  buttons_->layout()->addWidget(b);
  on_click(b, std::move(f));
  return b;
}

// Although const, this moves the cursor: rows_->go puts it on the record of the highlighted row.
// With no valid index go is not called and the cursor stays.
bool text_viewer::current() const {
  const QModelIndex i = grid_->currentIndex();
  return i.isValid() && rows_->go(i.row());
}

void text_viewer::open_if(const platform::target& t) {
  if (prog().forms().has(t.text())) t.open(prog().forms(), this);
}

namespace {

// A negative column number means the cursor lacks that column; one missing name is enough for
// false.
bool has_columns(const table::area& a, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (a.column(n) < 0) return false;
  return true;
}

// A value that is not text gives an empty string, which matches none of the type codes. Trailing
// blanks go, so a field holding "CV  " compares equal to "CV".
std::string text_of(const value& v) {
  return v.type() == value::kind::text ? base::rtrim(v.text()) : std::string();
}

}  // namespace

showdet::showdet(platform::program& prog, table::session& ses, int font_size, QWidget* parent)
    : text_viewer(prog, ses, "cb", QStringLiteral("narr"), true, font_size, parent) {
  setModal(true);
  setWindowTitle(QStringLiteral("Show Detail "));
  // The cast relies on the base constructor having set a QVBoxLayout; position 0 puts the label
  // above the grid.
  static_cast<QVBoxLayout*>(layout())->insertWidget(
      0, new QLabel(QStringLiteral("PRESS ENTER FOR VIEW VOUCHER"), this));
  set_cancel(add_button(QStringLiteral("&Close"), [this] { close(); }));
}

void showdet::enter() {
  if (!current()) return;
  auto& cb = rows_->area();
  if (!has_columns(cb, {"vno", "vdt", "vtyp"})) return;
  const std::string type = text_of(cb.get("vtyp"));
  // Tested before the number, so an opening balance line works even with voucher number 0.
  if (type == "OP") {
    open_if(names::op_bal);
    return;
  }
  const long no = static_cast<long>(cb.get("vno").number().to_ll());
  if (no == 0) return;
  // Day, type, number and row are taken before any form opens, so they stay those of this line
  // even if the cursor or the highlight moves.
  const base::date day = cb.get("vdt").day();
  const int row = grid_->currentIndex().row();
  if (type == "CV" || type == "JV") {
    open_if({names::voucher, {no, day, type}});
  } else if (type == "SL" || type == "PV") {
    const std::string routine(type == "SL" ? names::editinv.text : names::editpur.text);
    // Checked first, so that vou_trn is neither opened nor moved for a routine that is not
    // registered.
    if (!prog().forms().has(routine)) return;
    auto* vou = ses_.find("vou_trn");
    if (!vou) {
      vou = &ses_.use("vou_trn");
      // Opening vou_trn must not leave it selected if the seek fails, so the report cursor is
      // selected again.
      ses_.select(cb.alias());
    }
    vou->set_order("vtdtypno");
    // The key follows the order's parts: date, type, then the number padded on the left to six, so
    // 42 gets four fill characters in front. Without a match no form opens.
    if (vou->seek(value(day.ymd() + type + base::padl(std::to_string(no), 6)))) {
      // The routine takes no arguments and works on the line found, so vou_trn has to be the
      // selected table when it starts.
      ses_.select("vou_trn");
      prog().forms().open(routine, this);
    }
  }
  // Puts the highlight back if the row still exists: row 9 is restored only while there are at
  // least ten rows.
  if (row >= 0 && row < rows_->row_total()) grid_->setCurrentIndex(rows_->index(row, 0));
}

cbdisplay::cbdisplay(platform::program& prog, table::session& ses, QWidget* parent)
    : text_viewer(prog, ses, "cb", QStringLiteral("narr"), false, 0, parent) {
  setModal(true);
  setWindowTitle(QStringLiteral("REPORT VIEWER"));
  set_cancel(add_button(QStringLiteral("EXIT"), [this] { close(); }));
}

void cbdisplay::enter() {
  if (!current()) return;
  auto& cb = rows_->area();
  // The date and type columns have other names here than in showdet, and lines of every type go to
  // the voucher form.
  if (!has_columns(cb, {"vno", "vdate", "vtype"})) return;
  const long no = static_cast<long>(cb.get("vno").number().to_ll());
  if (no == 0) return;
  const int row = grid_->currentIndex().row();
  open_if({names::voucher, {no, cb.get("vdate").day(), text_of(cb.get("vtype"))}});
  if (row >= 0 && row < rows_->row_total()) grid_->setCurrentIndex(rows_->index(row, 0));
}

display::display(platform::program& prog, table::session& ses, QWidget* parent)
    : text_viewer(prog, ses, "vattmp1", QStringLiteral("detail"), false, prog.ctx().output.fnt,
                  parent) {
  setWindowTitle(QStringLiteral("Display Report"));
  // Closing destroys the viewer, so it must be made with new and not used after it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  set_cancel(add_button(QStringLiteral("&Exit"), [this] { close(); }));
}

void display::enter() {
  if (!current()) return;
  auto& lines = rows_->area();
  const std::string code = lines.column("code") >= 0 ? text_of(lines.get("code")) : std::string();
  // Both tests come before the context is written, so a line without a code changes nothing.
  if (code.empty() || !prog().forms().has(names::actdet)) return;
  auto& ctx = prog().ctx();
  ctx.doc.actcd = code;
  ctx.doc.preop.assign(1, 'Y');  // not = "Y": a false -Wrestrict of GCC 12 at -O3
  ctx.doc.act_cash = 1;
  // The statement's cursor is made before the form that works over it opens. The period runs from
  // the year's first day to the report's last date.
  data::create_actdet(ses_);
  prog().forms().open(names::actdet, this, {code, ctx.year.org_fdt, ctx.doc.tdt});
}

viewbill::viewbill(platform::program& prog, table::session& ses, QWidget* parent)
    : text_viewer(prog, ses, "viewbill", QStringLiteral("view"), false, 13, parent) {
  setModal(true);
  setWindowTitle(QStringLiteral("Report Viewer"));
  grid_->setShowGrid(false);
  // Undoes the base class, which hides the header; binding the column again gives it the title it
  // lacked.
  grid_->horizontalHeader()->show();
  rows_->bind({{QStringLiteral("Report Preview"), QStringLiteral("view")}});
  grid_->horizontalHeader()->setStretchLastSection(true);
  add_button(QStringLiteral("&Print"), [this] {
    // this->prog() is the form's method; a bare `prog` would mean the constructor's parameter,
    // which is not captured. What goes to print is the file, not the lines in the grid.
    leaser(this->prog(), platform::report_path("CHALLAN", "PRN").string(), this);
  });
  set_cancel(add_button(QStringLiteral("&Close"), [this] { close(); }));
}

}  // namespace vemo::output
