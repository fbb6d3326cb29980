#pragma once
// `performa`, the VAT proforma entry (kind "R" of saleret and saletrn) in the
// bill form's frame (billing.ui): header, party block, line grid over `tmpbill`
// and the buttons, with the proforma's rules. The menu leaves saleret on the
// kind's last row and `tmpbill` made in the proforma layout; the form opens the
// other tables it needs.
//
// init() is the one showing of a proforma, always in view mode; every command
// goes back through it. Save opens the totals form `perinfo1`, which stores
// through perpost (vat/proforma/perpost.h); Ctrl+D removes the proforma the
// store stands on. The grid's cells run vat/proforma/perlines.h.
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "base/date.h"
#include "gst/sales/forms/lines_model.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/proforma/perlines.h"
#include "vat/proforma/perpost.h"

namespace Ui {
class billing;
}
namespace vemo::platform {
class grid;
class area_rows;
}  // namespace vemo::platform

namespace vemo::vat {

class performa : public platform::form {
  Q_OBJECT

 public:
  performa(platform::program& prog, table::session& s, int showdet, long num,
           QStringList calculator = {}, QWidget* parent = nullptr);
  ~performa() override;

  // Shows proforma `num` (0: the one saleret stands on) in view mode.
  void init(int showdet, long num);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void exit_form();
  void add();
  void modify();
  void save();
  void cancel_entry();
  // Ctrl+D: asks, removes the proforma the store stands on, shows its neighbour.
  void delete_proforma();
  void print_proforma();
  void list_proformas();
  // Find: the bill finder on the proforma store (number, line text, vehicle),
  // then the proforma it left.
  void find_proforma_form();
  // Packing List: the proforma's packing list (`packpro`), then the proforma again.
  void packing_list();

  bool num_left(Qt::Key by);
  bool dt_left(Qt::Key by);
  bool sltype_left();
  bool bc_left(Qt::Key by);
  bool pcode_left(Qt::Key by);
  bool lst_left();
  bool lstdisc_left();
  // The grid's cell of column `col` (1 "SR." to 11) on `row` left by `by` with
  // `text` in its editor.
  bool cell_left(int col, int row, const QString& text, Qt::Key by);

  Ui::billing& ui() { return *ui_; }
  // The earlier-rates panel over `lastrate`.
  QWidget* rate_panel() const { return rate_panel_; }
  vat_proforma& doc() { return doc_; }
  gst::lines_model* lines() { return rows_.get(); }
  long shown_number() const { return shown_; }
  void set_today(std::function<base::date()> t) { today_ = std::move(t); }

 protected:
  void done(int r) override;

 private:
  void wire();
  void bind_grid();
  void show_totals();
  void set_buttons(bool view);
  void begin_entry(int addmod);
  void take_header();
  void read_lines();
  void show_rates(bool on);
  perline_env line_env() const;
  std::string printset(const char* col) const;
  std::string typed(const class QLineEdit* e) const;

  table::session& s_;
  std::unique_ptr<Ui::billing> ui_;
  vat_proforma doc_;
  std::unique_ptr<gst::lines_model> rows_;
  platform::grid* rate_panel_ = nullptr;
  std::unique_ptr<platform::area_rows> rate_rows_;
  QStringList calculator_;
  std::function<base::date()> today_;
  int showdet_ = 0;
  long shown_ = 0;  // the number of the proforma shown, 0 on the empty page
  bool exact_before_ = false;
  bool disc_open_ = true;  // the sixth column enterable (list discount 0)
};

}  // namespace vemo::vat
