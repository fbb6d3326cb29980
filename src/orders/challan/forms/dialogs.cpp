/*
 * Runs the four small dialogs of the challan entry, each handing its result back in its own way.
 * The search leaves chlmst on the record and the number in ctx().doc.num, and the copy writes to a
 * variable of the caller. The weight and saw size dialogs change the current tmpsale line
 * directly, so the caller must put the cursor on the right line before opening them.
 */
#include "orders/challan/forms/dialogs.h"

#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "orders/challan/find.h"
#include "orders/challan/line_rules.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/field_entry.h"
#include "ui_copychl.h"
#include "ui_findinvc.h"
#include "ui_chlsaw.h"
#include "ui_weight.h"

namespace vemo::orders::challan {

using table::value;

namespace {

// Text that is blank or no number counts as 0, which the search takes as nothing typed.
long number_in(const QLineEdit* e) {
  return static_cast<long>(
      platform::field_entry::number_of(e->text().trimmed()).value_or(decimal()).to_ll());
}

// A line edit does not own its validator, so the rules are made its child and go with it.
void number_box(QLineEdit* e, int width, int dec) {
  auto* rules = new platform::field_entry(platform::field_kind::number, e);
  rules->set_width(width, dec);
  e->setValidator(rules);
}

}  // namespace

findinvc::findinvc(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), kind_(ctx().doc.vr), ui_(std::make_unique<Ui::findinvc>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.kind->setText(QString::fromStdString(kind_));
  u.kind->setEnabled(false);
  number_box(u.num, 5, 0);
  u.num->setText("0");
  // A leave reported with no_key passes without a search; Escape skips the check altogether, so
  // the form can be closed with a wrong number in the box.
  field(u.num, {.valid = [this](Qt::Key k) { return k == no_key || number_left(); },
                .skip_valid_on_escape = true});
  field(u.detail, {.valid = [this](Qt::Key k) { return k == no_key || detail_left(); },
                   .skip_valid_on_escape = true});
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
}

findinvc::~findinvc() = default;

bool findinvc::number_left() {
  const long n = number_in(ui_->num);
  if (n == 0) return true;
  const found f = find_number(data::open(s_, "chlmst"), kind_, n);
  ctx().doc.num = f.num;
  if (f.found) {
    accept();
    return true;
  }
  msg().box(invoice_not_found, "", runtime::buttons::ok);
  return false;
}

// Searches the lines for the upper-cased text, then goes from the chosen line to its challan in
// chlmst. A blank text passes without a search.
bool findinvc::detail_left() {
  const std::string typed = base::alltrim(ui_->detail->text().toUpper().toStdString());
  if (typed.empty()) return true;
  const auto rows = find_detail(data::open(s_, "chldata"), typed);
  if (rows.empty()) {
    msg().box(no_detail, "", runtime::buttons::ok);
    return false;
  }
  size_t k = 0;
  if (rows.size() > 1) {
    std::vector<platform::choice> entries;
    for (const auto& r : rows) entries.push_back({QString::fromStdString(list_entry(r))});
    platform::choice_list list(prog(), "Challan List", entries, 0, this);
    // The index into the list is also the index into rows, as both were filled in the same order.
    // Leaving the list without a choice takes the first match.
    k = static_cast<size_t>(list.choose().value_or(0));
  }
  const found f = find_row(data::open(s_, "chlmst"), kind_, rows[k]);
  ctx().doc.num = f.num;
  if (f.found) {
    accept();
    return true;
  }
  msg().box(challan_not_found, "", runtime::buttons::ok);
  return false;
}

// The button's handler keeps a reference to result, so the caller's variable must outlive the
// form. It starts at 0, which stands for no number typed.
copychl::copychl(platform::program& prog, long& result, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::copychl>()) {
  ui_->setupUi(this);
  setModal(true);
  number_box(ui_->num, 5, 0);
  ui_->num->setText("0");
  result = 0;
  on_click(ui_->close, [this, &result] {
    result = number_in(ui_->num);
    accept();
  });
  set_cancel(ui_->close);
}

copychl::~copychl() = default;

weight::weight(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::weight>()) {
  ui_->setupUi(this);
  setModal(true);
  number_box(ui_->wgt, 10, 3);
  table::area& line = s_.select("tmpsale");
  table::area* items = s_.find("items");
  // With items open the box starts with a weight proposed from the line and its item, otherwise
  // with the weight already on the line.
  const decimal w = items ? weight_proposal(line, *items) : line.number("id_wgt");
  ui_->wgt->setText(QString::fromStdString(w.normalized().str()));
  field(ui_->wgt, {.valid =
                       [this](Qt::Key) {
                         store();
                         accept();
                         return true;
                       },
                   .skip_valid_on_escape = true});
  on_click(ui_->close, [this] {
    store();
    accept();
  });
  set_cancel(ui_->close);
}

weight::~weight() = default;

// Both leaving the box and pressing Close come here, and closing by one can bring on the other.
// The flag lets only the first call change the line.
void weight::store() {
  if (stored_) return;
  stored_ = true;
  table::area& line = s_.select("tmpsale");
  if (line.eof()) return;
  take_weight(line,
              platform::field_entry::number_of(ui_->wgt->text().trimmed()).value_or(decimal()));
}

// The line is selected before the base is built, and the boxes are bound to their columns before
// fill() loads them.
chlsaw::chlsaw(platform::program& prog, table::session& s, QWidget* parent)
    : line_dialog_of(prog, &s.select("tmpsale"), parent) {
  size_text_ = s.exists("printset") && data::setting(s, "printset", "sawsize") == "Y";
  bind_fields(
      {{ui_->l, "id_inch1"}, {ui_->b, "id_inch2"}, {ui_->h, "id_mm1"}, {ui_->pcs, "id_pcs"}});
  fill();
  put(ui_->total, line().number("id_qty"), 3);
  on_leave(ui_->pcs, [this](Qt::Key) {
    store();
    return true;
  });
  exit_button(ui_->close, [this] { store(); });
  ui_->l->setFocus();
}

// Can run twice, on leaving the pieces and again on Close, each time from the boxes as they then
// stand. The total is read back from the line, so it shows the quantity actually stored.
void chlsaw::store() {
  if (line().eof()) return;
  take_saw(line(), typed(ui_->l), typed(ui_->b), typed(ui_->h), typed(ui_->pcs), size_text_);
  put(ui_->total, line().number("id_qty"), 3);
}

}  // namespace vemo::orders::challan
