/*
 * Builds a summary of account balances for a period and shows, prints or exports it. Every output
 * button goes through run_report, which gathers the fields into a request, lets sumbal do the work
 * and always refreshes the grid and totals before turning to the chosen output. The session's
 * "tmp" area links the parts: the constructor creates it, the grid reads it, and the printed
 * layout runs over it.
 */
#include "ledger/books/forms/sumbal.h"

#include <QHeaderView>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "ledger/books/names.h"
#include "output/names.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "platform/forms/report_paint.h"
#include "platform/forms/table_text.h"
#include "platform/print_raw.h"
#include "platform/report_layout.h"
#include "platform/report_render.h"
#include "ui_sumbal.h"

namespace vemo::ledger::books {

namespace {

inline constexpr const char* enter_start = "Enter Starting Date";
inline constexpr const char* out_of_year = "Date is Out of Financial Year";
inline constexpr const char* invalid = "Invalid Date";
inline constexpr const char* nil_letter = "Show Nil A/c Y or N";

// S.no is the row's place; amounts with two decimals.
class tmp_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  // The serial number is not a stored field: it is made from the row's position, so row 0 shows 1.
  // Other fields go to the base class.
  QString text(int row, const QString& field) const override {
    if (field == "sno") return QString::number(row + 1);
    return area_rows::text(row, field);
  }
};

}  // namespace

sumbal_form::sumbal_form(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::sumbal>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  set_maximised(true);
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  u.nil->setValidator(new platform::field_entry(platform::field_kind::upper, u.nil));
  u.agtcd->setValidator(new platform::field_entry(platform::field_kind::upper, u.agtcd));
  const auto& y = ctx().year;
  // The ending date starts as today, but no later than the end of the year: with a year ending 31
  // March and today 10 May, 31 March is offered. An empty org_end sets no limit.
  base::date to = base::date::today();
  if (!y.org_end.empty() && y.org_end < to) to = y.org_end;
  u.from->setText(QString::fromStdString(y.org_fdt.dmy()));
  u.to->setText(QString::fromStdString(to.dmy()));
  u.nil->setText("N");
  // Has to come before the row model below, which selects "tmp" by name.
  create_sumbal_tmp(s_);
  data::open_if_exists(s_, "agtmst");
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key k) { return to_left(k); }, .skip_valid_on_escape = true});
  field(u.nil, {.valid = [this](Qt::Key) { return nil_left(); }, .skip_valid_on_escape = true});
  field(u.agtcd, {.valid = [this](Qt::Key) { return agent_left(); }, .skip_valid_on_escape = true});
  rows_ = new tmp_rows(s_.select("tmp"), this);
  grid_ = new platform::grid(u.grid_place);
  grid_->setObjectName("lines");
  u.grid_place_layout->addWidget(grid_);
  grid_->bind(rows_, {{"S.no", "sno", false, 5, {}},
                      {"A/c Name", "pty", false, 30, {}},
                      {"Town", "town", false, 14, {}},
                      {"OP (DR)", "opd", false, 12, {}},
                      {"OP(Cr)", "opc", false, 12, {}},
                      {"Total(Dr)", "trand", false, 12, {}},
                      {"Total(Cr)", "tranc", false, 12, {}},
                      {"Close(dr)", "cld", false, 12, {}},
                      {"Close(Cr)", "clc", false, 12, {}}});
  grid_->verticalHeader()->hide();
  on_click(u.btnscreen, [this] { run_report('S'); });
  on_click(u.btnprint, [this] { run_report('P'); });
  on_click(u.btnpdf, [this] { run_report('D'); });
  on_click(u.btnclose, [this] { reject(); });
  set_cancel(u.btnclose);
  show_totals();
  u.agtcd->setFocus();
}

sumbal_form::~sumbal_form() = default;

// Text that is no date comes back as an empty date, so callers have one case to test instead of
// two.
base::date sumbal_form::typed(const QLineEdit* e) const {
  const auto d = platform::typed_date(e);
  return d ? *d : base::date();
}

bool sumbal_form::from_left() {
  const base::date d = typed(ui_->from);
  const auto& y = ctx().year;
  if (d.empty()) {
    msg().alert(enter_start, "");
    return false;
  }
  if (d < y.org_fdt || y.org_end < d) {
    msg().alert(out_of_year, "");
    return false;
  }
  return true;
}

// A blank or unreadable date holds the field without a message. The order is tested before the
// year, so an ending date that is both before the start and outside the year is reported as
// invalid.
bool sumbal_form::to_left(Qt::Key) {
  const base::date d = typed(ui_->to);
  const auto& y = ctx().year;
  if (d.empty()) return false;
  if (d < typed(ui_->from)) {
    msg().alert(invalid, "");
    return false;
  }
  if (d < y.org_fdt || y.org_end < d) {
    msg().alert(out_of_year, "");
    return false;
  }
  return true;
}

bool sumbal_form::nil_left() {
  const QString t = ui_->nil->text().trimmed().toUpper();
  if (t == "Y" || t == "N") return true;
  msg().box(nil_letter, "", runtime::buttons::ok);
  return false;
}

bool sumbal_form::agent_left() {
  table::area* ag = data::open_if_exists(s_, "agtmst");
  // Without an agent table there is nothing to choose from, and the field is simply left.
  if (!ag) return true;
  data::set_order(*ag, "agt_name");
  ag->go_top();
  if (prog().forms().has(common::names::agtlst)) {
    // The agent list is told the order but not the table, so agtmst is made the current area
    // first. The choice is read back from the row it stands on afterwards.
    s_.select(ag->alias());
    prog().forms().open(common::names::agtlst, this, common::search_args{"agt_name", ""});
  }
  if (ag->eof()) return true;
  ui_->agtcd->setText(platform::shown(base::alltrim(ag->get("agt_code").text()), *ag));
  ui_->agtnm->setText(platform::shown(base::alltrim(ag->get("agt_name").text()), *ag));
  return true;
}

// Also called by the constructor, when the totals are still unset and the focus ends on the agent
// field.
void sumbal_form::show_totals() {
  auto& u = *ui_;
  const std::pair<QLineEdit*, const base::decimal*> boxes[] = {
      {u.totopd, &totals_.opd},     {u.totopc, &totals_.opc}, {u.tottrand, &totals_.trand},
      {u.tottranc, &totals_.tranc}, {u.totcld, &totals_.cld}, {u.totclc, &totals_.clc}};
  // One total other than zero is enough to move into the grid; with only zeros, or no rows, the
  // user is put back on the agent field to choose again.
  bool any = false;
  for (auto [box, v] : boxes) {
    box->setText(QString::fromStdString(v->str(2)));
    any = any || !v->is_zero();
  }
  // Reloaded before the row count is read, since the report has just changed the rows of "tmp".
  rows_->reload();
  if (any && rows_->row_total() > 0) {
    // Column 8, counted from 0, is the last one, "Close(Cr)".
    grid_->setCurrentIndex(rows_->index(0, 8));
    grid_->setFocus();
  } else {
    u.agtcd->setFocus();
  }
}

// 'S' is finished once the grid is filled, 'P' goes on to print and 'D' hands the written file to
// another form.
void sumbal_form::run_report(char psf) {
  auto& u = *ui_;
  sumbal_request r;
  r.from = typed(u.from);
  r.to = typed(u.to);
  r.nil = u.nil->text().trimmed().toUpper() == "Y";
  // 1 is debit balances, 2 credit balances, and 3 applies when neither button is checked.
  r.choice = u.drbal->isChecked() ? 1 : u.crbal->isChecked() ? 2 : 3;
  r.agtcd = platform::stored(u.agtcd->text().trimmed(), platform::program_codepage());
  ctx().doc.fdt = r.from;
  ctx().doc.tdt = r.to;
  const sumbal_written w = sumbal(s_, ctx(), r);
  const auto& path = w.path;
  totals_ = w.totals;
  // Back to "N" after each run; r.nil was taken above, so a "Y" counts for one run and must be
  // typed again for the next.
  u.nil->setText("N");
  show_totals();
  if (psf == 'P') {
    // The setting "D" sends the written text file straight to the printer by the raw command and
    // skips the layout and the preview.
    if (base::alltrim(ctx().year.org_ptr) == "D") {
      platform::print_raw(path.string(),
                          platform::raw_command_from_setting(ctx().output.raw_print));
      return;
    }
    auto file = platform::find_layout(platform::layout_folder(), "sumbal");
    // By now the grid and totals are already up to date, so a missing layout stops only the
    // printing.
    if (!file) throw base::failure("The report layout sumbal is not in the layouts folder");
    table::area& tmp = s_.select("tmp");
    platform::report_input in;
    in.cursor = &tmp;
    // The layout can refer to these values only by the names given here, so a name changed on one
    // side has to be changed on the other.
    in.variables["fdt"] = r.from;
    in.variables["tdt"] = r.to;
    in.variables["agtcd"] = table::value(r.agtcd);
    in.variables["agtnm"] = table::value(
        platform::stored(u.agtnm->text().trimmed(), platform::program_codepage()));
    in.variables["org_name"] = table::value(base::rtrim(ctx().company.org_name));
    // The report starts from the first row; the area is put back there afterwards, because the
    // grid shares the same cursor.
    tmp.go_top();
    const platform::report_document doc =
        platform::run_report(platform::report_layout::load(*file), in);
    tmp.go_top();
    platform::preview_report(doc, "Summary Balance", this);
  } else if (psf == 'D') {
    if (prog().forms().has(output::names::leaser))
      prog().forms().open(output::names::leaser, this, path.string());
  }
}

}  // namespace vemo::ledger::books
