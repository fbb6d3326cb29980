#pragma once
// The mill's two masters on the record screen: `jobmst` "Job Party Master"
// over job_mst (the code given by the screen, the name required; Modify picks
// from the "Job Master" list in name order, which stays the order) and
// `jobsetup` "Job Convertion Setup" over jobsetup (the type code typed, the
// description required, five shares). Deleting a party or a type that a pass
// or an entry names is refused.
#include <memory>
#include <string>

#include "trades/mill/forms/record_screen.h"

namespace Ui {
class jobmst;
class jobsetup;
}  // namespace Ui

namespace vemo::trades::mill {

class jobmst : public record_screen {
  Q_OBJECT
 public:
  jobmst(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~jobmst() override;
  Ui::jobmst& ui() { return *ui_; }

  bool name_left(Qt::Key key);

 protected:
  void fill() override;
  void propose() override;
  std::optional<uint32_t> pick() override;
  stored store() override;
  std::optional<std::string> delete_refusal() override;
  QWidget* first_field(platform::edit_mode m) const override;

 private:
  std::unique_ptr<Ui::jobmst> ui_;
};

class jobsetup : public record_screen {
  Q_OBJECT
 public:
  jobsetup(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~jobsetup() override;
  Ui::jobsetup& ui() { return *ui_; }

  bool desc_left(Qt::Key key);

 protected:
  void fill() override;
  void propose() override;
  std::optional<uint32_t> pick() override;
  stored store() override;
  std::optional<std::string> delete_refusal() override;
  uint32_t after_cancel() const override;
  QWidget* first_field(platform::edit_mode m) const override;

 private:
  std::unique_ptr<Ui::jobsetup> ui_;
};

// The party pop-up list "Job Master" over job_mst in its current order: name,
// " | ", station.
std::optional<uint32_t> pick_party(platform::form& f, table::area& job_mst);
// The type pop-up list over jobsetup in stored order: code, " | ", description.
std::optional<uint32_t> pick_type(platform::form& f, table::area& jobsetup);

}  // namespace vemo::trades::mill
