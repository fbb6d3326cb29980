#pragma once
// `prolist` "Sale List", headed "PROFORMA INVOICE LIST" for every kind: the
// period's documents of the kind ctx.doc.vr, of all parties or one, as cash,
// credit or one sale type, optionally with their item and note rows, over the
// list cursor `salelst` (gst/proforma/list.h). Enter on a row's Net Amount hands
// its number back in ctx.doc.num; Exit hands back 0 with saleret on the kind's
// last document; closed otherwise, num is that last document's number. Del
// deletes the document of the current row through delpro and builds again.
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/form.h"
#include "platform/services.h"
#include "table/session.h"

namespace Ui {
class prolist;
}

namespace vemo::platform {
class grid;
}

namespace vemo::gst::proforma {

class prolist : public platform::form {
  Q_OBJECT
 public:
  enum column {
    sf_col,
    date_col,
    type_col,
    bc_col,
    num_col,
    party_col,
    town_col,
    sale_col,
    sgst_col,
    cgst_col,
    igst_col,
    agst_col,
    net_col
  };

  // `lastnum`: the document the entry form showed; the first build stands on it.
  prolist(platform::program& prog, table::session& s, print_outputs out, long lastnum = 0,
          QWidget* parent = nullptr);
  ~prolist() override;
  Ui::prolist& ui() { return *ui_; }
  platform::area_rows* rows() const { return rows_.get(); }

  void build_all();
  void build_party();
  void toggle_detail();
  void search();
  void print_list();
  void choose_sale_type();
  void delete_current();
  void exit_list();
  // Enter on the Net Amount cell of `row`.
  void choose(int row);
  bool from_left();
  bool to_left();
  // The grid's current row, -1 for none.
  int current_row() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void build(const std::string& party, long stand_on);

  table::session& s_;
  print_outputs out_;
  std::unique_ptr<Ui::prolist> ui_;
  std::unique_ptr<platform::area_rows> rows_;
  platform::grid* grid_ = nullptr;
  std::string kind_, sltype_, party_;
  long lastnum_ = 0;
  bool by_party_ = false, detail_ = false, ascending_ = false;
};

void register_prolist(platform::program& prog, platform::services& sv);

}  // namespace vemo::gst::proforma
