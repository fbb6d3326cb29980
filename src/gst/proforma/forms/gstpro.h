#pragma once
// `gstpro`, the entry form of proforma invoices (F), quotations (Q) and sale
// orders (D) over `saleret` and `saletrn`. The document on screen is a sale_bill
// whose header is a saleret row; the sale form's rules (gst/sales: bills.h with
// pro_docs, header.h, line_entry.h, netcalc.h, grid_layout.h) run with the
// proforma's options. The GST menu leaves `saleret` on the kind's last document
// and `tmpbill` made in the proforma layout; the form opens the other tables it
// needs and closes none. Loading turns exact comparison on; closing puts it back
// and lifts the form's restriction of saleret.
//
// init() is the one redisplay: every navigation goes through it, always into the
// view state.
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "gst/dialogs/forms/cell_dialogs.h"
#include "gst/sales/bill.h"
#include "gst/sales/forms/lines_model.h"
#include "gst/sales/header.h"
#include "gst/sales/line_entry.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class gstpro;
}

namespace vemo::gst::proforma {

class gstpro : public platform::form {
  Q_OBJECT

 public:
  // Opened on document `num` of the kind ctx.doc.vr with the detail switch
  // ctx.doc.showdet (0: the one saleret stands on).
  gstpro(platform::program& prog, table::session& s, long num, QStringList calculator = {},
         QWidget* parent = nullptr);
  ~gstpro() override;

  // Shows document `num` of the kind (0: the one saleret stands on) in view mode.
  void init(const std::string& kind, int showdet, long num);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void exit_form();
  void calculator();
  // The add and modify state as the commands leave it: the fields open, the view
  // buttons off, the entry keys bound, the grid editable in the mode's layout.
  void begin_entry(int addmod);
  // Add: the next number of the kind, today's date, one empty line; Modify: the
  // document shown with its stored lines (also with the detail off).
  void add();
  void modify();
  // F3 Save: the checks, then the totals form `proinfo1`, which stores; then the
  // number stored (or typed) shown, or the entry kept after "Back to Invoice".
  void save();
  bool save_checked();
  // Cancel, after "Sure to Exit ": the kind's last document.
  void cancel_entry();
  // Find: `findpro`, then the document it leaves `num` on, the focus on Modify.
  void find_document();
  // The packing list of the document shown (the print choice, then the layout).
  void packing_list();
  // The HSN summary of the document shown: `billsum` from its stored lines, previewed.
  void hsn_summary();
  // The row buttons: delete the current line (asked first), insert one before it.
  void delete_row();
  void insert_row();

  // Header fields left; false keeps the focus.
  bool num_left();
  bool dt_left();
  bool bc_left();
  bool pcode_left();
  bool sltype_left();
  bool pos_left();
  bool agtcode_left();
  bool colday_left();

  // The line grid's cells: the check before a value is stored and the cell's
  // procedure once it is (column by number).
  bool cell_valid(int number, int row, const QString& text, Qt::Key left_by);
  void cell_stored(int number, int row);
  lines_model* lines() { return rows_.get(); }
  // The grids of the earlier rates of a line's item beside the line grid.
  dialogs::earlier_grids& earlier() { return *earlier_; }

  Ui::gstpro& ui() { return *ui_; }
  sale_bill& bill() { return bill_; }
  // The registered name a key opens in the current state; empty when it is free.
  std::string key_target(QKeyCombination key) const;
  // The day the date checks take as today; tests set it.
  void set_today(base::date d) { today_ = d; }
  // The clock Add reads for the removal time (hours, minutes); tests replace it.
  void set_clock(std::function<std::pair<int, int>()> c) { clock_ = std::move(c); }
  // Starts a program detached; tests replace it.
  void set_starter(std::function<void(const QStringList&)> start) { start_ = std::move(start); }

 protected:
  void done(int r) override;

 private:
  std::string typed(const QLineEdit* e) const;
  std::string printset(const char* col) const;
  header_env env();
  void apply_switches();
  void show_header(const struct bill_view& v);
  void take_header();
  void show_totals();
  void set_view_buttons(bool view);
  void enable_header(bool on);
  void bind_name(QKeyCombination key, std::string_view target);
  void free_key(QKeyCombination key);
  void open_if_registered(std::string_view name);
  void bind_grid(int addmod);
  line_env line_settings();
  void calculate_line(int row);
  bool code_cell(Qt::Key left_by);
  void rate_cell(int row);
  void focus_code_at(int row);
  dialogs::cell_env cell_env(int row);
  // The keys a cell binds when it is entered (F1, F2, F3) and F10's release in the
  // Rate cell; bind_incltax() binds F10 again.
  void cell_entered(int number);
  void bind_incltax();
  int current_row() const;

  table::session& s_;
  std::unique_ptr<Ui::gstpro> ui_;
  sale_bill bill_;
  platform::binder header_;
  std::unique_ptr<lines_model> rows_;
  int stored_col_ = 0;
  Qt::Key left_by_ = Qt::Key_unknown;
  int next_code_row_ = -1;
  std::map<int, std::string> keys_;  // bound key -> target name
  QStringList calculator_;
  std::function<void(const QStringList&)> start_;
  std::optional<base::date> today_;
  std::function<std::pair<int, int>()> clock_;
  bool exact_before_ = false;
  bool book_closed_ = false;
  std::unique_ptr<dialogs::earlier_grids> earlier_;
  QMetaObject::Connection cell_moved_;
};

}  // namespace vemo::gst::proforma
