#pragma once
// The travel-ticket dialogs of a sale line: `tktinfo` edits the ticket of the
// current `tmpbill` row and the bill's ticket purchase (kept in its header);
// `tktset` keeps the ticket voucher's accounts and rates in `printset`.
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "gst/dialogs/ticket.h"
#include "platform/forms/line_dialog.h"

namespace Ui {
class tktinfo;
class tktset;
}  // namespace Ui

namespace vemo::gst::dialogs {

class tktinfo : public platform::line_dialog_of<Ui::tktinfo> {
  Q_OBJECT
 public:
  tktinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent = nullptr);
  // The line's ticket details only (a proforma line): the ticket purchase part is
  // hidden and no bill's ticket purchase is read or written.
  tktinfo(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  // The Party box left: the account by its code, else the pick list.
  void party_left();
  // tktcalc over the boxes.
  void calculate();
  // Close: the line's ticket and the bill's ticket purchase are written.
  void close_dialog();

 private:
  ticket typed() const;
  void show_ticket(const ticket& t);
  tktinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent,
          bool purchase);
  table::session& s_;
  sale_bill line_only_;  // the bill of the line-only dialog, never kept
  sale_bill& bill_;
  bool purchase_ = true;
  std::string supplier_gstin_;
};

class tktset : public platform::line_dialog_of<Ui::tktset> {
  Q_OBJECT
 public:
  tktset(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  void save_close();

 private:
  table::session& s_;
};

// An account box left: the code found in actmst, or the pick list on the typed
// text; the box then holds the code, `name` the account's name and `gstin`
// (when given) its GSTIN. actmst is put back where it stood.
void take_account(platform::form& f, table::session& s, QLineEdit* box, QLabel* name,
                  QLabel* gstin);

}  // namespace vemo::gst::dialogs
