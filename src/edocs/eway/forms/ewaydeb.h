#pragma once
// "E-Way Bill Module Debit note": the e-way form of the saved purchase debit
// note current in `prmst`, its supplier current in `actmst`. Takes Part B, the
// party's state, PIN and distance, the ship-to block and the description;
// stores the transport into the note and the distance and PIN into the
// supplier's account; writes the note's upload file or request body (then
// opens the provider form `pnoteapi`) and prints the e-way bill, normal or
// detailed, through the provider. Modal.
#include <functional>
#include <memory>
#include <string>

#include "edocs/eway/ewaydeb.h"
#include "platform/forms/form.h"
#include "platform/services.h"

namespace Ui {
class ewaydeb;
}

class QLineEdit;

namespace vemo::edocs {

// Not bound: the fields are stored only by the writers and the save link.
class ewaydeb : public platform::form {
  Q_OBJECT
 public:
  using file_opener = std::function<bool(const std::string& path)>;
  ewaydeb(platform::program& prog, platform::services& sv, file_opener open_file = {},
          QWidget* parent = nullptr);
  ~ewaydeb() override;
  Ui::ewaydeb& ui() { return *ui_; }

  void make_json();
  void make_api();
  void print_eway();
  void save_eway();
  ewaydeb_fields fields() const;

 private:
  bool write(eway_variant v);
  void state_list_in(QLineEdit* e, purchase_states which);
  void transport_list();

  std::unique_ptr<Ui::ewaydeb> ui_;
  platform::services& sv_;
  table::session& s_;
  file_opener open_file_;
};

}  // namespace vemo::edocs
