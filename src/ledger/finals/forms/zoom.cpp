/*
 * Builds a balance list for a period, narrows it to one place, and prints it or opens the
 * statement behind a row. The buttons go through `build` or `filter`, which fill `o_`, change the
 * cursor `zoom` and end in `shown`, where totals and grid are brought in line with it. Grid,
 * type-ahead, totals and reports share that one cursor and its record pointer, so code that moves
 * it has to reposition it and reload the model. The caption of the last list is kept in
 * `ctx().status.detcap` for the preview.
 */
#include "ledger/finals/forms/zoom.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "base/failure.h"
#include "base/paths.h"
#include "base/text.h"
#include "common/names.h"
#include "data/cursors.h"
#include "ledger/finals/zoom_names.h"
#include "output/forms/leaser.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_zoom.h"

namespace vemo::ledger::finals {

namespace {

// Place of "Credit (Rs)" in the columns bound by the constructor, counted from 0.
constexpr int credit_column = 4;

// Text that does not make a date comes back as an empty date, so callers test `empty()` and need
// no separate error path.
base::date typed(const QLineEdit* e) {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

// Enter on a row opens its statement; the other keys move as in every grid.
class zoom_grid : public platform::grid {
 public:
  zoom_grid(QWidget* parent, std::function<void()> enter)
      : grid(parent), enter_(std::move(enter)) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The callback runs even when no row is current; `zoom::enter` makes that check itself.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      enter_();
      return;
    }
    grid::keyPressEvent(e);
  }

 private:
  std::function<void()> enter_;
};

// The amounts right-aligned.
class zoom_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  QVariant data(const QModelIndex& index, int role) const override {
    // Columns 3 and 4 are the debit and the credit.
    if (role == Qt::TextAlignmentRole && index.isValid() && index.column() >= 3)
      return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return area_rows::data(index, role);
  }
};

QString amount_text(const base::decimal& x) { return QString::fromStdString(x.str(2)); }

}  // namespace

// `seek_` is made before the grid and the model exist. Its callbacks read `model_` and `grid_`
// through `this` only when they run, so type-ahead must not be switched on before the body has set
// both.
zoom::zoom(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent),
      sv_(sv),
      ui_(std::make_unique<Ui::zoom>()),
      seek_(
          prog, [this]() -> table::area* { return sv_.session.find("zoom"); },
          [this] {
            table::area* z = sv_.session.find("zoom");
            // At the end of the cursor there is no record to show, so the highlight stays where it
            // was.
            if (!z || z->eof()) return;
            const int row = model_->row_of(z->recno());
            if (row >= 0) grid_->setCurrentIndex(model_->index(row, credit_column));
          }) {
  setModal(true);
  ui_->setupUi(this);
  auto& u = *ui_;
  table::area& z = create_zoom(sv_.session);
  ctx().status.detcap.clear();
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  for (QLineEdit* e : {u.preop, u.nilac})
    e->setValidator(new platform::field_entry(platform::field_kind::upper, e));
  u.from->setText(QString::fromStdString(ctx().year.org_fdt.dmy()));
  u.to->setText(QString::fromStdString(ctx().year.org_tdt.dmy()));
  u.preop->setText("Y");
  u.nilac->setText("N");
  o_.choice = 4;
  // Printing waits for a list: `build` and `filter` switch the button on.
  u.print->setEnabled(false);

  model_ = new zoom_rows(z, this);
  grid_ = new zoom_grid(u.list_place, [this] { run([this] { enter(); }); });
  grid_->setObjectName("lines");
  u.list_layout->addWidget(grid_);
  grid_->bind(model_, {{"Sr.No.", "srn", false, 6, {}},
                       {"A/c Head", "name", false, 36, {}},
                       {"Town", "stn", false, 20, {}},
                       {"Debit (Rs)", "debit", false, 14, {}},
                       {"Credit (Rs)", "credit", false, 14, {}}});
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setTabKeyNavigation(false);  // one column takes the focus: Tab moves on
  grid_->verticalHeader()->hide();
  grid_->fit_columns();
  // The filter tells the form when the grid gains or loses the focus, which is how type-ahead is
  // switched.
  grid_->installEventFilter(this);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            // Setting the index raises the signal again, but then with the credit column, so the
            // second call does nothing.
            if (now.isValid() && now.column() != credit_column)
              grid_->setCurrentIndex(model_->index(now.row(), credit_column));
          });

  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  field(u.preop, {.valid = [this](Qt::Key) { return answer_left(ui_->preop); },
                  .skip_valid_on_escape = true});
  field(u.nilac, {.valid = [this](Qt::Key) { return answer_left(ui_->nilac); },
                  .skip_valid_on_escape = true});
  on_click(u.debtors, [this] { build(1); });
  on_click(u.creditors, [this] { build(2); });
  on_click(u.general, [this] { build(3); });
  on_click(u.all, [this] { build(4); });
  on_click(u.city, [this] { filter(false); });
  on_click(u.state, [this] { filter(true); });
  on_click(u.print, [this] { print(); });
  on_click(u.pdf, [this] { pdf_file(); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.from->setFocus();
}

// The list's cursors go with the form: its own `zoom` and the `ledger` its
// opener made for it.
zoom::~zoom() {
  // The order matters: the grid goes before its model, and the model before the cursor it reads.
  // `seek_` is still alive here, should deleting the grid bring a last focus event.
  delete grid_;
  delete model_;
  try {
    table::session& s = sv_.session;
    s.close("zoom");
    // Only a `ledger` with the column `vou_acode` is closed; another table open under that name
    // stays. The catch keeps any exception from leaving the destructor, which would end the
    // program.
    if (table::area* l = s.find("ledger"); l && l->column("vou_acode") >= 0) s.close("ledger");
  } catch (...) {
  }
}

// The events are only watched: the base class decides the result, so the grid still gets its focus
// handling.
bool zoom::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grid_ && e->type() == QEvent::FocusIn) seek_.setkey(1);
  if (watched == grid_ && e->type() == QEvent::FocusOut) seek_.setkey(0);
  return form::eventFilter(watched, e);
}

// Type-ahead is also ended on hiding, without relying on a focus-out event from the grid.
void zoom::hideEvent(QHideEvent* e) {
  seek_.setkey(0);
  form::hideEvent(e);
}

bool zoom::from_left() {
  if (!typed(ui_->from).empty()) return true;
  msg().box("Enter Starting Date", "", runtime::buttons::ok);
  return false;
}

// The end may equal the start but not precede it, and must lie from `org_fdt` to `org_end`, both
// included. The order of the two dates is tested first, so an end before the start gives "Invalid
// Date " even when it is also outside the year.
bool zoom::to_left() {
  const base::date to = typed(ui_->to);
  const auto& y = ctx().year;
  const char* refusal = nullptr;
  if (to.empty() || to < typed(ui_->from))
    refusal = "Invalid Date ";
  else if (to < y.org_fdt || to > y.org_end)
    refusal = "DATE IS OUT OF FINANCIAL YEAR";
  if (!refusal) return true;
  msg().box(refusal, "", runtime::buttons::ok);
  return false;
}

// Lower case and surrounding blanks are accepted but left in the box, so `read_fields` and
// `print_options` trim and fold the text again.
bool zoom::answer_left(QLineEdit* box) {
  const QString a = box->text().trimmed().toUpper();
  if (a == "Y" || a == "N") return true;
  msg().box(" Y or N ", "", runtime::buttons::ok);
  return false;
}

// The period and the `preop` answer also go into `ctx().doc`, the document state that `enter`
// completes with the account code before opening a statement.
void zoom::read_fields() {
  auto& u = *ui_;
  o_.preop = u.preop->text().trimmed().toUpper().toStdString();
  o_.nilac = u.nilac->text().trimmed().toUpper().toStdString();
  o_.fdt = typed(u.from);
  o_.tdt = typed(u.to);
  auto& d = ctx().doc;
  d.fdt = o_.fdt;
  d.tdt = o_.tdt;
  d.preop = o_.preop;
}

void zoom::build(int choice) {
  // The four boxes are checked again in order, and the first refusal stops the chain, so one
  // message appears and the old list, its options and its title stay untouched.
  if (!from_left() || !to_left() || !answer_left(ui_->preop) || !answer_left(ui_->nilac)) return;
  o_.choice = choice;
  read_fields();
  ui_->print->setEnabled(true);
  ctx().status.detcap = zoom_title(o_);
  // A newly built list is not narrowed, so the place of an earlier filter must not reach its
  // printout.
  place_.clear();
  zoomrep(sv_.session, o_);
  shown();
}

// The list as it now stands: its totals, the first row, type-ahead, the focus.
void zoom::shown() {
  table::area& z = sv_.session.select("zoom");
  totals_ = zoom_sums(z);
  ui_->dr->setText(amount_text(totals_.dr));
  ui_->cr->setText(amount_text(totals_.cr));
  // The pointer goes to the top because summing may have moved it. The model is reloaded before
  // its row count is used; an empty list gets the focus but no current cell.
  z.go_top();
  model_->reload();
  grid_->setFocus();
  if (model_->row_total() > 0) grid_->setCurrentIndex(model_->index(0, credit_column));
}

void zoom::filter(bool by_state) {
  table::session& s = sv_.session;
  table::area& z = s.select("zoom");
  if (z.reccount() == 0) {
    msg().box("List is Empty First Choose List Type", "", runtime::buttons::ok);
    return;
  }
  table::area& places = places_of(s, by_state ? "am_state" : "am_town");
  s.select("citytmp");
  if (prog().forms().has(common::names::search1))
    prog().forms().open(common::names::search1, this, common::search_args{"city", ""});
  // The choice comes back as the row on which the picker leaves the cursor. At the end of the
  // cursor the place is an empty string.
  place_ = places.eof() ? std::string() : places.text("city", table::trimmed::right);
  // Choice 5 marks a narrowed list; it is set before the title is made, and `print_options` passes
  // it on to the report.
  o_.choice = 5;
  read_fields();
  ui_->print->setEnabled(true);
  ctx().status.detcap = narrowed_title(place_, o_);
  narrow(z, by_state ? "state" : "stn", place_);
  shown();
}

// The index is taken before the statement opens, so the same row can be made current again
// afterwards. The row is compared with the count once more, as it may no longer exist by then.
void zoom::enter() {
  const QModelIndex at = grid_->currentIndex();
  table::session& s = sv_.session;
  if (at.isValid() && model_->go(at.row())) {
    const std::string code = s.select("zoom").text("code", table::trimmed::right);
    if (!code.empty() && prog().forms().has(names::actdet)) {
      ctx().doc.actcd = code;
      data::create_actdet(s);
      prog().forms().open(names::actdet, this, {code, o_.fdt, o_.tdt});
      s.select("zoom");
    }
  }
  grid_->setFocus();
  if (at.isValid() && at.row() < model_->row_total())
    grid_->setCurrentIndex(model_->index(at.row(), credit_column));
}

// The dates of the last list take precedence over the boxes, which may have been edited since.
// Before any list `o_` has no dates, and the boxes supply them; "PDF File" can be pressed that
// early.
zoom_print zoom::print_options() const {
  zoom_print p;
  p.choice = o_.choice;
  p.prop = ui_->preop->text().trimmed().toUpper().toStdString();
  p.fdt = o_.fdt.empty() ? typed(ui_->from) : o_.fdt;
  p.tdt = o_.tdt.empty() ? typed(ui_->to) : o_.tdt;
  p.place = place_;
  return p;
}

void zoom::print() {
  const zoom_print p = print_options();
  table::session& s = sv_.session;
  if (ctx().year.org_ptr == "L") {
    const auto file = platform::find_layout(platform::layout_folder(), "zoomprn");
    if (!file) throw base::failure("The report layout zoomprn is not in the layouts folder");
    const platform::report_layout layout = platform::report_layout::load(*file);
    platform::report_input in;
    in.cursor = &s.select("zoom");
    in.cursor->go_top();
    in.variables["detcap"] = table::value(ctx().status.detcap);
    in.variables["prop"] = table::value(p.prop);
    in.variables["org_name"] = table::value(base::rtrim(ctx().company.org_name));
    const platform::report_document doc = platform::run_report(layout, in);
    // The report reads the same cursor as the grid, so it is put back to the top and the model
    // reloaded before the preview opens.
    in.cursor->go_top();
    model_->reload();
    platform::preview_report(doc, base::rtrim(ctx().status.detcap), this);
    return;
  }
  const auto path = zoomprn(s, ctx(), p);
  // The grid is brought back in line with the cursor it shares with the text report.
  model_->reload();
  output::print_report_file(prog(), path.string(), this);
}

void zoom::pdf_file() {
  const auto path = zoomprn(sv_.session, ctx(), print_options());
  model_->reload();
  output::leaser(prog(), path.string(), this);
}

}  // namespace vemo::ledger::finals
