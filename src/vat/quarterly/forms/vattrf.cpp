/*
 * Drives a modal form that lets the user mark balances, choose an account and date, and post them
 * together. The grid edits the caller's row vector in place through a small row model, so marks
 * outlive the form. Leaving the code or date field checks it and then decides whether the post
 * button is enabled. Posting rereads both fields and hands them with the rows to post_transfer,
 * which either refuses with a text or returns the voucher number.
 */
#include "vat/quarterly/forms/vattrf.h"

#include <QHeaderView>

#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "platform/forms/date_box.h"
#include "platform/forms/field_entry.h"
#include "ui_vattrf.h"
#include "vat/quarterly/forms/vat15_part.h"

namespace vemo::vat::quarterly {

using namespace detail;

namespace {

// Holds a reference, not a copy, so the vector must outlive this model. Serials come from the
// row's position, and an unrecognised field name falls through to the mark.
class transfer_rows : public platform::row_model {
 public:
  explicit transfer_rows(std::vector<transfer_row>& rows) : rows_(rows) {}
  int row_total() const override { return int(rows_.size()); }
  QString text(int row, const QString& f) const override {
    const transfer_row& r = rows_[size_t(row)];
    if (f == "sr") return QString::number(row + 1);
    if (f == "code") return q(r.code);
    if (f == "acname") return q(r.acname);
    if (f == "debit") return amount(r.debit);
    if (f == "credit") return amount(r.credit);
    return q(r.yn);
  }
  bool set_text(int row, const QString& f, const QString& v) override {
    if (f != "yn") return false;
    // Stores one trimmed capital letter, so " no " becomes "N"; blank input becomes an empty mark.
    rows_[size_t(row)].yn = base::upper(base::alltrim(v.toStdString())).substr(0, 1);
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    // Only the mark column keeps the base model's flags; the other cells are enabled but neither
    // selectable nor editable.
    if (i.isValid() && column(i.column()).field == "yn") return row_model::flags(i);
    return i.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
  }

 private:
  std::vector<transfer_row>& rows_;
};

}  // namespace

vattrf::vattrf(platform::program& prog, table::session& s, std::vector<transfer_row>& rows,
               date tdt, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::vattrf>()), rows_(rows) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  platform::upper_as_typed(u.code);
  u.trf_date->setValidator(new platform::field_entry(platform::field_kind::date, u.trf_date));
  list_ = new platform::grid(this);
  list_->verticalHeader()->hide();
  list_->setTabKeyNavigation(false);  // Tab leaves the grid for the account and date
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  u.grid_place->addWidget(list_);
  model_ = std::make_unique<transfer_rows>(rows_);
  platform::grid_column yn{"YN", "yn", true, 3};
  yn.valid = [this](int, const QString& t, Qt::Key by) {
    // Esc must pass even with a bad mark in the cell, or the user could not back out.
    if (by == Qt::Key_Escape) return true;
    const std::string r = yn_refusal(t.toStdString());
    if (r.empty()) return true;
    msg().alert(r);
    return false;
  };
  list_->bind(model_.get(), {{"SR.", "sr", false, 4},
                             {"Code", "code", false, 5},
                             {"A/c Name", "acname", false, 40},
                             {"Debit", "debit", false, 12},
                             {"Credit", "credit", false, 12},
                             yn});
  // Opening: the stored transfer account, the period's end, every row marked.
  if (auto a = stored_transfer_account(s_)) {
    u.code->setText(q(a->first));
    u.acname->setText(q(a->second));
  }
  u.trf_date->setText(QString::fromStdString(tdt.dmy()));
  decimal dr, cr;
  for (transfer_row& r : rows_) {
    // A missing row keeps the mark it came with, though its amounts still enter both totals.
    if (!r.missing) r.yn = "Y";
    dr += r.debit;
    cr += r.credit;
  }
  u.t_debit->setText(amount(dr));
  u.t_credit->setText(amount(cr));
  model_->refresh();
  // Column 5, counted from zero, is YN, the editable one.
  if (!rows_.empty()) list_->setCurrentIndex(model_->index(0, 5));
  field(u.code,
        {.valid = [this](Qt::Key k) { return code_left(k); }, .skip_valid_on_escape = true});
  field(u.trf_date,
        {.valid = [this](Qt::Key k) { return date_left(k); }, .skip_valid_on_escape = true});
  on_click(u.post, [this] { post(); });
  on_click(u.close_button, [this] { close(); });
  set_cancel(u.close_button);
  enable_post();
  list_->setFocus();
}

// The model is freed with the members, before the base class deletes the child grid, so the grid
// lets go of it first.
vattrf::~vattrf() { list_->setModel(nullptr); }

void vattrf::enable_post() {
  // Needs an account name, not just a typed code, and a date that is both readable and not blank.
  const auto d = platform::typed_date(ui_->trf_date);
  ui_->post->setEnabled(!ui_->acname->text().isEmpty() && d && !d->empty());
}

bool vattrf::code_left(Qt::Key) {
  auto& u = *ui_;
  const std::string typed = base::alltrim(u.code->text().toStdString());
  if (auto name = account_name(s_, typed)) {
    u.acname->setText(q(*name));
  } else {
    // When the code names no account, the row on which actmst stands after the optional lookup
    // supplies code and name; an empty table clears the name, which disables posting.
    table::area& act = data::open(s_, "actmst");
    act.go_top();
    if (prog().forms().has(common::names::actlst))
      prog().forms().open(common::names::actlst, this, typed);
    if (!act.eof()) {
      u.code->setText(q(act.text("am_code")));
      u.acname->setText(q(act.text("am_name")));
    } else {
      u.acname->clear();
    }
  }
  enable_post();
  return true;
}

bool vattrf::date_left(Qt::Key) {
  const auto d = platform::typed_date(ui_->trf_date);
  // An unreadable date is checked as an empty one; a refusal returns false, so the field is not
  // accepted.
  const std::string r = transfer_date_refusal(ctx(), d ? *d : date());
  if (!r.empty()) {
    msg().alert(r);
    return false;
  }
  enable_post();
  return true;
}

void vattrf::post() {
  auto& u = *ui_;
  const auto d = platform::typed_date(u.trf_date);
  // Without a resolved name the code goes as empty, so a leftover typed code never reaches the
  // posting.
  const std::string code =
      u.acname->text().isEmpty() ? std::string() : u.code->text().toStdString();
  const transfer_outcome o = post_transfer(s_, ctx(), rows_, code, d ? *d : date());
  // A refusal leaves the form open with its marks, and posted() still gives its earlier value.
  if (!o.refusal.empty()) {
    msg().alert(o.refusal);
    return;
  }
  posted_ = o.number;
  msg().alert(voucher_posted);
  close();
}

}  // namespace vemo::vat::quarterly
