/*
 * Shows one item group at a time and runs its add, change and delete through a small state: view,
 * add or modify. Each action ends in show_current, which reloads the fields from the row `grp_mst`
 * stands on and returns to view. The table position is therefore the form's real state, and
 * helpers that open or seek other tables select `grp_mst` again before they go on. Checks and
 * writing of a group are left to save_group and delete_group.
 */
#include "masters/forms/group.h"

#include <QPushButton>

#include "base/text.h"
#include "common/forms/actlst.h"
#include "data/open.h"
#include "data/settings.h"
#include "masters/forms/browse.h"
#include "masters/group.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "ui_group.h"

namespace vemo::masters {

using platform::field_kind;
using table::value;

// `post_` has to be known before the fields are bound, as it decides whether the two account codes
// can be edited.
group::group(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent),
      s_(s),
      grp_(data::open(s, "grp_mst")),
      ui_(std::make_unique<Ui::group>()) {
  ui_->setupUi(this);
  setModal(true);
  for (const char* t : {"actmst", "printset", "stamp"}) data::open_if_exists(s_, t);
  post_ = data::setting(s_, "printset", "group_post") == "P";
  // Opening the other tables may change the selection, so the group table is selected again.
  s_.select("grp_mst");
  auto& u = *ui_;
  // Without posting, both codes are bound for viewing only and stay closed in add and modify.
  const unsigned accounts = post_ ? platform::add_and_modify : unsigned(platform::viewing);
  fields_ = platform::binder({{u.name, "group_name", field_kind::upper},
                              {u.vcode, "grp_vcode", field_kind::upper, accounts},
                              {u.rcode, "grp_rcode", field_kind::upper, accounts}});
  u.code->setReadOnly(true);
  u.vname->setReadOnly(true);
  u.rname->setReadOnly(true);
  // The rule always returns true: an unknown account leads to the account list but never holds the
  // user in the field.
  for (auto [edit, registered] : {std::pair{u.vcode, true}, {u.rcode, false}})
    field(edit, {.valid =
                     [this, registered](Qt::Key k) {
                       if (k != Qt::Key_Escape) account_left(registered);
                       return true;
                     },
                 .skip_valid_on_escape = true});
  on_click(u.btnadd, [this] { add(); });
  on_click(u.btnmod, [this] { modify(); });
  on_click(u.btndel, [this] { remove(); });
  on_click(u.btnnext, [this] { next(); });
  on_click(u.btnprior, [this] { prior(); });
  on_click(u.btnsave, [this] { save(); });
  on_click(u.btncancel, [this] { cancel(); });
  on_click(u.btnexit, [this] { reject(); });
  header_ = record_header({u.btnadd, u.btnmod, u.btndel, u.btnnext, u.btnprior}, u.btnexit,
                          u.btnsave, u.btncancel);
  show_current();
}

group::~group() = default;

// Returns an empty name when the account table is absent, the code is blank or no account has it.
// The seek moves `actmst` and leaves it in code order.
QString group::account_name(const std::string& code) {
  table::area* act = data::open_if_exists(s_, "actmst");
  s_.select("grp_mst");
  if (!act || base::alltrim(code).empty()) return {};
  data::set_order(*act, "act_code");
  // The key is padded on the right to four characters, so "12" is sought as "12" and two blanks.
  if (!act->seek(value(base::padr(base::alltrim(code), 4)))) return {};
  return platform::shown(base::rtrim(act->get("am_name").text()), *act);
}

// The names need both `shown` and posting, as only then does show_current look them up.
void group::show_accounts(bool shown) {
  auto& u = *ui_;
  for (QWidget* w : {static_cast<QWidget*>(u.vcode), static_cast<QWidget*>(u.rcode),
                     static_cast<QWidget*>(u.lbl_vcode), static_cast<QWidget*>(u.lbl_rcode)})
    w->setVisible(shown);
  u.vname->setVisible(shown && post_);
  u.rname->setVisible(shown && post_);
}

// Also drops any filter and sets the mode to view. A caller that wants another mode must set it
// after this call.
void group::show_current() {
  s_.select("grp_mst");
  grp_.clear_filter();
  mode_ = mode::view;
  auto& u = *ui_;
  u.code->setText(grp_.eof() ? QString()
                             : platform::shown(base::rtrim(grp_.get("group_code").text()), grp_));
  fields_.fill(grp_);
  fields_.enable(platform::viewing);
  show_accounts(true);
  if (post_ && !grp_.eof()) {
    u.vname->setText(account_name(grp_.get("grp_vcode").text()));
    u.rname->setText(account_name(grp_.get("grp_rcode").text()));
  } else {
    u.vname->clear();
    u.rname->clear();
  }
  set_buttons(mode::view);
}

void group::set_buttons(mode m) { header_.show(*this, m == mode::view); }

// Leaves the table on the chosen group and in name order, so Next and Prior go by name from then
// on. Returns false for an empty table or no choice.
bool group::choose_group() {
  data::set_order(grp_, "group_name");
  // Zero stands for end of file, where there is no row to return to.
  const uint32_t here = grp_.eof() ? 0 : grp_.recno();
  std::vector<platform::choice> names;
  // Kept in step with `names`, so the index chosen in the list gives the record number.
  std::vector<uint32_t> rows;
  grp_.scan([&](table::area& g) {
    names.push_back({platform::shown(base::rtrim(g.get("group_name").text()), g)});
    rows.push_back(g.recno());
  });
  if (rows.empty()) return false;
  platform::choice_list list(prog(), "Group Master", names, 0, this);
  const std::optional<uint32_t> row = platform::taken(list.choose(), rows);
  s_.select("grp_mst");
  if (!row) {
    if (here) grp_.go(here);
    return false;
  }
  grp_.go(*row);
  return true;
}

void group::add() {
  // Only proposes a code: the form itself adds no row until save, so cancel has nothing to remove.
  std::optional<std::string> code = propose_group_code(grp_);
  if (!code) {
    msg().alert(group_codes_exhausted, "");
    return show_current();
  }
  mode_ = mode::add;
  fields_.clear();
  ui_->code->setText(QString::fromStdString(*code));
  ui_->vname->clear();
  ui_->rname->clear();
  fields_.enable(platform::adding);
  show_accounts(post_);
  set_buttons(mode::add);
  ui_->name->setFocus();
}

void group::modify() {
  if (!choose_group()) return show_current();
  // Loads the chosen group first, since this call would reset the mode and close the fields if it
  // came later.
  show_current();
  mode_ = mode::modify;
  fields_.enable(platform::modifying);
  show_accounts(post_);
  set_buttons(mode::modify);
  ui_->name->setFocus();
}

// Tries the text as an account code first. If that fails, it is taken as a name, and the account
// list opens with the name as its starting text.
void group::account_left(bool registered) {
  QLineEdit* code = registered ? ui_->vcode : ui_->rcode;
  QLineEdit* name = registered ? ui_->vname : ui_->rname;
  table::area* act = data::open_if_exists(s_, "actmst");
  s_.select("grp_mst");
  const std::string typed = platform::stored(code->text(), grp_);
  if (!act || base::alltrim(typed).empty()) return;
  data::set_order(*act, "act_code");
  if (!act->seek(value(typed))) {
    // The seek by name places the table for the list. Exact comparison is off only within the
    // block, so later seeks by code are not loosened.
    data::set_order(*act, "act_name");
    {
      table::exact_scope inexact(s_, false);
      act->seek(value(base::alltrim(typed)), true);
    }
    common::actlst list(prog(), s_, base::alltrim(typed), this);
    list.launch();
    s_.select("grp_mst");
  }
  // The list answers through the position of `actmst`; end of file means there is no account to
  // take.
  if (act->eof()) return;
  code->setText(platform::shown(base::rtrim(act->get("am_code").text()), *act));
  name->setText(platform::shown(base::rtrim(act->get("am_name").text()), *act));
}

void group::save() {
  if (mode_ == mode::view) return;
  table::row values;
  fields_.gather(values, platform::codepage_of(grp_));
  // Leaves the two codes out of the write, so those already stored stay as they are while posting
  // is off.
  if (!post_) {
    values.erase("GRP_VCODE");
    values.erase("GRP_RCODE");
  }
  const std::optional<std::string> code = save_group(grp_, msg(), values, mode_ == mode::add,
                                                     platform::stored(ui_->code->text(), grp_));
  s_.select("grp_mst");
  // When nothing was saved the form stays in its mode with the typed values, ready for correction.
  if (!code) return;
  show_current();
}

void group::cancel() {
  // Makes sure a group is shown if there is one, instead of empty fields.
  if (grp_.eof()) grp_.go_bottom();
  show_current();
}

void group::next() {
  step(grp_, 1);
  show_current();
}

void group::prior() {
  step(grp_, -1);
  show_current();
}

void group::remove() {
  if (!choose_group()) return show_current();
  // Puts the chosen group on the screen before delete_group runs, so its messages concern the
  // group the user sees.
  show_current();
  delete_group(s_, grp_, msg());
  show_current();
}

}  // namespace vemo::masters
