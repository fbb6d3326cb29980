#pragma once
// What the forms that browse a table one row at a time share: the header of
// buttons over the row shown, and moving through the table.
#include <QAbstractButton>
#include <initializer_list>
#include <vector>

#include "platform/forms/form.h"
#include "table/area.h"

namespace vemo::masters {

// One row forward (`by` > 0) or back, staying on the last or the first row at
// the ends.
inline void step(table::area& a, int by) {
  if (!a.eof()) a.skip(by);
  if (by > 0 && a.eof()) a.go_bottom();
  if (by < 0 && a.bof()) a.go_top();
}

// The header of a browsing form: the buttons that act on the row shown (Add,
// Modify, Delete, Next, Prior, ..., Exit) work while viewing, Save and Cancel
// while editing, and Esc presses Exit while viewing and Cancel while editing.
// A form whose buttons follow further rules (rights, a target not built) sets
// those after `show`.
class record_header {
 public:
  record_header() = default;
  record_header(std::initializer_list<QAbstractButton*> viewing, QAbstractButton* exit,
                QAbstractButton* save, QAbstractButton* cancel)
      : viewing_(viewing), exit_(exit), save_(save), cancel_(cancel) {}

  void show(platform::form& f, bool viewing) const {
    for (QAbstractButton* b : viewing_) b->setEnabled(viewing);
    exit_->setEnabled(viewing);
    save_->setEnabled(!viewing);
    cancel_->setEnabled(!viewing);
    f.set_cancel(viewing ? exit_ : cancel_);
  }

 private:
  std::vector<QAbstractButton*> viewing_;
  QAbstractButton* exit_ = nullptr;
  QAbstractButton* save_ = nullptr;
  QAbstractButton* cancel_ = nullptr;
};

}  // namespace vemo::masters
