#pragma once
// "E-Way Bill Module": the e-way form of the saved GST sale invoice current in
// `billmst`. Part A from the bill and the party, Part B typed; writes the upload
// file or the request body and opens the provider form `ewayapi`; prints a
// generated e-way bill. Modal.
#include <functional>
#include <memory>
#include <string>

#include "edocs/eway/document.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class eway;
}

class QLineEdit;

namespace vemo::edocs {

// Not bound: Part A shows the document made from the bill and party; Part B is typed for upload.
class eway : public platform::form {
  Q_OBJECT
 public:
  using file_opener = std::function<bool(const std::string& path)>;
  eway(platform::program& prog, platform::services& sv, file_opener open_file = {},
       QWidget* parent = nullptr);
  ~eway() override;
  Ui::eway& ui() { return *ui_; }

  void make_json();
  void make_api();
  void cancel_api();
  void print_eway();
  void open_portal();
  void distance_online();
  void save_eway();
  void sez_ticked(bool on);
  eway_details details() const;

 private:
  bool write(eway_variant v);
  void reload_eway();
  void state_list_in(QLineEdit* e);
  void transport_list();

  std::unique_ptr<Ui::eway> ui_;
  platform::services& sv_;
  table::session& s_;
  file_opener open_file_;
  bool ship_party_ = false;
};

}  // namespace vemo::edocs
