#pragma once
// The small dialogs of a voucher line: interstate details `voutpt`, TDS details
// `tdsinfo`, customer and supplier `custnm`/`suppnm`, builder TDS `tdsded`, the
// bill information `btbinfo` and the excise information `exinfo`. Each copies
// its line into its boxes on opening and writes them back at its exit button,
// which Esc presses too.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "entry/linedlg.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QGridLayout;

namespace vemo::entry {

// A dialog of captioned boxes in rows, with one exit button that Esc presses.
class line_dialog : public platform::form {
  Q_OBJECT

 public:
  line_dialog(platform::program& prog, const QString& title, const QString& heading,
              const QString& exit_caption, QWidget* parent);
  QPushButton* exit;

 protected:
  // A captioned box in the next row; `upper` makes typing upper case.
  QLineEdit* box(const QString& caption, int width, bool upper = true);
  QLabel* note(const QString& text);
  // Runs `write` then closes, when the exit button is pressed.
  void on_exit(std::function<void()> write);
  QGridLayout* lay_;
  int row_ = 1;
};

// A box's text as an amount (0 for text that is no number).
decimal amount_in(const QLineEdit* e);
QString amount_text(const decimal& d, int decimals = 2);

// "INFOMATION": the interstate details of the line.
class voutpt : public line_dialog {
  Q_OBJECT

 public:
  voutpt(platform::program& prog, table::session& s, line& l, QWidget* parent = nullptr);
  QLineEdit *vat36, *form_c, *tpt, *grno, *desgd, *qty, *frtamt, *sertax;
  // The transporter rule of the "Transport" box.
  void transport_left();

 private:
  table::session& s_;
};

// "TDS DED. INFORMATION".
class tdsinfo : public line_dialog {
  Q_OBJECT

 public:
  tdsinfo(platform::program& prog, line& l, QWidget* parent = nullptr);
  QLineEdit *on, *rate, *amount, *sur_rate, *sur_amount, *cess_rate, *cess_amount, *bank, *branch,
      *challan, *deposit, *total;

 private:
  void left(tds_field f);
};

// "Customer Name" (`custnm`) or "Supplier Name" (`suppnm`).
class custnm : public line_dialog {
  Q_OBJECT

 public:
  custnm(platform::program& prog, table::session& s, line& l, bool supplier,
         QWidget* parent = nullptr);
  QLineEdit *code, *name;
  void code_left();

 private:
  table::session& s_;
};

// "TDS Dedeucted of Builder Information".
class tdsded : public line_dialog {
  Q_OBJECT

 public:
  tdsded(platform::program& prog, table::session& s, line& l, QWidget* parent = nullptr);
  QLineEdit *party, *pname, *tan, *tin, *on, *deposit, *srno, *vat28;
  void party_left();

 private:
  table::session& s_;
};

// "BILL INFORMATION": the bill reference of the voucher.
class btbinfo : public line_dialog {
  Q_OBJECT

 public:
  // `sale`: the line's tax row is a sale row; `day` the voucher's date.
  btbinfo(platform::program& prog, table::session& s, state& st, bool sale, base::date day,
          QWidget* parent = nullptr);
  QLabel* heading;
  QLineEdit *bno, *bdt, *itcdt, *itcyn;
  QLabel *lbl_itcyn, *note_itcyn;
  QCheckBox* ineli;
  bool date_left();
  bool claim_left();
  bool flag_left(Qt::Key k);

 private:
  void hand_back();
  void show_flag(bool on);
  table::session& s_;
  state& st_;
  bool sale_;
};

// "Excise Information".
class exinfo : public line_dialog {
  Q_OBJECT

 public:
  exinfo(platform::program& prog, table::session& s, state& st, const lookups& lk, excise_row r,
         QWidget* parent = nullptr);
  QLineEdit *amount, *excise, *edu, *shcess, *addl, *icode, *iname, *qty, *included;
  void item_left();

 private:
  table::session& s_;
};

// Registers the line dialogs under their names (register_dialogs.cpp).
void register_line_dialogs(platform::program& prog, table::session& s);

}  // namespace vemo::entry
