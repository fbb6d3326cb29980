#include "startup/company/forms/company_form.h"

#include "base/text.h"
#include "data/open.h"
#include "platform/forms/registry.h"
#include "startup/company/company.h"
#include "ui_company.h"
#include "ui_compinfo.h"

namespace vemo::startup {

namespace {

using field_ptr = std::string company_fields::*;

struct bound {
  QLineEdit* Ui::company::*edit;
  field_ptr value;
  bool upper;
};

const bound fields[] = {
    {&Ui::company::org_name, &company_fields::org_name, true},
    {&Ui::company::org_add1, &company_fields::org_add1, true},
    {&Ui::company::org_add2, &company_fields::org_add2, true},
    {&Ui::company::org_add3, &company_fields::org_add3, true},
    {&Ui::company::org_state, &company_fields::org_state, true},
    {&Ui::company::org_pin, &company_fields::org_pin, false},
    {&Ui::company::org_ph1, &company_fields::org_ph1, false},
    {&Ui::company::org_ph2, &company_fields::org_ph2, false},
    {&Ui::company::org_ph3, &company_fields::org_ph3, false},
    {&Ui::company::org_place, &company_fields::org_place, true},
    {&Ui::company::org_distt, &company_fields::org_distt, true},
    {&Ui::company::org_tin, &company_fields::org_tin, false},
    {&Ui::company::org_gstin, &company_fields::org_gstin, true},
    {&Ui::company::org_pan, &company_fields::org_pan, false},
    {&Ui::company::org_tan, &company_fields::org_tan, false},
    {&Ui::company::org_sertax, &company_fields::org_sertax, true},
    {&Ui::company::org_auth, &company_fields::org_auth, true},
    {&Ui::company::org_status, &company_fields::org_status, true},
    {&Ui::company::org_range, &company_fields::org_range, false},
    {&Ui::company::org_code, &company_fields::org_code, true},
    {&Ui::company::org_stk, &company_fields::org_stk, true},
    {&Ui::company::org_efpswd, &company_fields::org_efpswd, false},
};

bool blank(const QLineEdit* e) { return e->text().trimmed().isEmpty(); }

}  // namespace

company::company(platform::program& prog, services& sv)
    : form(prog), sv_(sv), ui_(std::make_unique<Ui::company>()) {
  ui_->setupUi(this);
  setModal(true);
  company_fields f = fields_from(ctx());
  for (const auto& b : fields) {
    QLineEdit* e = ui_.get()->*b.edit;
    e->setText(shown(f.*b.value));
    if (b.upper) platform::upper_as_typed(e);
  }
  if (!base::rtrim(ctx().company.org_efpswd).empty())
    ui_->org_efpswd->setPlaceholderText("(stored)");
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
                          if (mode() == 'M') return true;
                          std::string why = folder_refusal(sv_.session.select("company"),
                                                           stored(ui_->org_code->text()));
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
                         std::string why = stock_refusal(stored(ui_->org_stk->text()));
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
  on_click(ui_->cancel, [this] { reject(); });
  on_click(ui_->other_info, [this] { other_info(); });
  update_save();
  ui_->org_name->setFocus();
}

company::~company() = default;

bool company::save_enabled() const { return ui_->save->isEnabled(); }

void company::update_save() {
  if (!blank(ui_->org_name) && !blank(ui_->org_code)) ui_->save->setEnabled(true);
}

bool company::save() {
  company_fields f;
  for (const auto& b : fields) f.*b.value = stored((ui_.get()->*b.edit)->text());
  std::string why = save_company(sv_.session, ctx(), f, mode(), sv_.cred);
  if (!why.empty()) {
    msg().alert(why);
    return false;
  }
  accept();
  return true;
}

void company::other_info() {
  compinfo info(prog());
  info.setParent(this, info.windowFlags());
  info.launch();
}

namespace {

using info_field = std::string runtime::company_vars::*;
struct info_bound {
  QLineEdit* Ui::compinfo::*edit;
  info_field global;
};
const info_bound info_fields[] = {
    {&Ui::compinfo::org_assee, &runtime::company_vars::org_assee},
    {&Ui::compinfo::org_regn, &runtime::company_vars::org_regn},
    {&Ui::compinfo::org_comm, &runtime::company_vars::org_comm},
    {&Ui::compinfo::org_div, &runtime::company_vars::org_div},
    {&Ui::compinfo::org_items, &runtime::company_vars::org_items},
    {&Ui::compinfo::org_dlno, &runtime::company_vars::org_dlno},
};

}  // namespace

compinfo::compinfo(platform::program& prog) : form(prog), ui_(std::make_unique<Ui::compinfo>()) {
  ui_->setupUi(this);
  setModal(true);
  for (const auto& b : info_fields)
    (ui_.get()->*b.edit)->setText(shown(base::rtrim(ctx().company.*b.global)));
  set_cancel(ui_->close_button);
  on_click(ui_->close_button, [this] { close_form(); });
  ui_->org_assee->setFocus();
}

compinfo::~compinfo() = default;

void compinfo::close_form() {
  for (const auto& b : info_fields) ctx().company.*b.global = stored((ui_.get()->*b.edit)->text());
  accept();
}

void run_company(platform::program& prog, services& sv, char mode, QWidget* caller) {
  table::area& rows = data::open(sv.session, "company");
  company_globals(prog.ctx(), rows, mode);
  company f(prog, sv);
  if (caller) f.setParent(caller, f.windowFlags());
  f.launch();
}

}  // namespace vemo::startup
