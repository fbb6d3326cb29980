/*
 * Runs the life cycle of a sale type form and leaves the fields and rules of each family to
 * virtual methods. open() narrows the table to one family and picks its last record; after that
 * shown_ carries the current record number between the buttons. add() and modify() switch to
 * editing, and save() or cancel() end it through show_row(). The table is shared with the session,
 * so its filter has to be taken off when the form goes.
 */
#include "setup/forms/type_form.h"

#include <utility>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "setup/sale_type.h"

namespace vemo::setup {

type_form::type_form(platform::program& prog, table::session& s, QWidget* parent,
                     std::string vatgst, std::string separator)
    : form(prog, parent),
      s_(s),
      inv_(s.find("invsetup") ? *s.find("invsetup") : s.use("invsetup")),
      vatgst_(std::move(vatgst)),
      separator_(std::move(separator)) {}

// Also covers a form closed without leave(); otherwise the table would stay filtered for whoever
// uses it next.
type_form::~type_form() { inv_.clear_filter(); }

void type_form::open() {
  // The family is copied into the filter, so the filter does not depend on the form's member. The
  // stored value may be padded with blanks, hence the trim.
  inv_.set_filter([family = vatgst_](const table::area& a) {
    return base::rtrim(a.get("vatgst").text()) == family;
  });
  inv_.go_bottom();
  // Still at the end after going to the bottom means that the family has no types.
  shown_ = inv_.eof() ? 0 : inv_.recno();
}

void type_form::set_mode(platform::edit_mode m) {
  mode_ = m;
  fields_.enable(m);
  header_.show(*this, m == platform::viewing);
}

void type_form::add() {
  fields_.clear();
  const table::row d = proposal();
  for (const platform::binding& b : fields_.fields()) {
    // The proposal's keys are upper case, so the column name is raised to match. Columns it does
    // not name stay blank.
    auto it = d.find(base::upper(b.column));
    if (it != d.end())
      b.edit->setText(it->second.type() == table::value::kind::text
                          ? QString::fromStdString(it->second.text())
                          : QString::fromStdString(it->second.number().str()));
  }
  apply_switches();
  set_mode(platform::adding);
  first_field()->setFocus();
}

void type_form::modify() {
  std::vector<platform::choice> types;
  std::vector<uint32_t> rows;
  // `rows` runs parallel to the choices, so the index picked in the list leads to a record number.
  inv_.scan([&](table::area& a) {
    types.push_back({platform::shown(
        a.get("sl_code").text() + separator_ + base::rtrim(a.get("sl_name").text()), a)});
    rows.push_back(a.recno());
  });
  int at = 0;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == shown_) at = static_cast<int>(i);
  platform::choice_list list(prog(), "Invoice Type ", std::move(types), at, this);
  if (auto taken = list.choose()) shown_ = rows[static_cast<size_t>(*taken)];
  // Nothing was picked and nothing was shown before, so there is no type to edit.
  if (shown_ == 0) return;
  show_row();
  set_mode(platform::modifying);
  first_field()->setFocus();
}

bool type_form::save() {
  table::row values;
  fields_.gather(values, platform::codepage_of(inv_));
  // The family's own rule is asked before any write; a refusal leaves the fields and the editing
  // mode as they are.
  if (auto why = save_refusal(values)) {
    msg().box(*why, "", runtime::buttons::ok);
    return false;
  }
  try {
    // The record number comes back from the save, so a newly added type becomes the one shown.
    shown_ = save_sale_type(inv_, values, mode_ == platform::adding, shown_, vatgst_);
  } catch (const base::failure& e) {
    msg().box(e.what(), "", runtime::buttons::ok);
    return false;
  }
  show_row();
  return true;
}

bool type_form::code_taken(std::string_view code) {
  // While modifying, the type's own record is passed along so that its unchanged code does not
  // count as taken; while adding there is no such record, so 0 is passed.
  return sale_type_code_taken(inv_, code, mode_ == platform::adding ? 0 : shown_, vatgst_);
}

void type_form::cancel() { show_row(); }

void type_form::remove() {
  if (shown_ == 0) return;
  if (!msg().ask("Are You Sure to Delete")) return;
  inv_.go(shown_);
  inv_.delete_row();
  inv_.skip(1);
  // No type follows the deleted one, so the last is taken; if that fails too the family is empty
  // and shown_ becomes 0.
  if (inv_.eof()) inv_.go_bottom();
  shown_ = inv_.eof() ? 0 : inv_.recno();
  show_row();
}

void type_form::step_by(int by) {
  if (shown_ != 0) {
    inv_.go(shown_);
    inv_.skip(by);
    // The number changes only if the step landed on a record, so Next on the last type shows that
    // type again.
    if (by > 0 ? !inv_.eof() : !inv_.bof()) shown_ = inv_.recno();
  }
  show_row();
}

void type_form::next() { step_by(1); }
void type_form::prior() { step_by(-1); }

void type_form::leave() {
  inv_.clear_filter();
  accept();
}

}  // namespace vemo::setup
