#pragma once
// The small dialogs of a voucher line: interstate details `voutpt`, TDS details
// `tdsinfo`, customer and supplier `custnm`/`suppnm`, builder TDS `tdsded`, the
// bill information `btbinfo`, the excise information `exinfo` and the one
// tax-inclusive amount `inclamt`. Each copies
// its line into its boxes on opening and writes them back at its exit button,
// which Esc presses too. The layouts are the .ui files of the same names.
#include <QLineEdit>

#include "entry/linedlg.h"
#include "platform/forms/line_dialog.h"
#include "table/session.h"

namespace Ui {
class voutpt;
class tdsinfo;
class custnm;
class tdsded;
class btbinfo;
class exinfo;
class inclamt;
}  // namespace Ui

namespace vemo::entry {

// An amount as a box shows it.
QString amount_text(const decimal& d, int decimals = 2);

// "INFOMATION": the interstate details of the line.
class voutpt : public platform::line_dialog_of<Ui::voutpt> {
  Q_OBJECT

 public:
  voutpt(platform::program& prog, table::session& s, entry::line& l, QWidget* parent = nullptr);
  // The transporter rule of the "Transport" box.
  void transport_left();

 private:
  table::session& s_;
};

// "TDS DED. INFORMATION".
class tdsinfo : public platform::line_dialog_of<Ui::tdsinfo> {
  Q_OBJECT

 public:
  tdsinfo(platform::program& prog, entry::line& l, QWidget* parent = nullptr);

 private:
  tds_box typed_box() const;
  void left(tds_field f);
};

// "Customer Name" (`custnm`) or "Supplier Name" (`suppnm`).
class custnm : public platform::line_dialog_of<Ui::custnm> {
  Q_OBJECT

 public:
  custnm(platform::program& prog, table::session& s, entry::line& l, bool supplier,
         QWidget* parent = nullptr);
  void code_left();

 private:
  table::session& s_;
};

// "TDS Dedeucted of Builder Information".
class tdsded : public platform::line_dialog_of<Ui::tdsded> {
  Q_OBJECT

 public:
  tdsded(platform::program& prog, table::session& s, entry::line& l, QWidget* parent = nullptr);
  void party_left();

 private:
  table::session& s_;
};

// "BILL INFORMATION": the bill reference of the voucher.
class btbinfo : public platform::line_dialog_of<Ui::btbinfo> {
  Q_OBJECT

 public:
  // `sale`: the line's tax row is a sale row; `day` the voucher's date.
  btbinfo(platform::program& prog, table::session& s, state& st, bool sale, base::date day,
          QWidget* parent = nullptr);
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
class exinfo : public platform::line_dialog_of<Ui::exinfo> {
  Q_OBJECT

 public:
  exinfo(platform::program& prog, table::session& s, state& st, const lookups& lk, excise_row r,
         QWidget* parent = nullptr);
  void item_left();

 private:
  table::session& s_;
};

// "Tax Inclusive Amount": one amount including the tax of a line on a
// tax-inclusive sale (side 'S') or purchase ('P') account. Its exit puts the
// amount net of VAT and surcharge into the line's credit or debit
// (single_inclusive); an amount of 0 leaves the line as it is.
class inclamt : public platform::line_dialog_of<Ui::inclamt> {
  Q_OBJECT

 public:
  inclamt(platform::program& prog, state& st, const tax_row& r, char side,
          QWidget* parent = nullptr);
  void amount_left();

 private:
  tax_row r_;
};

// Registers the line dialogs under their names (register_dialogs.cpp).
void register_line_dialogs(platform::program& prog, table::session& s);

}  // namespace vemo::entry
