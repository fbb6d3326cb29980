#pragma once
// `vatabs` "VAT ABSTRACT": the period (From at org_fdt, To at org_end, both
// within the year and To not before From), "Screen" and "Print" running the
// abstract, "Exit" (Esc) closing. Modal; stays open between runs.
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/registers/vatabs.h"

namespace Ui {
class vatabs;
}

namespace vemo::vat::registers {

class vatabs : public platform::form {
  Q_OBJECT
 public:
  vatabs(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~vatabs() override;
  Ui::vatabs& ui() { return *ui_; }

  bool from_left();
  bool to_left();
  abstract_request request(int psf) const;
  // 1 screen, 2 printer; returns the file written.
  std::string run(int psf);

 private:
  bool refuse(const char* message);
  table::session& s_;
  std::unique_ptr<Ui::vatabs> ui_;
};

}  // namespace vemo::vat::registers
