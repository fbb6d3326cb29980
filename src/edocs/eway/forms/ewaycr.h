#pragma once
// "Crediit or Debit E-Way Bill Module": the e-way form of the saved sale credit
// or debit note current in `srmst`. Shows the note and its party, takes Part B,
// bill-to and ship-to data, stores the transport into the note, writes the
// note's upload file or request body (then opens the provider form `cndnapi`)
// and prints the note's e-way bill through the provider. Modal.
#include <functional>
#include <memory>
#include <string>

#include "edocs/eway/document.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class ewaycr;
}

class QLineEdit;

namespace vemo::edocs {

// Not bound: the fields show the note's e-way details, stored only by the writers.
class ewaycr : public platform::form {
  Q_OBJECT
 public:
  using file_opener = std::function<bool(const std::string& path)>;
  ewaycr(platform::program& prog, platform::services& sv, file_opener open_file = {},
         QWidget* parent = nullptr);
  ~ewaycr() override;
  Ui::ewaycr& ui() { return *ui_; }

  void make_json();
  void make_api();
  void cancel_api();
  void print_eway();
  void open_portal();
  void distance_online();
  void save_eway();
  void close_form();
  eway_details details() const;

 private:
  bool write(eway_variant v);
  void reload_eway();
  void store_eway(const std::string& text);
  void state_list_in(QLineEdit* e);
  void transport_list();

  std::unique_ptr<Ui::ewaycr> ui_;
  platform::services& sv_;
  table::session& s_;
  file_opener open_file_;
};

}  // namespace vemo::edocs
