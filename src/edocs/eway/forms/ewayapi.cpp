/*
 * Drives the e-way provider for one document, whose kind is fixed at construction and decides
 * which row is read and which routine generates or cancels. The constructor loads the account and
 * the document's e-way number into the boxes. Each action then builds a provider from the current
 * settings and passes the account as it stands in the boxes, saved or not. Replies that need
 * showing go through the shared list, and a generate or a cancel ends by closing the form.
 */
#include "edocs/eway/forms/ewayapi.h"

#include <chrono>

#include "base/text.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/forms/replies.h"
#include "edocs/eway/challan.h"
#include "edocs/eway/ewaydeb.h"
#include "edocs/eway/requests.h"
#include "platform/forms/table_text.h"
#include "ui_ewayapi.h"

namespace vemo::edocs {

namespace {

// The e-way routines give and take the account and the bill's e-way number as
// UTF-8 (read through column_text of edocs/einvoice/bill.h): the form shows them
// and hands them back as such.
std::string t(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

ewayapi::ewayapi(platform::program& prog, platform::services& sv, QWidget* parent)
    : ewayapi(prog, sv, eway_doc::bill, parent) {}

ewayapi::ewayapi(platform::program& prog, platform::services& sv, eway_doc doc, QWidget* parent)
    : form(prog, parent), ui_(std::make_unique<Ui::ewayapi>()), sv_(sv), s_(sv.session), doc_(doc) {
  ui_->setupUi(this);
  if (doc_ == eway_doc::sale_note) setWindowTitle("EWAY Credit/Debit API");
  if (doc_ == eway_doc::purchase_note) setWindowTitle("Purchase DR/CR Note API");
  if (doc_ == eway_doc::challan) setWindowTitle("CHALLAN EWAY API");
  setModal(true);
  auto& u = *ui_;
  // A challan can do without `printset`, which is opened only if it exists; for the other
  // documents it is opened outright. `setup2` must be in the session before the account is read
  // below.
  if (doc_ == eway_doc::challan) {
    if (!s_.find("setup2")) s_.use("setup2");
    if (!s_.find("printset") && s_.exists("printset")) s_.use("printset");
  } else if (!s_.find("printset")) {
    s_.use("printset");
  }
  eway_account a = read_eway_account(s_, sv_.cred);
  u.user->setText(QString::fromStdString(a.user));
  u.password->setText(QString::fromStdString(a.password));
  u.token->setText(QString::fromStdString(a.token));
  u.expiry->setText(QString::fromStdString(a.expiry));
  // The number comes from the row of the document's own table. With no current challan or bill the
  // box stays blank, whereas purchase_note_row throws when there is no note.
  if (doc_ == eway_doc::challan) {
    if (table::area* c = s_.find("chlmst"); c && !c->eof())
      u.eway->setText(QString::fromStdString(column_text(*c, "im_eway")));
  } else if (doc_ == eway_doc::sale_note)
    u.eway->setText(QString::fromStdString(column_text(doc_row(s_, doc_kind::note), "im_eway")));
  else if (doc_ == eway_doc::purchase_note)
    u.eway->setText(QString::fromStdString(column_text(purchase_note_row(s_), "im_eway")));
  else if (table::area* b = s_.find("billmst"); b && !b->eof())
    u.eway->setText(platform::shown(b->text("im_eway"), *b));
  // The account is locked against stray typing until edit_account opens it.
  for (QLineEdit* e : {u.user, u.password, u.token}) e->setReadOnly(true);
  on_click(u.edit_account, [this] { edit_account(); });
  on_click(u.new_token, [this] { new_token(); });
  on_click(u.upload, [this] { upload(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.save, [this] { save_particulars("Api Information Saved"); });
  on_click(u.save_expired, [this] { save_particulars("Particular Saved......"); });
  on_click(u.closed, [this] { reject(); });
  set_cancel(u.closed);
}

ewayapi::~ewayapi() = default;

void ewayapi::edit_account() {
  for (QLineEdit* e : {ui_->user, ui_->password, ui_->token}) e->setReadOnly(false);
  ui_->user->setFocus();
}

void ewayapi::new_token() {
  eway_provider p(eway_settings(sv_.ini, sv_.cred));
  eway_account typed{t(ui_->user), t(ui_->password), t(ui_->token), t(ui_->expiry)};
  // The time is passed in as whole seconds since the epoch, for judging whether the present token
  // has run out.
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  eway_token r = renew_eway_token(s_, sv_.cred, ctx().company.org_gstin, p, typed, now);
  // The replies are tested first, since they mean no token came back. `same` then means the
  // present one still holds, and only after both are the boxes changed.
  if (!r.listed.empty()) {
    show_listed(prog(), s_, this, r.listed);
    return;
  }
  if (r.same) {
    msg().alert("Token is Valid");
    return;
  }
  ui_->token->setText(QString::fromStdString(r.account.token));
  ui_->expiry->setText(QString::fromStdString(r.account.expiry));
  msg().alert("New Token Received and Saved Automatically");
}

void ewayapi::upload() {
  // Emptied first so that replies from an earlier call are not listed with those of this one.
  clear_alert(s_);
  eway_provider p(eway_settings(sv_.ini, sv_.cred));
  eway_account a{t(ui_->user), t(ui_->password), t(ui_->token), t(ui_->expiry)};
  // Bills and challans have routines of their own; the two kinds of note share one, which takes
  // the kind as its last argument.
  eway_generated g = doc_ == eway_doc::bill      ? generate_eway(s_, ctx(), p, a)
                      : doc_ == eway_doc::challan ? generate_challan_eway(s_, ctx(), p, a)
                                                  : generate_note_eway(s_, ctx(), p, a, doc_);
  if (g.stored) {
    ui_->eway->setText(QString::fromStdString(base::alltrim(g.shown)));
    msg().alert("GENERATED EWAY NO: " + g.shown);
  } else {
    show_listed(prog(), s_, this, g.listed);
  }
  // Closes after a failure too, once the replies have been shown. The calling form then reads the
  // number again from the table.
  accept();
}

void ewayapi::cancel() {
  if (t(ui_->eway).empty()) {
    msg().alert("E-way Not Generated.... Hence Can't Cancelled");
    return;
  }
  if (!msg().ask(doc_ == eway_doc::challan ? "ARE YOU SURE TO CANCEL E-WAY of Challan"
                                            : "ARE YOU SURE TO CANCEL E-WAY"))
    return;
  if (doc_ == eway_doc::challan) clear_alert(s_);
  eway_provider p(eway_settings(sv_.ini, sv_.cred));
  eway_account a{t(ui_->user), t(ui_->password), t(ui_->token), t(ui_->expiry)};
  // The number is taken from the box, not from the table, so it is the number on screen that is
  // cancelled.
  const std::string box = t(ui_->eway);
  eway_cancelled c = doc_ == eway_doc::bill      ? cancel_eway(s_, ctx(), p, a, box)
                     : doc_ == eway_doc::challan ? cancel_challan_eway(s_, ctx(), p, a, box)
                                                 : cancel_note_eway(s_, ctx(), p, a, box, doc_);
  // The mark replaces the number only when the cancel went through; the replies are listed either
  // way.
  if (c.cancelled) ui_->eway->setText(QString::fromStdString(c.mark));
  show_listed(prog(), s_, this, c.listed);
  accept();
}

// Serves both save buttons, which differ only in the notice. All four boxes are saved together, so
// the expiry always goes with its token.
void ewayapi::save_particulars(const char* notice) {
  save_eway_account(s_, sv_.cred, {t(ui_->user), t(ui_->password), t(ui_->token), t(ui_->expiry)});
  msg().notice(notice);
}

}  // namespace vemo::edocs
