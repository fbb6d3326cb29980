/*
 * Lets transport details be typed against the vouchers of a period and saves them together at the
 * end. Leaving the To date collects vouchers into two parallel lists: read_ holds each row as
 * collected, rows_ the same row with its edits. transport_rows edits rows_ through a reference,
 * and exit_save() writes rows_ out. The two lists must keep the same length and order, since a
 * grid row number indexes both.
 */
#include "vat/registers/forms/tptsale.h"

#include <algorithm>

#include "base/failure.h"
#include "base/text.h"
#include "output/forms/report_dates.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "ui_tptsale.h"
#include "vat/bills/invinfo.h"

namespace vemo::vat::registers {

namespace {

base::date typed(const QLineEdit* e) {
  const auto d = output::typed_date(e);
  return d ? *d : base::date();
}

// Maps a field name to the editable string behind it, or nullptr for any other field. Reading and
// writing both go through it, so they agree on which cells are text.
std::string* cell_of(transport_row& r, const QString& f) {
  if (f == "vou_tpt") return &r.tpt;
  if (f == "vou_grno") return &r.grno;
  if (f == "vou_vat36") return &r.vat36;
  if (f == "vou_desgd") return &r.desgd;
  return nullptr;
}

// In the order of the names array in set_text: transporter 25, G.R. number 20, Form 36 10, goods
// 25. The two arrays must be changed together.
const int widths[] = {25, 20, 10, 25};

}  // namespace

// A row out of range or an unknown field gives an empty string. Amounts show 2 decimals and
// quantities 3.
QString transport_rows::text(int row, const QString& f) const {
  if (row < 0 || row >= row_total()) return {};
  auto& r = rows_[static_cast<size_t>(row)];
  if (f == "vou_date") return QString::fromStdString(r.day.dmy());
  if (f == "vou_desc") return QString::fromStdString(r.desc);
  if (f == "vou_amt") return QString::fromStdString(r.amt.str(2));
  if (f == "vou_qty") return QString::fromStdString(r.qty.str(3));
  if (const std::string* c = cell_of(r, f)) return QString::fromStdString(*c);
  return {};
}

bool transport_rows::set_text(int row, const QString& f, const QString& value) {
  if (row < 0 || row >= row_total()) return false;
  auto& r = rows_[static_cast<size_t>(row)];
  // The quantity is assigned only after parsing succeeds, so text that is no number returns false
  // and leaves the old value.
  if (f == "vou_qty") {
    try {
      r.qty = base::round(base::decimal::parse(value.trimmed().toStdString()), 3);
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }
  std::string* c = cell_of(r, f);
  if (!c) return false;
  const char* names[] = {"vou_tpt", "vou_grno", "vou_vat36", "vou_desgd"};
  int w = 25;
  for (int i = 0; i < 4; ++i)
    if (f == names[i]) w = widths[i];
  // Text is stored in capitals, trimmed, then cut to the column: " ab-123456789 " typed into Form
  // 36 becomes "AB-1234567".
  const std::string t = base::alltrim(value.toUpper().toStdString());
  *c = t.substr(0, std::min<size_t>(t.size(), static_cast<size_t>(w)));
  return true;
}

tptsale::tptsale(platform::program& prog, table::session& s, transport_side side, QWidget* parent)
    : form(prog, parent), s_(s), side_(side), ui_(std::make_unique<Ui::tptsale>()) {
  ui_->setupUi(this);
  auto& u = *ui_;
  setModal(true);
  u.title->setText(side_ == transport_side::sale ? "Fill Transport Detail for Sale "
                                                 : "Fill Transport Detail for  Purchase");
  for (QLineEdit* e : {u.from, u.to})
    e->setValidator(new platform::field_entry(platform::field_kind::date, e));
  const auto& y = ctx().year;
  output::show_date(u.from, y.org_fdt);
  output::show_date(u.to, y.org_tdt > y.org_end ? y.org_end : y.org_tdt);
  field(u.from, {.valid = [this](Qt::Key) { return from_left(); }, .skip_valid_on_escape = true});
  field(u.to, {.valid = [this](Qt::Key) { return to_left(); }, .skip_valid_on_escape = true});
  // The model keeps a reference to rows_, so the vector may be given new contents but must outlive
  // the model. Declaring rows_ before model_ ensures that, as members are destroyed in reverse
  // order.
  model_ = std::make_unique<transport_rows>(rows_, this);
  platform::grid_column tpt{"Transport", "vou_tpt", true, 25};
  tpt.valid = [this](int row, const QString& text, Qt::Key) { return transport_left(row, text); };
  tpt.valid_on_escape = false;
  u.grid->bind(model_.get(), {{"Date", "vou_date", false, 10},
                              {"Description", "vou_desc", false, 30},
                              {"Amount", "vou_amt", false, 12},
                              tpt,
                              {"Gr.No & Date", "vou_grno", true, 20},
                              {"Form 36", "vou_vat36", true, 10},
                              {"Goods Desc.", "vou_desgd", true, 25},
                              {"Qty", "vou_qty", true, 10}});
  connect(u.grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { show_party(i.row()); });
  on_click(u.save, [this] { exit_save(); });
  set_cancel(u.save);
  u.from->setFocus();
}

tptsale::~tptsale() = default;

// Shows the message and returns false, so a field check can refuse in a single return statement.
bool tptsale::refuse(const char* message) {
  msg().box(message, {}, runtime::buttons::ok);
  return false;
}

// Both ends of the year are accepted. The upper limit is org_end, not the org_tdt that may be
// shown as the default To date.
bool tptsale::from_left() {
  const base::date d = typed(ui_->from);
  const auto& y = ctx().year;
  if (d.empty() || d < y.org_fdt || d > y.org_end) return refuse("Date is out of Financial Year");
  return true;
}

bool tptsale::to_left() {
  const base::date d = typed(ui_->to);
  const auto& y = ctx().year;
  if (d.empty() || d < y.org_fdt || d > y.org_end) return refuse("Date is out of Financial Year");
  if (d < typed(ui_->from)) return refuse("Invalid Date Range");
  // Collection starts from a copy of read_, not of rows_, so read_ goes on holding the values as
  // collected; transport_left needs them when the pick list is escaped.
  std::vector<transport_row> added = read_;
  collect_transport(s_, side_, typed(ui_->from), d, added);
  // The new vouchers join the edited rows; the rows already listed keep their edits.
  std::vector<transport_row> merged;
  size_t old = 0;
  for (const transport_row& r : added) {
    // old steps forward only on a match of day, type and number. With A and C listed and A, B, C
    // collected, A takes rows_[0], B comes in as collected, and C takes rows_[1]. This relies on
    // the old rows keeping their relative order in added.
    if (old < read_.size() && read_[old].day == r.day && read_[old].type == r.type &&
        read_[old].no == r.no)
      merged.push_back(rows_[old++]);
    else
      merged.push_back(r);
  }
  // Both lists are replaced together to stay parallel, and the model is refreshed only after rows_
  // has its new contents.
  read_ = std::move(added);
  rows_ = std::move(merged);
  model_->refresh();
  if (!rows_.empty()) {
    // Column 3, counted from 0, is Transport, the first editable one. The party is shown directly
    // as well, because Qt emits no currentChanged when the current cell stays the same.
    ui_->grid->setCurrentIndex(model_->index(0, 3));
    show_party(0);
  }
  return true;
}

// Every path returns true, so the cell can be left whatever the user answers.
bool tptsale::transport_left(int row, const QString& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return true;
  const std::string typed_name = base::alltrim(text.toUpper().toStdString());
  if (typed_name == "+") {
    const std::vector<std::string> names = transport_names(s_);
    std::vector<platform::choice> entries;
    for (const auto& n : names) entries.push_back({QString::fromStdString(n)});
    platform::choice_list list(prog(), transport_title, entries, 0, this);
    const auto k = list.choose();
    // Escape keeps the transporter the row was read with, not a "+".
    model_->set_text(
        row, "vou_tpt",
        QString::fromStdString(k ? names[size_t(*k)] : read_[static_cast<size_t>(row)].tpt));
    model_->refresh_row(row);
    return true;
  }
  if (typed_name.empty()) return true;
  const std::vector<std::string> names = transport_names(s_);
  // The name is compared after the cut to 25 characters, the length set_text keeps. The question
  // appears only if the name is not found, and Cancel merely skips adding it to the master.
  if (std::find(names.begin(), names.end(), typed_name.substr(0, 25)) == names.end() &&
      msg().box("Want To Add in transport Master", "", runtime::buttons::ok_cancel) ==
          runtime::choice::ok)
    add_transport(s_, typed_name.substr(0, 25));
  return true;
}

void tptsale::show_party(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const transport_row& r = rows_[static_cast<size_t>(row)];
  ui_->party->setText(
      QString::fromStdString("Party: " + base::alltrim(r.name) + " " + base::alltrim(r.town)));
}

// Cancel closes without saving. When saving throws base::failure, the message is shown and the
// screen stays open with the edits still in rows_, so the user can try again.
void tptsale::exit_save() {
  if (msg().box("Are Sure to Save & Exit", "", runtime::buttons::ok_cancel) ==
      runtime::choice::ok) {
    try {
      save_transport(s_, rows_);
    } catch (const base::failure& e) {
      msg().box(e.what(), "", runtime::buttons::ok);
      return;
    }
  }
  close();
}

}  // namespace vemo::vat::registers
