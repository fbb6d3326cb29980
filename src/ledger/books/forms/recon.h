#pragma once
// `recon` "Reconciliation": the clearing dates of a bank account's legs
// (ledger/books/recon.h). The account is picked by name; a view button lists
// both sides, the debits or the credits, all or only the pending ones; only the
// "CLEAR DATE" cell takes entry, written into the leg when the cell is left.
// "Recon.Statement" opens `recstat` on the account. Modeless; Esc is "Exit".
#include <memory>

#include "base/codepage.h"
#include "ledger/books/recon.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/services.h"

namespace Ui {
class recon;
}

namespace vemo::ledger::books {

// The list's rows over a recon_list; painting reads the list, never the table.
class recon_rows : public platform::row_model {
  Q_OBJECT
 public:
  recon_rows(const recon_list& l, QObject* parent) : row_model(parent), l_(l) {}
  int row_total() const override { return l_.rows(); }
  QString text(int row, const QString& field) const override;
  // The clearing date is written by the cell's Valid; nothing is stored here.
  bool set_text(int, const QString&, const QString&) override { return true; }
  void set_codepage(base::codepage cp) { cp_ = cp; }

 private:
  const recon_list& l_;
  base::codepage cp_{};
};

class recon : public platform::form {
  Q_OBJECT
 public:
  recon(platform::program& prog, platform::services& sv, QWidget* parent = nullptr);
  ~recon() override;
  Ui::recon& ui() { return *ui_; }
  platform::grid* list() const { return grid_; }
  const recon_list& legs() const { return list_; }

  // The account field left: the pick list on the typed name.
  bool account_left();
  bool pending_left();
  // A view button: the list built again from the table.
  void view(recon_view v);
  // The Valid of the "CLEAR DATE" cell of a row, left by `key`.
  bool clear_date_left(int row, const QString& text, Qt::Key key);
  void statement();

 private:
  void rebuild();
  void show_party();

  platform::services& sv_;
  std::unique_ptr<Ui::recon> ui_;
  recon_list list_;
  recon_rows* rows_;
  platform::grid* grid_;
  std::string code_, name_;
  recon_view view_ = recon_view::both;
  bool viewed_ = false;
};

}  // namespace vemo::ledger::books
