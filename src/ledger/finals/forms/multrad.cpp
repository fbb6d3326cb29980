/*
 * Holds two forms of the trading accounts. tradset edits the rows of td_setup in place, looking up
 * an entered code in actmst and rebuilding its model whenever rows are added, removed or shifted.
 * multrad collects the date, the switches and a basis, saves the switches when options are stored,
 * and runs fin_trad, whose report file is then printed or loaded into a cursor for display. Both
 * forms share the session, and the record pointers of its tables are moved by the grid as well as
 * by the code, so the methods select the area and go to the row again before they write.
 */
#include "ledger/finals/forms/multrad.h"

#include <QHeaderView>

#include "base/text.h"
#include "ledger/books/forms/report_out.h"
#include "ledger/books/names.h"
#include "ledger/finals/final_names.h"
#include "ledger/finals/fin_trad.h"
#include "ledger/finals/forms/gpdepint.h"
#include "ledger/rows.h"
#include "output/forms/leaser.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_multrad.h"
#include "ui_tradset.h"
#include "platform/forms/table_text.h"

namespace vemo::ledger::finals {

namespace {

QString q(const std::string& s) {
  return platform::shown(s, platform::program_codepage());
}

// The code column hands its edits to the form; the others are written through.
class td_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  std::function<bool(int, const QString&)> on_code;
  bool set_text(int row, const QString& field, const QString& value) override {
    // True tells the grid that the edit is settled; the form has written the code itself and the
    // base class must not write it again.
    if (field == "code" && on_code && on_code(row, value)) return true;
    if (!area_rows::set_text(row, field, value)) return false;
    area().flush();
    return true;
  }
};

}  // namespace

// ---- tradset

tradset::tradset(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::tradset>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  grid_ = new platform::grid(this);
  grid_->verticalHeader()->hide();
  u.grid_place->addWidget(grid_);
  on_click(u.add, [this] { add(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.insert, [this] { insert_before(); });
  on_click(u.close_button, [this] { close(); });
  set_cancel(u.close_button);
  table::area& td = sv_.session.select("td_setup");
  // Opens on the record where td_setup stands. Records count from 1 and rows from 0, so record 3
  // asks for row 2; at the end of the file row 0 is used.
  reload(td.eof() ? 0 : std::max(0, static_cast<int>(td.recno()) - 1));
}

tradset::~tradset() = default;

void tradset::reload(int row) {
  table::area& td = sv_.session.select("td_setup");
  auto* m = new td_rows(td, this);
  m->allow_edits(msg());
  // The column's check notes the key that ended the edit, and on_code reads it afterwards to
  // decide between plain storing and a lookup. Both functions share the value through the pointer,
  // which lives as long as either of them. This relies on the check being called before the write.
  auto last_key = std::make_shared<Qt::Key>(Qt::Key_Return);
  m->on_code = [this, last_key](int r, const QString& text) {
    code_entered(r, text, *last_key);
    return true;
  };
  delete model_;
  model_ = m;
  grid_->bind(model_, {{"Code", "code", true, 6,
                        [last_key](int, const QString&, Qt::Key k) {
                          *last_key = k;
                          return true;
                        }},
                       {"A/c Head", "act_nm", false, 30},
                       {"No.", "no", true, 4},
                       {"G.P.%", "td_gp", true, 7},
                       {"Closing Stock", "td_cls", true, 13},
                       {"Trading Heading", "head", true, 40}});
  if (model_->row_total() > 0) {
    // The wanted row may be gone: if row 4 was the last of five and has been removed, the focus
    // goes to row 3.
    row = std::clamp(row, 0, model_->row_total() - 1);
    grid_->setCurrentIndex(model_->index(row, 0));
    model_->go(row);
  }
  grid_->setFocus();
}

void tradset::code_entered(int row, const QString& text, Qt::Key left_by) {
  if (!model_->go(row)) return;
  table::session& s = sv_.session;
  table::area& td = s.select("td_setup");
  const std::string typed = base::alltrim(text.toStdString());
  // Leaving by any key but Enter stores the text as typed, with no lookup, and the account name in
  // the row stays as it was.
  if (left_by != Qt::Key_Return && left_by != Qt::Key_Enter) {
    td.replace("code", table::value(typed));
    td.flush();
    return;
  }
  table::area& act = open_table(s, "actmst", table::disk());
  // An empty or unknown code gives 0 and leads to the account list, which opens with the typed
  // text.
  const uint32_t found = typed.empty() ? 0 : row_of_code(act, "act_code", typed);
  if (found) {
    act.go(found);
  } else if (prog().forms().has(ledger::books::names::actlst)) {
    prog().forms().open(ledger::books::names::actlst, this, typed);
  }
  // The lookup and the list may have changed the selected area and the current record, so both are
  // set again before the row is written.
  s.select("td_setup");
  model_->go(row);
  // The account is taken from where actmst now stands, whether the lookup or the list put it
  // there; at either end of the table there is none, and the row keeps its old code.
  if (act.eof() || act.bof()) return;
  // Stores the code as actmst holds it, not as typed, together with the name.
  td.replace({{"code", table::value(act.text("am_code"))},
              {"act_nm", table::value(act.text("am_name"))}});
  td.flush();
  // The name changed without an edit in its own cell, so the row has to be drawn afresh.
  model_->refresh_row(row);
}

void tradset::add() {
  table::area& td = sv_.session.select("td_setup");
  td.append_blank();
  td.flush();
  // Noted before the reload, which moves the record pointer. The first reload makes the new row
  // known to a model, row_of then finds its place, and the second reload puts the focus there.
  const uint32_t r = td.recno();
  reload(0);
  const int row = model_->row_of(r);
  reload(row < 0 ? 0 : row);
}

void tradset::remove() {
  const int row = grid_->currentIndex().row();
  if (!model_->go(row)) return;
  table::area& td = sv_.session.select("td_setup");
  td.delete_row();
  td.flush();
  // Asking for the same row number brings the focus to the row that followed the removed one.
  reload(row);
}

void tradset::insert_before() {
  // With no current cell the index is -1, which becomes the first row.
  const int row = std::max(0, grid_->currentIndex().row());
  table::area& td = sv_.session.select("td_setup");
  // If there is no such row, as in an empty table, there is nothing to insert before and the new
  // row is simply added.
  if (!model_->go(row)) {
    add();
    return;
  }
  const uint32_t at = td.recno();
  // The rows from `at` move down one; `at` becomes blank.
  td.append_blank();
  const uint32_t last = td.recno();
  // Copied while the pointer is still on the new record, before the loop overwrites it.
  const table::row blank = td.scatter();
  // Runs from the bottom up so that each record is copied before it is overwritten. With four
  // records and at = 2, last is 5: 4 goes to 5, 3 to 4, 2 to 3, and record 2 then takes the blank.
  for (uint32_t r = last; r > at; --r) {
    td.go(r - 1);
    const table::row above = td.scatter();
    td.go(r);
    td.gather(above);
  }
  td.go(at);
  td.gather(blank);
  td.flush();
  reload(row);
}

// ---- multrad

namespace {

// Pairs a box with the option it edits and its message, so that filling, checking and saving walk
// the same list and a new switch needs one more entry. The balance sheet box stays outside because
// its answer goes to the run and is not stored.
struct switch_box {
  QLineEdit* Ui::multrad::*edit;
  std::string options::*field;
  const char* message;
};
const switch_box switch_boxes[] = {
    {&Ui::multrad::pdep, &options::pdep, "Provide Depriciation  Y or N"},
    {&Ui::multrad::pinttc, &options::pinttc, "Provide Intt.on Capital  Y or N"},
    {&Ui::multrad::pinttd, &options::pinttd, "Provide intt. on Depositors  Y or N"},
    {&Ui::multrad::divpf, &options::divpf, "Divide Profit to Capital  Y or N"}};
constexpr const char* balance_sheet_message = "Show Balance Sheet  Y or N";

}  // namespace

multrad::multrad(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::multrad>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  table::session& s = sv_.session;
  u.dt->setValidator(new platform::field_entry(platform::field_kind::date, u.dt));
  u.dt->setText(q(ctx().year.org_tdt.dmy()));
  if (table::area* b = open_table_if_exists(s, "bsheet", table::disk())) {
    b->go_top();
    // True only if bsheet exists and has a row. Otherwise the switches start empty and
    // run_accounts does not save them.
    stored_ = !b->eof();
  }
  const options o = read_options(s);
  for (const switch_box& x : switch_boxes) {
    QLineEdit* e = u.*(x.edit);
    e->setText(stored_ ? q(o.*(x.field)) : QString());
  }
  u.bs->setText("Y");
  for (const switch_box& x : switch_boxes) {
    QLineEdit* e = u.*(x.edit);
    e->setMaxLength(1);
    platform::upper_as_typed(e);
    field(e, {.valid = [this, e, m = x.message](Qt::Key k) { return yn_left(e, m, k); },
              .skip_valid_on_escape = true});
  }
  u.bs->setMaxLength(1);
  platform::upper_as_typed(u.bs);
  field(u.bs, {.valid = [this](Qt::Key k) { return yn_left(ui_->bs, balance_sheet_message, k); },
               .skip_valid_on_escape = true});
  // Both stay off until a basis is chosen, so a run has a choice to pass on.
  u.screen->setEnabled(false);
  u.print->setEnabled(false);
  on_click(u.gp, [this] { basis(1); });
  on_click(u.cls, [this] { basis(2); });
  on_click(u.screen, [this] { run_accounts(1); });
  on_click(u.print, [this] { run_accounts(2); });
  on_click(u.close_button, [this] { close(); });
  set_cancel(u.close_button);
  u.dt->setFocus();
}

multrad::~multrad() = default;

bool multrad::yn_left(QLineEdit* box, const char* message, Qt::Key left_by) {
  // Escape leaves with any content; run_accounts checks the boxes again with Tab, which gets no
  // such exemption.
  if (left_by == Qt::Key_Escape) return true;
  const QString t = box->text().trimmed().toUpper();
  if (t == "Y" || t == "N") return true;
  msg().box(message, "", runtime::buttons::ok);
  return false;
}

void multrad::basis(int choice) {
  choice_ = choice;
  ui_->screen->setEnabled(true);
  ui_->print->setEnabled(true);
}

void multrad::run_accounts(int psf) {
  auto& u = *ui_;
  // Boxes that started empty are stopped here too, so each switch must be answered before a run.
  for (const switch_box& x : switch_boxes)
    if (!yn_left(u.*(x.edit), x.message, Qt::Key_Tab)) {
      (u.*(x.edit))->setFocus();
      return;
    }
  if (!yn_left(u.bs, balance_sheet_message, Qt::Key_Tab)) {
    u.bs->setFocus();
    return;
  }
  table::session& s = sv_.session;
  if (stored_) {
    // Read afresh so that options without a box on this form keep their stored values when the
    // whole set is saved.
    options o = read_options(s);
    for (const switch_box& x : switch_boxes)
      o.*(x.field) = base::upper(base::alltrim((u.*(x.edit))->text().toStdString()));
    save_options(s, o);
  }
  const auto d = platform::typed_date(u.dt);
  // The rate dialog goes in as a function, so that the run can open it over this form when it
  // needs the rates. A date that cannot be read is passed as the empty date.
  const fin_trad_result r =
      fin_trad(s, ctx(),
               {d ? *d : base::date(), psf, choice_, u.bs->text().trimmed().toUpper().toStdString()},
               fill_information(prog(), s, this));
  if (psf == 2) {
    output::print_report_file(prog(), r.file, this);
    return;
  }
  // For the screen the report file is loaded into the cursor cb, whose single column narr holds
  // 160 characters, and the display form is opened after that.
  table::structure l;
  l.add("narr", 'C', 160);
  books::refill(s.create_cursor("cb", l), r.file);
  if (prog().forms().has(names::showdet)) prog().forms().open(names::showdet, this, 9);
}

}  // namespace vemo::ledger::finals
