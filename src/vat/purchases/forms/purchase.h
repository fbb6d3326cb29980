#pragma once
// `purchase` "Purchase  Module": VAT purchases (kind "P") of `purmst`/`purdata`,
// one at a time. The menu leaves the kind, the detail switch and `purtmp` in the
// context and session and opens the form on the serial to show. View mode pages
// through the purchases of the kind in the order of party code, kind and number;
// Add and Modify open the header boxes and the line grid over `purtmp`, each line
// calculated by vat/purchases/line_calc.h; F3 Save hands the header and lines to
// the totals form `purinfo2`, whose "Save Only" posts through `purpost2`; Delete
// posts save mode 3 directly.
//
// The same form enters the debit notes to suppliers (purchase returns, `purret`
// "Purchase Return Module", kind "D" of `prmst`/`prdata`): numbered by im_num,
// paged in the order of kind and number over its own rows (types "PST", "PIS" and
// "TPD"), each line by the return's line rule, saved through `prinfo2` and
// `prpost2`, printed by `printpr2`, listed by `prlist` and found by `findpr`.
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/date.h"
#include "gst/sales/forms/lines_model.h"
#include "ledger/document.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/purchases/entry.h"
#include "vat/purchases/line_calc.h"

class QLineEdit;

namespace Ui {
class purchase;
}

namespace vemo::vat::purchases {

// What the form enters.
enum class entry_doc { purchase, debit_note };

class purchase : public platform::form {
  Q_OBJECT

 public:
  // Opened on serial `pno` of the kind ctx.doc.vr (0: the purchase purmst stands
  // on, or the last of the kind). `calculator`: what "Calculator" starts.
  // A debit note form (`doc` debit_note) is opened on the number to show.
  purchase(platform::program& prog, table::session& s, long pno, QStringList calculator = {},
           QWidget* parent = nullptr, entry_doc doc = entry_doc::purchase);
  ~purchase() override;

  Ui::purchase& ui() { return *ui_; }
  int addmod() const { return addmod_; }
  long pno() const { return pno_; }
  gst::lines_model* lines() { return rows_.get(); }

  void show_doc(long pno);
  void next();
  void prior();
  void first();
  void last();
  void toggle_detail();
  void add();
  void modify();
  void save();
  void cancel();
  void erase();
  void list();
  void find();
  void print();
  void exit_form();

  // The header boxes when left (false keeps the focus).
  bool num_left();
  bool date_left();
  bool pbdt_left();
  bool type_left();
  bool bc_left();
  bool pcode_left();

  bool cell_valid(const QString& field, int row, const QString& text, Qt::Key left_by);
  void cell_stored(const QString& field, int row);
  void delete_row();
  void insert_row();

  void set_today(std::function<base::date()> today) { today_ = std::move(today); }

 protected:
  void done(int r) override;

 private:
  bool debit() const { return doc_ == entry_doc::debit_note; }
  const char* head_table() const { return debit() ? "prmst" : "purmst"; }
  const char* line_table() const { return debit() ? "prdata" : "purdata"; }
  uint32_t moved(purchases::move m, uint32_t from = 0);
  void save_return();
  void open_tables();
  void show_current();
  void bind_equal();
  void fill_boxes();
  void set_mode(bool view);
  void lock_header(bool locked);
  void bind_grid();
  void show_totals();
  line_terms terms() const;
  void calculate(int row);
  bool item_entered(int row);
  void move_to(int row, const char* field);
  std::string printset(const char* col) const;
  std::string typed(const QLineEdit* e) const;

  table::session& s_;
  entry_doc doc_;
  long proposed_ = 0;  // the number Add proposed (a debit note's)
  std::unique_ptr<Ui::purchase> ui_;
  std::unique_ptr<gst::lines_model> rows_;
  QLineEdit* taxrt_ = nullptr;  // a debit note's rate box
  std::unique_ptr<platform::area_rows> last_rows_;
  std::string vr_ = "P";
  int showdet_ = 1;
  int addmod_ = 0;
  long pno_ = 0;
  uint32_t current_ = 0;  // the purmst row shown
  table::row header_;
  ledger::shown_row shown_;  // the stored header shown, checked by a modify or delete
  platform::binder header_fields_;
  std::map<QString, QString> entered_;
  std::map<uint32_t, decimal> dialog_net_;  // purtmp row -> the net rate of "Disc.Calculation"
  Qt::Key left_by_ = Qt::Key_unknown;
  QStringList calculator_;
  std::function<base::date()> today_;
};

}  // namespace vemo::vat::purchases
