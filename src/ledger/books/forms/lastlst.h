#pragma once
// `lastlst` "ACCOUNT LIST": the account pick list over `lactmst`, the master of
// another year that the caller opened (ledger/books/lastlst.h). Type-ahead in
// both search modes, the highlighted account's details, F6 for the open year's
// account master, and Alt+T marks kept in the list: nothing is written into the
// other year's master. When it closes, `lactmst` stands on the highlighted
// account (Enter removes the search filter first).
#include <memory>
#include <string>

#include "common/forms/pick_form.h"
#include "ledger/books/lastlst.h"

namespace Ui {
class lastlst;
}

namespace vemo::ledger::books {

class lastlst : public common::pick_form {
  Q_OBJECT

 public:
  lastlst(platform::program& prog, table::session& s, const std::string& start_text,
          QWidget* parent = nullptr);
  ~lastlst() override;

  Ui::lastlst& ui() { return *ui_; }
  // Alt+T: the highlighted account's mark toggled, the highlight one row on.
  void sel_comp();
  const list_marks& marks() const { return marks_; }
  QString detail_text(int line) const;  // 0..8, as the panel shows

 private:
  void details() override;

  std::unique_ptr<Ui::lastlst> ui_;
  list_marks marks_;
};

}  // namespace vemo::ledger::books
