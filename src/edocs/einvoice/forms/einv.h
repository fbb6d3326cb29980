#pragma once
// "E-Invoice Module": the e-invoice form of the saved GST sale bill current in
// `billmst`. It writes the bill's e-invoice JSON (for manual upload, or for the
// provider form `einvapi`), asks for the e-way bill through the IRN, prints the
// e-way bill, makes the QR picture and saves IRN, acknowledgement and e-way
// numbers typed by hand. Modal.
//
// `einvcr` is the same form on the credit or debit note against a sale current
// in `srmst` ("E-Invoice Module (Sale Credit/Debit Note)"): it opens the
// provider form `crapi`, stores the three numbers on "Close" (not on leaving
// their fields), prints the stored Eway.pdf without a request, and writes
// nothing into `actmst`.
#include <functional>
#include <memory>
#include <string>

#include "edocs/einvoice/document.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class einv;
}

namespace vemo::edocs {

// Not bound: the fields show the e-invoice document made from the bill and the party, not a row.
class einv : public platform::form {
  Q_OBJECT
 public:
  // `open_file` opens a document with the desktop's program for it; empty: the desktop's own.
  using file_opener = std::function<bool(const std::string& path)>;
  einv(platform::program& prog, platform::services& sv, file_opener open_file = {},
       QWidget* parent = nullptr);
  einv(platform::program& prog, platform::services& sv, doc_kind kind, file_opener open_file = {},
       QWidget* parent = nullptr);
  ~einv() override;
  Ui::einv& ui() { return *ui_; }

  // The buttons and labels.
  void make_json();
  void generate_api();
  void open_portal();
  void cancel_einvoice();
  void eway_through_irn();
  void print_eway();
  void cancel_eway();
  void generate_qr();
  void get_gstin();
  void check_tpt_gstin();
  void distance_online();
  void save_numbers();
  void close_form();
  // The supply type chosen.
  void supply_chosen(int index);

  einv_fields fields() const;
  int ewayin() const { return ewayin_; }

 private:
  bool write_json(doc_shape shape);
  void show_fields(const einv_fields& f);
  void reload_results();
  void state_list_in(class QLineEdit* e);
  void transport_list();
  void open_provider();
  table::area& doc();

  std::unique_ptr<Ui::einv> ui_;
  platform::services& sv_;
  table::session& s_;
  doc_kind kind_;
  file_opener open_file_;
  bool ship_party_ = false;
  int ewayin_ = 0;
};

}  // namespace vemo::edocs
