#pragma once
// `find` "Find": moves the statement's highlighted line to the first line of a
// date, a text or an amount (ledger/books/find.h over the cursor `ledger`).
// Leaving a box that holds a value searches and closes; so does "Close", with
// the boxes as they stand. Modeless.
//
// `statset` "Account Statement Print Setting": the five print switches of
// stamp, written when it closes (also by Esc). Modal.
#include <memory>

#include "ledger/books/find.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class find;
class statset;
}  // namespace Ui

namespace vemo::ledger::books {

class find : public platform::form {
  Q_OBJECT

 public:
  find(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~find() override;

  Ui::find& ui() { return *ui_; }
  // A box left: searches and closes when it holds a value.
  bool left(QLineEdit* box);
  // "Close": searches with the boxes as they stand, then closes.
  void search_and_close();

 private:
  table::session& s_;
  std::unique_ptr<Ui::find> ui_;
};

class statset : public platform::form {
  Q_OBJECT

 public:
  statset(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~statset() override;

  Ui::statset& ui() { return *ui_; }
  void save_and_close();

 private:
  table::session& s_;
  std::unique_ptr<Ui::statset> ui_;
};

}  // namespace vemo::ledger::books
