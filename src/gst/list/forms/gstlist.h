#pragma once
// `gstlist` "Sale List": the GST sale bills of the kind ctx.doc.vr and series
// ctx.doc.invsr over a period or of one party (gst/list/sales_list.h), found,
// opened, deleted, printed, given their packing list, written as PDFs one per
// bill, and summarised into the EPR and rebate workbooks. Modal, maximised;
// closing leaves ctx.doc.num: the chosen bill, 0 on Exit (billmst then on the
// kind's last bill) or on an item row (the invoice form shows the bill billmst
// stands on).
#include <memory>
#include <functional>
#include <optional>
#include <string>

#include "gst/list/sales_list.h"
#include "gst/sales/bill_changes.h"
#include "gst/print/forms/gprint1.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gstlist;
}

namespace vemo::gst {

// Where a sale list of other bills differs from the GST one (the default):
// the VAT-era bills give vat_list() of the VAT billing side.
struct list_flavour {
  // Heading by kind; the GST headings when unset.
  std::function<std::string(std::string_view kind)> title;
  bool vat_columns = false;  // tax and surcharge in place of the GST columns
  std::string layout = "gstlist";
  // Opens the print of the bill billmst stands on; gprint1 when unset.
  std::function<void(platform::program&, QWidget* caller)> print;
  std::string delete_name = "delgst", bulk_pdf = "bulkgpdf";
  // Shift+F1 opens delmul only when delete_name is registered.
  bool delmul_with_delete = false;
  std::string bulk_delete;  // Ctrl+B for the ADMINISTRATOR, when not empty
  bool workbooks = true;    // the EPR and rebate workbooks, cancelled and "All" options
  // Enter on an item row returns the bill it belongs to (not 0).
  bool item_row_bill = false;
  // The multi-delete's run over the numbers typed (delete_range with the sale
  // posting when unset).
  std::function<range_outcome(platform::program&, QWidget* caller, long from, long to)>
      delete_range;
  // Del refills the list also when the bill was not deleted.
  bool refill_after_refusal = true;
};

class gstlist : public platform::form {
  Q_OBJECT

 public:
  // `lastnum`: the bill the invoice form showed; the first build stands on it.
  gstlist(platform::program& prog, table::session& s, print_outputs out, long lastnum = 0,
          QWidget* parent = nullptr);
  gstlist(platform::program& prog, table::session& s, print_outputs out, list_flavour flavour,
          long lastnum, QWidget* parent = nullptr);
  ~gstlist() override;

  Ui::gstlist& ui() { return *ui_; }
  const list_result& result() const { return result_; }

  // The builds: by period ("All", the sale type choice, the detail switch) and
  // for a party ("Selective Party", asked through actlst).
  void build_period();
  void build_party();
  void toggle_detail();
  void search();
  void print_list();
  void print_invoice();
  void packing_list();
  void bulk_pdfs();
  void export_epr();
  void export_rebate();
  // Enter in the grid: the current row's number (0 for an item row), and close.
  void choose();
  // Del / Ctrl+D: delgst on the current bill row, then a period build.
  void delete_current();
  void exit_list();
  // The multi-delete's rebuild.
  void rebuild();
  const list_flavour& flavour() const { return flavour_; }
  // Ctrl+B released until the list is opened again (a bulk deletion was run).
  void release_bulk_delete() { release(QKeyCombination(Qt::ControlModifier, Qt::Key_B)); }
  // The grid's current row as salelst's row (false when the list is empty).
  bool to_current();
  bool from_left();
  bool to_left();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  list_request request() const;
  void show_list(long stand_on);
  // The TOTAL line's figures under their columns of the grid.
  void place_totals();
  void choose_sale_type();
  std::optional<base::date> typed_date(const QLineEdit* e) const;

  table::session& s_;
  std::unique_ptr<Ui::gstlist> ui_;
  print_outputs out_;
  list_flavour flavour_;
  int net_column_ = 14;
  QWidget* totals_ = nullptr;  // the strip under the grid that holds the TOTAL line
  std::unique_ptr<platform::area_rows> rows_;
  list_result result_;
  long lastnum_ = 0;
  bool by_party_ = false;
  std::string party_;
  bool detail_ = false;
  bool lowest_first_ = false;
  std::string sltype_;
};

}  // namespace vemo::gst
