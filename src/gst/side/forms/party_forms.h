#pragma once
// The party dialogs of a bill being typed, opened from the entry form's party
// field: `expinfo` ("Export Information": the export members of the header
// record and the consignee), `custinfo` ("Customer's Information": the buyer's
// particulars typed on the bill) and `notepad1` ("Note Pad": the remarks of the
// current actmst row, written at once). The first two set only the sale_bill
// they give back to the entry form, which the posting stores with the bill.
#include <QLineEdit>
#include <memory>
#include <vector>

#include "gst/sales/bill.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class expinfo;
class custinfo;
class notepad1;
}  // namespace Ui

namespace vemo::gst::side {

// Not bound: filled and read by hand, as the binder's entry rules (width, code
// page, number reading) would change what it accepts.
class expinfo : public platform::form {
  Q_OBJECT
 public:
  expinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent = nullptr);
  ~expinfo() override;
  Ui::expinfo& ui() { return *ui_; }
  void rate_left();
  void name_left();
  void close_form();

 private:
  std::vector<std::pair<QLineEdit*, const char*>> export_fields();
  std::vector<std::pair<QLineEdit*, std::string*>> consignee_fields();
  table::session& s_;
  sale_bill& bill_;
  std::unique_ptr<Ui::expinfo> ui_;
};

// Not bound: the fields are the buyer's particulars held in the sale_bill, not a row.
class custinfo : public platform::form {
  Q_OBJECT
 public:
  custinfo(platform::program& prog, table::session& s, sale_bill& bill, QWidget* parent = nullptr);
  ~custinfo() override;
  Ui::custinfo& ui() { return *ui_; }
  void save_close();

 private:
  std::vector<std::pair<QLineEdit*, std::string*>> fields();
  sale_bill& bill_;
  std::unique_ptr<Ui::custinfo> ui_;
};

// Not bound: the remarks are a multi-line box, which the binder does not take.
class notepad1 : public platform::form {
  Q_OBJECT
 public:
  notepad1(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~notepad1() override;
  Ui::notepad1& ui() { return *ui_; }
  void save_exit();

 private:
  table::session& s_;
  std::unique_ptr<Ui::notepad1> ui_;
};

}  // namespace vemo::gst::side
