#pragma once
// `gstpinfo2`, the totals of a GST purchase: opened by the entry form with the
// purchase (header values, save mode, own serial), its lines in `purtmp`
// and `actmst` on the party. Opening drops the lines of quantity 0 and fills the rate
// table `taxcalc`. "Save Only" posts the purchase (gstppost2) and closes; a refused
// posting shows why and the form stays open. "Cancel" asks first; "Back to
// Invoice" sets savebtn to "N". Modal.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gst/purchase/gstppost2.h"
#include "gst/purchase/totals.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/binder.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLineEdit;

namespace Ui {
class gstpinfo2;
}

namespace vemo::gst::purchase {

// The agent of a code typed into an Agent field (left-padded with zeros), else the
// one chosen in `agtlst` from the nearest name; `agtmst` stands on it. False when
// none was taken.
bool agent_of_code(platform::program& prog, table::session& s, QWidget* caller,
                   const std::string& code);
// A Transport field left with Enter: the pick list "Transport Name " when it is
// empty (the name chosen, or nullopt), else a name the master lacks offered to it.
std::optional<std::string> transport_left(platform::program& prog, table::session& s,
                                          QWidget* caller, const std::string& text,
                                          base::codepage cp);

// What the totals form gives back: savebtn "N" after "Back to Invoice", and the
// own serial of the purchase saved (0 when nothing was saved).
struct totals_result {
  std::string savebtn = "Y";
  long pno = 0;
};

class gstpinfo2 : public platform::form {
  Q_OBJECT

 public:
  gstpinfo2(platform::program& prog, table::session& s, const purchase_save& p, totals_result& out,
            QWidget* parent = nullptr);
  ~gstpinfo2() override;
  Ui::gstpinfo2& ui() { return *ui_; }
  const totals_fields& fields() const { return f_; }

  void save_only();
  void cancel();
  void back();
  // The calculator program of the "Calculator" label (none: the label is off).
  void set_calculator(std::function<void()> start);

 private:
  void read_amounts();
  void show_amounts();
  void fill_rates();
  // The Agent field left with a code: the agent of the code, else `agtlst`.
  void agent_left(const std::string& code);
  // The Transport field left with Enter: the list when empty, else the master
  // offered a name it does not hold.
  void transport_left();

  // An amount field: the figure it shows, under its name in the row the binder
  // fills; `typed`: read back from the field (the others are computed here).
  struct amount {
    QLineEdit* edit;
    decimal totals_fields::*member;
    const char* name;
    bool typed;
  };

  table::session& s_;
  purchase_save p_;
  totals_result& out_;
  totals_terms terms_;
  totals_fields f_;
  std::unique_ptr<Ui::gstpinfo2> ui_;
  std::unique_ptr<platform::area_rows> rate_rows_;
  base::codepage cp_;  // of purmst
  std::vector<amount> amounts_;
  platform::binder amount_fields_;
  // The despatch and claim fields, bound to the purchase's header record. By
  // hand: the agent's name, which the agent master gives.
  platform::binder despatch_;
  std::function<void()> calculator_;
};

}  // namespace vemo::gst::purchase
