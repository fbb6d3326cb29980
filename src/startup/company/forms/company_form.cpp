/*
 * Runs the company form and its side form for further details, both working on the company
 * globals. run_company sets the globals for the mode, the constructor shows them, and save gathers
 * the boxes into a company_fields and hands it to save_company, which writes the row. compinfo
 * writes its boxes straight back into the globals when closed, so its values reach the table with
 * the next save of the company form. Both forms bind boxes to column names and share fill and
 * gather.
 */
#include "startup/company/forms/company_form.h"

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/default_button.h"
#include "platform/forms/registry.h"
#include "startup/company/company.h"
#include "startup/company/globals.h"
#include "ui_company.h"
#include "ui_compinfo.h"

namespace vemo::startup {

namespace {

using platform::field_kind;

// The two forms work on the company globals, not on a row of company: their fields
// read and write text by column name, in the program's code page (table_text.h).
template <class text_of>
void fill(const platform::binder& fields, text_of&& text) {
  // The lookup must know every bound column, because its pointer is dereferenced without a test.
  // Trailing blanks are cut, so a global of spaces shows as an empty box.
  for (const auto& b : fields.fields())
    b.edit->setText(platform::shown(base::rtrim(*text(b.column)), platform::program_codepage()));
}

// The reverse of fill: each box is read by the rules of its binding, so its kind, such as upper,
// applies before the text is stored.
template <class text_of>
void gather(const platform::binder& fields, text_of&& text) {
  for (const auto& b : fields.fields())
    *text(b.column) =
        platform::binder::read(b, b.edit->text(), platform::program_codepage()).text();
}

std::string typed(const QLineEdit* e) {
  return platform::stored(e->text(), platform::program_codepage());
}

bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

}  // namespace

company::company(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::company>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  constexpr auto upper = field_kind::upper;
  fields_ = platform::binder({{u.org_name, "org_name", upper},
                              {u.org_add1, "org_add1", upper},
                              {u.org_add2, "org_add2", upper},
                              {u.org_add3, "org_add3", upper},
                              {u.org_state, "org_state", upper},
                              {u.org_pin, "org_pin"},
                              {u.org_ph1, "org_ph1"},
                              {u.org_ph2, "org_ph2"},
                              {u.org_ph3, "org_ph3"},
                              {u.org_place, "org_place", upper},
                              {u.org_distt, "org_distt", upper},
                              {u.org_tin, "org_tin"},
                              {u.org_gstin, "org_gstin", upper},
                              {u.org_pan, "org_pan"},
                              {u.org_tan, "org_tan"},
                              {u.org_sertax, "org_sertax", upper},
                              {u.org_auth, "org_auth", upper},
                              {u.org_status, "org_status", upper},
                              {u.org_range, "org_range"},
                              {u.org_code, "org_code", upper},
                              {u.org_stk, "org_stk", upper},
                              {u.org_efpswd, "org_efpswd"}});
  // A local copy is enough, since the boxes take their text at once and save gathers into a fresh
  // company_fields.
  company_fields shown_fields = fields_from(ctx());  // the password blank: it stays stored
  fill(fields_, [&](const char* col) { return company_field(shown_fields, col); });
  // The box stays empty although a password is stored, so the placeholder shows that there is one.
  // Saving with the box empty keeps it.
  if (!base::rtrim(ctx().company.org_efpswd).empty())
    ui_->org_efpswd->setPlaceholderText("(stored)");
  // Save starts disabled and update_save turns it on once both name and code are filled. The call
  // at the end of the constructor does so at once when modifying a company that has both.
  ui_->save->setEnabled(false);
  if (mode() == 'M') ui_->org_code->setEnabled(false);

  field(ui_->org_name, {[this](Qt::Key) {
                          if (blank(ui_->org_name)) {
                            msg().alert("Enter Company Name");
                            return false;
                          }
                          update_save();
                          return true;
                        },
                        {},
                        true});
  field(ui_->org_code, {[this](Qt::Key) {
                          // When modifying, the company's own row holds this code, so the check
                          // for duplicates would refuse it.
                          if (mode() == 'M') return true;
                          std::string why =
                              folder_refusal(sv_.session.select("company"), typed(ui_->org_code));
                          if (!why.empty()) {
                            msg().alert(why);
                            return false;
                          }
                          update_save();
                          return true;
                        },
                        {},
                        true,
                        true});
  field(ui_->org_stk, {[this](Qt::Key) {
                         std::string why = stock_refusal(typed(ui_->org_stk));
                         if (!why.empty()) {
                           msg().alert(why);
                           return false;
                         }
                         return true;
                       },
                       {},
                       true});
  set_cancel(ui_->cancel);
  on_click(ui_->save, [this] { save(); });
  // Enter in the last box saves, as the masters do.
  platform::set_default(*this, ui_->save);
  on_click(ui_->cancel, [this] { reject(); });
  on_click(ui_->other_info, [this] { other_info(); });
  update_save();
  ui_->org_name->setFocus();
}

company::~company() = default;

bool company::save_enabled() const { return ui_->save->isEnabled(); }

// Only ever enables: a name or code blanked later does not turn the button off again, and
// save_company refuses the blank itself.
void company::update_save() {
  if (!blank(ui_->org_name) && !blank(ui_->org_code)) ui_->save->setEnabled(true);
}

bool company::save() {
  company_fields f;
  gather(fields_, [&](const char* col) { return company_field(f, col); });
  // A refusal leaves the form open with the typed values, so the user can correct them and save
  // again. The form is accepted only after the row is written.
  std::string why = save_company(sv_.session, ctx(), f, mode(), sv_.cred);
  if (!why.empty()) {
    msg().alert(why);
    return false;
  }
  msg().notice("Record Saved....");
  accept();
  return true;
}

void company::other_info() {
  compinfo info(prog());
  // setParent with a parent alone would reset the window flags and embed the form as a child
  // widget; passing the flags keeps it a window of its own.
  info.setParent(this, info.windowFlags());
  info.launch();
}

compinfo::compinfo(platform::program& prog) : form(prog), ui_(std::make_unique<Ui::compinfo>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  fields_ = platform::binder({{u.org_assee, "org_assee"},
                              {u.org_regn, "org_regn"},
                              {u.org_comm, "org_comm"},
                              {u.org_div, "org_div"},
                              {u.org_items, "org_items"},
                              {u.org_dlno, "org_dlno"}});
  // Here the pointers lead directly into the context, with no company_fields between, because that
  // struct has no members for these columns.
  fill(fields_, [this](const char* col) { return company_global(ctx(), col); });
  set_cancel(ui_->close_button);
  on_click(ui_->close_button, [this] { close_form(); });
  ui_->org_assee->setFocus();
}

compinfo::~compinfo() = default;

// Closing stores the boxes in the globals and writes no table. save_company later copies every
// company global into the row, which is how these columns are saved.
void compinfo::close_form() {
  gather(fields_, [this](const char* col) { return company_global(ctx(), col); });
  accept();
}

void run_company(platform::program& prog, services& sv, char mode, QWidget* caller) {
  table::area& rows = data::open(sv.session, "company");
  // Must come before the form is built, because the constructor fills its boxes from the globals.
  // In mode 'M' the row current in company at this moment is the one loaded.
  company_globals(prog.ctx(), rows, mode);
  company f(prog, sv);
  if (caller) f.setParent(caller, f.windowFlags());
  f.launch();
}

}  // namespace vemo::startup
