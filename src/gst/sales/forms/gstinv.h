#pragma once
// `gstinv`, the entry form of the six kinds of GST sale bill (G, U, B, S, P, M).
// The caller leaves `billmst` and `printset` open and `tmpbill` made in the
// kind's layout; the form opens every other table it needs when it is not open
// and closes none. Loading turns exact comparison on and nearest match off;
// closing puts both back and lifts the form's restriction of billmst.
//
// init() is the one redisplay: it shows the bill of the number given (0: the one
// billmst stands on), always in view mode, rebinding the view-mode keys, and the
// navigation, the return from the dialogs and the frame buttons go through it.
// The bill shown is held in the form's sale_bill (header record, consignee,
// control values), which the dialogs, the totals form and the posting read.
//
// In add and modify mode (addmod 1 or 2, begun by begin_entry()) the header
// fields check their values when left, through the rules of gst/sales/header.h.
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "gst/dialogs/forms/cell_dialogs.h"
#include "gst/names.h"
#include "gst/sales/bill.h"
#include "gst/sales/forms/lines_model.h"
#include "gst/sales/header.h"
#include "gst/sales/line_entry.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gstinv;
}

namespace vemo::gst {

class gstinv : public platform::form {
  Q_OBJECT

 public:
  // Opened on bill `num` of the kind ctx.doc.vr and series ctx.doc.invsr, with the
  // detail switch ctx.doc.showdet. `calculator`: the program and arguments that
  // "Calculator" starts.
  gstinv(platform::program& prog, table::session& s, long num, QStringList calculator = {},
         QWidget* parent = nullptr);
  ~gstinv() override;

  // Shows bill `num` of the kind (0: the one billmst stands on) in view mode.
  void init(const std::string& kind, int showdet, long num);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void exit_form();
  void calculator();
  // F3 Save: the save checks, the totals form, then the bill shown again (or the
  // entry kept after "Back to Invoice").
  void save();
  // Cancel of add and modify mode, after "Sure to Exit ": the last bill of the kind.
  void cancel_entry();
  // Print, List and Find: their forms by name, then the bill they leave shown.
  void print_bill();
  void list_bills();
  void find_bill_form();
  // "E-WAY BILL" and "E-Invoice" in view mode: the form by name on the stored
  // bill, which is shown again after it.
  void stored_bill_step(std::string_view name);
  // Add: the proposed number, date and defaults, one blank line; Modify: the bill
  // shown, after its refusals.
  void add();
  void modify();
  // Add and modify mode as the mode's buttons leave it (the fields open, the
  // view buttons off, the entry keys bound).
  void begin_entry(int addmod);

  // The line grid's cells: the check before a typed value is stored (false keeps
  // the editor open) and the cell's procedure once it is (column by number).
  bool cell_valid(int number, int row, const QString& text, Qt::Key left_by);
  void cell_stored(int number, int row);
  lines_model* lines() { return rows_.get(); }
  // The grids of the earlier rates of a line's item beside the line grid.
  dialogs::earlier_grids& earlier() { return *earlier_; }

  // Header fields left (the checks of header.h); false keeps the focus.
  bool save_checked();
  bool num_left();
  bool minv_left();
  bool dt_left();
  bool bc_left();
  bool pcode_left();
  bool sltype_left();
  bool pos_left();
  bool agtcode_left();
  bool colday_left();

  Ui::gstinv& ui() { return *ui_; }
  sale_bill& bill() { return bill_; }
  // The registered name a key opens in the current mode; empty when the key is free.
  std::string key_target(QKeyCombination key) const;
  // The clock Add reads (hours, minutes, today); tests replace it.
  struct clock_now {
    int hours, minutes;
    base::date today;
  };
  void set_clock(std::function<clock_now()> c) { clock_ = std::move(c); }
  // Starts a program detached; tests replace it.
  void set_starter(std::function<void(const QStringList&)> start) { start_ = std::move(start); }

 protected:
  void done(int r) override;

 private:
  long shown_number() const;
  void take_header();
  void focus_modify();
  void focus_code_cell();
  // The row buttons: delete the current line (asked first), insert a blank
  // line before it, append one; the focus goes to the Code cell.
  void delete_row();
  void insert_row();
  void add_row();
  void focus_code_at(int row);
  void bind_name(QKeyCombination key, std::string_view target);
  void free_key(QKeyCombination key);
  void apply_switches();
  void show_header(const struct bill_view& v);
  void show_totals();
  void set_view_buttons(bool view);
  void enable_header(bool on);
  std::string printset(const char* col) const;
  // A field's text as billmst's bytes (table_text.h's stored()).
  std::string typed(const QLineEdit* e) const;
  header_env env();
  void open_if_registered(std::string_view name);
  // Delete, cancel or change of number of the stored bill by `name`; the bill of
  // ctx.doc.num is shown after, also when the posting refused (its message told).
  void change_stored(std::string_view name);
  // The buttons that open other forms on the bill (gstinv_actions.cpp).
  void side_actions();
  void bind_grid(int mode);
  line_env line_settings();
  void calculate_line(int row);
  bool code_cell(Qt::Key left_by);
  bool pick_bar_code(table::area& items, const std::string& typed);
  bool trade_rules_of_code(table::area& tmp, table::area& items, const line_env& e);
  void rate_cell(int row);
  // The GST% cell: a non-discountable item loses its Disc%, `bags` makes the
  // quantity packing x bags, the line is calculated.
  void gst_cell(int row);
  // The unit list; the unit of the row chosen (its first three characters).
  std::optional<std::string> pick_unit();
  void refuse_cell(int row, int number, const std::string& typed);
  // The trade modes' quantity rules of a cell, with the stock warning of `pelrome`.
  void apply_quantity_rules(int row, rule_cell c);
  // The size/detail "*" list of the item's earlier descriptions for the party.
  void earlier_detail(int row);
  // The line dialogs the cells open (gst/dialogs), the grid keys F1, F2, F10, "=".
  dialogs::cell_env cell_env(int row);
  void cell_dialogs(int number, int row, bool before_calc);
  void bind_line_keys();
  void cell_entered(int number);

  table::session& s_;
  std::unique_ptr<Ui::gstinv> ui_;
  sale_bill bill_;
  // The header fields that show and take a column of the bill's header record.
  platform::binder header_;
  std::unique_ptr<lines_model> rows_;
  int stored_col_ = 0;  // the grid column whose value is being stored
  Qt::Key left_by_ = Qt::Key_unknown;
  int next_code_row_ = -1;  // the row whose Code cell takes the focus next
  // A cell refused after its value was stored (its procedure opened a window,
  // which ends the edit): the cursor goes back to it with the text typed.
  struct refused_cell {
    int row, number;
    QString text;
  };
  std::optional<refused_cell> refused_;
  std::map<int, std::string> keys_;  // bound key -> target name
  QStringList calculator_;
  std::function<void(const QStringList&)> start_;
  std::function<clock_now()> clock_;
  std::optional<sale_type> type_;
  bool exact_before_ = false;
  bool near_before_ = false;
  bool book_closed_ = false;
  std::unique_ptr<dialogs::earlier_grids> earlier_;
  bool code_seen_ = false;  // F1/F2 copy and paste once a Code cell had the focus
  QMetaObject::Connection cell_moved_;
};

}  // namespace vemo::gst
