#pragma once
// `sticker`, "Envelop/Sticker Printing": one envelope at a time, to a debtor or
// creditor chosen from the list (Enter prints) or to ten lines typed freely
// ("Print Preview"), with an optional header (a transporter by "+"), the phones
// and the company's address as sender. The three switches are kept in `setup`
// and saved by "Close" (Esc). Modal.
#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "output/notices/forms/outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class sticker;
}

namespace vemo::output::notices {

// Not bound: its settings are check boxes, which the binder does not take.
class sticker : public platform::form {
  Q_OBJECT
 public:
  sticker(platform::program& prog, table::session& s, report_outputs out,
          QWidget* parent = nullptr);
  ~sticker() override;
  Ui::sticker& ui() { return *ui_; }

  // The envelope of the highlighted account.
  void print_account();
  // The envelope of the free lines.
  void print_free();
  void enable_free_lines();
  void party_list();
  void transport_list();
  void close_form();

 private:
  void output(const std::vector<std::string>& ad, const std::string& contper, bool custom);

  table::session& s_;
  report_outputs out_;
  std::unique_ptr<Ui::sticker> ui_;
  std::vector<uint32_t> recnos_;
};

}  // namespace vemo::output::notices
