#pragma once
// `purlist` "Sale List" / "Purchase List": the VAT purchases of a kind over a
// period or of one party (vat/purchases/entry.h's build_list) with totals, "Print
// List" through the layout `purlist`. Modal. It leaves `salelst` open on the
// chosen row; its answer is that row's serial `ppno` (0 for an empty list).
//
// Over the debit notes it is `prlist` "Purchase Return List": the return form's
// rows of `prmst`, and the number chosen left in ctx.doc.num.
#include <memory>
#include <optional>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/purchases/entry.h"

class QLineEdit;

namespace Ui {
class purlist;
}

namespace vemo::vat::purchases {

class purlist : public platform::form {
  Q_OBJECT

 public:
  purlist(platform::program& prog, table::session& s, gst::print_outputs out, std::string vr,
          long& chosen, QWidget* parent = nullptr);
  purlist(platform::program& prog, table::session& s, gst::print_outputs out, list_doc doc,
          QWidget* parent = nullptr);
  ~purlist() override;

  Ui::purlist& ui() { return *ui_; }
  void list_all();
  void list_party();
  void print_list();
  // Enter in a row: that purchase chosen and the list closed.
  void choose();
  void exit_list();
  bool from_left();
  bool to_left();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void init();
  void list(const std::string& party);
  void answer();
  std::optional<base::date> typed_date(const QLineEdit* e) const;

  table::session& s_;
  std::unique_ptr<Ui::purlist> ui_;
  gst::print_outputs out_;
  std::string vr_;
  list_doc doc_ = list_doc::purchase;
  long own_chosen_ = 0;
  long& chosen_;
  std::unique_ptr<platform::area_rows> rows_;
};

}  // namespace vemo::vat::purchases
