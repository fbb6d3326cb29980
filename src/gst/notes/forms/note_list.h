#pragma once
// The note lists: `crlist` "GST Credit Note List" over the sale-side notes (srmst)
// and `deblist` over the purchase-side notes (prmst) of kind ctx.doc.vr, one family
// (gst/notes/note_lists.h fills them). Modal, maximised; each fills as by "All" when
// it opens, for the period proposed. The grid over salelst takes the cursor only in
// "Net Amount", where Enter chooses the note. "Print List" runs the layout `retlist`
// or `deblist` over salelst with the period in ctx.doc.fdt/tdt.
//
// The sale side hands back ctx.doc.num (Exit: the kind's last note at opening), prints
// the row's note through `crprint`, and erases the row's note on Ctrl+D (`delcr` with
// the delete choice 2), filling again as by "All". The purchase side leaves salelst
// on the row chosen or on which it was left; its "Print List" fills again the way it
// was last filled before and after printing, to "\xlsfile\deblist.pdf" as well when
// "Make PDF" is ticked.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gst/notes/note_lists.h"
#include "gst/print/forms/gprint1.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class notelist;
}

namespace vemo::gst::notes {

class note_list : public platform::form {
  Q_OBJECT

 public:
  // The VAT sale returns' list over the same store (`retlist`): highest number
  // first, the surcharge column and total, and the return's own print and erase
  // of the row's return (srmst on it for the print); `print` empty leaves Print off.
  struct return_flavour {
    std::function<void(QWidget* caller)> print;
    std::function<bool(long num)> erase;  // true when the return was erased
  };

  ~note_list() override;

  Ui::notelist& ui() { return *ui_; }
  const note_list_totals& totals() const { return totals_; }
  list_side side() const { return side_; }

  void list_all();
  void list_party();
  void print_list();
  // Sale side: "Print" and Ctrl+D on the current row.
  void print_note();
  void erase_row();
  // Enter in a Net Amount cell.
  void choose();
  bool from_left();
  bool to_left();
  // "Exit", Esc and the window's close: the answer of Exit, then closed.
  void reject() override;

 protected:
  note_list(platform::program& prog, table::session& s, list_side side, print_outputs out,
            QWidget* parent, std::optional<return_flavour> returns = std::nullopt);
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  note_list_request request() const;
  void fill(const note_list_request& r);
  void show_list();
  void to_current();
  int net_column() const;
  std::optional<base::date> typed_date(const QLineEdit* e) const;

  table::session& s_;
  list_side side_;
  std::unique_ptr<Ui::notelist> ui_;
  print_outputs out_;
  std::unique_ptr<platform::area_rows> rows_;
  note_list_totals totals_;
  std::string vr_;
  long long opening_last_ = 0;
  bool by_party_ = false;  // the last fill was "Selective"
  std::string party_;
  std::optional<return_flavour> returns_;
  QLineEdit* tschg_ = nullptr;
};

class crlist : public note_list {
  Q_OBJECT

 public:
  crlist(platform::program& prog, table::session& s, print_outputs out,
         QWidget* parent = nullptr)
      : note_list(prog, s, list_side::sale, std::move(out), parent) {}
};

class deblist : public note_list {
  Q_OBJECT

 public:
  deblist(platform::program& prog, table::session& s, print_outputs out,
          QWidget* parent = nullptr)
      : note_list(prog, s, list_side::purchase, std::move(out), parent) {}
};

}  // namespace vemo::gst::notes
