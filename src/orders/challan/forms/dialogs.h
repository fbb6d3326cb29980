#pragma once
// The small forms of the challan entry: `findinvc` "Find Challan" (by number or by
// a text of the line details; chlmst is left on the challan found, or on the
// kind's last), `copychl` "Copy Challan " (the number typed, taken on Close or
// Esc) and `weight` "Weight/Bag" (the current tmpsale line's weight per bag, the
// quantity weight x bags) and `chlsaw` "Saw Size" (the current tmpsale line's
// sizes and pieces, its quantity in Sqft).
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/line_dialog.h"
#include "table/session.h"

namespace Ui {
class findinvc;
class copychl;
class weight;
class chlsaw;
}  // namespace Ui

namespace vemo::orders::challan {

class findinvc : public platform::form {
  Q_OBJECT

 public:
  findinvc(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~findinvc() override;
  Ui::findinvc& ui() { return *ui_; }
  bool number_left();
  bool detail_left();

 private:
  table::session& s_;
  std::string kind_;
  std::unique_ptr<Ui::findinvc> ui_;
};

class copychl : public platform::form {
  Q_OBJECT

 public:
  copychl(platform::program& prog, long& result, QWidget* parent = nullptr);
  ~copychl() override;
  Ui::copychl& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::copychl> ui_;
};

class weight : public platform::form {
  Q_OBJECT

 public:
  weight(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~weight() override;
  Ui::weight& ui() { return *ui_; }
  void store();

 private:
  table::session& s_;
  std::unique_ptr<Ui::weight> ui_;
  bool stored_ = false;
};

// Stores on leaving "Pcs" and on Close; the size text too with `sawsize` "Y".
class chlsaw : public platform::line_dialog_of<Ui::chlsaw> {
  Q_OBJECT

 public:
  chlsaw(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void store();

 private:
  bool size_text_ = false;
};

}  // namespace vemo::orders::challan
