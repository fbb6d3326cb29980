/*
 * Gives the administrator access to the table tool and to two windows that change the user table.
 * The windows attach checks to their fields, and the outcome of a check decides which fields and
 * buttons are enabled next. The window for existing users remembers the row found and whether the
 * old password matched, and its save tests these again instead of relying on the buttons. The
 * window for new users keeps no such state and repeats its checks when saving. Hashing and the
 * writing of rows are left to the functions of the users module.
 */
#include "startup/users/forms/user_forms.h"

#include "base/text.h"
#include "runtime/rights.h"
#include "startup/names.h"
#include "ui_admin.h"
#include "ui_chgpass.h"
#include "ui_newpass.h"

namespace vemo::startup {

namespace {

// A user name as the text of sysinfo.
std::string typed_name(const QLineEdit* e, table::area& users) {
  // Only trailing blanks are cut here; find_user and the functions that store a name trim both
  // ends themselves.
  return base::rtrim(platform::stored(e->text(), users));
}
// A password as the program's text: hashed alike wherever one is set or checked.
std::string typed_password(const QLineEdit* e) {
  return base::rtrim(platform::stored(e->text(), platform::program_codepage()));
}

table::area& open_users(table::session& s) {
  // This also closes a table that the table tool holds, so its Browse and structure buttons need a
  // new "Use" afterwards. The alias given below is the one the later select calls rely on.
  s.close_all();
  return s.use("sysinfo.ini", "sysinfo");
}

// Lets Escape leave a field without its check, so a user with a wrong entry is not held in it.
bool not_escape(Qt::Key k) { return k != Qt::Key_Escape; }

}  // namespace

// --- admin

admin::admin(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::admin>()) {
  ui_->setupUi(this);
  setModal(true);
  bool admin_user = runtime::is_administrator(ctx());
  // The table tool: "Use" asks for the table and its order, the others work on
  // the table the tool has open.
  show_tool_fields(false);
  // The tool's buttons stay disabled when the foxhelp form is not registered with the program.
  const bool tool = prog.forms().has(names::foxhelp.text);
  for (auto [button, code] :
       {std::pair{ui_->use, 1}, {ui_->browse, 2}, {ui_->modi_stru, 3}, {ui_->go_bott, 4}}) {
    button->setEnabled(tool && admin_user);
    if (code == 1)
      on_click(button, [this] { ask_table(); });
    else
      on_click(button, [this, code] { this->prog().forms().open(names::foxhelp, this, {code, {}}); });
  }
  field(ui_->order_by, {[this](Qt::Key) { return use_table(); }, {}, true});
  on_click(ui_->change_rights, [this] { change_rights(); });
  on_click(ui_->create_user, [this] { create_user(); });
  on_click(ui_->exit, [this] { reject(); });
  set_cancel(ui_->exit);
}

admin::~admin() = default;

void admin::show_tool_fields(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(ui_->file_name_label), static_cast<QWidget*>(ui_->file_name),
                     static_cast<QWidget*>(ui_->order_by_label), static_cast<QWidget*>(ui_->order_by)})
    w->setVisible(on);
}

void admin::ask_table() {
  // Closing the tables and forgetting the name go together: until the new name is entered, the
  // other tool buttons find no table.
  sv_.session.close_all();
  ctx().upkeep.fl.clear();
  ui_->file_name->clear();
  ui_->order_by->clear();
  show_tool_fields(true);
  ui_->file_name->setFocus();
}

bool admin::use_table() {
  show_tool_fields(false);
  // The order travels through the shared context, because the form's arguments carry only the code
  // and the name. It must be set before foxhelp opens.
  ctx().upkeep.ord = base::alltrim(ui_->order_by->text().toStdString());
  const std::string name =
      base::alltrim(platform::stored(ui_->file_name->text(), platform::program_codepage()));
  // The field just left is hidden by now, so the focus goes to a button that is still visible.
  ui_->use->setFocus();
  prog().forms().open(names::foxhelp, this, {1, name});
  return true;
}

bool admin::administrator_only() {
  if (runtime::is_administrator(ctx())) return true;
  msg().box("You have not Administrator Rights to Create User Name", "", runtime::buttons::ok,
            runtime::icon::stop);
  return false;
}

void admin::change_rights() {
  if (!administrator_only()) return;
  chgpass f(prog(), sv_);
  // Without the flags argument, setParent would clear the window flags and turn the form into an
  // embedded child.
  f.setParent(this, f.windowFlags());
  f.launch();
}

void admin::create_user() {
  if (!administrator_only()) return;
  newpass f(prog(), sv_);
  f.setParent(this, f.windowFlags());
  f.launch();
}

// --- chgpass

chgpass::chgpass(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::chgpass>()) {
  ui_->setupUi(this);
  setModal(true);
  open_users(sv_.session);
  platform::upper_as_typed(ui_->user_name);
  auto& u = *ui_;
  std::vector<platform::binding> boxes;
  // Boxes and columns are paired by position, so this list must keep the order and the length of
  // rights_columns(): the first box goes with "org_new", the last with "inv_purrep".
  QLineEdit* const edits[] = {u.org_new,   u.org_mod,   u.org_del,    u.org_view,
                              u.org_inv,   u.org_mas,   u.org_data,   u.org_rep,
                              u.org_tax,   u.org_fnl,   u.org_bord,   u.stk_show,
                              u.org_inmod, u.org_indel, u.inv_salrep, u.inv_purrep};
  // The list is a function static, so the c_str pointers handed to the bindings stay valid.
  const auto& cols = rights_columns();
  for (size_t i = 0; i < cols.size(); ++i)
    boxes.push_back({edits[i], cols[i].c_str(), platform::field_kind::upper});
  // Must be set before enable_rights is called, which walks these boxes.
  rights_ = platform::binder(std::move(boxes));
  ui_->save->setEnabled(false);
  enable_passwords(false);
  enable_rights(false);
  field(ui_->user_name, {[this](Qt::Key k) { return !not_escape(k) || leave_user_name(); }});
  field(ui_->old_password, {[this](Qt::Key k) { return !not_escape(k) || leave_old_password(); }});
  field(ui_->retype, {[this](Qt::Key k) { return !not_escape(k) || leave_retype(); }});
  on_click(ui_->change_password, [this] { choose_password(); });
  on_click(ui_->user_rights, [this] { choose_rights(); });
  on_click(ui_->save, [this] { save(); });
  on_click(ui_->exit, [this] { reject(); });
  set_cancel(ui_->exit);
  ui_->user_name->setFocus();
}

chgpass::~chgpass() = default;

void chgpass::enable_passwords(bool on) {
  for (QLineEdit* e : {ui_->old_password, ui_->new_password, ui_->retype}) e->setEnabled(on);
}

void chgpass::enable_rights(bool on) {
  // Shown read-only while off, so that they stay readable.
  for (const auto& b : rights_.fields()) b.edit->setReadOnly(!on);
}

bool chgpass::leave_user_name() {
  table::area& users = sv_.session.select("sysinfo");
  std::string name = typed_name(ui_->user_name, users);
  if (base::alltrim(name).empty()) {
    msg().alert("Enter User Name");
    return false;
  }
  if (!find_user(users, name)) {
    msg().alert("This User Name Not Exist");
    ui_->user_name->clear();
    ui_->old_password->setEnabled(false);
    return false;
  }
  // Moving to another user voids an earlier match; otherwise the old password of one user would
  // open the way to changing another's. Returning to the same row keeps the match.
  if (user_ != users.recno()) matched_ = false;
  user_ = users.recno();
  rights_.fill(users);
  ui_->old_password->setEnabled(false);
  return true;
}

void chgpass::choose_password() {
  enable_passwords(true);
  enable_rights(false);
}

void chgpass::choose_rights() {
  enable_passwords(false);
  enable_rights(true);
  // Rights need no second entry, so Save is available at once; for a password it is leave_retype
  // that enables it.
  ui_->save->setEnabled(true);
}

bool chgpass::leave_old_password() {
  if (!user_) return true;
  table::area& users = sv_.session.select("sysinfo");
  // The checks below read the current row, so the cursor is first put back on the user found.
  users.go(*user_);
  // A row that can be checked neither way is reset by the administrator.
  bool reset = runtime::is_administrator(ctx()) && needs_reset(users, sv_.passwords);
  if (!reset && check_password(users, typed_password(ui_->old_password), sv_.passwords) !=
                    password_check::matches) {
    msg().box("Passowrd Mismatch", "", runtime::buttons::ok, runtime::icon::stop);
    ui_->old_password->clear();
    ui_->new_password->setEnabled(false);
    ui_->retype->setEnabled(false);
    matched_ = false;
    return false;
  }
  matched_ = true;
  ui_->new_password->setEnabled(true);
  ui_->retype->setEnabled(true);
  return true;
}

bool chgpass::leave_retype() {
  if (typed_password(ui_->retype) == typed_password(ui_->new_password)) {
    ui_->save->setEnabled(true);
    return true;
  }
  msg().box("Password Mismatch", "", runtime::buttons::ok, runtime::icon::question);
  ui_->save->setEnabled(false);
  ui_->retype->clear();
  return false;
}

void chgpass::save() {
  if (!user_) {
    reject();
    return;
  }
  table::area& users = sv_.session.select("sysinfo");
  users.go(*user_);
  if (ui_->change_password->isChecked()) {
    // Compared again because the new password can still be edited after the retyped one was
    // checked.
    if (typed_password(ui_->new_password) != typed_password(ui_->retype)) {
      msg().box("Password Mismatch", "", runtime::buttons::ok, runtime::icon::question);
      ui_->retype->setFocus();
      return;
    }
    // An enabled Save does not prove that the old password matched, since choosing the rights or
    // retyping correctly enables it too.
    if (!matched_) {
      msg().box("Passowrd Mismatch", "", runtime::buttons::ok, runtime::icon::stop);
      return;
    }
    // The name is passed along because change_password writes id_name together with id_pass.
    change_password(users, typed_name(ui_->user_name, users), typed_password(ui_->new_password),
                    sv_.passwords);
    msg().notice("New Password Saved.....");
  } else {
    std::map<std::string, std::string> rights;
    const base::codepage cp = platform::codepage_of(users);
    // Padding turns an empty box into one blank, so a right that was cleared is written as " ".
    for (const auto& b : rights_.fields())
      rights[b.column] = base::padr(platform::binder::read(b, b.edit->text(), cp).text(), 1);
    // Columns the table does not have are skipped there.
    change_rights(users, rights);
    msg().notice("User Rights Revised......");
  }
  // Login copies the rights into the running program's globals, so a session already logged in
  // keeps the old ones.
  msg().alert("Please Restart Software for Effect of Rights");
  accept();
}

// --- newpass

newpass::newpass(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::newpass>()) {
  ui_->setupUi(this);
  setModal(true);
  open_users(sv_.session);
  platform::upper_as_typed(ui_->user_name);
  ui_->save->setEnabled(false);
  field(ui_->user_name, {[this](Qt::Key k) { return !not_escape(k) || leave_user_name(); }});
  field(ui_->retype, {[this](Qt::Key k) { return !not_escape(k) || leave_retype(); }});
  on_click(ui_->save, [this] { save(); });
  on_click(ui_->exit, [this] { reject(); });
  set_cancel(ui_->exit);
  ui_->user_name->setFocus();
}

newpass::~newpass() = default;

bool newpass::leave_user_name() {
  table::area& users = sv_.session.select("sysinfo");
  std::string why = new_user_refusal(users, typed_name(ui_->user_name, users));
  if (why.empty()) return true;
  msg().alert(why);
  // This compares with the exact text returned by new_user_refusal; if the wording changes there,
  // a taken name is no longer cleared here.
  if (why == "This User Name Already Exist") ui_->user_name->clear();
  return false;
}

bool newpass::leave_retype() {
  bool same = typed_password(ui_->retype) == typed_password(ui_->password);
  // Set either way, so a later mismatch also takes Save back.
  ui_->save->setEnabled(same);
  if (!same) msg().box("Password Mismatch", "", runtime::buttons::ok, runtime::icon::question);
  return same;
}

void newpass::save() {
  // The first password may have been edited since the second was checked.
  if (typed_password(ui_->retype) != typed_password(ui_->password)) {
    msg().box("Password Mismatch", "", runtime::buttons::ok, runtime::icon::question);
    return;
  }
  table::area& users = sv_.session.select("sysinfo");
  // The table is open shared, so the name may have been added elsewhere since the field was left.
  // Calling leave_user_name shows the reason and clears a taken name.
  if (!new_user_refusal(users, typed_name(ui_->user_name, users)).empty()) {
    leave_user_name();
    return;
  }
  create_user(users, typed_name(ui_->user_name, users), typed_password(ui_->password),
              sv_.passwords);
  msg().notice("New Password Saved.....");
  accept();
}

}  // namespace vemo::startup
