/*
 * Lists voucher lines that carry a tax form and lets the form number be typed straight into the
 * grid. list() combines the letter, the status and the account code held in actcd_, keeps the
 * result in lines_ and gives the record numbers to a form_rows model over vou_trn. lines_ and the
 * model share one order, so a grid row number indexes both. An edit goes from the grid through
 * form_rows::set_text to record_form at once; there is no separate save step.
 */
#include "vat/registers/forms/cform.h"

#include "base/text.h"
#include "common/names.h"
#include "ledger/rows.h"
#include "platform/forms/table_text.h"
#include "ui_cform.h"

namespace vemo::vat::registers {

// rows_ is built after the area_rows base, so the lambda has a valid list to hand out only once
// the base constructor has finished.
form_rows::form_rows(table::session& s, table::area& vou, std::vector<uint32_t> rows,
                     QObject* parent)
    : area_rows(
          vou, [this]() -> const std::vector<uint32_t>& { return rows_; }, parent),
      s_(s),
      rows_(std::move(rows)) {}

bool form_rows::set_text(int row, const QString& field, const QString& value) {
  // Row numbers index rows_, whose entries are record numbers of vou_trn. Any field other than
  // sale_form is refused with false, so the rest of the voucher line cannot be changed from here.
  if (field != "sale_form" || row < 0 || row >= static_cast<int>(rows_.size())) return false;
  record_form(s_, rows_[static_cast<size_t>(row)], platform::stored(value, area()));
  return true;
}

cform::cform(platform::program& prog, table::session& s, form_side side, QWidget* parent)
    : form(prog, parent), s_(s), side_(side), ui_(std::make_unique<Ui::cform>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  const bool sale = side_ == form_side::sale;
  u.title->setText(sale ? "Sale Form Received" : "Purchase Form");
  u.l_letter->setText(sale ? "Sale Form" : "Purchase Form");
  platform::upper_as_typed(u.letter);
  u.grid->hide();
  field(u.letter,
        {.valid = [this](Qt::Key) { return letter_left(); }, .skip_valid_on_escape = true});
  on_click(u.all, [this] { all(); });
  on_click(u.selective, [this] { selective(); });
  on_click(u.pending, [this] { list(form_status::pending); });
  on_click(u.received, [this] { list(form_status::received); });
  on_click(u.both, [this] { list(form_status::both); });
  on_click(u.exit, [this] { close(); });
  set_cancel(u.exit);
  u.letter->setFocus();
}

// Defaulted here rather than in the header because unique_ptr needs the complete Ui::cform to
// delete it.
cform::~cform() = default;

// A name of blanks only trims to nothing and is refused. list() asks again because leaving the
// field with Escape skips this check.
bool cform::letter_left() {
  if (!base::alltrim(ui_->letter->text().toStdString()).empty()) return true;
  msg().box("Enter Form Name ", {}, runtime::buttons::ok);
  return false;
}

void cform::all() {
  actcd_.clear();
  ui_->acname->setText("ALL A/C");
  ui_->pending->setFocus();
}

// The picker returns nothing; the choice is read from where actmst stands afterwards. At end of
// file the earlier actcd_ and account label stay as they were.
void cform::selective() {
  if (prog().forms().has(common::names::actlst)) {
    table::area& act = ledger::open_table(s_, "actmst", table::disk());
    if (act.find_order("act_name")) act.set_order("act_name");
    act.go_top();
    prog().forms().open(common::names::actlst, this, std::string());
    if (!act.eof()) {
      actcd_ = act.text("am_code");
      ui_->acname->setText(platform::shown(act.text("am_name"), act));
    }
  }
  ui_->pending->setFocus();
}

void cform::list(form_status status) {
  if (!letter_left()) return;
  auto& u = *ui_;
  const form_query q{side_, u.letter->text().toStdString(), status, actcd_};
  // For one sale party, the lines are first fetched with an empty account code, meaning all
  // parties, and passed to fill_sale_party. Only then does the query below read the lines again,
  // narrowed to the chosen account.
  if (side_ == form_side::sale && !actcd_.empty())
    fill_sale_party(s_, form_lines(s_, {side_, q.letter, status, ""}));
  lines_ = form_lines(s_, q);
  std::vector<uint32_t> recs;
  for (const form_line& l : lines_) recs.push_back(l.recno);
  table::area& vou = ledger::open_table(s_, "vou_trn", table::disk());
  rows_ = std::make_unique<form_rows>(s_, vou, std::move(recs), this);
  rows_->allow_edits(msg());
  u.grid->bind(rows_.get(), {{"DATE", "vou_date"},
                             {"Type", "vou_type"},
                             {"DESCRIPTION", "vou_desc"},
                             {"Dr/Cr", "vou_dc"},
                             {"Amount", "vou_amt"},
                             {"Sale Form", "sale_form", true, 20}});
  u.grid->show();
  u.received->setEnabled(false);
  u.both->setEnabled(false);
  // Connected after bind, when the grid has its model, and before the first cell is made current,
  // so that move already shows the party.
  connect(u.grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { show_party(i.row()); });
  if (!lines_.empty()) {
    // Column 5, counted from 0, is the editable "Sale Form" cell.
    u.grid->setCurrentIndex(rows_->index(0, 5));
    u.grid->setFocus(Qt::OtherFocusReason);
  }
}

void cform::show_party(int row) {
  if (row < 0 || row >= static_cast<int>(lines_.size())) return;
  ui_->party->setText(
      QString::fromStdString(form_party_label(s_, lines_[static_cast<size_t>(row)])));
}

}  // namespace vemo::vat::registers
