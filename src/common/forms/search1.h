#pragma once
// The one-column search lists "SEARCH" (`search1`, `grplst`, `agtlst`): the
// caller's row expression for every row of its table, a text box above. The
// text box has the focus on opening and the start text's row is highlighted
// at once; typing highlights the first row beginning with the typed text,
// trimmed and in capitals; the list taking the focus puts the start text back
// and highlights its row; a text no row begins with leaves the highlight.
// Enter (in the box or the list) and a double-click close the window, the
// table standing on the highlighted row; Esc and "Exit" close it with the
// table at eof, nothing chosen. The create button opens
// its master by name (disabled while not registered); the list is read again
// when the master closes and whenever the window becomes active.
#include <QString>
#include <memory>

#include "common/search_list.h"
#include "platform/forms/form.h"
#include "platform/name.h"

namespace Ui {
class search1;
}

namespace vemo::common {

class search1 : public platform::form {
  Q_OBJECT

 public:
  struct create_button {
    QString caption;
    platform::name<> master;
  };

  // Throws table_error when no table is selected or the expression is wrong.
  search1(platform::program& prog, table::session& s, const search_args& args, create_button button,
          QWidget* parent = nullptr);
  ~search1() override;
  Ui::search1& ui() { return *ui_; }
  search_list& list() { return list_; }

  void typed(const QString& text);  // the text box changed
  void list_entered();              // the list took the focus
  void finish();                    // Enter, double-click
  void cancel();                    // Esc, "Exit"
  void create();                    // the create button
  void read();                      // the rows again, the highlight on the table's row

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void fill();
  void highlight(int i);

  search_list list_;
  search_args args_;
  create_button create_;
  std::unique_ptr<Ui::search1> ui_;
};

}  // namespace vemo::common
