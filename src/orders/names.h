#pragma once
// The names of challans, orders and counter sale that other subsystems open, with
// their arguments.
#include <string>

#include "ledger/document.h"
#include "orders/purchase/pocalc.h"
#include "platform/name.h"
#include "table/area.h"

namespace vemo::orders::names {

using platform::name;

// The counter memo form: the kind letter ("A" counter I, "B" counter II), the
// number of the memo to show (0: none) and the counter letter of its heading.
struct counter_open {
  std::string kind;
  long num = 0;
  std::string ctr;
};
inline constexpr name<counter_open> counter{"counter"};
// The memo list and the find of a counter, opened by the counter form with its
// kind letter; the find leaves billmst on the memo found.
inline constexpr name<std::string> ctrlist{"ctrlist"}, ctrfind{"ctrfind"};

// The challan forms of `chlad` (gst::names::chlad): the find (chlmst left on the
// challan found), the copy form (the number typed, 0 for none) and the weight per
// bag and the saw sizes of the current tmpsale line.
inline constexpr name<> findinvc{"findinvc"}, weight{"weight"}, chlsaw{"chlsaw"};
inline constexpr name<platform::no_args, long> copychl{"copychl"};
// The print of the challan chlmst stands on, the detail list (chlmst left on the
// challan chosen) and the challan list, each of the kind ctx.doc.vr.
inline constexpr name<> chlprn{"chlprn"}, detailc{"detailc"}, listchl{"listchl"};

// The VAT side's sale order form, opened on ctx.doc (vr "O", showdet, num), and
// its totals form, opened by its Save with the mode (1 add, 2 modify), the
// number typed or shown and the entry form's header values; it answers whether
// and under which number the order was stored. The find leaves somst on the
// order found, else on the last one.
inline constexpr name<> sorder{"sorder"};
struct sale_order_entry {
  int mode = 1;
  long num = 0;
  table::changes header;
  ledger::shown_row shown;  // the stored order shown (modifying)
};
struct sale_order_saved {
  bool stored = false;
  long num = 0;
};
inline constexpr name<sale_order_entry, sale_order_saved> soinfo1{"soinfo1"};
inline constexpr name<> findso{"findso"};
// The order print and the order list (num left on the order chosen).
inline constexpr name<> soprint{"soprint"}, solist{"solist"};

// The VAT side's purchase order form, opened on pomst as the menu leaves it (kind
// ctx.doc.vr), and its calculation dialog, opened by its Save with the figures
// (the gross the lines' exact total): "Save & Close" answers them as worked out,
// any other close answers nothing. The print (pomst left on the order printed)
// and the detail list (pomst left on the order chosen, else on the last).
inline constexpr name<> porad{"porad"};
struct po_calc {
  bool saved = false;
  purchase::po_figures figures;
};
inline constexpr name<purchase::po_figures, po_calc> pocalc{"pocalc"};
inline constexpr name<> poprn{"poprn"}, detailp{"detailp"};

// The release-order find and print of `roform` (startup's name): each leaves
// saleret on the order looked up, or on none after a refused number.
inline constexpr name<> rofind{"rofind"}, roprint{"roprint"};

// --- registered elsewhere (or not yet built)
// The job issue of a kind R line and the e-way bill form of the challan shown.
inline constexpr name<> jobiss{"jobiss"}, ewaychl{"ewaychl"};

// The item pickup report of the older sales bill form: as `challan`, 52 items a
// page, the time line in the heading and billmst left on the kind and series.
inline constexpr name<> challan2{"challan2"};

}  // namespace vemo::orders::names
