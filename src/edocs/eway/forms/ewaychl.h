#pragma once
// "E-Way Challan Module": the e-way form of the saved challan current in
// `chlmst` (kinds G, J, R), its party current in `actmst` and its lines in
// `tmpsale`. Takes Part B, the party's state, PIN and distance, the actual
// from-state and a description; writes the upload file or the request body (then
// opens `chlapi`); prints a generated e-way bill. Modal.
#include <functional>
#include <memory>
#include <string>

#include "edocs/eway/challan.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class ewaychl;
}

class QLineEdit;

namespace vemo::edocs {

class ewaychl : public platform::form {
  Q_OBJECT
 public:
  using file_opener = std::function<bool(const std::string& path)>;
  ewaychl(platform::program& prog, platform::services& sv, file_opener open_file = {},
          QWidget* parent = nullptr);
  ~ewaychl() override;
  Ui::ewaychl& ui() { return *ui_; }

  void make_json();
  void make_api();
  void print_eway();
  void open_portal();
  void distance_online();
  void get_gstin();
  void save_eway();
  chl_fields fields() const;

 private:
  bool write(eway_variant v);
  void state_list_in(QLineEdit* e, bool remake);
  void transport_list();

  std::unique_ptr<Ui::ewaychl> ui_;
  platform::services& sv_;
  table::session& s_;
  file_opener open_file_;
  bool remade_ = false;  // the party's state was left once: the list of the fields
};

}  // namespace vemo::edocs
