/*
 * Looks up a taxpayer by GSTIN and lets the user take the result over. The flow starts in
 * getgstin, which reads the search account, has an administrator enter it if it is not set, runs
 * the search and opens the detail form on the answer. All results travel through the `gstin`
 * values of the document context, where `copymas` tells the waiting form whether to use them.
 */
#include "masters/forms/gstindet.h"

#include <QPushButton>

#include "base/paths.h"
#include "base/text.h"
#include "runtime/rights.h"
#include "ui_gstacct.h"
#include "ui_gstindet.h"

namespace vemo::masters {

namespace {

// The search's reply and the GSTIN variables it fills hold the reply's own UTF-8
// text, not a table's bytes: the fields show and give it back as such.
std::string t(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

// The number comes from the context and everything else from `tp`, which is copied into the fields
// and not kept.
gstindet::gstindet(platform::program& prog, const taxpayer& tp, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::gstindet>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  u.gstin->setText(QString::fromStdString(base::alltrim(ctx().doc.gstin.gstno)));
  u.type->setText(QString::fromStdString(tp.type));
  u.tname->setText(QString::fromStdString(tp.name));
  u.status->setText(QString::fromStdString(tp.status));
  u.add1->setText(QString::fromStdString(tp.add1));
  u.add2->setText(QString::fromStdString(tp.add2));
  u.add3->setText(QString::fromStdString(tp.add3));
  u.town->setText(QString::fromStdString(tp.town));
  u.dist->setText(QString::fromStdString(tp.dist));
  u.state->setText(QString::fromStdString(tp.state));
  u.pin->setText(QString::fromStdString(tp.pin));
  on_click(u.copy, [this] { copy(); });
  on_click(u.close, [this] {
    ctx().doc.gstin.copymas = false;
    reject();
  });
  set_cancel(u.close);
}

gstindet::~gstindet() = default;

// Takes the text of the fields, not the search result itself. The number shown is not handed back,
// since the context already holds it.
void gstindet::copy() {
  auto& g = ctx().doc.gstin;
  auto& u = *ui_;
  g.copymas = true;
  g.tname = t(u.tname);
  g.tadd1 = t(u.add1);
  g.tadd2 = t(u.add2);
  g.tadd3 = t(u.add3);
  g.ttown = t(u.town);
  g.tstate = t(u.state);
  g.tpin = t(u.pin);
  // Keeps only the first character of the type: "Regular" gives "R", and an empty type gives an
  // empty text.
  g.tgstrc = base::alltrim(t(u.type).substr(0, std::min<size_t>(1, t(u.type).size())));
  g.tdist = base::alltrim(t(u.dist));
  accept();
}

gstacct::gstacct(platform::program& prog, platform::services& sv, QWidget* parent)
    : form(prog, parent), sv_(sv), ui_(std::make_unique<Ui::gstacct>()) {
  ui_->setupUi(this);
  setModal(true);
  on_click(ui_->save, [this] { save(); });
  on_click(ui_->close, [this] { reject(); });
  set_cancel(ui_->close);
}

gstacct::~gstacct() = default;

void gstacct::save() {
  // The id is trimmed but the password is taken exactly as typed, since blanks may belong to it.
  const std::string id = base::alltrim(t(ui_->account));
  const std::string pw = t(ui_->password);
  if (id.empty() || pw.empty()) {
    msg().alert("Enter the account id and the password");
    return;
  }
  if (!save_search_account(sv_.ini, sv_.cred, settings_file(), id, pw)) {
    msg().alert("Cannot write " + settings_file().string());
    return;
  }
  // Emptied only once the account is stored; after a failed write it stays, so Save can be tried
  // again.
  ui_->password->clear();
  accept();
}

std::filesystem::path settings_file() { return base::program_folder() / "vemo.ini"; }

void getgstin(platform::program& prog, platform::services& sv, QWidget* caller) {
  runtime::gstin_vars& g = prog.ctx().doc.gstin;
  // Saved across the reset, so every earlier answer goes and only the question remains.
  const std::string gstno = g.gstno;
  g = runtime::gstin_vars{};
  g.gstno = gstno;
  search_account account = read_search_account(sv.ini, sv.cred, settings_file());
  if (account.id.empty() || account.password.empty()) {
    if (!runtime::is_administrator(prog.ctx())) {
      prog.msg().alert("The GSTIN search account is not set: ask the administrator");
      return;
    }
    gstacct ask(prog, sv, caller);
    ask.launch();
    // Leaving the account form without saving ends the lookup with `copymas` still false.
    if (ask.result() != QDialog::Accepted) return;
    // Reads the account back from the settings, where the form's Save has just put it.
    account = read_search_account(sv.ini, sv.cred, settings_file());
  }
  const search_result r = search_gstin(account, base::alltrim(gstno));
  if (!r.found) {
    prog.msg().alert(r.error);
    return;
  }
  // The form gets a reference into `r`, which lives until the form has closed.
  gstindet f(prog, *r.found, caller);
  f.launch();
}

}  // namespace vemo::masters
