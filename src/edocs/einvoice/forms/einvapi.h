#pragma once
// "E-Invoice API": the provider form of the sale bill current in `billmst`.
// Token, upload of the bill's document, cancel of the IRN and of the e-way bill,
// and the company's API account (secrets shown masked, stored protected).
// It closes by itself after an upload or a cancel.
//
// `crapi` ("Credit/Debit Note Trhough API") is the same form on the note current
// in `srmst`: the account and token are saved into `printset` only, the IRN
// cancel's reason is "1", and "Save User Id & Password" closes the form.
#include <memory>

#include "base/codepage.h"
#include "edocs/einvoice/provider.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class einvapi;
}

namespace vemo::edocs {

// Not bound: the account is read and stored through the credentials layer, secrets masked.
class einvapi : public platform::form {
  Q_OBJECT
 public:
  // `ewayin` 1: the document carries the e-way part.
  einvapi(platform::program& prog, platform::services& sv, int ewayin, QWidget* parent = nullptr);
  einvapi(platform::program& prog, platform::services& sv, doc_kind kind, int ewayin,
          QWidget* parent = nullptr);
  ~einvapi() override;
  Ui::einvapi& ui() { return *ui_; }

  void edit_account();
  void new_token();
  void upload();
  void cancel_einvoice();
  void cancel_eway();
  void save_particulars(bool with_setup2);
  // The result boxes left (not by Esc).
  void irn_left();
  void ack_left();
  void eway_left();

 private:
  api_account account() const;
  provider make_provider() const;
  void make_qr();
  void reload_results();
  // A field's text, trimmed, in the code page of printset, where the account is kept.
  std::string account_text(const QLineEdit* e) const;

  std::unique_ptr<Ui::einvapi> ui_;
  platform::services& sv_;
  table::session& s_;
  doc_kind kind_;
  int ewayin_;
  base::codepage cp_;
};

}  // namespace vemo::edocs
