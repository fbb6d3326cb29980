/*
 * Carries out provider requests for the current bill or note: fetching a token, uploading, and
 * cancelling the e-invoice or its e-way bill. Every request uses the account as the form's fields
 * show it, and uploads and cancellations work on the document's table row through a bill_call.
 * Replies are shown as lists, and an upload or a confirmed cancellation closes the form with
 * accept(), after which the calling form reads the row again. The file to upload has to be written
 * before this form is opened.
 */
#include "edocs/einvoice/forms/einvapi.h"

#include <filesystem>

#include "base/paths.h"
#include "base/text.h"
#include "edocs/einvoice/account.h"
#include "edocs/einvoice/bill.h"
#include "edocs/einvoice/forms/replies.h"
#include "edocs/einvoice/operations.h"
#include "edocs/names.h"
#include "platform/forms/registry.h"
#include "platform/forms/table_text.h"
#include "ui_einvapi.h"

namespace vemo::edocs {

namespace {

// The bill's fields as the e-document routines take them: UTF-8, which they
// encode into the table's code page (store_bill of edocs/einvoice/bill.h).
std::string t(const QLineEdit* e) { return base::alltrim(e->text().toStdString()); }

}  // namespace

einvapi::einvapi(platform::program& prog, platform::services& sv, int ewayin, QWidget* parent)
    : einvapi(prog, sv, doc_kind::bill, ewayin, parent) {}

einvapi::einvapi(platform::program& prog, platform::services& sv, doc_kind kind, int ewayin,
                 QWidget* parent)
    : form(prog, parent),
      ui_(std::make_unique<Ui::einvapi>()),
      sv_(sv),
      s_(sv.session),
      kind_(kind),
      ewayin_(ewayin) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  const bool note = kind_ == doc_kind::note;
  if (note) {
    setWindowTitle("Credit/Debit Note Trhough API");
    u.heading->setText("E-Cr/Dr Upload  Through API");
    u.save->setText("Save User Id & Password");
  }
  if (!s_.find("setup2")) s_.use("setup2");
  api_account a = read_account(s_, sv_.cred, ctx().company.org_gstin);
  // The account's texts are shown in the code page of the printset table, or the program's when
  // that table is not open. The same cp_ encodes them again in account_text, so an unedited value
  // comes back unchanged.
  table::area* account = s_.find("printset");
  cp_ = account ? platform::codepage_of(*account) : platform::program_codepage();
  u.user->setText(platform::shown(a.user, cp_));
  u.password->setText(platform::shown(a.password, cp_));
  u.token->setText(platform::shown(a.token, cp_));
  u.expiry->setText(platform::shown(a.expiry, cp_));
  reload_results();
  // The account is locked against accidental typing until edit_account unlocks it.
  for (QLineEdit* e : {u.user, u.password, u.token}) e->setEnabled(false);

  on_click(u.edit_account, [this] { edit_account(); });
  on_click(u.new_token, [this] { new_token(); });
  on_click(u.upload, [this] { upload(); });
  on_click(u.cancel_einv, [this] { cancel_einvoice(); });
  on_click(u.cancel_eway, [this] { cancel_eway(); });
  // Saving closes the form for a note but leaves it open for a bill.
  on_click(u.save, [this, note] {
    save_particulars(true);
    if (note) accept();
  });
  on_click(u.save_all, [this] { save_particulars(true); });
  on_click(u.save_expired, [this] { save_particulars(false); });
  on_click(u.closed, [this] { reject(); });
  set_cancel(u.closed);
  // Turns a member function into a rule for leaving a field, so the three number fields share one
  // wrapper.
  auto exit_of = [this](void (einvapi::*left)()) {
    return field_rules{[this, left](Qt::Key) {
                         (this->*left)();
                         return true;
                       },
                       {},
                       true};
  };
  field(u.irn, exit_of(&einvapi::irn_left));
  field(u.ack, exit_of(&einvapi::ack_left));
  field(u.eway, exit_of(&einvapi::eway_left));
}

einvapi::~einvapi() = default;

// Encodes into the account's code page, unlike t() above, which keeps UTF-8 for the document
// routines. Mixing them up would alter a password with letters outside ASCII.
std::string einvapi::account_text(const QLineEdit* e) const {
  return base::alltrim(platform::stored(e->text(), cp_));
}

// Reads the fields rather than the tables, so edits not yet saved already count for the next
// request.
api_account einvapi::account() const {
  auto& u = *ui_;
  return {base::alltrim(ctx().company.org_gstin), account_text(u.user), account_text(u.password),
          account_text(u.token), account_text(u.expiry)};
}

// Built anew for each request, so a changed setting takes effect without reopening the form.
provider einvapi::make_provider() const { return provider(provider_settings(sv_.ini, sv_.cred)); }

void einvapi::reload_results() {
  table::area* b = s_.find(doc_table(kind_));
  if (!b || b->eof()) return;
  ui_->irn->setText(platform::shown(b->text("im_irn"), *b));
  ui_->ack->setText(platform::shown(b->text("im_irnack"), *b));
  ui_->eway->setText(platform::shown(b->text("im_eway"), *b));
}

void einvapi::edit_account() {
  for (QLineEdit* e : {ui_->user, ui_->password, ui_->token}) e->setEnabled(true);
  ui_->user->setFocus();
}

void einvapi::new_token() {
  token_result r = make_provider().token(account());
  if (!r.got) {
    show_listed(prog(), s_, this, reply_lines(r.reply));
    return;
  }
  // Receiving the token already shown counts as still valid, and nothing is saved.
  if (r.token == account_text(ui_->token)) {
    msg().alert("Token is Valid");
    return;
  }
  // Both fields must be filled before the save, because account() takes the token and expiry from
  // them.
  ui_->token->setText(platform::shown(r.token, cp_));
  ui_->expiry->setText(platform::shown(r.expiry, cp_));
  // For a note only printset is written; a bill's account also goes into setup2.
  save_account(s_, sv_.cred, account(),
               kind_ == doc_kind::note ? save_scope::printset : save_scope::printset_and_setup2);
  msg().alert("New Token Received and Saved Automatically");
}

void einvapi::make_qr() {
  std::string yyyy = base::alltrim(ctx().year.org_fy).substr(0, 4);
  std::filesystem::create_directories(base::program_folder() / "tools" / "QRCODE" /
                                      base::alltrim(ctx().company.org_code) / yyyy);
  msg().notice("Please Wait  QR-CODE GENERATED........");
  const auto& qr = kind_ == doc_kind::note ? names::myirn1 : names::myirn;
  if (prog().forms().has(qr)) prog().forms().open(qr, this);
  msg().alert("QR-Code Generated.....Successfully");
}

void einvapi::upload() {
  // Empties the message list first, so lines of an earlier request do not mix with this one's.
  clear_alert(s_);
  provider p = make_provider();
  bill_call c{s_, ctx(), p, kind_};
  // Only an ewayin_ of exactly 1 asks for the e-way bill together with the upload.
  upload_outcome o = upload_bill(c, account(), ewayin_ == 1);
  reload_results();
  // An empty list means there is nothing to report, and then only a missing IRN prevents the QR
  // picture. With lines to show, the picture is still made if the numbers were stored, and the
  // lines follow it.
  if (o.listed.empty()) {
    if (o.irn_empty)
      msg().alert("E-INVOICE IRN Empty");
    else
      make_qr();
    accept();
    return;
  }
  if (o.stored) make_qr();
  show_listed(prog(), s_, this, o.listed);
  accept();
}

void einvapi::cancel_einvoice() {
  if (!msg().ask("ARE YOU SURE TO CANCEL E-INVOICE")) return;
  provider p = make_provider();
  bill_call c{s_, ctx(), p, kind_};
  cancel_outcome o = cancel_bill_irn(c, account(), t(ui_->irn));
  // On success the field takes the mark returned by the cancellation in place of the number. The
  // reply is listed whether or not it succeeded, whereas cancel_eway lists it only on failure.
  if (o.cancelled) ui_->irn->setText(QString::fromStdString(o.mark));
  show_listed(prog(), s_, this, o.listed);
  accept();
}

void einvapi::cancel_eway() {
  // Tests for digits and not merely for text, so a field that does not start with a number also
  // stops here, before the question is asked.
  if (leading_digits(t(ui_->eway)).empty()) {
    msg().alert("E-way Not Generated.... Hence Can't Cancelled");
    return;
  }
  if (!msg().ask("ARE YOU SURE TO CANCEL E-WAY")) return;
  provider p = make_provider();
  bill_call c{s_, ctx(), p, kind_};
  cancel_outcome o = cancel_bill_eway(c, account(), t(ui_->eway));
  if (o.cancelled)
    ui_->eway->setText(QString::fromStdString(o.mark));
  else
    show_listed(prog(), s_, this, o.listed);
  accept();
}

// setup2 is included only when the caller asks for it and the document is a bill; for a note both
// save buttons end at printset.
void einvapi::save_particulars(bool with_setup2) {
  save_account(s_, sv_.cred, account(),
               with_setup2 && kind_ == doc_kind::bill ? save_scope::printset_and_setup2
                                                      : save_scope::printset);
  msg().notice("Particular Saved......");
}

// Leaving the IRN saves the acknowledgement with it, while the next two pass just their own
// number.
void einvapi::irn_left() { save_typed(s_, ctx(), typed::irn, t(ui_->irn), t(ui_->ack), "", kind_); }
void einvapi::ack_left() { save_typed(s_, ctx(), typed::ack, "", t(ui_->ack), "", kind_); }
void einvapi::eway_left() { save_typed(s_, ctx(), typed::eway, "", "", t(ui_->eway), kind_); }

}  // namespace vemo::edocs
