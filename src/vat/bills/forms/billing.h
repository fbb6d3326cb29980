#pragma once
// `billing`, the VAT sale bill of kinds V, R, C, S and E. The caller leaves
// `billmst` and `printset` open, billmst limited to the kind (and series) and
// `tmpbill` made in the VAT line layout; the form opens every other table it
// needs when it is not open. Loading turns exact comparison on; leaving puts it
// back and lifts the form's filter of billmst.
//
// init() is the one showing of a bill: the bill of the number given (0: the one
// billmst stands on), always in view mode, rebinding the view-mode keys;
// navigation, the dialogs' returns, Save and Cancel go through it. The bill is
// held in the form's vat_bill (header record, consignee, control values), which
// the calculation forms take by name.
//
// In add and modify mode the header fields check their values when left, by
// vat/bills/header.h; F3 Save runs vat/bills/savecheck.h and opens `invinfo1`
// or `invinfo2`. The line grid shows the cursor's columns as the switches set
// them (vat/bills/columns.h); what a cell does once its value is stored is the
// seam `cell_stored`.
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gst/sales/forms/lines_model.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "platform/name.h"
#include "table/session.h"
#include "vat/bills/bill.h"
#include "vat/bills/columns.h"
#include "vat/bills/header.h"

namespace Ui {
class billing;
}

namespace vemo::vat {

class bill_lines;

// The documents the form serves: the sale bills of billmst, or the VAT sale
// returns of srmst and srdata (`billingr`, kinds S and L): their headings, the
// return's header rules (vat/salereturns/header.h), its totals forms, prints,
// list, find and delete, and the return's smaller line recalculation.
enum class bill_doc { bills, returns };

class billing : public platform::form {
  Q_OBJECT

 public:
  // Opened on bill `num` of kind `kind` (series ctx.doc.invsr) with `showdet`.
  // `calculator`: the program and arguments that "Calculator" starts.
  billing(platform::program& prog, table::session& s, const std::string& kind, int showdet,
          long num, QStringList calculator = {}, QWidget* parent = nullptr,
          bill_doc doc = bill_doc::bills);
  ~billing() override;

  bool returns() const { return doc_ == bill_doc::returns; }

  // Shows bill `num` of the kind (0: the one billmst stands on) in view mode.
  void init(const std::string& kind, int showdet, long num);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void exit_form();
  void calculator();
  void print_bill();
  void list_bills();
  void find_bill_form();
  void packing_list();

  void add();
  void modify();
  // F3 Save: the checks, then the calculation form, then the bill shown again
  // (or the entry kept after "Back to Invoice").
  void save();
  // Cancel, after "Sure to Exit ": the last bill of the kind and series.
  void cancel_entry();
  void delete_row();
  void insert_row();

  // The side actions (billing_side.cpp): the challan import into a new bill, the
  // despatch details, the letters and state forms of the bill shown, the margin
  // summary of the lines, a blank line at the end.
  void import_challans();
  void fill_despatch();
  void forwarding_letter();
  void form8f();
  void form403();
  void trip_sheet();
  void back_side();
  // The margin summary's lines, shown in a list.
  std::vector<std::string> margin_summary();
  void add_row();

  // The header fields left; false keeps the focus.
  bool num_left(Qt::Key by);
  bool dt_left(Qt::Key by);
  bool sltype_left();
  bool bc_left(Qt::Key by);
  bool pcode_left(Qt::Key by);
  bool pty_left();
  bool lst_left();
  bool lstdisc_left();
  bool agtcode_left();
  bool colday_left(Qt::Key by);

  // The seam of the line logic: what a cell does once its value is stored
  // (column by number). Empty: the value stays as typed.
  std::function<void(int number, int row)> cell_stored;

  Ui::billing& ui() { return *ui_; }
  vat_bill& bill() { return bill_; }
  const bill_grid& columns() const { return grid_; }
  gst::lines_model* lines() { return rows_.get(); }
  // The registered name a key opens in the current mode; empty when free.
  std::string key_target(QKeyCombination key) const;
  // A key of the current mode bound to `what`, known by `target` to key_target.
  void set_key(QKeyCombination key, std::string target, std::function<void()> what);
  void free_key(QKeyCombination key);
  // The day Add and the date checks read; tests replace it.
  void set_today(std::function<base::date()> t) { today_ = std::move(t); }
  void set_starter(std::function<void(const QStringList&)> start) { start_ = std::move(start); }

 protected:
  void done(int r) override;

 private:
  void wire();
  void side_actions();
  // The shown bill found again by kind, series and number, billmst unfiltered;
  // its number (0: none).
  long find_shown();
  void show_party(const gst::bill_view& v);
  void show_totals();
  void bind_grid();
  void set_view_buttons(bool view);
  void enable_header(bool adding, bool modifying);
  void begin_entry(int addmod);
  void take_header();
  void bind_name(QKeyCombination key, std::string_view target);
  void open_if_registered(std::string_view name);
  void focus_back_two(QWidget* from);
  void focus_code(int row);
  void reset_for_date(const date_reset& r);
  std::string printset(const char* col) const;
  table::row printset_row() const;
  std::string typed(const QLineEdit* e) const;
  header_env env();
  long shown_number() const;
  grid_facts facts() const;

  // The return's side (billing_returns.cpp).
  void wire_returns();
  void return_keys();
  void shape_for_returns();
  void start_return(base::date d);
  void delete_return();
  bool return_party_left();
  std::string return_heading(const char* mode) const;
  std::string_view print_name() const;
  const platform::name<>& find_name() const;
  const platform::name<>& list_name() const;
  const platform::name<vat_bill, vat_bill>& calc_name() const;

  table::session& s_;
  bill_doc doc_;
  std::unique_ptr<Ui::billing> ui_;
  vat_bill bill_;
  gst::doc_tables docs_;
  platform::binder header_;  // taken back by Save
  platform::binder shown_;   // shown only
  bill_grid grid_ = default_bill_grid();
  std::unique_ptr<gst::lines_model> rows_;
  std::map<int, std::string> keys_;
  QStringList calculator_;
  std::function<void(const QStringList&)> start_;
  std::function<base::date()> today_;
  bool exact_before_ = false;
  bool book_closed_ = false;
  bool party_taken_ = false;
  bill_lines* line_cells_ = nullptr;  // the grid's cells, owned as a child
  QMetaObject::Connection cell_moved_;
};

}  // namespace vemo::vat
